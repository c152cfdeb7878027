#include "core/SpectralColorValue.h"

#include "SpectralGrid.h"

#include "core/BaseSettings.h"
#include "core/ConversionObjects.h"
#include "core/DensityColorValue.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/UniStringHolder.h"
#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"
#include "core/XYZColorValue.h"

#include <algorithm>

namespace KvCT {
namespace {

// The layout the engine gives a spectral colour of 36 values.
constexpr int kEngineSpectralCount = 36;
constexpr double kEngineSpectralStart = 380.0;
constexpr double kEngineSpectralStep = 10.0;

bool isEngineLayout(const SpectralRange& range) {
  return int(range.count) == kEngineSpectralCount && range.start == kEngineSpectralStart &&
         range.step == kEngineSpectralStep;
}


}  // namespace

SpectralRange::SpectralRange() : SpectralRange(kEngineSpectralCount, kEngineSpectralStart, kEngineSpectralStep) {}

SpectralRange::SpectralRange(int count, double start, double step)
    : count(count), start(start), step(step), end(start + (count - 1) * step) {}

SpectralColorValue::SpectralColorValue() : ColorValue(KvCS_Spectral) {}

SpectralColorValue::SpectralColorValue(const std::vector<double>& coordinates, eDeviceCalibrationStandard standard)
    : ColorValue(KvCS_Spectral), calibrationStandard_(standard) {
  normalizeCoordinates(coordinates);
  checkCoordinates(_coordinates);
}

SpectralColorValue::SpectralColorValue(const std::vector<double>& coordinates, const SpectralRange& range,
                                       eDeviceCalibrationStandard standard)
    : ColorValue(KvCS_Spectral), range_(range), calibrationStandard_(standard) {
  normalizeCoordinates(coordinates);
  checkCoordinates(_coordinates);
}

SpectralColorValue::SpectralColorValue(const SpectralColorValue& other)
    : ColorValue(other),
      range_(other.range_),
      calibrationStandard_(other.calibrationStandard_),
      displayMethod_(other.displayMethod_) {}

SpectralColorValue::~SpectralColorValue() = default;

SpectralColorValue& SpectralColorValue::operator=(const SpectralColorValue& other) {
  if (this != &other) {
    ColorValue::operator=(other);
    range_ = other.range_;
    calibrationStandard_ = other.calibrationStandard_;
    displayMethod_ = other.displayMethod_;
  }
  return *this;
}

SpectralColorValue& SpectralColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  init(color);
  return *this;
}

void SpectralColorValue::init(_KvColor* color) {
  if (!color || !ColorValue::checkColorSpace(color))
    return;
  int64_t status = 0;
  const int64_t count = Engine::colorGetNumberOfCoordinates(color, status);
  double start = kEngineSpectralStart, end = 730.0, step = kEngineSpectralStep;
  if (status == 0)
    Engine::colorGetSpectralParams(color, start, end, step, status);
  if (status != 0 || start + double(count - 1) * step != end) {
    KVCT_VALUE_ERROR(QString());
    return;
  }
  range_ = SpectralRange(int(count), start, step);
  calibrationStandard_ = kCalibrationStandardKvGA;
}

bool SpectralColorValue::normalizeCoordinates(const std::vector<double>& coordinates) {
  if (!ColorValue::setCoordinates(coordinates)) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::setCoordinates() failed."));
    return false;
  }
  return true;
}

bool SpectralColorValue::setCoordinates(const std::vector<double>& coordinates, eDeviceCalibrationStandard standard) {
  if (!normalizeCoordinates(coordinates))
    return false;
  calibrationStandard_ = standard;
  return true;
}

bool SpectralColorValue::setCoordinates(const std::vector<double>& coordinates, const SpectralRange& range,
                                        eDeviceCalibrationStandard standard) {
  range_ = range;
  return setCoordinates(coordinates, standard);
}

bool SpectralColorValue::coordinates(const SpectralRange& range, std::vector<double>& out) const {
  const int count = static_cast<int>(range.count);
  // A step of 0 or below would never reach the range's end.
  if (count < 1 || count > 4096 || !(range.step > 0.0)) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::coordinates(): Bad range: count=%1.").arg(count));
    return false;
  }
  const std::vector<double>& s = _coordinates;
  const int n = static_cast<int>(s.size());
  if (n == 0) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::coordinates(): No spectral data."));
    return false;
  }
  const double sourceStart = range_.start, sourceEnd = range_.end;
  if (sourceStart < 0.0 || sourceStart > 400.0 || !(sourceEnd >= 700.0)) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::coordinates(): Bad spectral data: start=%1, end=%2")
                         .arg(sourceStart)
                         .arg(sourceEnd));
    return false;
  }
  const double targetEnd = static_cast<int>(range.start + (count - 1) * range.step);
  if (sourceStart == range.start && n == count && sourceEnd == targetEnd) {
    out.insert(out.end(), s.begin(), s.end());
    return true;
  }
  int first = 0;
  if (sourceStart > range.start)
    out.insert(out.end(), size_t(static_cast<int>((sourceStart - range.start) / range.step)), s.front());
  else
    first = static_cast<int>((range.start - sourceStart) / range.step);
  const int last = targetEnd > sourceEnd ? static_cast<int>(n + (targetEnd - sourceEnd) / range.step)
                                         : static_cast<int>(n - (sourceEnd - targetEnd) / range.step);
  for (int i = first; i < last; ++i)
    out.push_back(i < n ? s[size_t(i)] : s.back());
  return true;
}

_KvColor* SpectralColorValue::createDefaultRangeColor(const char* caller) const {
  std::vector<double> values;
  if (isEngineLayout(range_) && _coordinates.size() == size_t(kEngineSpectralCount)) {
    values = _coordinates;
  } else {
    // The engine reads 36 values as 380 to 730 nm by 10 nm: bring the
    // spectrum to that range first, so no value lands at another wavelength
    // and a shorter spectrum is not read past its end.
    if (range_.step != kEngineSpectralStep) {
      KVCT_VALUE_ERROR(QStringLiteral("%1: a spectrum in steps of %2 nm cannot be read as 380 to 730 nm by 10 nm.")
                           .arg(QLatin1String(caller))
                           .arg(range_.step));
      return nullptr;
    }
    if (!coordinates(SpectralRange(), values))
      return nullptr;
  }
  if (values.size() < size_t(kEngineSpectralCount)) {
    KVCT_VALUE_ERROR(QStringLiteral("%1: the spectrum gives %2 of the 36 values from 380 to 730 nm.")
                         .arg(QLatin1String(caller))
                         .arg(values.size()));
    return nullptr;
  }
  int64_t status = 0;
  _KvColor* color = Engine::colorCreate(values.data(), kEngineSpectralCount, KvCS_Spectral, status);
  if (status != 0) {
    Engine::colorRelease(color);
    return nullptr;
  }
  return color;
}

StandardSpectralConversion::StandardSpectralConversion(KvColorSpace target, KvIlluminantType illuminant,
                                                       KvObserverType observer) {
  int64_t status = 0;
  illuminant_ = Engine::illuminantCreateForStandard(illuminant, status);
  definition_ = Engine::createColorSpaceWithSpaceIllumAndObserver(target, illuminant_, observer, status);
}

StandardSpectralConversion::~StandardSpectralConversion() {
  Engine::illuminantRelease(illuminant_);
  Engine::colorSpaceDefinitionRelease(definition_);
}

template <typename Output>
bool StandardSpectralConversion::into(_KvColor* spectrum, Output& out) const {
  ConversionObjects objects;
  objects.keep(spectrum);
  if (!spectrum)
    return false;
  int64_t status = 0;
  _KvColor* result = objects.keep(Engine::convertColorWithDefinition(spectrum, definition_, status));
  if (status != 0 || !result) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(XYZ) failed. Error=%1").arg(status));
    return false;
  }
  out = result;
  return true;
}

bool StandardSpectralConversion::convert(_KvColor* spectrum, LabColorValue& out) const { return into(spectrum, out); }

bool StandardSpectralConversion::convert(_KvColor* spectrum, XYZColorValue& out) const { return into(spectrum, out); }

bool SpectralColorValue::convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer) const {
  return convertTo(lab, StandardSpectralConversion(KvCS_Lab, illuminant, observer));
}

bool SpectralColorValue::convertTo(LabColorValue& lab, const StandardSpectralConversion& conversion) const {
  return conversion.convert(createDefaultRangeColor("SpectralColorValue::convertTo(Lab)"), lab);
}

bool SpectralColorValue::convertTo(XYZColorValue& xyz, KvIlluminantType illuminant, KvObserverType observer) const {
  return StandardSpectralConversion(KvCS_XYZ, illuminant, observer)
      .convert(createDefaultRangeColor("SpectralColorValue::convertTo(XYZ)"), xyz);
}

bool SpectralColorValue::convertTo(LabColorValue& lab, const LightingInfo& lightingInfo,
                                   ChromaticAdaptationType adaptation) const {
  ConversionObjects objects;
  int64_t status = 0;
  if (!prepareLightingConversion(QStringLiteral("SpectralColorValue::convertTo()"), lightingInfo, objects))
    return false;
  _KvColor* spectrum = objects.keep(createDefaultRangeColor("SpectralColorValue::convertTo()"));
  if (!spectrum) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(): KvColorCreate() failed."));
    return false;
  }
  const std::vector<_KvColor*> results = Engine::convertColorsWithDefinitionAndAdaptation(
      {spectrum}, objects.illuminant, objects.definition, BaseSettings::chromaticAdaptationForIndex(adaptation), status);
  objects.colors.insert(objects.colors.end(), results.begin(), results.end());
  if (status != 0 || results.empty() || !results.front()) {
    KVCT_VALUE_ERROR(QStringLiteral(
        "SpectralColorValue::convertTo(): KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation() failed."));
    return false;
  }
  lab = results.front();
  return true;
}

bool SpectralColorValue::convertTo(XYZColorValue& xyz, KvMeasurementType type) const {
  int64_t status = 0;
  _KvColor* result =
      Engine::convertSpectralToXyz(_coordinates.data(), 0, type, static_cast<int>(_coordinates.size()), status);
  if (status != 0 || !result) {
    Engine::colorRelease(result);
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(): KvConvertSpectralToXyz failed: %1").arg(status));
    return false;
  }
  xyz = result;
  Engine::colorRelease(result);
  return true;
}

bool SpectralColorValue::convertTo(DensityColorValue& density) const {
  const int code = density.colorSpace();
  if (!DensityColorValue::isDensityColorSpace(code)) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(): Invalid density color space"));
    return false;
  }
  ConversionObjects objects;
  objects.definition = Engine::createDensityDefinition(code);
  if (!objects.definition) {
    KVCT_VALUE_ERROR(
        QStringLiteral("SpectralColorValue::convertTo(): %1() failed.").arg(Engine::densityDefinitionCreatorName(code)));
    return false;
  }
  _KvColor* spectrum = objects.keep(createDefaultRangeColor("SpectralColorValue::convertTo()"));
  if (!spectrum) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(): KvColorCreate() failed."));
    return false;
  }
  int64_t status = 0;
  const std::vector<_KvColor*> results = Engine::convertColorsWithDefinition({spectrum}, objects.definition, status);
  objects.colors.insert(objects.colors.end(), results.begin(), results.end());
  if (status != 0 || results.empty() || !results.front()) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertTo(): KvConvertColorsWithColorSpaceDefinition() failed."));
    return false;
  }
  density = results.front();
  return true;
}

bool SpectralColorValue::interpolateOnto(const SpectralRange& grid, Interpolation how) {
  if (_coordinates.size() < 2 || !(range_.step > 0.0) || !(grid.count >= 1))
    return false;
  const std::vector<double> values = vdt::engine::spectrumOnGrid(
      _coordinates, range_.start, range_.step, grid.start, grid.step, int(grid.count),
      how == Interpolation::Sprague ? vdt::engine::SpectralInterpolation::Sprague
                                    : vdt::engine::SpectralInterpolation::Linear);
  if (values.empty())
    return false;
  return setCoordinates(values, grid, calibrationStandard_);
}

bool SpectralColorValue::convertTo(SpectralColorValue& out, const SpectralRange& range,
                                   eDeviceCalibrationStandard standard) const {
  std::vector<double> resampled;
  if (!coordinates(range, resampled))
    return false;
  const eDeviceCalibrationStandard ownStandard = calibrationStandard_;
  out.range_ = range;
  if (!out.normalizeCoordinates(resampled))
    return false;
  out.calibrationStandard_ = ownStandard;
  if (standard == ownStandard)
    return true;
  return out.convertCalibration(standard);
}

bool SpectralColorValue::convertCalibration(eDeviceCalibrationStandard target) {
  const int from = calibrationStandard_, to = target;
  if (to == from || to <= 0 || from <= 0 || to == kCalibrationStandardNIST || to == 6 ||
      from == kCalibrationStandardNIST)
    return false;
  const QMap<int, int>& codes = engineStandardCodes();
  std::vector<double> result(_coordinates);
  if (Engine::calTransform(_coordinates.data(), static_cast<int>(_coordinates.size()), codes.value(from, 0),
                           codes.value(to, 0), 0, result.data()) == 0) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::convertCalibration(): Transform failed."));
    return false;
  }
  if (normalizeCoordinates(result))
    calibrationStandard_ = target;
  return true;
}

bool SpectralColorValue::convertToSrgb(RgbColorValue& rgb) {
  ConversionObjects objects;
  int64_t status = 0;
  _KvColor* spectrum = objects.keep(createDefaultRangeColor("SpectralColorValue::convertTo(sRGB)"));
  objects.definition = Engine::createSrgbDefinition();
  _KvColor* result = nullptr;
  if (spectrum && objects.definition)
    result = objects.keep(Engine::convertColorWithDefinition(spectrum, objects.definition, status));
  if (status != 0 || !result) {
    KVCT_VALUE_ERROR(
        QStringLiteral("SpectralColorValue::convertTo(sRGB): KvConvertSpectralToSrgb() failed. Error=%1.").arg(status));
    return false;
  }
  rgb = result;
  return true;
}

bool SpectralColorValue::convertToSRGB(QColor& color) {
  ConversionObjects objects;
  int64_t status = 0;
  objects.definition = Engine::createSrgbDefinition();
  _KvColor* result = objects.keep(Engine::convertColorWithDefinition(kvUpdate(), objects.definition, status));
  if (status != 0 || !result) {
    KVCT_VALUE_ERROR(QStringLiteral("spectral to sRGB convert failed."));
    return false;
  }
  RgbColorValue rgb;
  rgb = result;
  color = rgb;
  return true;
}

bool SpectralColorValue::convertToDisplayRGB(int screen, QColor& color) {
  LabColorValue lab;
  if (!convertTo(lab, kDefaultIlluminant, kDefaultObserver))
    return false;
  color = lab.displayRGB(screen);
  return true;
}

bool SpectralColorValue::setDisplayRGB(int screen, QColor& color) {
  if (displayMethod_ == kDisplayThroughLab) {
    if (convertToDisplayRGB(screen, color))
      return true;
  } else if (displayMethod_ == kDisplayThroughSrgb || displayMethod_ == kDisplayEmissive) {
    if (convertToSRGB(color))
      return true;
  } else {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::setDisplayRGB(): unsupported method."));
  }
  color = QColor(255, 255, 255, 255);
  return false;
}

bool SpectralColorValue::convertToD50(LabColorValue& lab, ColorValue& white, std::vector<double>& reserved) {
  const size_t count = _coordinates.size();
  if (count != 31 && count != 36)
    KVCT_VALUE_ERROR(QStringLiteral("This spectral has %1 coordinates. Conversion to Lab D50 is only supported for "
                                    "emissive spectrals of 31 or 36 coordinates.")
                         .arg(count));
  ConversionObjects objects;
  int64_t status = 0;
  _KvColor* own = kvUpdate();
  _KvColor* whiteColor = white;
  const std::vector<_KvColor*> results = Engine::convertDisplayMeasurementsToD50Lab(
      {own}, whiteColor, reserved.empty() ? nullptr : reserved.data(), status);
  objects.colors.insert(objects.colors.end(), results.begin(), results.end());
  if (status != 0 || results.empty() || !results.front())
    return false;
  lab = results.front();
  return true;
}

bool SpectralColorValue::convertEmissiveTo(XYZColorValue& xyz) {
  ConversionObjects objects;
  _KvColor* spectrum = objects.keep(createDefaultRangeColor("SpectralColorValue::convertEmissiveTo()"));
  if (!spectrum)
    return false;
  int64_t status = 0;
  Engine::colorSetEmissive(spectrum, true, status);
  if (status != 0)
    return false;
  objects.definition = Engine::createD50XyzDefinition();
  _KvColor* result = objects.keep(Engine::convertColorWithDefinition(spectrum, objects.definition, status));
  if (status != 0 || !result)
    return false;
  xyz = result;
  return true;
}

double SpectralColorValue::lux() {
  int64_t status = 0;
  const double value =
      Engine::luxFromEmissiveSpectral(_coordinates.data(), 1, static_cast<int>(_coordinates.size()), status);
  if (status != 0)
    KVCT_VALUE_ERROR(
        QStringLiteral("SpectralColorValue::lux. Failed to convert spectral to LUX. ErrorCode [%1]").arg(status));
  return value;
}

bool SpectralColorValue::colorTemperature(double& temperature) {
  int64_t status = 0;
  temperature = Engine::colorTempFromSpectralEmissive(kvUpdate(), status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::colorTemperature. Failed to convert spectral to "
                                    "colorTemperature. ErrorCode [%1]")
                         .arg(status));
    return false;
  }
  return true;
}

QString SpectralColorValue::inputProfile() const { return ProfilePaths::labProfile(); }

bool SpectralColorValue::setDisplayRGB(_KvTransform*, RgbColorValue&) { return false; }

bool SpectralColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_Spectral)
    return true;
  KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::checkColorSpace(): KvColorRef must be Spectral (found "
                                  "colorspace=%1).")
                       .arg(colorSpace));
  return false;
}

bool SpectralColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  const int expected = static_cast<int>(range_.count);
  if (static_cast<int>(coordinates.size()) != expected) {
    KVCT_VALUE_ERROR(
        QStringLiteral("SpectralColorValue: Expected %1 coordinates, got %2.").arg(expected).arg(coordinates.size()));
    return false;
  }
  return true;
}

_KvColor* SpectralColorValue::kvUpdate() {
  _KvColor* color = ColorValue::kvUpdate();
  if (color && !(range_.start == kEngineSpectralStart && range_.step == kEngineSpectralStep)) {
    int64_t status = 0;
    Engine::colorSetSpectralParams(color, range_.start, range_.step, status);
    if (status != 0)
      KVCT_VALUE_ERROR(QStringLiteral("SpectralColorValue::kvUpdate(): KvColorSetSpectralParams() failed. Error=%1.")
                           .arg(status));
  }
  return color;
}

}  // namespace KvCT
