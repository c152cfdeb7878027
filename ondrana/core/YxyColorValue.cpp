/*
 * Implements the Yxy, xy and u'v' values on top of shared helpers that check the index before
 * touching a coordinate. Yxy reaches XYZ by plain arithmetic, but Lab through the engine, and its
 * screen colour goes by way of Lab. The xy and u'v' values hold two coordinates, and u'v' converts
 * to and from xy by formula. Where constructors and setters validate, the outcome is just
 * reported, so a value out of range stays stored.
 */
#include "core/YxyColorValue.h"

#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"
#include "core/XYZColorValue.h"

#include <algorithm>

namespace KvCT {
namespace {

// Gives the marker value for a missing coordinate, as in a u'v' value that was built without any.
double chromaticityCoordinate(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

// Writes one coordinate when the vector holds it.
bool setChromaticityCoordinate(std::vector<double>& coordinates, size_t index, double value) {
  // The vector is never grown here. The Yxy setters use the result to skip validation when nothing
  // was written.
  if (index >= coordinates.size())
    return false;
  coordinates[index] = value;
  return true;
}

}  // namespace

// ---- Yxy

YxyColorValue::YxyColorValue() : ColorValue(KvCS_Yxy, std::vector<double>{0.0, 0.0, 0.0}) {}

YxyColorValue::YxyColorValue(const std::vector<double>& coordinates) : ColorValue(KvCS_Yxy, coordinates) {
  checkCoordinates(_coordinates);
}

// Luminance comes first, then x and y. All three are doubles, so a call in the order x, y, Y
// compiles and stores the wrong triple.
YxyColorValue::YxyColorValue(double Y, double x, double y) : ColorValue(KvCS_Yxy, std::vector<double>{Y, x, y}) {
  checkCoordinates(_coordinates);
}

YxyColorValue::YxyColorValue(const double* values, unsigned long count) : ColorValue(KvCS_Yxy, values, count) {
  checkCoordinates(_coordinates);
}

YxyColorValue::YxyColorValue(const YxyColorValue& other) : ColorValue(other) {}

YxyColorValue::~YxyColorValue() = default;

// The base setter runs first and the order is then turned round in place. Delivered (0.33, 0.31,
// 80) ends up as Y = 80, x = 0.31, y = 0.33. A delivery of another length is not reversed.
void YxyColorValue::setDeliveredCoordinates(const std::vector<double>& delivered) {
  setCoordinates(delivered);
  if (delivered.size() == 3 && _coordinates.size() == 3) {
    // The iterators must not point into _coordinates itself, because assign() does not allow a
    // source inside its own vector. clearRGB() follows since this write bypasses setCoordinates().
    _coordinates.assign(delivered.rbegin(), delivered.rend());
    clearRGB();
  }
}

YxyColorValue& YxyColorValue::operator=(const YxyColorValue& other) {
  if (this != &other)
    ColorValue::operator=(other);
  return *this;
}

YxyColorValue& YxyColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  init(color);
  return *this;
}

void YxyColorValue::init(_KvColor* color) { ColorValue::checkColorSpace(color); }

double YxyColorValue::Y() const { return chromaticityCoordinate(_coordinates, 0); }
double YxyColorValue::x() const { return chromaticityCoordinate(_coordinates, 1); }
double YxyColorValue::y() const { return chromaticityCoordinate(_coordinates, 2); }

void YxyColorValue::setY(double value) {
  if (setChromaticityCoordinate(_coordinates, 0, value))
    checkCoordinates(_coordinates);
}
void YxyColorValue::setx(double value) {
  if (setChromaticityCoordinate(_coordinates, 1, value))
    checkCoordinates(_coordinates);
}
void YxyColorValue::sety(double value) {
  if (setChromaticityCoordinate(_coordinates, 2, value))
    checkCoordinates(_coordinates);
}

// Computes X = xY / y and Z = (1 - x - y)Y / y, while Y passes through. For Y = 100, x = 0.3, y =
// 0.4 the result is (75, 100, 75).
bool YxyColorValue::convertTo(XYZColorValue& xyz) const {
  const double Yv = Y(), xv = x(), yv = y();
  // y is the divisor, so values near zero would blow up X and Z. Negative values fail here as
  // well, and xyz is left untouched.
  if (yv < 0.001) {
    const QString location = QStringLiteral(__FILE__ ":%1").arg(__LINE__);
    logValueError(location, QStringLiteral("%1 -> Cannot convert Yxy to XYZ when y == 0.").arg(location));
    return false;
  }
  // Written in place, so the output keeps its handle's marks and its patch.
  // An output holding fewer than three coordinates is first brought to three
  // rather than written past its end.
  std::vector<double>& out = xyz._coordinates;
  if (out.size() < 3)
    out.resize(3, 0.0);
  out[0] = xv * Yv / yv;
  out[1] = Yv;
  out[2] = (1.0 - xv - yv) * Yv / yv;
  // The outcome of the check does not affect the result. When x + y exceeds 1, Z comes out
  // negative and the conversion still returns true.
  xyz.checkCoordinates(out);
  return true;
}

// Each engine step runs only while the status is still 0, so control always reaches the releases
// at the end once the definition exists. A failed illuminant, for example, skips the remaining
// steps and leaves result null. Failures are not logged here.
bool YxyColorValue::convertTo(LabColorValue& lab, KvIlluminantType illuminant, KvObserverType observer) {
  int64_t status = 0;
  const int64_t definition = Engine::createD50LabDefinition();
  if (!definition)
    return false;
  const int64_t illum = Engine::illuminantCreateForStandard(illuminant, status);
  _KvColor* result = nullptr;
  if (status == 0)
    Engine::setDefinitionIlluminant(definition, illum, status);
  if (status == 0)
    Engine::setDefinitionObserverCurve(definition, observer, status);
  if (status == 0)
    result = Engine::convertColorWithDefinition(kvUpdate(), definition, status);
  const bool converted = status == 0 && result;
  if (converted)
    lab = result;
  // The releases come after lab has taken its value from the result.
  Engine::colorRelease(result);
  Engine::illuminantRelease(illum);
  Engine::colorSpaceDefinitionRelease(definition);
  return converted;
}

// On failure the colour stays as it was, unlike the XYZ version, which writes white.
bool YxyColorValue::setDisplayRGB(int screen, QColor& color) {
  LabColorValue lab;
  if (!convertTo(lab, kDefaultIlluminant, kDefaultObserver))
    return false;
  color = lab.displayRGB(screen);
  return true;
}

QString YxyColorValue::inputProfile() const { return ProfilePaths::xyzProfile(); }

bool YxyColorValue::setDisplayRGB(_KvTransform*, RgbColorValue&) { return false; }

bool YxyColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_Yxy)
    return true;
  KVCT_VALUE_ERROR(
      QStringLiteral("YxyColorValue::checkColorSpace(): KvColorRef must be Yxy (found colorspace=%1).").arg(colorSpace));
  return false;
}

bool YxyColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("YxyColorValue: Expected 3 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  // There is no upper limit for any of the three. One negative coordinate is enough to log the
  // whole triple.
  if (coordinates[0] < 0.0 || coordinates[1] < 0.0 || coordinates[2] < 0.0) {
    KVCT_VALUE_ERROR(QStringLiteral("YxyColorValue: bad coordinate value(s) = (%1, %2, %3).")
                         .arg(coordinates[0])
                         .arg(coordinates[1])
                         .arg(coordinates[2]));
    return false;
  }
  return true;
}

// ---- xy

xyColorValue::xyColorValue() : ColorValue(KvCS_xy, std::vector<double>{0.0, 0.0}) {}

xyColorValue::xyColorValue(const std::vector<double>& coordinates) : ColorValue(KvCS_xy, coordinates) {}

xyColorValue::xyColorValue(const xyColorValue& other) : ColorValue(other) {}

xyColorValue::~xyColorValue() = default;

xyColorValue& xyColorValue::operator=(const xyColorValue& other) {
  if (this != &other)
    ColorValue::operator=(other);
  return *this;
}

xyColorValue& xyColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  return *this;
}

double xyColorValue::x() const { return chromaticityCoordinate(_coordinates, 0); }
double xyColorValue::y() const { return chromaticityCoordinate(_coordinates, 1); }
// Unlike the Yxy setters, these two do not validate, and they do nothing when the coordinate is
// missing.
void xyColorValue::setx(double value) { setChromaticityCoordinate(_coordinates, 0, value); }
void xyColorValue::sety(double value) { setChromaticityCoordinate(_coordinates, 1, value); }
// Replaces the whole vector, so it also works on a value whose coordinates are missing, where
// setx() and sety() have no effect.
void xyColorValue::setValue(double x, double y) { _coordinates = {x, y}; }

QString xyColorValue::inputProfile() const { return QString(); }

bool xyColorValue::setDisplayRGB(_KvTransform*, RgbColorValue&) { return false; }

bool xyColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_xy)
    return true;
  KVCT_VALUE_ERROR(QStringLiteral("KvColorRef must be xy (found colorspace=%1).").arg(colorSpace));
  return false;
}

bool xyColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 2) {
    KVCT_VALUE_ERROR(QStringLiteral("Expected 2 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  const double x = coordinates[0], y = coordinates[1];
  // The limits are inclusive and lie just outside the CIE 1931 spectral locus, which reaches about
  // 0.735 in x and 0.834 in y. The constructors and setters of this class do not run this check
  // themselves.
  if (x < 0.0 || x > 0.75 || y < 0.0 || y > 0.85) {
    KVCT_VALUE_ERROR(QStringLiteral("Bad coordinate value(s) = (%1, %2).").arg(x).arg(y));
    return false;
  }
  return true;
}

// ---- u'v'

UVPrimeColorValue::UVPrimeColorValue() : ColorValue(KvCS_uv) {}

UVPrimeColorValue::UVPrimeColorValue(const std::vector<double>& coordinates) : ColorValue(KvCS_uv, coordinates) {}

UVPrimeColorValue::UVPrimeColorValue(const UVPrimeColorValue& other) : ColorValue(other) {}

UVPrimeColorValue::~UVPrimeColorValue() = default;

UVPrimeColorValue& UVPrimeColorValue::operator=(const UVPrimeColorValue& other) {
  if (this != &other)
    ColorValue::operator=(other);
  return *this;
}

double UVPrimeColorValue::u() const { return chromaticityCoordinate(_coordinates, 0); }
double UVPrimeColorValue::v() const { return chromaticityCoordinate(_coordinates, 1); }

// Computes x = 9u' / d and y = 4v' / d. For u' = 0.2 and v' = 0.45, d is 1.2 - 7.2 + 12 = 6, which
// gives x = 0.3 and y = 0.3.
bool UVPrimeColorValue::convertToxy(double& x, double& y) const {
  const double up = u(), vp = v();
  const double d = 6.0 * up - 16.0 * vp + 12.0;
  // Within the range that checkCoordinates() accepts, d is at least 2.4. Zero needs a pair outside
  // it, such as u' = 0 with v' = 0.75, and then x and y keep their values.
  if (d == 0.0)
    return false;
  x = 9.0 * up / d;
  y = 4.0 * vp / d;
  return true;
}

// The inverse of convertToxy(): x = 0.3 and y = 0.3 give c = 6, hence u' = 0.2 and v' = 0.45. Call
// it on a value without coordinates, since u() and v() read the first two entries.
bool UVPrimeColorValue::fromxy(double x, double y) {
  const double c = 12.0 * y - 2.0 * x + 3.0;
  // Zero needs an x far outside the real chromaticities, such as 1.5 with y = 0. Nothing is
  // appended in that case.
  if (c == 0.0)
    return false;
  _coordinates.push_back(4.0 * x / c);
  _coordinates.push_back(9.0 * y / c);
  return true;
}

QString UVPrimeColorValue::inputProfile() const { return QString(); }

bool UVPrimeColorValue::setDisplayRGB(_KvTransform*, RgbColorValue&) { return false; }

bool UVPrimeColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_uv)
    return true;
  KVCT_VALUE_ERROR(QStringLiteral("KvColorRef must be u'v' (found colorspace=%1).").arg(colorSpace));
  return false;
}

bool UVPrimeColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  // A default-constructed value holds no coordinates and therefore fails here with a count of 0.
  if (coordinates.size() != 2) {
    KVCT_VALUE_ERROR(QStringLiteral("Expected 2 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  const double u = coordinates[0], v = coordinates[1];
  // Both limits are inclusive, so 0.6 still passes, and a failure is logged with the offending
  // pair.
  if (u < 0.0 || u > 0.6 || v < 0.0 || v > 0.6) {
    KVCT_VALUE_ERROR(QStringLiteral("Bad coordinate value(s) = (%1, %2).").arg(u).arg(v));
    return false;
  }
  return true;
}

}  // namespace KvCT
