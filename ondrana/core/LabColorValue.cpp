/*
 * Implements a CIELAB colour value that carries an illuminant and an observer beside its
 * coordinates. Colour differences and conversions are worked out by the engine: the code creates
 * engine handles, checks the status and releases the handles however the step ends. LCh and XYZ
 * are reached through a colour space definition made for the value's own illuminant and observer,
 * device spaces through a transform between two profiles. Failures come back as false or -1.0, and
 * many are logged too.
 */
#include "core/LabColorValue.h"

#include "core/Settings.h"
#include "core/ValueErrorLog.h"
#include "core/DisplayTransform.h"
#include "core/LchColorValue.h"
#include "core/XYZColorValue.h"
#include "core/ProfilePaths.h"

#include <memory>

namespace KvCT {
namespace {

// Never reads past the end, so a value built with too few coordinates can still be used: for {50,
// 10}, index 2 gives NOT_A_COORDINATE.
double labCoordinate(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

// The first three coordinates; a missing one enters as NOT_A_COORDINATE.
std::vector<double> firstThree(const std::vector<double>& coordinates) {
  return {labCoordinate(coordinates, 0), labCoordinate(coordinates, 1), labCoordinate(coordinates, 2)};
}

enum class LabDifference { k1976, k2000 };

// Writes result only on success, so the caller's starting value survives a failure. kL, kC and kH
// count only for k2000; the 1976 formula takes no weights.
bool engineDifference(LabDifference formula, const std::vector<double>& first, const std::vector<double>& second,
                      double kL, double kC, double kH, double& result) {
  const std::vector<double> a = firstThree(first);
  const std::vector<double> b = firstThree(second);
  int64_t status = 0;
  _KvColor* colorA = Engine::colorCreate(a.data(), 3, KvCS_Lab, status);
  // The next creation call writes to the same status, so each outcome is saved before going on.
  const int64_t statusA = status;
  _KvColor* colorB = Engine::colorCreate(b.data(), 3, KvCS_Lab, status);
  const int64_t statusB = status;
  bool ok = statusA == 0 && statusB == 0 && colorA && colorB;
  if (ok) {
    const double value = formula == LabDifference::k1976
                             ? Engine::calculateDeltaE(colorA, colorB, status)
                             : Engine::calculateDeltaE2000(colorA, colorB, kL, kC, kH, status);
    ok = status == 0;
    if (ok)
      result = value;
  }
  Engine::colorRelease(colorA);
  Engine::colorRelease(colorB);
  return ok;
}

// Releases a conversion's engine objects however it ends.
struct LabConversionObjects {
  // Zero and null stand for "not created yet"; a conversion that ends early leaves the remaining
  // members that way.
  int64_t definition = 0;
  int64_t illuminant = 0;
  _KvColor* result = nullptr;
  _KvTransform* transform = nullptr;
  ~LabConversionObjects() {
    Engine::colorRelease(result);
    Engine::illuminantRelease(illuminant);
    Engine::colorSpaceDefinitionRelease(definition);
    Engine::transformRelease(transform);
  }
};

}  // namespace

LabColorValue::LabColorValue() : ColorValue(KvCS_Lab, std::vector<double>{0.0, 0.0, 0.0}) {}

// The check only logs. A wrong number of coordinates or a negative L is still stored, so code
// using the value cannot take three coordinates for granted.
LabColorValue::LabColorValue(const std::vector<double>& coordinates, KvIlluminantType illuminant,
                             KvObserverType observer)
    : ColorValue(KvCS_Lab, coordinates), illuminant_(illuminant), observer_(observer) {
  checkCoordinates(_coordinates);
}

LabColorValue::LabColorValue(const double* values, unsigned long count, KvIlluminantType illuminant,
                             KvObserverType observer)
    : ColorValue(KvCS_Lab, values, count), illuminant_(illuminant), observer_(observer) {
  checkCoordinates(_coordinates);
}

LabColorValue::LabColorValue(double L, double a, double b, KvIlluminantType illuminant, KvObserverType observer)
    : ColorValue(KvCS_Lab, std::vector<double>{L, a, b}), illuminant_(illuminant), observer_(observer) {
  checkCoordinates(_coordinates);
}

LabColorValue::LabColorValue(const LabColorValue& other)
    : ColorValue(other), illuminant_(other.illuminant_), observer_(other.observer_) {}

LabColorValue::~LabColorValue() = default;

LabColorValue& LabColorValue::operator=(const LabColorValue& other) {
  if (this != &other) {
    ColorValue::operator=(other);
    illuminant_ = other.illuminant_;
    observer_ = other.observer_;
  }
  return *this;
}

// The base class takes over the colour, then init() puts illuminant and observer back to their
// defaults if the colour space check passes. Values set on this object before are then lost.
LabColorValue& LabColorValue::operator=(_KvColor* color) {
  ColorValue::operator=(color);
  init(color);
  return *this;
}

void LabColorValue::init(_KvColor* color) {
  if (ColorValue::checkColorSpace(color)) {
    illuminant_ = kDefaultIlluminant;
    observer_ = kDefaultObserver;
  }
}

void LabColorValue::copy(const LabColorValue& other) {
  ColorValue::copy(other);
  illuminant_ = other.illuminant_;
  observer_ = other.observer_;
}

double LabColorValue::L() const { return labCoordinate(_coordinates, 0); }
double LabColorValue::a() const { return labCoordinate(_coordinates, 1); }
double LabColorValue::b() const { return labCoordinate(_coordinates, 2); }

// The setters change a coordinate only if it already exists; they never lengthen the list. They
// also skip checkCoordinates(), so a negative L is stored without a log entry.
void LabColorValue::setL(double value) {
  if (_coordinates.size() > 0)
    _coordinates[0] = value;
}
void LabColorValue::setA(double value) {
  if (_coordinates.size() > 1)
    _coordinates[1] = value;
}
void LabColorValue::setB(double value) {
  if (_coordinates.size() > 2)
    _coordinates[2] = value;
}

// Returns -1.0 for any failure, a value no real difference can have, so callers must test for it
// before using the result in sums or averages.
double LabColorValue::deltaE(eDeltaEType type, const LabColorValue& other) const {
  double result = -1.0;
  switch (type) {
    case eDeltaE76:
      if (getDeltaE76(_coordinates, other._coordinates, result))
        return result;
      KVCT_VALUE_ERROR(QStringLiteral("LabColorValue::deltaE(): %1").arg(QStringLiteral("deltaE76 failed.")));
      return -1.0;
    case eDeltaEab:
      if (getDeltaEAB(_coordinates, other._coordinates, result))
        return result;
      KVCT_VALUE_ERROR(QStringLiteral("LabColorValue::deltaE(): %1").arg(QStringLiteral("deltaEab failed.")));
      return -1.0;
    case eDeltaE2000:
      if (getDeltaE2000(_coordinates, other._coordinates, 1.0, 1.0, 1.0, result))
        return result;
      KVCT_VALUE_ERROR(QStringLiteral("LabColorValue::deltaE(): %1").arg(QStringLiteral("deltaE2000 failed.")));
      return -1.0;
    default:
      // Types 1 to 5 without a case above return -1.0 silently; only those outside that range are
      // logged. Both %1 marks take the same number, so type 7 reads "7: Unknown DeltaE type = 7."
      if (type < 1 || type > 5)
        KVCT_VALUE_ERROR(QStringLiteral("LabColorValue::deltaE(): %1")
                             .arg(QStringLiteral("%1: Unknown DeltaE type = %1.").arg(int(type))));
      return -1.0;
  }
}

bool LabColorValue::getDeltaE76(const std::vector<double>& first, const std::vector<double>& second, double& result) {
  return engineDifference(LabDifference::k1976, first, second, 1.0, 1.0, 1.0, result);
}

// Leaves lightness out by giving the first colour the second one's L before the 1976 formula runs.
// For (50, 10, 10) and (60, 13, 14) the first becomes (60, 10, 10), and the difference is the
// square root of 9 + 16, which is 5; with lightness it would be about 11.2.
bool LabColorValue::getDeltaEAB(const std::vector<double>& first, const std::vector<double>& second, double& result) {
  std::vector<double> sameLightness = firstThree(first);
  sameLightness[0] = labCoordinate(second, 0);
  return getDeltaE76(sameLightness, second, result);
}

// The weights are the formula's factors for lightness, chroma and hue; deltaE() passes 1.0 for all
// three.
bool LabColorValue::getDeltaE2000(const std::vector<double>& first, const std::vector<double>& second, double kL,
                                  double kC, double kH, double& result) {
  return engineDifference(LabDifference::k2000, first, second, kL, kC, kH, result);
}

namespace {

// Lab to LCh or XYZ through a definition for the value's illuminant and observer.
template <typename Output>
bool convertLabThroughDefinition(LabColorValue& lab, KvColorSpace target, Output& out, const char* failure) {
  // Owns the three handles made below and releases them on return, which comes after the
  // assignment to out.
  LabConversionObjects objects;
  int64_t status = 0;
  objects.illuminant = Engine::illuminantCreateForStandard(lab.illuminant(), status);
  objects.definition =
      Engine::createColorSpaceWithSpaceIllumAndObserver(target, objects.illuminant, lab.observer(), status);
  objects.result = Engine::convertColorWithDefinition(lab, objects.definition, status);
  // A null result counts as a failure even with a zero status. out has not been touched at this
  // point.
  if (status != 0 || !objects.result) {
    KVCT_VALUE_ERROR(QString::fromLatin1(failure).arg(status));
    return false;
  }
  out = objects.result;
  return true;
}

}  // namespace

bool LabColorValue::convertTo(LchColorValue& lch) {
  return convertLabThroughDefinition(*this, KvCS_LCh, lch, "LabColorValue::convertTo(LCH) failed. Error=%1");
}

bool LabColorValue::convertTo(XYZColorValue& xyz) {
  return convertLabThroughDefinition(*this, KvCS_XYZ, xyz, "LabColorValue::convertTo(XYZ) failed. Error=%1");
}

bool LabColorValue::convertWithProfile(const QString& deviceProfile, ColorValue*& deviceValue) {
  return convertWithProfile(deviceProfile, deviceValue, Engine::kToolkitIntent);
}

// Runs from the Lab profile to the device profile. deviceValue is set only on success, and the
// caller then owns the new object and must delete it.
bool LabColorValue::convertWithProfile(const QString& deviceProfile, ColorValue*& deviceValue, int intent) {
  LabConversionObjects objects;
  int64_t status = 0;
  objects.transform = Engine::transformCreateFromTwoProfiles(inputProfile(), deviceProfile, intent, status);
  if (!objects.transform || status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("Error getting the handle for Lab profile : %1 and device profile : %2")
                         .arg(inputProfile(), deviceProfile));
    return false;
  }
  // A device type of 0 ends the conversion without a log entry, unlike a failed transform.
  if (ColorValue::getProfileDeviceType(deviceProfile) == 0)
    return false;
  objects.result = Engine::transformDoTransform(objects.transform, kvUpdate(), status);
  if (status != 0 || !objects.result)
    return false;
  ColorValue* made = ColorValue::colorValueFactory(objects.result);
  if (!made)
    return false;
  deviceValue = made;
  return true;
}

// Wraps the pointer overload for callers that want bare numbers: it copies the coordinates out and
// deletes the object. On failure deviceCoordinates keeps its old content.
bool LabColorValue::convertWithProfile(const QString& deviceProfile, std::vector<double>& deviceCoordinates) {
  ColorValue* deviceValue = nullptr;
  if (!convertWithProfile(deviceProfile, deviceValue))
    return false;
  deviceCoordinates = deviceValue->coordinates();
  delete deviceValue;
  return true;
}

// The reverse of convertWithProfile(): the device profile comes first and the Lab profile second.
// This object is assigned only as the last step, so a failed import leaves it as it was.
bool LabColorValue::importWithProfile(const QString& deviceProfile, const std::vector<double>& deviceCoordinates) {
  LabConversionObjects objects;
  int64_t status = 0;
  objects.transform = ColorValue::createHandleFromTwoProfiles(deviceProfile, inputProfile(), status);
  if (!objects.transform) {
    KVCT_VALUE_ERROR(QStringLiteral("Error getting the handle for Lab profile : %1 and device profile : %2")
                         .arg(inputProfile(), deviceProfile));
    return false;
  }
  std::unique_ptr<ColorValue> deviceValue;
  // The transform needs a colour in the profile's own device space, so a value of that space is
  // made first and then given the coordinates. If the type is 0 or the space has no code,
  // deviceValue stays null and ends in the common failure branch below.
  if (ColorValue::getProfileDeviceType(deviceProfile) != 0) {
    const int code = colorSpaceForDeviceColorSpace(ColorValue::getProfileColorSpace(deviceProfile));
    if (code != KvCS_None)
      deviceValue.reset(ColorValue::colorValueFactory(static_cast<KvColorSpace>(code)));
  }
  if (deviceValue) {
    deviceValue->setCoordinates(deviceCoordinates);
    objects.result = Engine::transformDoTransform(objects.transform, *deviceValue, status);
  }
  if (!deviceValue || status != 0 || !objects.result) {
    KVCT_VALUE_ERROR(QStringLiteral("LabColorValue::importWithProfile() failed."));
    return false;
  }
  *this = objects.result;
  return true;
}

// Writes six significant digits, so 52.1234567 appears as 52.1235, with tabs between the parts and
// a line break at the end.
void LabColorValue::text(QString& text) {
  text = QStringLiteral("L : %1\t a : %2\t b : %3\n").arg(L(), 0, 'g', 6).arg(a(), 0, 'g', 6).arg(b(), 0, 'g', 6);
}

QString LabColorValue::inputProfile() const { return ProfilePaths::labProfile(); }

bool LabColorValue::setDisplayRGB(_KvTransform* transform, RgbColorValue& rgb) {
  return transformIntoRgb(transform, kvUpdate(), rgb);
}

bool LabColorValue::checkColorSpace(KvColorSpace colorSpace) {
  if (colorSpace == KvCS_Lab)
    return true;
  KVCT_VALUE_ERROR(
      QStringLiteral("LabColorValue::checkColorSpace(): KvColorRef must be Lab (found colorspace=%1).").arg(colorSpace));
  return false;
}

// The count is tested first because the rest indexes 0 to 2. Only L has a limit, and only a lower
// one: (-1, 0, 0) fails, while (50, -20, 30) and an L above 100 pass.
bool LabColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("LabColorValue: Expected 3 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  if (coordinates[0] < 0.0) {
    KVCT_VALUE_ERROR(QStringLiteral("LabColorValue: bad coordinate value(s) = (%1, %2, %3).")
                         .arg(coordinates[0])
                         .arg(coordinates[1])
                         .arg(coordinates[2]));
    return false;
  }
  return true;
}

}  // namespace KvCT
