/*
 * Turns the instrument framework's measurements into the application's measured colour objects.
 * setMeasuredColorValues is the widest entry: it walks each colour space and representation, picks
 * the illumination condition, and finds or creates the value for that condition. setColorValue
 * then builds the colour for one representation, with assignRepresentation copying the numbers in.
 * addColorValues uses the same step to fill a single value without regard to illumination.
 * Failures are logged and returned as false, and what was stored before a failure stays in place.
 */
#include "instruments/MeasurementColorValues.h"

#include "instruments/DeviceIdentifiers.h"
#include "instruments/KorvelDeviceObjects.h"
#include "core/ColorValue.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "core/MultiLogger.h"
#include "core/SpectralColorValue.h"
#include "core/YxyColorValue.h"

#include <map>
#include <vector>

namespace KorvelDevice {
namespace {

// Without a stream the message is dropped, so callers must rely on the return value and not on the
// log.
void reportValueMessage(const QString& text) {
  if (LogStream* stream = KvCT::ColorToolsLogger::getStream(0))
    stream->message(text);
}

void reportMeasuredColorError(int line, const QString& text) {
  if (LogStream* stream = KvCT::ColorToolsLogger::getStream(0))
    stream->error(QStringLiteral(__FILE__ ":%1").arg(line), text);
}

}  // namespace

// The concrete class decides how the numbers go in: spectral values also need their wavelength
// range, and yxY values have a setter of their own for delivered coordinates. Reading the range or
// the values may raise DeviceException, which setColorValue catches.
void assignRepresentation(KvCT::ColorValue& value, const MeasurementRep& representation) {
  if (auto* spectral = dynamic_cast<KvCT::SpectralColorValue*>(&value)) {
    const SpectralRange delivered = representation.spectralRange();
    // Both ends of the range count: with a step of 10, a range from 380 to 730 gives 350 / 10 + 1
    // = 36 values.
    const int count = static_cast<int>((delivered.end - delivered.start) / 10.0 + 1.0);
    spectral->setRange(KvCT::SpectralRange(count, delivered.start, delivered.step));
    spectral->setCoordinates(representation.values());
    return;
  }
  if (auto* yxy = dynamic_cast<KvCT::YxyColorValue*>(&value)) {
    yxy->setDeliveredCoordinates(representation.values());
    return;
  }
  value.setCoordinates(representation.values());
}

// Stores one representation in the measured value and returns false when nothing usable could be
// stored. The new colour object is deleted here on each failure before it is handed to the
// measured value's colour.
bool setColorValue(KvCT::MeasuredColorValue& measured, const MeasurementRep& representation) {
  const std::string name = representation.colorspace();
  const std::map<std::string, KvCT::KvColorSpace>& map = KvCT::MeasuredColorValue::getColorSpaceMap();
  const auto found = map.find(name);
  const KvCT::KvColorSpace colorSpace = found == map.end() ? KvCT::KvCS_None : found->second;
  // "LUX" is taken here only when the map has no entry of that name. It is kept as a plain number,
  // the first value delivered, and no colour object is made for it.
  if (found == map.end() && name == "LUX") {
    const std::vector<double> values = representation.values();
    // A reading without a value leaves lux undefined rather than reading
    // past the end of nothing.
    if (values.empty()) {
      reportValueMessage(QStringLiteral("Unable to create color value from KorvelDevice::Measurement"));
      return false;
    }
    measured.setLux(values.front());
    return true;
  }
  KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(colorSpace);
  if (!value) {
    reportValueMessage(QStringLiteral("Unable to create color value from colorspace [%1]").arg(int(colorSpace)));
    return false;
  }
  // A new value starts at its class's default coordinates (L*a*b* 0, 0, 0,
  // for one); a representation without values, or with values the class
  // refuses, must not leave those behind as a reading.
  const std::vector<double> values = representation.values();
  // Only XYZ and Lab are checked before assignment; the other spaces are judged afterwards by
  // whether the object has coordinates.
  const bool plainCoordinates = colorSpace == KvCT::KvCS_XYZ || colorSpace == KvCT::KvCS_Lab;
  if (values.empty() || (plainCoordinates && !value->checkCoordinates(values))) {
    reportValueMessage(QStringLiteral("Unable to create color value from KorvelDevice::Measurement"));
    delete value;
    return false;
  }
  bool assigned = true;
  try {
    assignRepresentation(*value, representation);
  } catch (const DeviceException&) {
    // A representation the instrument framework cannot describe (a spectral
    // range it does not give, for one) is bad input like any other.
    assigned = false;
  }
  // This also catches an assignment that raised nothing but left the object without coordinates.
  if (!assigned || !value->hasCoordinates()) {
    reportValueMessage(QStringLiteral("Unable to create color value from KorvelDevice::Measurement"));
    delete value;
    return false;
  }
  value->setParentPatch(measured.parentPatch());
  return measured.color().setColorValue(value);
}

// Takes one representation per space and stops at the first that fails; spaces already set are
// kept. A measurement with no spaces counts as success.
bool addColorValues(KvCT::MeasuredColorValue& value, const Measurement& measurement) {
  for (const std::string& name : measurement.availableColorspaceRepresentations())
    if (!setColorValue(value, measurement.representationForColorspace(name)))
      return false;
  return true;
}

// Reflective modes need the representation's own illumination attribute to tell M0 to M3 apart,
// while for emissive and ambient the mode alone decides. An unknown illumination gives
// eIlluminationNone silently, an unknown mode gives it with a log message.
eIlluminationMode illuminationModeForRepresentation(const std::string& mode, const MeasurementRep& representation) {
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
  if (LogStream* stream = KvCT::ColorToolsLogger::getStream(0))
    stream->message(QStringLiteral("Unable to create MeasureColorValue from KvD Measurement for illumination mode [%1]")
                        .arg(QString::fromStdString(mode)));
  return eIlluminationNone;
}

// Sorts a measurement's representations by illumination condition, so one colour space delivered
// under M0 and M1 ends up in two measured values, and several spaces under M0 share one.
bool setMeasuredColorValues(KvCT::MeasuredColor& color, const Measurement& measurement) {
  const std::vector<std::string> colorSpaces = measurement.availableColorspaceRepresentations();
  const std::string mode = measurement.mode();
  const std::map<std::string, KvCT::KvColorSpace>& colorSpaceMap = KvCT::MeasuredColorValue::getColorSpaceMap();
  for (const std::string& colorSpaceName : colorSpaces) {
    const auto found = colorSpaceMap.find(colorSpaceName);
    // The fallback matters only for the emissive mark below: a name outside the map, which
    // setColorValue may still accept as "LUX", makes that step look up the XYZ colour.
    const KvCT::KvColorSpace colorSpace = found == colorSpaceMap.end() ? KvCT::KvCS_XYZ : found->second;
    for (const MeasurementRep& representation : measurement.representationsForColorspace(colorSpaceName)) {
      const eIlluminationMode condition = illuminationModeForRepresentation(mode, representation);
      // A representation without a known condition is skipped and is not an error, so a
      // measurement made up only of these still returns true.
      if (condition == eIlluminationNone)
        continue;
      KvCT::MeasuredColorValue* value = nullptr;
      // A value already present for the condition belongs to the colour and is filled in place, so
      // it is not deleted on failure.
      if (color.measuredColorValue(condition, value)) {
        if (!setColorValue(*value, representation)) {
          reportMeasuredColorError(
              __LINE__, QStringLiteral("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into "
                                       "MeasureColorValue"));
          return false;
        }
      } else {
        // The new value is filled before it is added, so a failed conversion never leaves an empty
        // value in the colour. Until it is added, this function has to delete it.
        value = new KvCT::MeasuredColorValue(condition, nullptr);
        if (!setColorValue(*value, representation)) {
          delete value;
          reportMeasuredColorError(
              __LINE__, QStringLiteral("MeasuredColor::setMeasuredColorValues: Unable to convert MeasurementRep into "
                                       "MeasureColorValue"));
          return false;
        }
        if (!color.setMeasuredColorValue(value)) {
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
      KvCT::ColorValue* colorValue = nullptr;
      // The colour is looked up again because setColorValue does not return the object it stored.
      // If the value has no colour in that space, nothing is marked.
      if ((condition == eIlluminationAmbient || condition == eIlluminationEmissive) &&
          value->colorValue(colorSpace, colorValue))
        colorValue->setEmissive(true);
    }
  }
  return true;
}

}  // namespace KorvelDevice
