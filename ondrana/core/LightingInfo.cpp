/*
 * Builds lighting descriptions from an illuminant code, a colour temperature or a ready spectrum,
 * and turns them into one line of text and back. The stored kind decides which of the other
 * members count, both for the accessors and for the text. The first two kinds get their curve from
 * the engine while they are constructed. Reading text goes through the same constructors, so for
 * those kinds the curve is computed again and is not part of the text.
 */
#include "core/LightingInfo.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorEngine.h"
#include "core/FolderUtils.h"
#include "core/Logger.h"
#include "core/IlluminantNames.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <vector>

namespace {
// Looks the code up by iterator so that a code without an entry gives the translated "Unknown" and
// not an empty name.
QString standardIlluminantName(int32_t type) {
  const QMap<int, QString> names = OptionLists::standardIlluminantNames();
  const auto it = names.constFind(type);
  return it != names.constEnd() ? it.value() : QCoreApplication::translate("QObject", "Unknown");
}

// The engine's relative power of the light, 380 to 730 nm by 10 nm; empty
// when the engine does not know the illuminant.
void computeSpectrum(int32_t kind, int32_t type, double kelvin, KvCT::SpectralColorValue& spectrum) {
  // These kinds have nothing to compute; a given spectrum must stay as the caller supplied it.
  if (kind == LightingInfo::kUnset || kind == LightingInfo::kSpectrum)
    return;
  int64_t status = 0;
  int64_t illuminant = 0;
  if (kind == LightingInfo::kStandardIlluminant) {
    illuminant = KvCT::Engine::illuminantCreateForStandard(type, status);
  } else if (kind == LightingInfo::kDaylight) {
    illuminant = KvCT::Engine::illuminantCreateForDaylight(kelvin, status);
  } else {
    logError(QStringLiteral("ZeVezir/Generic/ViewingIlluminant:104"), QStringLiteral("Unexpected illuminant type"));
    return;
  }
  // Both the handle and the status must be good before the curve is asked for; otherwise the
  // spectrum is left as it was.
  if (illuminant == 0 || status != 0) {
    KvCT::Engine::illuminantRelease(illuminant);
    return;
  }
  // The curve's status is not needed: no curve leaves the spectrum empty.
  int64_t curveHandle = 0;
  // An exception from the call leaves curveHandle at 0. It is swallowed here so that the
  // illuminant is still released below and the constructor that called this does not fail. From
  // 380 to 730 by 10 makes 36 values.
  try {
    curveHandle = vdt::binder::vantor().call(VDT_FN(KvComputeIlluminantCurve), illuminant, 380, 730, 10, &status);
  } catch (const std::exception&) {
  }
  // The toolkit's colour pointers carry the engine's handle.
  _KvColor* curve = reinterpret_cast<_KvColor*>(static_cast<intptr_t>(curveHandle));
  // The curve has to be read before its handle is released on the next step.
  if (curve)
    spectrum = curve;
  KvCT::Engine::colorRelease(curve);
  KvCT::Engine::illuminantRelease(illuminant);
}

} // namespace

// The double dots are replaced after the cleaning, so the result holds none whatever the cleaning
// leaves. Replacement runs from left to right: a remaining "..." becomes "_.".
QString LightingInfo::fileNameFor(const QString& name) {
  QString cleaned = FolderUtils::cleanFileName(name);
  cleaned.replace(QStringLiteral(".."), QStringLiteral("_"));
  return cleaned;
}

LightingInfo::LightingInfo() = default;

// The spectrum is filled in the body, once the members it depends on are set.
LightingInfo::LightingInfo(int32_t illuminantType)
    : name_(standardIlluminantName(illuminantType)), illuminantType_(illuminantType), kind_(kStandardIlluminant) {
  computeSpectrum(kind_, illuminantType_, colorTemperature_, spectrum);
}

QMap<int, LightingInfo> LightingInfo::standardIlluminants() {
  QMap<int, LightingInfo> lightings;
  for (int code : {1, 3, 7, 10, 11, 12, 16, 17, 18, 19, 20, 21}) lightings.insert(code, LightingInfo(int32_t(code)));
  return lightings;
}

// The name stays empty until setName() is called. The type stored here is not visible outside,
// since illuminantType() answers -1 for daylight.
LightingInfo::LightingInfo(double colorTemperature)
    : illuminantType_(5), colorTemperature_(colorTemperature), kind_(kDaylight) {
  computeSpectrum(kind_, illuminantType_, colorTemperature_, spectrum);
}

LightingInfo::LightingInfo(const KvCT::SpectralColorValue& spectrumValue)
    : spectrum(spectrumValue), illuminantType_(0), kind_(kSpectrum) {}

LightingInfo::LightingInfo(const LightingInfo& other)
    : spectrum(other.spectrum),
      name_(other.name_),
      illuminantType_(other.illuminantType_),
      colorTemperature_(other.colorTemperature_),
      kind_(other.kind_) {}

LightingInfo& LightingInfo::operator=(const LightingInfo& other) {
  if (this != &other) {
    spectrum = other.spectrum;
    name_ = other.name_;
    illuminantType_ = other.illuminantType_;
    colorTemperature_ = other.colorTemperature_;
    kind_ = other.kind_;
  }
  return *this;
}

LightingInfo::~LightingInfo() = default;

int32_t LightingInfo::illuminantType() const { return kind_ == kStandardIlluminant ? illuminantType_ : -1; }

double LightingInfo::colorTemperature() const { return kind_ == kDaylight ? colorTemperature_ : -1.0; }

// The kind and the standard illuminant are written by their listed names, not their codes, and
// fromText() finds them again by exact comparison. A daylight of 5000 kelvin ends in "5000.0000";
// a spectrum of 0.5 and 0.25 ends in "0.5000,0.2500".
QString LightingInfo::toText() const {
  const QString separator = QStringLiteral(" | ");
  QString text = name_ + separator + OptionLists::illuminantChoices().value(kind_) + separator;
  switch (kind_) {
  case kStandardIlluminant:
    return text + OptionLists::standardIlluminantNames().value(illuminantType_);
  case kDaylight:
    return text + QString::number(colorTemperature_, 'f', 4);
  case kSpectrum: {
    QStringList values;
    for (const double v : spectrum.coordinates())
      values << QString::number(v, 'f', 4);
    return text + values.join(QLatin1Char(','));
  }
  default:
    logError(QStringLiteral("ZeVezir/Generic/LightingInfo:120"), QStringLiteral("Unexpected illuminant type"));
    return text;
  }
}

// The caller's pointer is touched only at the very end, after the new description is complete,
// which is why the early returns leave it unchanged.
bool LightingInfo::fromText(const QString& text, std::unique_ptr<LightingInfo>& description) {
  const QString location = QStringLiteral("ZeVezir/Generic/LightingInfo:%1");
  // Empty parts are kept so that an unnamed lighting, whose text begins with the separator, still
  // gives three pieces. A name that itself holds a bar gives more than three and is refused.
  QStringList pieces = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
  if (pieces.size() != 3) {
    logError(location.arg(135), QStringLiteral("Failed to parse: Invalid view illuminant string - %1").arg(text));
    return false;
  }
  // Removes the blanks that toText() puts around the bars; without this the name comparisons below
  // would not match.
  for (QString& piece : pieces)
    piece = piece.trimmed();
  const QString& name = pieces[0];
  const QString& detail = pieces[2];

  int kind = 0;
  const QMap<int, QString> choices = OptionLists::illuminantChoices();
  for (auto it = choices.constBegin(); it != choices.constEnd(); ++it) {
    if (it.value() == pieces[1]) {
      kind = it.key();
      break;
    }
  }

  std::unique_ptr<LightingInfo> made;
  switch (kind) {
  case kDaylight:
    made = std::make_unique<LightingInfo>(detail.toDouble());
    break;
  case kSpectrum: {
    std::vector<double> values;
    for (const QString& value : detail.split(QLatin1Char(','), Qt::KeepEmptyParts))
      values.push_back(value.toDouble());
    made = std::make_unique<LightingInfo>(KvCT::SpectralColorValue(values, kCalibrationStandardKvGA));
    break;
  }
  case kStandardIlluminant: {
    // Codes are expected to be zero or more, so -1 can mark that no name matched. The map is
    // walked in ascending order of code, and the lowest code wins if two names are equal.
    int type = -1;
    const QMap<int, QString> names = OptionLists::standardIlluminantNames();
    for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
      if (it.value() == detail) {
        type = it.key();
        break;
      }
    }
    if (type < 0) {
      logError(location.arg(154), QStringLiteral("Failed to parse standard illum type from - %1").arg(detail));
      return false;
    }
    made = std::make_unique<LightingInfo>(int32_t(type));
    break;
  }
  default:
    logError(location.arg(199), QStringLiteral("Unexpected illuminant type"));
    return false;
  }
  // The name from the text replaces the one the constructor chose, so a renamed standard
  // illuminant keeps its own name.
  made->setName(name);
  description = std::move(made);
  return true;
}
