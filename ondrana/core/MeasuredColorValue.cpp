/*
 * Keeps colour values in a Color container and answers conversion requests from the first kind of
 * stored value that works. Callers add values, which get the parent patch on the way in, then
 * convert them, or average several measurements with sum() followed by divide(). The L*a*b*
 * conversions try XYZ, then the spectrum, then a stored L*a*b*, while sRGB starts from the
 * spectrum and does not use XYZ. Results come back through reference parameters with a bool for
 * success. Errors and notices go to stream 0 of ColorToolsLogger.
 */
#include "core/MeasuredColorValue.h"

#include "core/ColorValue.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/MultiLogger.h"
#include "core/DeviceColorValues.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <QCoreApplication>

namespace KvCT {
namespace {

// Null once the streams have been deleted, because the registry is not filled a second time; both
// report helpers therefore test the pointer.
LogStream* valueStream() { return ColorToolsLogger::getStream(0); }

// The line comes from the caller, since __LINE__ written in here would name the helper itself.
// LogStream::error later cuts the path in front of the file name.
void reportValueError(int line, const QString& text) {
  if (LogStream* stream = valueStream())
    stream->error(QStringLiteral(__FILE__ ":%1").arg(line), text);
}

void reportValueMessage(const QString& text) {
  if (LogStream* stream = valueStream())
    stream->message(text);
}

constexpr KvIlluminantType kIlluminantD50 = kDefaultIlluminant;
constexpr KvObserverType kObserver2Degree = kDefaultObserver;

// The first stored L*a*b* value under D50 and the 2-degree observer: the
// answer when neither XYZ nor a spectrum can be converted.
bool storedDefaultLab(const Color& colors, LabColorValue& result) {
  // The values are tried in stored order, and an L*a*b* under another illuminant or observer is
  // passed over. Without a match, result keeps what it held.
  for (ColorValue* value : colors.colorValues()) {
    LabColorValue* lab = nullptr;
    if (value->colorSpace() == KvCS_Lab && value->toLab(lab) && lab->illuminant() == kIlluminantD50 &&
        lab->observer() == kObserver2Degree) {
      result = *lab;
      return true;
    }
  }
  return false;
}

}  // namespace

// Starts empty and is filled by the first call of getColorSpaceMap().
std::map<std::string, KvColorSpace> MeasuredColorValue::_colorSpaceMap;

MeasuredColorValue::MeasuredColorValue() = default;

MeasuredColorValue::MeasuredColorValue(eIlluminationMode condition, Patch* parentPatch)
    : condition_(condition), parentPatch_(parentPatch) {}

// QObject cannot be copied, so its part starts fresh: signal connections, object name and QObject
// parent do not come along.
MeasuredColorValue::MeasuredColorValue(const MeasuredColorValue& other) : QObject() { copy(other); }

MeasuredColorValue::~MeasuredColorValue() = default;

MeasuredColorValue& MeasuredColorValue::operator=(const MeasuredColorValue& other) {
  copy(other);
  return *this;
}

void MeasuredColorValue::copy(const MeasuredColorValue& other) {
  // Assigning an object to itself must stop here, or the lines below would clear its own parent
  // patch.
  if (this == &other)
    return;
  colors_ = other.colors_;
  condition_ = other.condition_;
  lux_ = other.lux_;
  colorTemperature_ = other.colorTemperature_;
  // The new owner names itself as parent.
  parentPatch_ = nullptr;
  // The container has its own parent entry, so it is cleared together with parentPatch_; otherwise
  // the copied colours would still refer to the patch of the source.
  colors_.setParentPatch(nullptr);
}

void MeasuredColorValue::init() {
  condition_ = eIlluminationNone;
  parentPatch_ = nullptr;
  lux_ = DEFAULT_DOUBLE_VALUE;
  colorTemperature_ = DEFAULT_DOUBLE_VALUE;
  colors_.releaseAllColors();
}

void MeasuredColorValue::reset() { init(); }

void MeasuredColorValue::setMeasurementCondition(eIlluminationMode condition) {
  // A second setting is logged but still takes effect: going from M0 to M1 writes a message with
  // the number of M0 and then stores M1. Call init() first to change the condition without a
  // message.
  if (condition_ != eIlluminationNone)
    reportValueMessage(
        QStringLiteral("MeasuredColorValue::setMeasurementCondition(): Condition already set to %1").arg(int(condition_)));
  condition_ = condition;
}

// Translates at every call, so the text follows the translator installed at that moment.
// eIlluminationNone and eIlluminationCustom both end in the default branch and read "Unknown".
QString MeasuredColorValue::mConditionString() const {
  switch (condition_) {
    case eIlluminationM0:
      return QCoreApplication::translate("QObject", "M0");
    case eIlluminationM1:
      return QCoreApplication::translate("QObject", "M1");
    case eIlluminationM2:
      return QCoreApplication::translate("QObject", "M2");
    case eIlluminationM3:
      return QCoreApplication::translate("QObject", "M3");
    case eIlluminationAmbient:
      return QCoreApplication::translate("QObject", "Ambient");
    case eIlluminationEmissive:
      return QCoreApplication::translate("QObject", "Emissive");
    default:
      return QCoreApplication::translate("QObject", "Unknown");
  }
}

// Both places must change together, because addColorValue() reads parentPatch_ while the values
// already stored are reached through the container.
void MeasuredColorValue::setParentPatch(Patch* patch) {
  parentPatch_ = patch;
  colors_.setParentPatch(patch);
}

bool MeasuredColorValue::addColorValue(ColorValue* value) {
  if (!value)
    return false;
  // The patch is set before the value is handed over, so it enters the container with its parent
  // in place.
  value->setParentPatch(parentPatch_);
  return colors_.addColorValue(value);
}

// Callers get the map itself, not a copy, so what they change stays changed, and operator[] with
// an unknown name would add an entry. The keys are case-sensitive: "yxY" is found, "Yxy" is not.
std::map<std::string, KvColorSpace>& MeasuredColorValue::getColorSpaceMap() {
  if (_colorSpaceMap.empty()) {
    _colorSpaceMap["XYZ"] = KvCS_XYZ;
    _colorSpaceMap["Lab"] = KvCS_Lab;
    _colorSpaceMap["Spectral"] = KvCS_Spectral;
    _colorSpaceMap["yxY"] = KvCS_Yxy;
  }
  return _colorSpaceMap;
}

// Several values may share a colour space: two XYZ values and one spectrum give 2 for KvCS_XYZ and
// 3 for the overload without an argument.
int MeasuredColorValue::colorValueCount(KvColorSpace colorSpace) const {
  int count = 0;
  for (int i = 0; i < int(colors_.colorValues().size()); ++i)
    if (colors_.colorValues()[size_t(i)]->colorSpace() == colorSpace)
      ++count;
  return count;
}

int MeasuredColorValue::colorValueCount() const { return int(colors_.colorValues().size()); }

// Indexes follow stored order from 0. On false the caller's pointer is left as it was, so test the
// result before using it.
bool MeasuredColorValue::colorValueByIndex(int index, ColorValue*& value) const {
  if (index < 0 || index >= int(colors_.colorValues().size()))
    return false;
  value = colors_.colorValues()[size_t(index)];
  return true;
}

bool MeasuredColorValue::colorValue(KvColorSpace colorSpace, ColorValue*& value) const {
  return colors_.colorValue(colorSpace, value);
}

bool MeasuredColorValue::lux(double& value) const {
  // An exact comparison of doubles works here because the mark is stored as it stands and not
  // calculated. setLux(-1.0) therefore makes the reading undefined again.
  if (lux_ == DEFAULT_DOUBLE_VALUE) {
    reportValueError(__LINE__, QStringLiteral("MeasuredColorValue::lux(): Value not defined."));
    return false;
  }
  value = lux_;
  return true;
}

// Two conditions must hold: a value has been set, and the measurement was ambient or emissive.
// With 5000 stored under M1 the call logs an error and returns false, leaving the argument
// untouched.
bool MeasuredColorValue::colorTemperature(double& value) const {
  if (colorTemperature_ == DEFAULT_DOUBLE_VALUE) {
    reportValueError(__LINE__, QStringLiteral("MeasuredColorValue::colorTemperature(): Value not defined."));
    return false;
  }
  if (condition_ != eIlluminationAmbient && condition_ != eIlluminationEmissive) {
    reportValueError(__LINE__, QStringLiteral("MeasuredColorValue::colorTemperature(): Measurement condition must be "
                                              "ambient or emissive. Found %1.")
                                   .arg(int(condition_)));
    return false;
  }
  value = colorTemperature_;
  return true;
}

bool MeasuredColorValue::convertToDefaultLab(LabColorValue& result) {
  // Looked up first but used last: it fills result in advance, and the flag is returned only after
  // XYZ and the spectrum have both failed to convert.
  const bool storedFound = storedDefaultLab(colors_, result);
  ColorValue* value = nullptr;
  XYZColorValue* xyz = nullptr;
  if (colors_.colorValue(KvCS_XYZ, value) && value->toXYZ(xyz) &&
      xyz->convertTo(result, kIlluminantD50, kObserver2Degree))
    return true;
  SpectralColorValue* spectral = nullptr;
  if (colors_.colorValue(KvCS_Spectral, value) && value->toSpectral(spectral) &&
      spectral->convertTo(result, kIlluminantD50, kObserver2Degree))
    return true;
  return storedFound;
}

// Differs from the other overload in the XYZ step, which also hands out the reference white. The
// spectrum and stored L*a*b* steps do not pass referenceWhite on, so a true result alone does not
// show that it was set.
bool MeasuredColorValue::convertToDefaultLab(LabColorValue& result, XYZColorValue& referenceWhite) {
  const bool storedFound = storedDefaultLab(colors_, result);
  ColorValue* value = nullptr;
  XYZColorValue* xyz = nullptr;
  // An output that convertToD50 asks for; its content is dropped here.
  std::vector<double> further;
  if (colors_.colorValue(KvCS_XYZ, value) && value->toXYZ(xyz) && xyz->convertToD50(result, referenceWhite, further))
    return true;
  SpectralColorValue* spectral = nullptr;
  if (colors_.colorValue(KvCS_Spectral, value) && value->toSpectral(spectral) &&
      spectral->convertTo(result, kIlluminantD50, kObserver2Degree))
    return true;
  return storedFound;
}

bool MeasuredColorValue::convertToCustomLab(LabColorValue& result, LightingInfo& lighting,
                                            ChromaticAdaptationType adaptation) {
  ColorValue* value = nullptr;
  XYZColorValue* xyz = nullptr;
  if (colors_.colorValue(KvCS_XYZ, value) && value->toXYZ(xyz) && xyz->convertTo(result, lighting, adaptation))
    return true;
  SpectralColorValue* spectral = nullptr;
  if (colors_.colorValue(KvCS_Spectral, value) && value->toSpectral(spectral) &&
      spectral->convertTo(result, lighting, adaptation))
    return true;
  // The last resort takes the first stored L*a*b* under whatever illuminant and observer it has.
  // It is copied as it stands, without applying lighting or adaptation.
  LabColorValue* lab = nullptr;
  if (colors_.colorValue(KvCS_Lab, value) && value->toLab(lab)) {
    result = *lab;
    return true;
  }
  return false;
}

// A spectrum that fails to convert ends the call with false, even if an L*a*b* value is stored as
// well. L*a*b* is tried only when no spectrum can be had.
bool MeasuredColorValue::convertToSrgb(RgbColorValue& result) {
  ColorValue* value = nullptr;
  SpectralColorValue* spectral = nullptr;
  if (colors_.colorValue(KvCS_Spectral, value) && value->toSpectral(spectral)) {
    if (spectral->convertToSrgb(result))
      return true;
    reportValueError(__LINE__, QStringLiteral(" MeasuredColorValue::convertTo(sRGB): spectral-to-srgb failed."));
    return false;
  }
  LabColorValue* lab = nullptr;
  if (colors_.colorValue(KvCS_Lab, value) && value->toLab(lab)) {
    if (lab->convertToSrgb(result))
      return true;
    reportValueError(__LINE__, QStringLiteral(" MeasuredColorValue::convertTo(sRGB): lab-to-srgb failed."));
    return false;
  }
  reportValueError(__LINE__, QStringLiteral(" MeasuredColorValue::convertTo(sRGB): No spectral or lab values found."));
  return false;
}

// Adds by position, not by colour space, so both objects need their values in the same order. Lux,
// colour temperature and condition stay as they are.
bool MeasuredColorValue::sum(const MeasuredColorValue& other) {
  if (int(colors_.colorValues().size()) != int(other.colors_.colorValues().size())) {
    reportValueError(__LINE__, QStringLiteral("MeasuredColorValue::sum(): sizes are different: this=%1, mc=%2")
                                   .arg(int(colors_.colorValues().size()))
                                   .arg(int(other.colors_.colorValues().size())));
    return false;
  }
  for (int i = 0; i < int(colors_.colorValues().size()); ++i) {
    ColorValue* mine = colors_.colorValues()[size_t(i)];
    ColorValue* theirs = other.colors_.colorValues()[size_t(i)];
    // Pairs before this index have already been added when the call returns false, so the object
    // should not be used as a sum after a failure.
    if (!mine || !theirs) {
      reportValueError(__LINE__, QStringLiteral("MeasuredColorValue::sum(): ColorValue lookup error, i=%1.").arg(i));
      return false;
    }
    *mine += *theirs;
  }
  return true;
}

// Closes an average begun with sum(): copy the first of three measurements, sum() the other two,
// then divide(3). Without stored values it changes nothing and still returns true.
bool MeasuredColorValue::divide(int count) {
  for (int i = 0; i < int(colors_.colorValues().size()); ++i)
    *colors_.colorValues()[size_t(i)] /= double(count);
  return true;
}

}  // namespace KvCT
