/*
 * Implements colour values that are plain device channels and converts them to RGB through engine
 * transforms. The shared base runs the transform and asks the concrete class for its ICC profile,
 * so one conversion body serves CMYK and the multi-ink values, while RGB replaces it with a copy.
 * Coordinates are checked for count and range on construction and on assignment from a QColor, yet
 * a failed check is only reported and the value stays as given. A factory at the end picks the
 * class from the number of channels.
 */
#include "core/DeviceColorValues.h"

#include "core/ProfilePaths.h"
#include "core/ValueErrorLog.h"

#include <cstdint>

namespace KvCT {

namespace {

// Values can be built with no coordinates at all, so each channel accessor comes through here and
// gets NOT_A_COORDINATE for a missing index.
double deviceChannel(const std::vector<double>& coordinates, size_t index) {
  return index < coordinates.size() ? coordinates[index] : ColorValue::NOT_A_COORDINATE;
}

// Each channel, times 100 and cut toward zero, equals target.
bool allChannelsAtHundredths(const std::vector<double>& coordinates, int64_t target) {
  for (double value : coordinates) {
    // The cut gives white a small tolerance. With target 0, a channel of 0.004 becomes 0.4, is cut
    // to 0 and passes; 0.02 becomes 2 and fails.
    if (int64_t(value * 100.0) != target)
      return false;
  }
  return true;
}

// The message must contain %1, which receives the code that was found. It is read as Latin-1, so
// it should stay plain ASCII.
bool checkOwnColorSpace(KvColorSpace found, KvColorSpace own, const char* message) {
  if (found == own)
    return true;
  KVCT_VALUE_ERROR(QString::fromLatin1(message).arg(int(found)));
  return false;
}

}  // namespace

// ---- DeviceDependentColorValue

DeviceDependentColorValue::DeviceDependentColorValue(KvColorSpace colorSpace) : ColorValue(colorSpace) {}

// Nothing is validated at this level, because the number of channels and their range are known
// only to the derived classes.
DeviceDependentColorValue::DeviceDependentColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates)
    : ColorValue(colorSpace, coordinates) {}

DeviceDependentColorValue::DeviceDependentColorValue(KvColorSpace colorSpace, const double* values,
                                                     unsigned long count)
    : ColorValue(colorSpace, values, count) {}

DeviceDependentColorValue::DeviceDependentColorValue(_KvColor* handle) : ColorValue(handle) {}

DeviceDependentColorValue::DeviceDependentColorValue(const DeviceDependentColorValue& other) : ColorValue(other) {}

bool DeviceDependentColorValue::convertToSrgb(RgbColorValue& out) {
  // Zeros go in before anything can fail, so after a false return the caller finds (0, 0, 0) and
  // not the colour left from an earlier use.
  out.setCoordinates({0.0, 0.0, 0.0});
  int64_t status = 0;
  // inputProfile() is virtual: the source profile is that of the concrete class, for example the
  // starting profile 2 for six inks. The target is the built-in sRGB profile.
  _KvTransform* transform = Engine::transformCreateFromTwoProfiles(
      inputProfile(), ProfilePaths::srgbProfile(), Engine::kToolkitIntent, status);
  if (!transform || status != 0) {
    KVCT_VALUE_ERROR(QStringLiteral("DeviceDependentColorValue::convertToSrgb(): "
                                                  "KvTransformCreateHandleFromTwoProfiles() failed. Error=%1.")
                                       .arg(status));
    // Reached also when the engine gave a transform together with an error status, so the handle
    // is released here rather than dropped.
    Engine::transformRelease(transform);
    return false;
  }
  _KvColor* result = Engine::transformDoTransform(transform, kvUpdate(), status);
  if (!result || status != 0) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("DeviceDependentColorValue::convertToSrgb(): KvTransformDoTransform() failed. "
                                   "Error=%1.")
                        .arg(status));
    // Both handles are given back on this path, since the transform was created by this method.
    Engine::colorRelease(result);
    Engine::transformRelease(transform);
    return false;
  }
  // Selects RgbColorValue's assignment from a handle, which also checks the colour space. It has
  // to run before the release on the next line, while the handle is still valid.
  out = result;
  Engine::colorRelease(result);
  Engine::transformRelease(transform);
  return true;
}

bool DeviceDependentColorValue::setDisplayRGB(_KvTransform* transform, RgbColorValue& out) {
  // A display transform that could not be made gives no colour; the caller logs.
  if (!transform)
    return false;
  int64_t status = 0;
  // The transform belongs to the caller and is not released here, unlike the one convertToSrgb()
  // makes for itself. On failure out keeps its former contents and nothing is reported.
  _KvColor* result = Engine::transformDoTransform(transform, kvUpdate(), status);
  if (!result || status != 0) {
    Engine::colorRelease(result);
    return false;
  }
  out = result;
  Engine::colorRelease(result);
  return true;
}

// ---- CmykColorValue

CmykColorValue::CmykColorValue() : DeviceDependentColorValue(KvCS_CMYK) {}

// No check here: the value has no coordinates yet, and an empty list would be reported as a wrong
// count.
CmykColorValue::CmykColorValue(KvColorSpace colorSpace) : DeviceDependentColorValue(colorSpace) {}

// Delegates to the constructor that takes a colour space, so the coordinates are checked once, as
// CMYK.
CmykColorValue::CmykColorValue(const std::vector<double>& coordinates) : CmykColorValue(KvCS_CMYK, coordinates) {}

CmykColorValue::CmykColorValue(const double* values, unsigned long count) : CmykColorValue(KvCS_CMYK, values, count) {}

CmykColorValue::CmykColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates)
    : DeviceDependentColorValue(colorSpace, coordinates) {
  // Passes the code explicitly instead of calling the virtual checkCoordinates(). While this base
  // is being built, that call would resolve to the CMYK version, and the five values of a
  // FiveColorValue would be measured against the CMYK count.
  checkCmykCoordinates(colorSpace, _coordinates);
}

CmykColorValue::CmykColorValue(KvColorSpace colorSpace, const double* values, unsigned long count)
    : DeviceDependentColorValue(colorSpace, values, count) {
  checkCmykCoordinates(colorSpace, _coordinates);
}

CmykColorValue::CmykColorValue(_KvColor* handle) : DeviceDependentColorValue(handle) {}

// The base starts empty and the QColor assignment below fills the channels, clears the cache and
// runs the check.
CmykColorValue::CmykColorValue(const QColor& color) : DeviceDependentColorValue(KvCS_CMYK) { *this = color; }

CmykColorValue::CmykColorValue(const CmykColorValue& other) : DeviceDependentColorValue(other) {}

void CmykColorValue::init(_KvColor* handle) { ColorValue::checkColorSpace(handle); }

void CmykColorValue::copy(const CmykColorValue&) {}

CmykColorValue& CmykColorValue::operator=(const CmykColorValue& other) {
  // _screenColor is left out on purpose of the conversion: the QColor operator writes it afresh on
  // each call before returning it.
  ColorValue::operator=(other);
  return *this;
}

CmykColorValue& CmykColorValue::operator=(_KvColor* handle) {
  ColorValue::operator=(handle);
  // This names the ColorValue overload that takes a handle; the class's own checkColorSpace()
  // takes a code and hides it from an unqualified call.
  ColorValue::checkColorSpace(handle);
  return *this;
}

CmykColorValue& CmykColorValue::operator=(const QColor& color) {
  // QColor gives fractions from 0 to 1 and the channels are percent, so a cyan of 0.25 is stored
  // as 25.
  _coordinates = {color.cyanF() * MAX_CMYK_CHANNEL_VALUE, color.magentaF() * MAX_CMYK_CHANNEL_VALUE,
                  color.yellowF() * MAX_CMYK_CHANNEL_VALUE, color.blackF() * MAX_CMYK_CHANNEL_VALUE};
  // The cached screen colours belong to the old channels.
  _displayRGB.clear();
  checkCoordinates(_coordinates);
  return *this;
}

CmykColorValue::operator QColor() {
  // The inverse scaling: 25 percent becomes 0.25, with full opacity. For a value of five or more
  // inks only the first four channels take part, so the extra inks do not affect the result.
  _screenColor.setCmykF(C() / MAX_CMYK_CHANNEL_VALUE, M() / MAX_CMYK_CHANNEL_VALUE, Y() / MAX_CMYK_CHANNEL_VALUE,
                        K() / MAX_CMYK_CHANNEL_VALUE, 1.0);
  return _screenColor;
}

double CmykColorValue::C() const { return deviceChannel(_coordinates, 0); }
double CmykColorValue::M() const { return deviceChannel(_coordinates, 1); }
double CmykColorValue::Y() const { return deviceChannel(_coordinates, 2); }
double CmykColorValue::K() const { return deviceChannel(_coordinates, 3); }

// The expected count comes from the engine's figure for the colour space, which lets one check
// serve CMYK and the multi-ink classes. It stops at the first problem: unknown space, then count,
// then range. Callers that ignore the result still get the report.
bool CmykColorValue::checkCmykCoordinates(KvColorSpace colorSpace, const std::vector<double>& coordinates) const {
  int expected = 0;
  if (!Engine::colorSpaceCoordinateCount(colorSpace, expected)) {
    KVCT_VALUE_ERROR(QStringLiteral("Colorspace %1 not supported.").arg(int(colorSpace)));
    return false;
  }
  if (coordinates.size() != size_t(expected)) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("Expected %1 coordinates, got %2.").arg(expected).arg(coordinates.size()));
    return false;
  }
  for (size_t i = 0; i < coordinates.size(); ++i) {
    // Written as a test for good values, so that a NaN, which fails both comparisons, falls
    // through to the report. Both 0 and 100 are accepted.
    if (coordinates[i] >= 0.0 && coordinates[i] <= MAX_CMYK_CHANNEL_VALUE)
      continue;
    QString list;
    for (double value : coordinates)
      list += QString::number(value, 'g', 3) + QLatin1Char(' ');
    // The position is counted from 1 and the whole list is shown: channels 10, 120, 0, 0 give
    // "coordinate 2 of 4: (10 120 0 0)".
    KVCT_VALUE_ERROR(QStringLiteral("Bad CMYK value in coordinate %1 of %2: (%3).")
                                       .arg(i + 1)
                                       .arg(coordinates.size())
                                       .arg(list.trimmed()));
    return false;
  }
  return true;
}

void CmykColorValue::text(QString& out) {
  // The multi-ink classes inherit this text, which shows their first four channels alone.
  out = QStringLiteral("CMYK = { %1 %2 %3 %4 }").arg(C()).arg(M()).arg(Y()).arg(K());
}

// White means no ink: each channel, extra inks included, must be cut to 0 hundredths of a percent.
bool CmykColorValue::isWhite() const { return allChannelsAtHundredths(_coordinates, 0); }

QString CmykColorValue::inputProfile() const { return ProfilePaths::cmykProfile(); }

bool CmykColorValue::checkColorSpace(KvColorSpace colorSpace) {
  return checkOwnColorSpace(colorSpace, KvCS_CMYK,
                            "CmykColorValue::checkColorSpace(): KvColorRef must be CMYK (found colorspace=%1).");
}

bool CmykColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  // Always measures against the CMYK code; the multi-ink classes override this with their own.
  return checkCmykCoordinates(KvCS_CMYK, coordinates);
}

// ---- RgbColorValue

RgbColorValue::RgbColorValue() : DeviceDependentColorValue(KvCS_RGB) {}

RgbColorValue::RgbColorValue(const std::vector<double>& coordinates) : DeviceDependentColorValue(KvCS_RGB, coordinates) {
  checkCoordinates(_coordinates);
}

RgbColorValue::RgbColorValue(const double* values, unsigned long count)
    : DeviceDependentColorValue(KvCS_RGB, values, count) {
  checkCoordinates(_coordinates);
}

RgbColorValue::RgbColorValue(double r, double g, double b) : DeviceDependentColorValue(KvCS_RGB, {r, g, b}) {
  checkCoordinates(_coordinates);
}

RgbColorValue::RgbColorValue(const QColor& color) : DeviceDependentColorValue(KvCS_RGB) { *this = color; }

// Unlike the CMYK copy, this one carries the stored QColor along with the coordinates.
RgbColorValue::RgbColorValue(const RgbColorValue& other)
    : DeviceDependentColorValue(other), _screenColor(other._screenColor) {}

void RgbColorValue::init(_KvColor* handle) { ColorValue::checkColorSpace(handle); }

void RgbColorValue::copy(const RgbColorValue& other) { _screenColor = other._screenColor; }

RgbColorValue& RgbColorValue::operator=(const RgbColorValue& other) {
  ColorValue::operator=(other);
  _screenColor = other._screenColor;
  return *this;
}

RgbColorValue& RgbColorValue::operator=(_KvColor* handle) {
  ColorValue::operator=(handle);
  ColorValue::checkColorSpace(handle);
  return *this;
}

RgbColorValue& RgbColorValue::operator=(const QColor& color) {
  // red(), green() and blue() are whole numbers from 0 to 255, already on the channel scale, so no
  // factor is needed.
  _coordinates = {double(color.red()), double(color.green()), double(color.blue())};
  // As with CMYK, colours cached for the old channels must not outlive them.
  _displayRGB.clear();
  checkCoordinates(_coordinates);
  // Keeps the QColor as it was given, alpha included, until the QColor operator overwrites it with
  // an opaque one.
  _screenColor = color;
  return *this;
}

RgbColorValue::operator QColor() {
  // Channels are scaled down to the 0 to 1 range that setRgbF() expects: 51 becomes 0.2.
  _screenColor.setRgbF(R() / MAX_RGB_CHANNEL_VALUE, G() / MAX_RGB_CHANNEL_VALUE, B() / MAX_RGB_CHANNEL_VALUE, 1.0);
  return _screenColor;
}

double RgbColorValue::R() const { return deviceChannel(_coordinates, 0); }
double RgbColorValue::G() const { return deviceChannel(_coordinates, 1); }
double RgbColorValue::B() const { return deviceChannel(_coordinates, 2); }

// Full white is 255 times 100. A channel of 254.995 gives 25499.5, is cut to 25499 and does not
// count as white.
bool RgbColorValue::isWhite() const { return allChannelsAtHundredths(_coordinates, 25500); }

bool RgbColorValue::convertToSrgb(RgbColorValue& out) {
  // The qualified call copies the ColorValue part; the QColor is not in that part and follows by
  // hand. Together they do what RgbColorValue's own assignment does.
  out.ColorValue::operator=(*this);
  out._screenColor = _screenColor;
  return true;
}

QString RgbColorValue::inputProfile() const { return ProfilePaths::srgbProfile(); }

bool RgbColorValue::setDisplayRGB(_KvTransform* transform, RgbColorValue& out) {
  // Showing RGB on a display still runs through the engine, even though convertToSrgb() does not.
  return DeviceDependentColorValue::setDisplayRGB(transform, out);
}

bool RgbColorValue::checkColorSpace(KvColorSpace colorSpace) {
  return checkOwnColorSpace(colorSpace, KvCS_RGB,
                            "RgbColorValue::checkColorSpace(): KvColorRef must be RGB (found colorspace=%1).");
}

bool RgbColorValue::checkCoordinates(const std::vector<double>& coordinates) const {
  // The count comes first because the range report below reads elements 0 to 2 directly.
  if (coordinates.size() != 3) {
    KVCT_VALUE_ERROR(QStringLiteral("RgbColorValue: Expected 3 coordinates, got %1.").arg(coordinates.size()));
    return false;
  }
  for (double value : coordinates) {
    // The negated form also catches NaN, for which a plain "less than 0 or greater than 255" would
    // be false.
    if (!(value >= 0.0 && value <= MAX_RGB_CHANNEL_VALUE)) {
      KVCT_VALUE_ERROR(QStringLiteral("RgbColorValue: bad coordinate value(s) = (%1, %2, %3).")
                                         .arg(coordinates[0])
                                         .arg(coordinates[1])
                                         .arg(coordinates[2]));
      return false;
    }
  }
  return true;
}

// ---- PlusColorNamer

bool PlusColorNamer::getInkName(unsigned long channel, QString& name) const {
  auto found = _inkNames.constFind(int(channel));
  // An unnamed channel returns false and leaves the caller's string untouched.
  if (found == _inkNames.constEnd())
    return false;
  name = found.value();
  return true;
}

// Naming a channel again replaces its earlier name; the index is not checked against the number of
// inks.
void PlusColorNamer::setInkName(unsigned long channel, const QString& name) { _inkNames.insert(int(channel), name); }

// ---- FiveColorValue to EightColorValue

#define KVCT_PLUS_COLOR_VALUE(Class, code, startingProfile, message)                                      \
  Class::Class() : CmykColorValue(code) {}                                                                \
  Class::Class(const std::vector<double>& coordinates) : CmykColorValue(code, coordinates) {}             \
  Class::Class(const double* values, unsigned long count) : CmykColorValue(code, values, count) {}        \
  Class::Class(_KvColor* handle) : CmykColorValue(handle) {}                                              \
  Class::Class(const Class& other) : CmykColorValue(other), PlusColorNamer() {}                           \
  void Class::init(_KvColor* handle) { ColorValue::checkColorSpace(handle); }                             \
  void Class::copy(const Class&) {}                                                                       \
  Class& Class::operator=(const Class& other) {                                                           \
    ColorValue::operator=(other);                                                                         \
    return *this;                                                                                         \
  }                                                                                                       \
  Class& Class::operator=(_KvColor* handle) {                                                             \
    ColorValue::operator=(handle);                                                                        \
    ColorValue::checkColorSpace(handle);                                                                  \
    return *this;                                                                                         \
  }                                                                                                       \
  QString Class::inputProfile() const { return ProfilePaths::cmykStartingProfilePath(startingProfile); } \
  bool Class::checkColorSpace(KvColorSpace colorSpace) { return checkOwnColorSpace(colorSpace, code, message); } \
  bool Class::checkCoordinates(const std::vector<double>& coordinates) const {                            \
    return checkCmykCoordinates(code, coordinates);                                                       \
  }

// Each use defines the shared members of one ink class; the colour-space code, the starting
// profile number and the message are what differ. The profile number is the ink count minus four:
// 1 for five inks, 4 for eight. A QObject cannot be copied, so the copy constructor begins with an
// empty namer, and assignment moves only the ColorValue part, leaving the target its own ink
// names.
KVCT_PLUS_COLOR_VALUE(FiveColorValue, KvCS_5Color, 1,
                      "FiveColorValue::checkColorSpace(): KvColorRef must be 5Color (found colorspace=%1).")
KVCT_PLUS_COLOR_VALUE(SixColorValue, KvCS_6Color, 2,
                      "SixColorValue::checkColorSpace(): KvColorRef must be 6Color (found colorspace=%1).")
KVCT_PLUS_COLOR_VALUE(SevenColorValue, KvCS_7Color, 3,
                      "SevenColorValue::checkColorSpace(): KvColorRef must be 7Color (found colorspace=%1).")
KVCT_PLUS_COLOR_VALUE(EightColorValue, KvCS_8Color, 4,
                      "EightColorValue::checkColorSpace(): KvColorRef must be 8Color (found colorspace=%1).")

#undef KVCT_PLUS_COLOR_VALUE

double FiveColorValue::plus1() const { return deviceChannel(_coordinates, 4); }
// Extra inks follow the four CMYK channels, so plusN reads index N + 3: plus1 is index 4 and plus2
// is index 5.
double SixColorValue::plus1() const { return deviceChannel(_coordinates, 4); }
double SixColorValue::plus2() const { return deviceChannel(_coordinates, 5); }
double SevenColorValue::plus1() const { return deviceChannel(_coordinates, 4); }
double SevenColorValue::plus2() const { return deviceChannel(_coordinates, 5); }
double SevenColorValue::plus3() const { return deviceChannel(_coordinates, 6); }
double EightColorValue::plus1() const { return deviceChannel(_coordinates, 4); }
double EightColorValue::plus2() const { return deviceChannel(_coordinates, 5); }
double EightColorValue::plus3() const { return deviceChannel(_coordinates, 6); }
// The last channel of the widest value, at the same index as EIGHT_COLOR_INDEX.
double EightColorValue::plus4() const { return deviceChannel(_coordinates, 7); }

ColorValue* deviceColorValueForChannels(const std::vector<double>& values) {
  // The count alone decides the class, and with it the scale: three values are read as 0 to 255,
  // four or more as percent. A non-null result does not mean valid channels: {0, 0, 0, 120} still
  // yields a CmykColorValue, with the bad fourth channel reported by its constructor.
  switch (values.size()) {
    case 3: return new RgbColorValue(values.data(), 3);
    case 4: return new CmykColorValue(values.data(), 4);
    case 5: return new FiveColorValue(values.data(), 5);
    case 6: return new SixColorValue(values.data(), 6);
    case 7: return new SevenColorValue(values.data(), 7);
    case 8: return new EightColorValue(values.data(), 8);
    default: return nullptr;
  }
}

}  // namespace KvCT
