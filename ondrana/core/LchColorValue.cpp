/*
 * Holds a colour as lightness, chroma and hue angle and turns it into L*a*b* by plain
 * trigonometry. The constructors that take coordinates hand them to the base class and then run
 * the range check, which reports bad values to the value error log. Reading goes through one
 * bounds-checked helper, so a value without coordinates can still be asked for its parts. For
 * display it names the Lab profile as its input.
 */
#include "core/LchColorValue.h"

#include "core/DisplayTransform.h"
#include "core/LabColorValue.h"
#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"

#include <cmath>

namespace KvCT {
namespace {

// A short or empty vector gives NOT_A_COORDINATE instead of a read past its end; the default
// constructor leaves the value in that state.
double lchCoordinate(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

}  // namespace

LchColorValue::LchColorValue() : ColorValue(KvCS_LCh) {}

// The answer of the check is dropped here: bad coordinates are logged, and the constructor neither
// throws nor clears them.
LchColorValue::LchColorValue(const std::vector<double>& coordinates) : ColorValue(KvCS_LCh, coordinates) {
  checkCoordinates(_coordinates);
}

LchColorValue::LchColorValue(double L, double C, double h, KvIlluminantType illuminant, KvObserverType observer)
    : ColorValue(KvCS_LCh, std::vector<double>{L, C, h}), illuminant_(illuminant), observer_(observer) {
  checkCoordinates(_coordinates);
}

LchColorValue::LchColorValue(const double* values, unsigned long count) : ColorValue(KvCS_LCh, values, count) {
  checkCoordinates(_coordinates);
}

LchColorValue::LchColorValue(const LchColorValue& other) : ColorValue(other) {}

LchColorValue::~LchColorValue() = default;

LchColorValue& LchColorValue::operator=(const LchColorValue& other) {
  if (this != &other)
    ColorValue::operator=(other);
  return *this;
}

LchColorValue& LchColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  init(color);
  return *this;
}

void LchColorValue::init(_KvColor* color) { ColorValue::checkColorSpace(color); }

void LchColorValue::copy(const LchColorValue&) {}

double LchColorValue::L() const { return lchCoordinate(_coordinates, 0); }
double LchColorValue::c() const { return lchCoordinate(_coordinates, 1); }
double LchColorValue::h() const { return lchCoordinate(_coordinates, 2); }

// Polar to Cartesian: the hue is turned from degrees into the radians that cos and sin expect. For
// example (50, 20, 30) gives a = 20 * cos 30° = 17.32 and b = 20 * sin 30° = 10, with L passed on
// as 50.
bool LchColorValue::convertTo(LabColorValue& lab) const {
  const double radians = h() * M_PI / 180.0;
  lab.setCoordinates({L(), c() * std::cos(radians), c() * std::sin(radians)});
  return true;
}

QString LchColorValue::inputProfile() const { return ProfilePaths::labProfile(); }

bool LchColorValue::setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) {
  return transformIntoRgb(transform, kvUpdate(), rgb);
}

bool LchColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_LCh)
    return true;
  KVCT_VALUE_ERROR(
      QStringLiteral("LchColorValue::checkColorSpace(): KvColorRef must be LCh (found colorspace=%1).").arg(colorSpace));
  return false;
}

// The size is tested first because the three reads below rely on it. Both ends of each range are
// allowed, so a hue of 360 passes as well as 0, while 361 is refused and not wrapped round to 1.
bool LchColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("LchColorValue: Expected 3 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  const double L = coordinates[0], C = coordinates[1], h = coordinates[2];
  // Written as negated ranges so that a NaN passes, as the other checks let it.
  if (L < 0.0 || L > 100.0 || C < 0.0 || C > 100.0 || h < 0.0 || h > 360.0) {
    KVCT_VALUE_ERROR(QStringLiteral("LchColorValue: bad coordinate value(s) = (%1, %2, %3).").arg(L).arg(C).arg(h));
    return false;
  }
  return true;
}

}  // namespace KvCT
