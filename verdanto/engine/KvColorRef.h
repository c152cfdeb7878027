#pragma once
// One colour held by the colour engine: a colour space and its coordinates.
// Also the colour's two stored forms: the XML element "kvColorRef" (attribute
// "kvColorSpace", child "kvColorData") and the colour reference string
// ("1 50 -2.5 10": the space code, then the coordinates).

#include "KvObject.h"
#include "Vantor.h"
#include "XMLProvider.h"

#include <QString>
#include <QVector>
#include <QXmlStreamWriter>

#include <memory>

class KvColorRef : public KvObject, public XMLProvider {
 public:
  // KvColorCreate from the coordinates; the result becomes the handle
  // whatever it is. A null array raises the null-object exception.
  KvColorRef(const QVector<double>* coordinates, Vantor::KvColorSpace space);
  KvColorRef(const QVector<double>& coordinates, Vantor::KvColorSpace space);
  // Takes an engine colour handle over, unchecked.
  explicit KvColorRef(int64_t handle);
  // From a colour reference string; fewer than two fields make no colour.
  explicit KvColorRef(const QString& reference);
  // From a "kvColorRef" element; a null or foreign element makes no colour.
  // A value that is no finite number (NaN, infinity, a decimal comma, a NUL
  // byte, text) raises std::runtime_error naming it. With decimalComma, a
  // value such as "-6,5" reads as -6.5 (the files of other programs).
  // So does a "kvColorSpace" that is there but no finite number (see
  // elementSpace).
  explicit KvColorRef(const QDomElement& element, bool decimalComma = false);
  // The colour-space code of a "kvColorRef" element: "kvColorSpace"
  // truncated toward zero. A value that is no finite number ("", "nan",
  // "--5"), or no attribute at all (the program always writes it),
  // raises std::runtime_error naming it: read as 0 it would make a Lab
  // colour an XYZ one.
  static int32_t elementSpace(const QDomElement& element);
  // A new engine colour with the other's coordinates and space; Name empty.
  explicit KvColorRef(const std::shared_ptr<KvColorRef>& other);
  ~KvColorRef() override;

  // Only in memory: Copy carries it over, nothing else does.
  QString Name;

  int64_t CoordinateCount() const;
  std::shared_ptr<KvColorRef> Copy() const;
  // Hands the engine colour to another owner: the handle becomes 0 unreleased.
  void Disown() { handle = 0; }
  Vantor::KvColorSpace getColorSpace() const;
  double getCoordinateAtIndex(int64_t index) const;
  QVector<double> getCoordinates() const;
  void getWavelengths(double& start, double& end, double& interval) const;
  QDomElement getXML(QDomNode parent) const override;
  // The same "kvColorRef" element written to a stream, for large files.
  void writeXML(QXmlStreamWriter& writer) const;
  bool isEqual(const std::shared_ptr<KvColorRef>& other) const;
  void setStartingWavelength(double start, double second);
  QString toReferenceString() const;

 protected:
  void cleanup() override;

 private:
  void create(const QVector<double>& coordinates, Vantor::KvColorSpace space);
};
