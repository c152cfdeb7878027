#include "MeasuredColor.h"

#include "ColorValue.h"
#include "DeviceIdentifiers.h"
#include "KorvelDeviceObjects.h"
#include "MeasuredColorValue.h"
#include "MultiLogger.h"

namespace KvCT {
namespace {

void reportMeasuredColorError(int line, const QString& text) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(QStringLiteral(__FILE__ ":%1").arg(line), text);
}

}  // namespace

MeasuredColor::MeasuredColor() = default;

MeasuredColor::MeasuredColor(const MeasuredColor& other) { copy(other); }

MeasuredColor::~MeasuredColor() { releaseAllMeasuredColors(); }

MeasuredColor& MeasuredColor::operator=(const MeasuredColor& other) {
  if (this == &other)
    return *this;
  releaseAllMeasuredColors();
  copy(other);
  return *this;
}

MeasuredColor& MeasuredColor::operator=(const MeasuredColorValue* value) {
  if (value)
    setMeasuredColorValue(new MeasuredColorValue(*value));
  return *this;
}

void MeasuredColor::copy(const MeasuredColor& other) {
  // Copy first: the other may be this colour itself.
  QVector<MeasuredColorValue*> copies;
  copies.reserve(other.values_.size());
  for (const MeasuredColorValue* value : other.values_)
    copies.append(new MeasuredColorValue(*value));
  values_ += copies;
}

void MeasuredColor::releaseAllMeasuredColors() {
  qDeleteAll(values_);
  values_.clear();
}

int MeasuredColor::indexOfCondition(eIlluminationMode condition) const {
  for (int i = 0; i < values_.size(); ++i)
    if (values_[i]->measurementCondition() == condition)
      return i;
  return -1;
}

bool MeasuredColor::setMeasuredColorValue(MeasuredColorValue* value) {
  if (!value)
    return false;
  const int index = indexOfCondition(value->measurementCondition());
  if (index < 0) {
    values_.append(value);
  } else if (values_[index] != value) {
    delete values_[index];
    values_[index] = value;
  }
  return true;
}

bool MeasuredColor::measuredColorValue(eIlluminationMode condition, MeasuredColorValue*& value) const {
  const int index = indexOfCondition(condition);
  if (index < 0)
    return false;
  value = values_[index];
  return true;
}

bool MeasuredColor::measuredColorValue(MeasuredColorValue*& value) const {
  value = values_.isEmpty() ? nullptr : values_.first();
  return value != nullptr;
}

bool MeasuredColor::measuredColorByIndex(int index, MeasuredColorValue*& value) const {
  if (index < 0 || index >= values_.size()) {
    value = nullptr;
    return false;
  }
  value = values_[index];
  return true;
}

void MeasuredColor::setParentPatch(Patch* patch) {
  for (MeasuredColorValue* value : values_)
    value->setParentPatch(patch);
}

eIlluminationMode MeasuredColor::illuminationModeForRepresentation(const std::string& mode,
                                                                   const KorvelDevice::MeasurementRep& representation) {
  if (mode == "Reflective" || mode == "REZ") {
    const std::string illumination = representation.attributeForKey(KorvelDevice::kKvDeviceAttributeIllumination());
    if (illumination == KorvelDevice::kKvDeviceIlluminationM0())
      return eIlluminationM0;
    if (illumination == KorvelDevice::kKvDeviceIlluminationM1())
      return eIlluminationM1;
    if (illumination == KorvelDevice::kKvDeviceIlluminationM2())
      return eIlluminationM2;
    if (illumination == KorvelDevice::kKvDeviceIlluminationM3())
      return eIlluminationM3;
    return eIlluminationNone;
  }
  if (mode == "Emissive")
    return eIlluminationEmissive;
  if (mode == "Ambient")
    return eIlluminationAmbient;
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->message(QStringLiteral("Unable to create MeasureColorValue from KvD Measurement for illumination mode [%1]")
                        .arg(QString::fromStdString(mode)));
  return eIlluminationNone;
}

bool MeasuredColor::setMeasuredColorValues(const KorvelDevice::Measurement& measurement) {
  const std::vector<std::string> colorSpaces = measurement.availableColorspaceRepresentations();
  const std::string mode = measurement.mode();
  const std::map<std::string, KvColorSpace>& colorSpaceMap = MeasuredColorValue::getColorSpaceMap();
  for (const std::string& colorSpaceName : colorSpaces) {
    const auto found = colorSpaceMap.find(colorSpaceName);
    const KvColorSpace colorSpace = found == colorSpaceMap.end() ? KvCS_XYZ : found->second;
    for (const KorvelDevice::MeasurementRep& representation : measurement.representationsForColorspace(colorSpaceName)) {
      const eIlluminationMode condition = illuminationModeForRepresentation(mode, representation);
      if (condition == eIlluminationNone)
        continue;
      MeasuredColorValue* value = nullptr;
      if (measuredColorValue(condition, value)) {
        if (!value->setColorValue(representation)) {
          reportMeasuredColorError(
              __LINE__, QStringLiteral("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into "
                                       "MeasureColorValue"));
          return false;
        }
      } else {
        value = new MeasuredColorValue(condition, nullptr);
        if (!value->setColorValue(representation)) {
          delete value;
          reportMeasuredColorError(
              __LINE__, QStringLiteral("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into "
                                       "MeasureColorValue"));
          return false;
        }
        if (!setMeasuredColorValue(value)) {
          delete value;
          reportMeasuredColorError(
              __LINE__,
              QStringLiteral("MeasuredColor::setMeasuredColorValues: Unable to add MeasureColorValue into MeasureColor"));
          return false;
        }
      }
      // Only readings of light itself are emissive, as the patch vector marks
      // them; the value just stored from a reflective reading has no handle
      // yet and so is not emissive already.
      ColorValue* colorValue = nullptr;
      if ((condition == eIlluminationAmbient || condition == eIlluminationEmissive) &&
          value->colorValue(colorSpace, colorValue))
        colorValue->setEmissive(true);
    }
  }
  return true;
}

}  // namespace KvCT
