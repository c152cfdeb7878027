#pragma once
// The engine's own data inside cc:CustomResources, in the engine's
// namespace: document attributes, printer- and display-profile parameters
// (every setting, black and ink generations, ink limit, viewing light, REZ
// data with its colours).

#include "cxf3/Cxf3Document.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vantor::cxf3 {

class EngineWriter {
 public:
  explicit EngineWriter(QXmlStreamWriter& w) : w_(w) {}
  // <kv:name a="v" .../>; the names are XML names.
  void attributesElement(const char* name, const NameValuePairs& pairs);
  void printerParams(const PrinterParams& p);
  void displayParams(const DisplayParams& p);

 private:
  void start(const char* name);
  void attr(const char* name, double v);
  void attr(const char* name, const std::string& v);
  void pairs(const NameValuePairs& pairs);
  void numbers(const char* name, const std::vector<double>& v);
  void colors(const char* name, const std::vector<Color>& colors);
  void illuminant(const char* name, const Illuminant& il);
  QXmlStreamWriter& w_;
};

class EngineReader {
 public:
  EngineReader(QXmlStreamReader& r, std::string& message) : r_(r), message_(message) {}
  // At the start element; reads to its end.
  PrinterParams printerParams();
  DisplayParams displayParams();

 private:
  [[noreturn]] void broken(const std::string& what);
  bool is(const char* local) const;
  bool has(const char* name) const;
  double number(const char* name, double fallback);
  int32_t integer(const char* name, int32_t fallback, int32_t low, int32_t high);
  bool flag(const char* name, bool fallback);
  std::string text(const char* name) const;
  NameValuePairs pairs();
  std::vector<double> numbers();
  std::vector<Color> colors();
  Illuminant illuminant();
  science::Spd spd(const char* element);
  QXmlStreamReader& r_;
  std::string& message_;
};

}  // namespace vantor::cxf3
