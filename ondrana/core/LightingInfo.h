#pragma once
// A lighting description: a standard illuminant, daylight of a colour
// temperature, or a light given by its measured spectrum. Copied by value;
// the spectrum is copied deeply. The standard and daylight kinds take their
// spectrum (380 to 730 nm by 10 nm) from the colour engine; it stays empty
// for an illuminant the engine does not know.

#include "core/SpectralColorValue.h"

#include <QMap>
#include <QString>

#include <cstdint>
#include <memory>

class LightingInfo {
 public:
  enum Kind : int32_t { kUnset = -1, kStandardIlluminant = 0, kDaylight = 1, kSpectrum = 2 };

  // Unset: empty name, type -1, empty spectrum, kind -1.
  LightingInfo();
  // A standard illuminant of the engine's code.
  explicit LightingInfo(int32_t illuminantType);
  // Daylight of that correlated colour temperature (kelvin).
  explicit LightingInfo(double colorTemperature);
  // A light given by its spectrum; the value is copied.
  explicit LightingInfo(const KvCT::SpectralColorValue& spectrum);
  LightingInfo(const LightingInfo& other);
  // The standard illuminants the lighting choices offer, by the engine's
  // code, named in the current language.
  static QMap<int, LightingInfo> standardIlluminants();
  LightingInfo& operator=(const LightingInfo& other);
  ~LightingInfo();

  int32_t kind() const { return kind_; }
  // The code for the standard kind, else -1.
  int32_t illuminantType() const;
  // The kelvin for the daylight kind, else -1.
  double colorTemperature() const;
  QString name() const { return name_; }
  void setName(const QString& name) { name_ = name; }

  // "name | kind | detail": the standard illuminant's name, the kelvin or
  // the spectrum's values, with four decimals.
  QString toText() const;
  // Reads the text form into a new description that replaces the caller's;
  // on false (logged) the caller's description stays.
  static bool fromText(const QString& text, std::unique_ptr<LightingInfo>& description);
  // A lighting's name as a file name inside a folder: no folder separator
  // and no way up out of the folder.
  static QString fileNameFor(const QString& name);

  // The relative spectral power of the light; read directly by the toolkit.
  KvCT::SpectralColorValue spectrum;

 private:
  QString name_;
  int32_t illuminantType_ = -1;
  double colorTemperature_ = -1.0;
  int32_t kind_ = kUnset;
};
