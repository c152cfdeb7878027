/*
 * Converts XYZ triples to Lab, Yxy, u'v' and screen colours. Apart from the u'v' arithmetic, the
 * conversions go through engine handles, with the status tested before a result is used. The
 * screen colour takes one of two routes chosen by displayMethod_: sRGB against the white of the
 * screen, or Lab. Those whites sit in one table shared by all values, so setWhitePoint() has to
 * run before a conversion that should use the new white.
 */
#include "core/XYZColorValue.h"

#include "core/BaseSettings.h"
#include "core/ConversionObjects.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/UniStringHolder.h"
#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"
#include "core/YxyColorValue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace KvCT {
namespace {

// A vector may be shorter than three, because the constructors report a wrong count but keep the
// object. A missing coordinate then reads as the marker value instead of going past the end.
double xyzCoordinate(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

// Created on first use and kept until exit; the map owns its copies.
std::map<int, std::unique_ptr<XYZColorValue>>& displayWhitePoints() {
  static std::map<int, std::unique_ptr<XYZColorValue>> whites;
  return whites;
}

// Stands in for a screen without a stored white. whitePoint() hands out copies, so callers cannot
// alter this shared object.
const XYZColorValue& defaultWhitePoint() {
  static const XYZColorValue white(95.0, 100.0, 108.9);
  return white;
}


}  // namespace

XYZColorValue::XYZColorValue() : ColorValue(KvCS_XYZ, std::vector<double>{0.0, 0.0, 0.0}) {}

XYZColorValue::XYZColorValue(double X, double Y, double Z) : ColorValue(KvCS_XYZ, std::vector<double>{X, Y, Z}) {}

XYZColorValue::XYZColorValue(const std::vector<double>& coordinates) : ColorValue(KvCS_XYZ, coordinates) {
  // The result is dropped on purpose of construction alone: a bad triple still yields an object.
  // Inside a constructor the virtual call resolves to this class's own check.
  checkCoordinates(_coordinates);
}

XYZColorValue::XYZColorValue(const double* values, unsigned long count) : ColorValue(KvCS_XYZ, values, count) {
  checkCoordinates(_coordinates);
}

// displayMethod_ is copied by hand here, in operator= and in copy(). A new field must be added in
// all three places, or copies would silently lose it.
XYZColorValue::XYZColorValue(const XYZColorValue& other)
    : ColorValue(other), displayMethod_(other.displayMethod_) {}

XYZColorValue::~XYZColorValue() = default;

XYZColorValue& XYZColorValue::operator=(const XYZColorValue& other) {
  if (this != &other) {
    ColorValue::operator=(other);
    displayMethod_ = other.displayMethod_;
  }
  return *this;
}

XYZColorValue& XYZColorValue::operator=(_KvColor* color) {
  // The qualified name is needed because the override in this class hides the base overload that
  // takes a handle. The check comes before any change, so a refused colour leaves both the
  // coordinates and the display method alone.
  if (!ColorValue::checkColorSpace(color)) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::operator=(): Attempted to assign from non-XYZ color."));
    return *this;
  }
  ColorValue::operator=(color);
  // A handle carries no display method, so the choice goes back to sRGB. Assigning from another
  // XYZColorValue takes over that value's method instead.
  displayMethod_ = kDisplayThroughSrgb;
  return *this;
}

void XYZColorValue::init(_KvColor*) { displayMethod_ = kDisplayThroughSrgb; }

void XYZColorValue::copy(const XYZColorValue& other) {
  ColorValue::copy(other);
  displayMethod_ = other.displayMethod_;
}

double XYZColorValue::X() const { return xyzCoordinate(_coordinates, 0); }
double XYZColorValue::Y() const { return xyzCoordinate(_coordinates, 1); }
double XYZColorValue::Z() const { return xyzCoordinate(_coordinates, 2); }

// Builds a Lab definition, gives it the illuminant and then the observer, and converts the value's
// own handle with it. Each step needs the one before, so the first failure is logged and ends the
// call with lab unchanged. The engine objects are gathered in objects, and the early returns
// release nothing themselves.
bool XYZColorValue::convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer) {
  ConversionObjects objects;
  int64_t status = 0;
  objects.definition = Engine::createD50LabDefinition();
  if (!objects.definition) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvCreateD502degLabColorSpaceDefinition() failed."));
    return false;
  }
  objects.illuminant = Engine::illuminantCreateForStandard(illuminant, status);
  if (status != 0 || !objects.illuminant) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvIlluminantCreateForStandard() failed."));
    return false;
  }
  Engine::setDefinitionIlluminant(objects.definition, objects.illuminant, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvSetColorSpaceDefinitionIlluminant() failed."));
    return false;
  }
  Engine::setDefinitionObserverCurve(objects.definition, observer, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvSetColorSpaceDefinitionObserverCurve() failed."));
    return false;
  }
  // The result is collected before the status is tested, so a handle delivered together with an
  // error is not lost.
  _KvColor* result = Engine::convertColorWithDefinition(kvUpdate(), objects.definition, status);
  if (result)
    objects.colors.push_back(result);
  if (status != 0 || !result) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvConvertColorWithColorSpaceDefinition() failed."));
    return false;
  }
  lab = result;
  return true;
}

// Takes the illuminant and the definition from the lighting settings through
// prepareLightingConversion(). The adaptation then decides between two engine calls: one that
// adapts explicitly and one that converts with the definition alone.
bool XYZColorValue::convertTo(LabColorValue& lab, const LightingInfo& lightingInfo, ChromaticAdaptationType adaptation) {
  ConversionObjects objects;
  int64_t status = 0;
  if (!prepareLightingConversion(QStringLiteral("XYZColorValue::convertTo()"), lightingInfo, objects))
    return false;
  // The cast makes one comparison cover both ends of the range. Values 0 to 3 adapt; 4 fails the
  // test, and so does -1, which becomes a huge unsigned number. Those take the plain conversion
  // below.
  if (static_cast<unsigned>(adaptation) < 4u) {
    const double xyz[3] = {X(), Y(), Z()};
    // This handle is made from the three numbers alone, so a white point or emissive mark that
    // convertToSRGB() put on the value's own handle does not come along.
    _KvColor* color = Engine::colorCreate(xyz, 3, KvCS_XYZ, status);
    if (color)
      objects.colors.push_back(color);
    if (status != 0 || !color) {
      KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvColorCreate() failed."));
      return false;
    }
    const std::vector<_KvColor*> results = Engine::convertColorsWithDefinitionAndAdaptation(
        {color}, objects.illuminant, objects.definition, BaseSettings::chromaticAdaptationForIndex(adaptation),
        status);
    // The call returns a list even for one colour. All of its handles are collected before the
    // checks, though just the first is used.
    objects.colors.insert(objects.colors.end(), results.begin(), results.end());
    if (status != 0 || results.empty() || !results.front()) {
      KVCT_VALUE_ERROR(QStringLiteral(
          "XYZColorValue::convertTo(): KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation() failed."));
      return false;
    }
    lab = results.front();
    return true;
  }
  _KvColor* result = Engine::convertColorWithDefinition(kvUpdate(), objects.definition, status);
  if (result)
    objects.colors.push_back(result);
  if (status != 0 || !result) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::convertTo(): KvConvertColorsWithColorSpaceDefinition() failed."));
    return false;
  }
  lab = result;
  return true;
}

bool XYZColorValue::convertTo(YxyColorValue& yxy) {
  int64_t status = 0;
  _KvColor* result = Engine::convertColor(kvUpdate(), KvCS_Yxy, status);
  const bool converted = status == 0 && result;
  if (converted)
    yxy = result;
  // The release follows the assignment because yxy reads from this handle. It also covers the
  // failed case, which is not logged here.
  Engine::colorRelease(result);
  return converted;
}

// Computes u' = 4X / d and v' = 9Y / d with d = X + 15Y + 3Z. For the default white (95, 100,
// 108.9), d is 1921.7, which gives about 0.1977 and 0.4683.
bool XYZColorValue::convertTo(UVPrimeColorValue& uv) {
  const double x = X(), y = Y(), z = Z();
  // The cast truncates towards zero, so a sum of 0.00009 counts as zero and 0.0002 does not. Black
  // therefore fails here and leaves uv as it was.
  if (static_cast<int>((x + y + z) * 10000.0) == 0)
    return false;
  const double d = x + 15.0 * y + 3.0 * z;
  uv.setCoordinates({4.0 * x / d, 9.0 * y / d});
  return true;
}

// The sum is written even when the result is false, so test the result before dividing by it.
bool XYZColorValue::xyzSum(double& sum) const {
  sum = X() + Y() + Z();
  return static_cast<int>(sum * 10000.0) != 0;
}

bool XYZColorValue::convertToSRGB(QColor& color, const ColorValue& white, bool emissive) {
  // The white arrives as a general colour value and its coordinates are taken as X, Y and Z
  // without a colour space check. The caller must pass an XYZ value.
  const std::vector<double>& whiteXYZ = white.coordinates();
  const double wX = xyzCoordinate(whiteXYZ, 0), wY = xyzCoordinate(whiteXYZ, 1), wZ = xyzCoordinate(whiteXYZ, 2);
  _KvColor* own = kvUpdate();
  int64_t status = 0;
  // The white and the emissive mark are put on the handle, not passed to the conversion, so both
  // must be set before it runs.
  Engine::colorSetWhitePoint(own, wX, wY, wZ, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("KvColorSetWhitePoint() failed. error = %1.").arg(status));
    return false;
  }
  Engine::colorSetEmissive(own, emissive, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("KvColorSetEmmisive() failed. error = %1.").arg(status));
    return false;
  }
  const int64_t definition = Engine::createSrgbDefinition();
  if (!definition) {
    KVCT_VALUE_ERROR(QStringLiteral("KvCreate_sRGB_ColorSpaceDefinition() failed."));
    return false;
  }
  _KvColor* result = Engine::convertColorWithDefinition(own, definition, status);
  // The definition is released before the result is tested, which covers success and failure
  // alike.
  Engine::colorSpaceDefinitionRelease(definition);
  if (status != 0 || !result) {
    Engine::colorRelease(result);
    KVCT_VALUE_ERROR(
        QStringLiteral("Error calling KvConvertColorWithColorSpaceDefinition(xyzRef, sRGBDef, &kvStatus):%1").arg(status));
    return false;
  }
  // Read into a buffer of the result's own size: the engine fills all of it.
  const int64_t count = Engine::colorGetNumberOfCoordinates(result, status);
  // At least three entries are kept, so the reads of rgb[0] to rgb[2] stay in bounds. A count of 4
  // gives four entries; a count of 1 gives three, but is then turned into an error below.
  std::vector<double> rgb(size_t(std::max<int64_t>(count, 3)), 0.0);
  if (status == 0 && count >= 3)
    Engine::colorGetCoordinates(result, rgb.data(), status);
  else if (status == 0)
    status = Engine::kMissingEngineFunction;
  Engine::colorRelease(result);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("KvColorGetCoordinates() failed. error = %1.").arg(status));
    return false;
  }
  color = QColor(static_cast<int>(rgb[0]), static_cast<int>(rgb[1]), static_cast<int>(rgb[2]));
  return true;
}

// Uses the fixed default illuminant and observer, then lets the Lab value make the colour for the
// screen. True means that the Lab conversion worked.
bool XYZColorValue::convertToDisplayRGB(int screen, QColor& color) {
  LabColorValue lab;
  if (!convertTo(lab, kDefaultIlluminant, kDefaultObserver))
    return false;
  color = lab.displayRGB(screen);
  return true;
}

// The colour is written in every case: when the chosen route fails, or the method is neither of
// the two known ones, it becomes opaque white and the result is false. setDisplayMethod() accepts
// any int, so a value such as 2 ends up there too.
bool XYZColorValue::setDisplayRGB(int screen, QColor& color) {
  if (displayMethod_ == kDisplayThroughSrgb) {
    if (convertToSRGB(color, whitePoint(screen), true))
      return true;
  } else if (displayMethod_ == kDisplayThroughLab) {
    if (convertToDisplayRGB(screen, color))
      return true;
  } else {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::setDisplayRGB(): unsupported method."));
  }
  color = QColor(255, 255, 255, 255);
  return false;
}

XYZColorValue XYZColorValue::whitePoint(int screen) {
  const auto& whites = displayWhitePoints();
  // Looks up with find() because operator[] would insert an empty pointer for an unknown screen,
  // and a later lookup would then dereference it.
  const auto found = whites.find(screen);
  return found != whites.end() ? XYZColorValue(*found->second) : XYZColorValue(defaultWhitePoint());
}

bool XYZColorValue::setWhitePoint(const XYZColorValue& white, int screen) {
  // Stores a copy and destroys the previous white of that screen. Whites fetched earlier through
  // whitePoint() are copies and do not change.
  displayWhitePoints()[screen] = std::make_unique<XYZColorValue>(white);
  return true;
}

bool XYZColorValue::colorTemperature(double& temperature) const {
  int64_t status = 0;
  // The engine's return value lands in temperature before the status is known, so the number
  // counts only when the result is true.
  temperature = Engine::colorTempFromXyz(X(), Y(), Z(), status);
  if (status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue::colorTemperature(): KvGetColorTempFromXYZ() failed. Error=%1.")
                         .arg(status));
    return false;
  }
  return true;
}

// This is a distance in XYZ, not in Lab, so do not compare it with Lab tolerances. Differences of
// 3, 4 and 0 give 5.
double XYZColorValue::deltaE(const XYZColorValue& other) const {
  const double dX = X() - other.X(), dY = Y() - other.Y(), dZ = Z() - other.Z();
  return std::sqrt(dX * dX + dY * dY + dZ * dZ);
}

// Converts a display measurement relative to the given white, using fresh handles for both. A
// failure returns false without a log entry and leaves lab unchanged.
bool XYZColorValue::convertToD50(LabColorValue& lab, const XYZColorValue& white, std::vector<double>& reserved) {
  ConversionObjects objects;
  int64_t status = 0;
  const double own[3] = {X(), Y(), Z()};
  const double whiteXYZ[3] = {white.X(), white.Y(), white.Z()};
  _KvColor* color = Engine::colorCreate(own, 3, KvCS_XYZ, status);
  _KvColor* whiteColor = Engine::colorCreate(whiteXYZ, 3, KvCS_XYZ, status);
  if (color)
    objects.colors.push_back(color);
  if (whiteColor)
    objects.colors.push_back(whiteColor);
  // An empty vector is passed as an explicit null, since data() of an empty vector need not be
  // null.
  const std::vector<_KvColor*> results = Engine::convertDisplayMeasurementsToD50Lab(
      {color}, whiteColor, reserved.empty() ? nullptr : reserved.data(), status);
  objects.colors.insert(objects.colors.end(), results.begin(), results.end());
  if (status != 0 || results.empty() || !results.front())
    return false;
  lab = results.front();
  return true;
}

// Prints up to six significant digits without trailing zeros, so the default white shows as 95,
// 100 and 108.9. Very small values switch to exponent form.
void XYZColorValue::text(QString& text) {
  text = QStringLiteral("X : %1\t Y : %2\t Z : %3\n")
             .arg(X(), 0, 'g', 6)
             .arg(Y(), 0, 'g', 6)
             .arg(Z(), 0, 'g', 6);
}

QString XYZColorValue::inputProfile() const { return ProfilePaths::xyzProfile(); }

bool XYZColorValue::setDisplayRGB(_KvTransform*, RgbColorValue&) { return false; }

bool XYZColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_XYZ)
    return true;
  KVCT_VALUE_ERROR(
      QStringLiteral("XYZColorValue::checkColorSpace(): KvColorRef must be XYZ (found colorspace=%1).").arg(colorSpace));
  return false;
}

bool XYZColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("XYZColorValue: Expected 3 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  // Zero is accepted and there is no upper limit. A negative value fails silently, while a wrong
  // count is logged above.
  for (double value : coordinates)
    if (value < 0.0)
      return false;
  return true;
}

}  // namespace KvCT
