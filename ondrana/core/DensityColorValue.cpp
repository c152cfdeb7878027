/*
 * Holds blue, green and red densities as the first three coordinates of a ColorValue, next to a
 * colour-space code for the density kind. The constructors that receive coordinates validate them,
 * but the outcome only reaches the error report: the object is built either way. Getters and
 * setters tolerate a short coordinate list. Conversion to screen RGB goes through a transform that
 * the caller supplies.
 */
#include "core/DensityColorValue.h"

#include "core/DisplayTransform.h"
#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"

namespace KvCT {
namespace {

// A list too short for the index gives the NOT_A_COORDINATE marker instead of a read past the end.
double densityCoordinate(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

}  // namespace

DensityColorValue::DensityColorValue(KvColorSpace colorSpace)
    : ColorValue(colorSpace, std::vector<double>{0.0, 0.0, 0.0}) {}

DensityColorValue::DensityColorValue(const std::vector<double>& coordinates, KvColorSpace colorSpace)
    : ColorValue(colorSpace, coordinates) {
  // Inside a constructor the virtual call resolves to this class's version, so an override in a
  // subclass would not run here.
  checkCoordinates(_coordinates);
}

DensityColorValue::DensityColorValue(const double* values, unsigned long count, KvColorSpace colorSpace)
    : ColorValue(colorSpace, values, count) {
  checkCoordinates(_coordinates);
}

DensityColorValue::DensityColorValue(double blue, double green, double red, KvColorSpace colorSpace)
    : ColorValue(colorSpace, std::vector<double>{blue, green, red}) {
  checkCoordinates(_coordinates);
}

DensityColorValue::DensityColorValue(const DensityColorValue& other) : ColorValue(other) {}

DensityColorValue::~DensityColorValue() = default;

DensityColorValue& DensityColorValue::operator=(const DensityColorValue& other) {
  if (this != &other)
    ColorValue::operator=(other);
  return *this;
}

DensityColorValue& DensityColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  // The base assignment runs first, then init() hands the same handle to the colour-space check.
  init(color);
  return *this;
}

void DensityColorValue::init(_KvColor* color) { ColorValue::checkColorSpace(color); }

void DensityColorValue::copy(const DensityColorValue& other) { ColorValue::copy(other); }

double DensityColorValue::blue() const { return densityCoordinate(_coordinates, 0); }
double DensityColorValue::green() const { return densityCoordinate(_coordinates, 1); }
double DensityColorValue::red() const { return densityCoordinate(_coordinates, 2); }

void DensityColorValue::setBlue(double value) {
  // Without a first coordinate the call does nothing: the list never grows here, and the new value
  // is not range-checked.
  if (_coordinates.size() > 0)
    _coordinates[0] = value;
}
void DensityColorValue::setGreen(double value) {
  if (_coordinates.size() > 1)
    _coordinates[1] = value;
}
void DensityColorValue::setRed(double value) {
  if (_coordinates.size() > 2)
    _coordinates[2] = value;
}

bool DensityColorValue::isDensityColorSpace(int colorSpace) {
  return colorSpace >= KvCS_DensityFirst && colorSpace <= KvCS_DensityLast;
}

void DensityColorValue::text(QString& text) {
  text = QStringLiteral("blue: %1\t green: %2\t red: %3\n")
             .arg(blue(), 0, 'g', 6)
             .arg(green(), 0, 'g', 6)
             .arg(red(), 0, 'g', 6);
}

QString DensityColorValue::inputProfile() const { return ProfilePaths::cmykProfile(); }

bool DensityColorValue::setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) {
  return transformIntoRgb(transform, kvUpdate(), rgb);
}

bool DensityColorValue::checkColorSpace(KvColorSpace colorSpace) {
  // The code must lie in 21 to 28 and also be this object's own kind: an object of kind 24 rejects
  // 25, although both are densities.
  if (isDensityColorSpace(colorSpace) && colorSpace == _colorSpace)
    return true;
  KVCT_VALUE_ERROR(QStringLiteral("DensityColorValue::checkColorSpace(): KvColorRef must be current density type "
                                  "(found colorspace=%1).")
                       .arg(colorSpace));
  return false;
}

bool DensityColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("DensityColorValue: Expected %1 coordinates, got %2.").arg(3).arg(coordinates.size()));
    return false;
  }
  // Zero is allowed and there is no upper limit: (0, 1.2, 3.5) passes, (0, -0.1, 1) is reported.
  // The size test has to come first, since these lines index three elements.
  if (coordinates[0] < 0.0 || coordinates[1] < 0.0 || coordinates[2] < 0.0) {
    KVCT_VALUE_ERROR(QStringLiteral("DensityColorValue: bad coordinate value(s) = (%1, %2, %3).")
                         .arg(coordinates[0])
                         .arg(coordinates[1])
                         .arg(coordinates[2]));
    return false;
  }
  return true;
}

}  // namespace KvCT
