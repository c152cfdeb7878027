/*
 * Keeps a colour as a coordinate vector with a colour-space code, and builds an engine handle from
 * them when a call needs one. The vector is authoritative: update() reads a handle into it, while
 * kvUpdate() throws the old handle away and makes a new one from the vector. For the screen,
 * displayRGB() goes through setDisplayRGB() and rgbTransform(), caching colours in each value and
 * transforms in a map shared by all values. A generation number per screen tells a value that its
 * cached colour is out of date.
 */
#include "core/ColorValue.h"

#include "core/CoreHooks.h"
#include "core/DeviceColorValues.h"
#include "core/LabColorValue.h"
#include "core/Patch.h"
#include "core/PatchLocation.h"
#include "core/Settings.h"
#include "core/SpectralColorValue.h"
#include "core/ValueErrorLog.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"
#include "core/ProfilePaths.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstdint>

namespace KvCT {

// Returned by patchLocation() for values without a patch, so all of those share this one object.
PatchLocation ColorValue::_noLocation;
// Owns its transforms, keyed by transformKey(). Entries are released through dropTransform(), so a
// pointer taken from here must not be released elsewhere.
std::map<int, _KvTransform*> ColorValue::_transformMap;
// Counts the clearScreenTransforms() calls per screen; a screen not seen before starts at 0.
std::map<int, unsigned> ColorValue::_screenGenerations;
std::vector<KvColorSpace> ColorValue::_csPrintMeasurements;
std::vector<KvColorSpace> ColorValue::_csDisplayMeasurements;
std::vector<KvColorSpace> ColorValue::_csDisplayAndPrintMeasurements;

namespace {

// Codes whose display transforms depend on the screen's profile alone.
constexpr KvColorSpace kScreenDependentCodes[] = {KvCS_Lab, KvCS_LCh, KvCS_Spectral, KvCS_XYZ, KvCS_Yxy};

// Packs both numbers into one map key: Lab (1) on screen 2 gives 2001, and transformScreen() gets
// 2 back by integer division. This holds as long as colour-space codes stay below 1000.
int transformKey(int colorSpace, int screen) { return colorSpace + 1000 * screen; }
int transformScreen(int key) { return key / 1000; }

// Releases the engine object before its entry goes, since the map holds the only record of it. A
// key that is not cached is ignored.
void dropTransform(std::map<int, _KvTransform*>& map, int key) {
  auto found = map.find(key);
  if (found == map.end())
    return;
  Engine::transformRelease(found->second);
  map.erase(found);
}

// Shared by every display computation; made on first use.
RgbColorValue& scratchRgb() {
  // Allocated once and never deleted, so no destructor runs for it at program exit. Its contents
  // last only until the next display computation overwrites them.
  static RgbColorValue* const scratch = new RgbColorValue();
  return *scratch;
}

// Gives 0 when no QGuiApplication is running, as in a console program, because the screen list
// needs one.
int screenCount() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return 0;
  return QGuiApplication::screens().size();
}

}  // namespace

ColorValue::ColorValue(KvColorSpace colorSpace) : QObject(), _colorSpace(colorSpace) {}

ColorValue::ColorValue(KvColorSpace colorSpace, const std::vector<double>& coordinates)
    : QObject(), _coordinates(coordinates), _colorSpace(colorSpace) {}

// A null pointer or a count of 0 leaves the value with its colour space but no coordinates.
ColorValue::ColorValue(KvColorSpace colorSpace, const double* values, unsigned long count)
    : QObject(), _colorSpace(colorSpace) {
  if (values && count)
    _coordinates.assign(values, values + count);
}

// Takes ownership of the handle. The call is qualified because the derived part of the object does
// not exist yet while this constructor runs.
ColorValue::ColorValue(_KvColor* handle) : QObject(), _kvColor(handle) { ColorValue::update(); }

// Copies the numbers and the cached display colours but not the handle: each value releases its
// own, so a shared one would be released twice. kvUpdate() makes a handle for the copy when it is
// needed.
ColorValue::ColorValue(const ColorValue& other)
    : QObject(), _displayRGB(other._displayRGB), _coordinates(other._coordinates), _colorSpace(other._colorSpace) {}

ColorValue::~ColorValue() { releaseHandle(); }

void ColorValue::releaseHandle() {
  Engine::colorRelease(_kvColor);
  // Clearing the pointer keeps the destructor or a later call from releasing the same handle
  // again.
  _kvColor = nullptr;
}

// Takes ownership of the handle, unlike copy(handle), which leaves the argument with the caller.
// Passing the value's own handle is allowed: it is kept and its contents are read again.
void ColorValue::init(_KvColor* handle) {
  if (handle != _kvColor)
    releaseHandle();
  _kvColor = handle;
  _parentPatch = nullptr;
  update();
}

void ColorValue::copy(const ColorValue& other) {
  if (&other == this)
    return;
  // The old handle describes the old colour, so it is dropped and not replaced; the next
  // kvUpdate() builds one from the copied coordinates.
  releaseHandle();
  _colorSpace = other._colorSpace;
  _coordinates = other._coordinates;
  _displayRGB = other._displayRGB;
  _parentPatch = nullptr;
}

void ColorValue::copy(_KvColor* handle) {
  // Copy first: the argument may be the value's own handle.
  _KvColor* kept = nullptr;
  if (handle) {
    int64_t status = 0;
    kept = Engine::colorCopy(handle, status);
    if (status != 0) {
      Engine::colorRelease(kept);
      kept = nullptr;
    }
  }
  releaseHandle();
  _kvColor = kept;
  _parentPatch = nullptr;
  // A null argument or a failed engine copy arrives here without a handle, and update() then turns
  // the value into an empty one with KvCS_None.
  update();
}

ColorValue& ColorValue::operator=(const ColorValue& other) {
  copy(other);
  return *this;
}

ColorValue& ColorValue::operator=(_KvColor* handle) {
  copy(handle);
  return *this;
}

// The handle stays the property of this value, and the next kvUpdate() releases it, so callers
// must neither release it nor keep it across another conversion.
ColorValue::operator _KvColor*() { return kvUpdate(); }

// Both checks come before the loop, so a mismatch is logged and leaves the coordinates untouched.
ColorValue& ColorValue::operator+=(const ColorValue& other) {
  if (_colorSpace != other._colorSpace) {
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::operator+=(): colorspace mismatch (%1, %2).")
                                       .arg(int(_colorSpace))
                                       .arg(int(other._colorSpace)));
    return *this;
  }
  if (_coordinates.size() != other._coordinates.size()) {
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::operator+=(): coordinate length mismatch (%1, %2).")
                                       .arg(_coordinates.size())
                                       .arg(other._coordinates.size()));
    return *this;
  }
  for (size_t i = 0; i < _coordinates.size(); ++i)
    _coordinates[i] += other._coordinates[i];
  return *this;
}

ColorValue& ColorValue::operator/=(double divisor) {
  // Refuses small divisors as well as zero: 0.00005 is logged and ignored, while -0.5 is accepted.
  if (std::fabs(divisor) < 0.0001) {
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::operator/=(): Attempted to divide by zero."));
    return *this;
  }
  for (double& value : _coordinates)
    value /= divisor;
  return *this;
}

// The flag lives in the engine handle alone, so a value without one first gets a handle built from
// its coordinates. kvUpdate() carries the flag over to later handles.
void ColorValue::setEmissive(bool emissive) {
  int64_t status = 0;
  if (_kvColor) {
    Engine::colorSetEmissive(_kvColor, emissive, status);
    return;
  }
  _KvColor* created = Engine::colorCreate(_coordinates.data(), int(_coordinates.size()), _colorSpace, status);
  if (status != 0 || !created) {
    Engine::colorRelease(created);
    return;
  }
  Engine::colorSetEmissive(created, emissive, status);
  _kvColor = created;
}

const std::vector<double>& ColorValue::coordinates() const { return _coordinates; }

// Rejected coordinates change nothing. After accepted ones, an existing handle still holds the old
// numbers until kvUpdate() rebuilds it, so engine calls should take the result of kvUpdate().
bool ColorValue::setCoordinates(const std::vector<double>& coordinates) {
  if (!checkCoordinates(coordinates))
    return false;
  _coordinates = coordinates;
  _displayRGB.clear();
  return true;
}

bool ColorValue::hasCoordinates() const { return !_coordinates.empty(); }

void ColorValue::text(QString& out) { out = QStringLiteral("<Not yet implemented>"); }

// Compares coordinate by coordinate, not as a colour distance: with a tolerance of 1, differences
// of 0.9 in all three coordinates still pass.
bool ColorValue::withinTolerance(ColorValue* other, double tolerance) const {
  if (!other || other->_colorSpace != _colorSpace || other->_coordinates.size() != _coordinates.size()) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("ColorValue::withinTolerance(): Attempted to compare incompatible ColorValues "
                                   "(colorspace1=%1, colorspace2=%2) (size1=%3, size2=%4).")
                        .arg(int(_colorSpace))
                        .arg(other ? int(other->_colorSpace) : int(KvCS_None))
                        .arg(_coordinates.size())
                        .arg(other ? other->_coordinates.size() : size_t(0)));
    return false;
  }
  for (size_t i = 0; i < _coordinates.size(); ++i) {
    // The limit itself is outside: a difference of exactly the tolerance fails, so a tolerance of
    // 0 rejects even identical coordinates.
    if (std::fabs(_coordinates[i] - other->_coordinates[i]) >= tolerance)
      return false;
  }
  return true;
}

bool ColorValue::isWhite() const { return false; }

bool ColorValue::match(_KvColor* handle) {
  if (!checkColorSpace(handle))
    return false;
  int64_t status = 0;
  const int64_t count = Engine::colorGetNumberOfCoordinates(handle, status);
  if (status != 0)
    return false;
  // A colour without coordinates matches on its colour space alone.
  if (count <= 0)
    return true;
  std::vector<double> theirs(size_t(count), 0.0);
  Engine::colorGetCoordinates(handle, theirs.data(), status);
  if (status != 0)
    return false;
  // A value with fewer coordinates than the colour cannot be compared.
  if (_coordinates.size() < theirs.size()) {
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::match(): The value holds %1 coordinates, the color %2.")
                                       .arg(_coordinates.size())
                                       .arg(theirs.size()));
    return false;
  }
  for (size_t i = 0; i < theirs.size(); ++i) {
    // Compares four decimals by cutting off, not rounding: 0.12345 and 0.12349 both become 1234
    // and match, while 0.12339 and 0.12341 become 1233 and 1234 and do not.
    if (int64_t(_coordinates[i] * 10000.0) != int64_t(theirs[i] * 10000.0))
      return false;
  }
  return true;
}

bool ColorValue::convertToSrgb(RgbColorValue& out) {
  // Set to zeros first so that a failed conversion does not leave the caller's earlier colour in
  // out.
  out.setCoordinates({0.0, 0.0, 0.0});
  const int64_t definition = Engine::createSrgbDefinition();
  int64_t status = 0;
  _KvColor* result = Engine::convertColorWithDefinition(kvUpdate(), definition, status);
  // The definition is a new engine object of each call.
  Engine::colorSpaceDefinitionRelease(definition);
  if (status != 0 || !result) {
    Engine::colorRelease(result);
    KVCT_VALUE_ERROR(
                    QStringLiteral("ColorValue::convertToSrgb(): KvTransformCreateHandleFromTwoProfiles() failed. "
                                   "Error=%1.")
                        .arg(status));
    return false;
  }
  // out needs its own copy because result is released next; this class's assignment from a handle
  // makes one through copy().
  out = result;
  Engine::colorRelease(result);
  return true;
}

bool ColorValue::setDisplayRGB(int screen, QColor& color) {
  _KvTransform* transform = rgbTransform(screen);
  RgbColorValue& rgb = scratchRgb();
  if (!setDisplayRGB(transform, rgb)) {
    KVCT_VALUE_ERROR(QStringLiteral("setDisplayRGB() failed."));
    return false;
  }
  // The conversion to int cuts off the fraction, so 254.9 becomes 254. On failure color is not
  // touched, which displayRGB() relies on for its black default.
  color = QColor(int(rgb.R()), int(rgb.G()), int(rgb.B()), 255);
  return true;
}

bool ColorValue::updateRGB(int screen, QColor& color) {
  if (screen == -1)
    screen = currentDisplay();
  // Removing the entry makes displayRGB() compute again even though the screen's generation has
  // not changed. A failed computation shows in the log and as black in color, not in the return
  // value.
  _displayRGB.erase(screen);
  color = displayRGB(screen);
  return true;
}

// Reads the handle into the value. Without a handle the value becomes empty, with KvCS_None.
void ColorValue::update() {
  if (!_kvColor) {
    _colorSpace = KvCS_None;
    _coordinates.clear();
    _displayRGB.clear();
    return;
  }
  int64_t status = 0;
  const int code = Engine::colorGetColorSpace(_kvColor, status);
  if (status != 0) {
    // Only the colour space is reset here; the earlier coordinates stay.
    _colorSpace = KvCS_None;
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::update(): KvColorGetColorSpace() failed. Error=%1.")
                                       .arg(status));
    return;
  }
  const int64_t count = Engine::colorGetNumberOfCoordinates(_kvColor, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("ColorValue::update(): KvColorGetNumberOfCoordinates() failed. Error=%1.")
                        .arg(status));
    return;
  }
  // Read into a local vector so that a failure in the calls below leaves the value's own
  // coordinates as they were. A negative count is treated as 0.
  std::vector<double> read(size_t(count > 0 ? count : 0), 0.0);
  if (!read.empty()) {
    Engine::colorGetCoordinates(_kvColor, read.data(), status);
    if (status != 0) {
      KVCT_VALUE_ERROR(QStringLiteral("ColorValue::update(): KvColorGetCoordinates() failed. Error=%1.")
                                         .arg(status));
      return;
    }
  }
  // Everything has been read, so the value changes in one go; display colours of the old
  // coordinates are dropped with it.
  _colorSpace = KvColorSpace(code);
  _coordinates.swap(read);
  _displayRGB.clear();
}

// Builds a fresh handle from the coordinates on each call, which invalidates the pointer returned
// by the previous one. If creation fails the result is null and the value has no handle, as the
// old one is already gone.
_KvColor* ColorValue::kvUpdate() {
  bool emissive = false;
  int64_t status = 0;
  if (_kvColor) {
    // Must be read before the release: the flag is not part of the coordinates and would be lost
    // with the old handle.
    emissive = Engine::colorGetEmissive(_kvColor, status);
    if (status != 0)
      emissive = false;
    releaseHandle();
  }
  _KvColor* created = Engine::colorCreate(_coordinates.data(), int(_coordinates.size()), _colorSpace, status);
  if (status != 0 || !created) {
    Engine::colorRelease(created);
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::kvUpdate(): KvColorCreate() failed. Error=%1.")
                                       .arg(status));
    return nullptr;
  }
  Engine::colorSetEmissive(created, emissive, status);
  _kvColor = created;
  // The new handle was made from coordinates alone, so the patch's location has to be written to
  // it again.
  writeParentLocation();
  return _kvColor;
}

// A screen of -1 means the current display. The reference points into this value's cache and ends
// when the entry is erased or the cache is cleared, for example by setCoordinates().
QColor& ColorValue::displayRGB(int screen) {
  if (screen == -1)
    screen = currentDisplay();
  const unsigned generation = _screenGenerations[screen];
  auto cached = _displayRGB.find(screen);
  // A colour cached at generation 0 is ignored once clearScreenTransforms() has raised the screen
  // to 1, so values need not be visited when a screen changes.
  if (cached != _displayRGB.end() && cached->second.generation == generation)
    return cached->second.colour;
  QColor color(0, 0, 0, 255);
  if (!setDisplayRGB(screen, color))
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::displayRGB(): setDisplayRGB() failed. ColorSpace=%1, "
                                                  "Display=%2")
                                       .arg(int(_colorSpace))
                                       .arg(screen));
  DisplayColour& stored = _displayRGB[screen];
  // A failed computation is stored too, as opaque black, so it is not tried again until the
  // generation moves on or the entry is dropped.
  stored = {color, generation};
  return stored.colour;
}

// The result is an index into Qt's screen list. The primary screen stands in when the hook is
// unset or returns null, and 0 when the screen is not in the list or no GUI application runs.
int ColorValue::currentDisplay() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return 0;
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* screen = CoreHooks::activeWindowScreen ? CoreHooks::activeWindowScreen() : nullptr;
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  const int index = screens.indexOf(screen);
  return index < 0 ? 0 : index;
}

// The key holds only colour space and screen, not the profiles, so a changed input or display
// profile takes effect only after the entry has been dropped. The map keeps ownership of the
// returned transform.
_KvTransform* ColorValue::rgbTransform(int screen) {
  const int key = transformKey(_colorSpace, screen);
  auto cached = _transformMap.find(key);
  if (cached != _transformMap.end())
    return cached->second;
  QString destination = ProfilePaths::displayProfilePath(screen);
  if (destination.isEmpty())
    destination = ProfilePaths::srgbProfile();
  int64_t status = 0;
  _KvTransform* transform =
      Engine::transformCreateFromTwoProfiles(inputProfile(), destination, Engine::kToolkitIntent, status);
  if (status != 0)
    KVCT_VALUE_ERROR(
                    QStringLiteral("KvTransformCreateHandleFromTwoProfiles() failed. Error=%1.").arg(status));
  // Stored even when creation failed, so later calls get the same result without a new attempt
  // until the entry is dropped.
  _transformMap[key] = transform;
  return transform;
}

// Drops only the listed codes; transforms for RGB, CMYK and the other device spaces stay. The
// screen's generation is not raised, unlike in clearScreenTransforms().
void ColorValue::clearTransform(int screen) {
  for (KvColorSpace code : kScreenDependentCodes)
    dropTransform(_transformMap, transformKey(code, screen));
}

void ColorValue::clearScreenTransforms(int screen) {
  // Keys are collected first because dropTransform() erases from the map, which would invalidate
  // the iterator of a loop running over it.
  std::vector<int> keys;
  for (const auto& entry : _transformMap)
    if (transformScreen(entry.first) == screen)
      keys.push_back(entry.first);
  for (int key : keys)
    dropTransform(_transformMap, key);
  // Makes displayRGB() recompute the colours that values have cached for this screen.
  ++_screenGenerations[screen];
}

// Covers the screens present now, 0 to screenCount() - 1; without a GUI application that is none,
// and nothing is dropped.
void ColorValue::clearTransforms(const std::vector<KvColorSpace>& colorSpaces) {
  const int screens = screenCount();
  for (KvColorSpace code : colorSpaces) {
    for (int screen = 0; screen < screens; ++screen)
      dropTransform(_transformMap, transformKey(code, screen));
  }
}

// A null handle passes as compatible, while a colour space that cannot be read does not.
bool ColorValue::checkColorSpace(_KvColor* handle) {
  if (!handle)
    return true;
  int64_t status = 0;
  const int code = Engine::colorGetColorSpace(handle, status);
  if (status != 0) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("ColorValue::checkColorSpace(): KvColorGetColorSpace() failed. Error=%1.").arg(status));
    return false;
  }
  return checkColorSpace(KvColorSpace(code));
}

bool ColorValue::isDeviceDependentColorSpace() {
  switch (_colorSpace) {
    case KvCS_RGB:
    case KvCS_CMYK:
    case KvCS_5Color:
    case KvCS_6Color:
    case KvCS_7Color:
    case KvCS_8Color:
      return true;
    case KvCS_XYZ:
    case KvCS_Lab:
    case KvCS_Yxy:
    case KvCS_Spectral:
    case KvCS_LCh:
      return false;
    // Codes such as KvCS_None, KvCS_xy or the densities end here, so false means either device
    // independent or not known to this switch.
    default:
      KVCT_VALUE_ERROR(QStringLiteral("ColorValue::isDeviceDependentColorSpace(): Unknown colorSpace %1.")
                                         .arg(int(_colorSpace)));
      return false;
  }
}

PatchLocation& ColorValue::patchLocation() { return _parentPatch ? _parentPatch->location() : _noLocation; }

void ColorValue::writeParentLocation() {
  if (_parentPatch && _kvColor)
    _parentPatch->location().write(_kvColor);
}

// This and the similar methods below convert nothing: out is this same object under its derived
// type, or null when it is of another type. The caller gets no new object to delete.
bool ColorValue::toXYZ(XYZColorValue*& out) {
  out = dynamic_cast<XYZColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toLab(LabColorValue*& out) {
  out = dynamic_cast<LabColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toSpectral(SpectralColorValue*& out) {
  out = dynamic_cast<SpectralColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toYxy(YxyColorValue*& out) {
  out = dynamic_cast<YxyColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toRgb(RgbColorValue*& out) {
  out = dynamic_cast<RgbColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toCmyk(CmykColorValue*& out) {
  out = dynamic_cast<CmykColorValue*>(this);
  return out != nullptr;
}

bool ColorValue::toDeviceDependent(DeviceDependentColorValue*& out) {
  out = dynamic_cast<DeviceDependentColorValue*>(this);
  return out != nullptr;
}

// Answers 0, after logging, for a colour space the engine does not know.
int ColorValue::colorSpaceCoordinateCount(KvColorSpace colorSpace) {
  int count = 0;
  if (!Engine::colorSpaceCoordinateCount(colorSpace, count)) {
    KVCT_VALUE_ERROR(QStringLiteral("ColorValue::colorSpaceCoordinateCount(): Unsupported Kv ColorSpace %1.")
                                       .arg(int(colorSpace)));
    return 0;
  }
  return count;
}

// The caller gets the shared list itself, so changes to it are seen by later callers. A list that
// has been emptied is filled with the defaults again on the next call.
std::vector<KvColorSpace>& ColorValue::printMeasurementColorSpaces() {
  if (_csPrintMeasurements.empty())
    _csPrintMeasurements = {KvCS_Spectral, KvCS_Lab};
  return _csPrintMeasurements;
}

std::vector<KvColorSpace>& ColorValue::displayMeasurementColorSpaces() {
  if (_csDisplayMeasurements.empty())
    _csDisplayMeasurements = {KvCS_Spectral, KvCS_XYZ};
  return _csDisplayMeasurements;
}

// By default this is the union of the print and display lists, but it is stored separately and
// does not follow changes made to them.
std::vector<KvColorSpace>& ColorValue::printAndDisplayMeasurementColorSpaces() {
  if (_csDisplayAndPrintMeasurements.empty())
    _csDisplayAndPrintMeasurements = {KvCS_Spectral, KvCS_XYZ, KvCS_Lab};
  return _csDisplayAndPrintMeasurements;
}

// Returns one bit per kind of profile: a CMYK printer profile gives 0x8, a monitor 0x1, a device
// link 0x100. A failure, another device class or a printer space outside the switch gives 0.
int ColorValue::getProfileDeviceType(const QString& path) {
  int64_t status = 0;
  const int64_t profile = Engine::profileFromPathCreate(path, status);
  if (status != 0 || !profile) {
    Engine::profileRelease(profile);
    KVCT_VALUE_ERROR(QStringLiteral("Failed to open profile: %1; error: %2").arg(path).arg(status));
    return 0;
  }
  const QString deviceClass = Engine::profileGetDeviceClass(profile, status);
  if (status != 0) {
    Engine::profileRelease(profile);
    KVCT_VALUE_ERROR(
                    QStringLiteral("Failed to get device class from profile: %1; error: %2").arg(path).arg(status));
    return 0;
  }
  int type = 0;
  if (deviceClass == QLatin1String("prtr")) {
    const int space = Engine::profileGetColorSpace(profile, status);
    if (status == 0) {
      switch (space) {
        case KvCS_RGB: type = 0x4; break;
        case KvCS_CMYK: type = 0x8; break;
        case KvCS_5Color: type = 0x10; break;
        case KvCS_6Color: type = 0x20; break;
        case KvCS_7Color: type = 0x40; break;
        case KvCS_8Color: type = 0x80; break;
        default: type = 0; break;
      }
    }
  } else if (deviceClass == QLatin1String("mntr")) {
    type = 0x1;
  } else if (deviceClass == QLatin1String("link")) {
    type = 0x100;
  }
  Engine::profileRelease(profile);
  return type;
}

int ColorValue::getProfileColorSpace(const QString& path) {
  int64_t status = 0;
  const int64_t profile = Engine::profileFromPathCreate(path, status);
  if (status != 0 || !profile) {
    Engine::profileRelease(profile);
    KVCT_VALUE_ERROR(QStringLiteral("Failed to open profile: %1; error: %2").arg(path).arg(status));
    return -1;
  }
  const int space = Engine::profileGetColorSpace(profile, status);
  // Released before the status is checked, so the failure and success paths both leave no profile
  // open.
  Engine::profileRelease(profile);
  if (status != 0) {
    KVCT_VALUE_ERROR(
                    QStringLiteral("Failed to get color space from profile: %1; error: %2").arg(path).arg(status));
    return -1;
  }
  return deviceColorSpaceForColorSpace(space);
}

// Nothing is cached here, unlike in rgbTransform(): each call makes a new transform, which the
// caller must release.
_KvTransform* ColorValue::createHandleFromTwoProfiles(const QString& source, const QString& destination,
                                                     int64_t& status) {
  status = 0;
  return Engine::transformCreateFromTwoProfiles(source, destination, Engine::kToolkitIntent, status);
}

}  // namespace KvCT
