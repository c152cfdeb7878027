// Display details, display-profile bindings and display-profile parameters.

#include "displays/DisplayProfiles.h"

#include "VantorProfiling.h"
#include "core/Files.h"
#include "displays/Displays.h"
#include "profiles/Profile.h"
#include "strings/UniString.h"

#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <tuple>

using namespace vantor;

namespace {

// Shared body of the plain-value getters below: looks the handle up as a DisplayInfo and runs f on
// it, with the fallback handed to guarded for a call that fails. R is named by the caller, so the
// lambda's result and the fallback have one type.
template <typename R, typename F>
R displayField(KvHandle display, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<DisplayInfo>(display, [&](const DisplayInfo& d) { return f(d); });
  });
}

} // namespace

namespace vantor::displays {

// The bytes of a readable display profile, else the error code the callers
// distinguish: 3 for a file that cannot be read, 31 for no display profile.
std::vector<uint8_t> displayProfileBytes(const std::string& path) {
  // Two failures are kept apart on the way: an Error while reading becomes KV_ERR_OPEN_PROFILE,
  // while bytes that do not open as a profile, or open as another class of profile, become
  // KV_ERR_NOT_VALID_ICC.
  std::vector<uint8_t> bytes;
  try {
    bytes = readFile(path, kMaxProfileBytes);
  } catch (const Error&) {
    fail(KV_ERR_OPEN_PROFILE);
  }
  // Taken after the file has been read, so disk access does not hold up other users of the lock;
  // it then stays held to the end of the function, over the open, the class query and the close.
  auto lock = lcmsLock();
  cmsHPROFILE h = nullptr;
  try {
    h = openProfileBytes(bytes);
  } catch (const Error&) {
    fail(KV_ERR_NOT_VALID_ICC);
  }
  // The class must be read while the profile is open; the handle is dead after cmsCloseProfile.
  const bool display = cmsGetDeviceClass(h) == cmsSigDisplayClass;
  cmsCloseProfile(h);
  // Checked after the close on purpose: require leaves by throwing, and doing so earlier would
  // leak the open profile.
  require(display, KV_ERR_NOT_VALID_ICC);
  return bytes;
}

// Puts the bytes at target, making its folder first. The result is that of replaceFile, which the
// caller reads as 0 for success and anything else as the error code to raise.
int64_t writeProfileFile(const std::string& target, const std::vector<uint8_t>& bytes) {
  // The display's profile folder may not exist before its first profile.
  std::error_code ec;
  // The error_code overload keeps a failed creation from throwing. ec is not read, so what the
  // caller learns comes from replaceFile alone.
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
  return replaceFile(target, bytes);
}

} // namespace vantor::displays

extern "C" {

// The failure value is -1 here and in the adapter getter, while the getters that return a handle,
// a flag or a frequency use 0.
KV_EXPORT int32_t KvDisplayInfoGetDisplayId(KvHandle display, int64_t* error) {
  return displayField<int32_t>(display, error, -1, [](const DisplayInfo& d) { return displays::displayId(d.display); });
}

// The adapter id is the index held in the DisplayInfo, not something asked from the system.
KV_EXPORT int32_t KvDisplayInfoGetAdapterId(KvHandle display, int64_t* error) {
  return displayField<int32_t>(display, error, -1, [](const DisplayInfo& d) { return d.index; });
}

// The lambda returns the name by value, so the visit is over before makeString runs and the new
// string does not depend on the DisplayInfo staying alive. The other string getters work the same
// way.
KV_EXPORT KvHandle KvDisplayInfoGetDeviceName(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.name; }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetDisplayHardwareId(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return displays::hardwareId(d.display); }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetManufacturerId(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.manufacturer; }));
  });
}

KV_EXPORT KvHandle KvDisplayInfoGetSerialNumberCopy(KvHandle display, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    return makeString(
        handles().visit<DisplayInfo>(display, [](const DisplayInfo& d) { return d.display.serialNumber; }));
  });
}

KV_EXPORT uint8_t KvDisplayInfoGetIsPrimary(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0,
                               [](const DisplayInfo& d) { return static_cast<uint8_t>(d.display.primary); });
}

// True for a maker that starts with "Apple" or is exactly the three-letter code "APP". "Apple
// Inc." passes; "APPX" and "apple" do not, as the comparison is exact and case-sensitive.
KV_EXPORT uint8_t KvDisplayInfoGetIsAppleDisplay(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0, [](const DisplayInfo& d) {
    const std::string& m = d.display.manufacturer;
    // rfind with position 0 can match only at the start of the string, which makes it a prefix
    // test that does not scan the rest.
    return static_cast<uint8_t>(m.rfind("Apple", 0) == 0 || m == "APP");
  });
}

// The answer is 0 for every display, but the handle is still visited, so a bad one takes the same
// error path as in the other getters.
KV_EXPORT uint8_t KvDisplayInfoGetIsiMac4kOrAbove(KvHandle display, int64_t* error) {
  return displayField<uint8_t>(display, error, 0, [](const DisplayInfo&) { return uint8_t{0}; });
}

KV_EXPORT uint8_t KvIs2016OrLaterMacbookPro(void) { return 0; }

KV_EXPORT uint32_t KvDisplayInfoGetFrequency(KvHandle display, int64_t* error) {
  return displayField<uint32_t>(display, error, 0, [](const DisplayInfo& d) {
    const double hz = d.display.refreshRate;
    // Rounds to the nearest whole hertz: 59.94 gives 60. Zero, negative and NaN rates fail the
    // first test and rates from 1e6 up fail the second, all giving 0, so the cast always gets a
    // value that fits.
    return hz > 0 && hz < 1e6 ? static_cast<uint32_t>(std::lround(hz)) : 0u;
  });
}

// Releases the handles in the list and returns 1 when every release succeeded. It has no error
// output; a bad argument or a handle that is not a DisplayInfo shows up as 0.
KV_EXPORT uint8_t KvDisplayInfoListRelease(const KvHandle* list, int32_t count) {
  return quiet<uint8_t>(0, [&] {
    // An empty list counts as success even when the pointer is null, so this test has to come
    // before the null check.
    if (count == 0)
      return uint8_t{1};
    if (list == nullptr || count < 0)
      return uint8_t{0};
    bool all = true;
    // The release stands left of &&, so it runs for every entry even after one has failed. With
    // the operands swapped, the first failure would leave the remaining handles unreleased.
    for (int32_t i = 0; i < count; ++i)
      all = handles().release(list[i], Kind::DisplayInfo) && all;
    return static_cast<uint8_t>(all ? 1 : 0);
  });
}

// Installs one profile on several displays and returns a handle to the binding. It works in three
// stages: load and check the profile, resolve every name to an index, then write the files. An
// error in the first two stages leaves the profile files as they were.
KV_EXPORT KvHandle KvDisplayProfileMatchDisplaysCreate(KvHandle profilePath, const KvHandle* names, int32_t count,
                                                       KvHandle description, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string path = stringText(profilePath);
    // The description is optional: handle 0 gives an empty text, while the path handle is always
    // read.
    const std::string text = description ? stringText(description) : std::string();
    require(count > 0, KV_ERR_BAD_PARAMETER);
    require(names != nullptr, KV_ERR_INVALID_PTR);
    const std::vector<uint8_t> bytes = displays::displayProfileBytes(path);
    // Every name is checked before any display changes.
    const auto list = displays::current();
    auto binding = std::make_shared<DisplayProfile>();
    binding->profilePath = path;
    binding->description = text;
    for (int32_t i = 0; i < count; ++i) {
      // The index refers to the list taken above, and the write loop uses that same list, so the
      // two stages agree even if the displays change meanwhile.
      const int32_t index = displays::findDisplay(list, stringText(names[i]));
      require(index >= 0, KV_ERR_DISPLAY_NAME);
      // A display without a profile path has nowhere to write to, and is refused with the same
      // code as an unknown name.
      require(!list[static_cast<size_t>(index)].profilePath.empty(), KV_ERR_DISPLAY_NAME);
      // A name given twice is kept twice, so its index appears twice in the binding and its file
      // is written twice with the same bytes.
      binding->displays.push_back(index);
    }
    for (const int32_t index : binding->displays) {
      const std::string& target = list[static_cast<size_t>(index)].profilePath;
      // When the display already uses this very file there is nothing to copy. The paths are
      // compared as text, so another spelling of the same path is written, from bytes already in
      // memory.
      if (target == path)
        continue;
      // The first failed write ends the call with its code. Displays earlier in the list have
      // their new file by then, and no binding handle is created.
      if (const int64_t e = displays::writeProfileFile(target, bytes))
        fail(e);
    }
    return handles().add(std::move(binding));
  });
}

// The expected kind goes along with the handle, so a handle of another kind is not released
// through this call.
KV_EXPORT uint8_t KvDisplayProfileRelease(KvHandle displayProfile) {
  return quiet<uint8_t>(0, [&] { return handles().release(displayProfile, Kind::DisplayProfile) ? 1 : 0; });
}

KV_EXPORT KvHandle KvProfileDisplayParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<DisplayParams>(); });
}

KV_EXPORT uint8_t KvProfileDisplayParamsRelease(KvHandle params) {
  return quiet<uint8_t>(0, [&] { return handles().release(params, Kind::DisplayParams) ? 1 : 0; });
}

// Any negative stored value reads as -1. That is also the failure value, so a caller has to look
// at error to tell an unset ambient level from a bad handle.
KV_EXPORT double KvProfileDisplayParamsGetAmbient(KvHandle params, int64_t* error) {
  return guarded<double>(error, -1.0, [&] {
    return handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.ambientLux < 0 ? -1.0 : p.ambientLux; });
  });
}

KV_EXPORT uint8_t KvProfileDisplayParamsGetUseCIECAM02(KvHandle params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    return handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return static_cast<uint8_t>(p.useCiecam02); });
  });
}

KV_EXPORT uint8_t KvProfileDisplayParamsSetCustomAttributes(KvHandle params, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // The pairs are copied out before the parameters are opened, so the two handle accesses do not
    // nest. The parameters own their copy, and later changes to the map do not reach them.
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      p.customAttributes = std::move(pairs);
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvProfileDisplayParamsGetCustomAttributes(KvHandle params, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    NameValuePairs pairs =
        handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.customAttributes; });
    // Each call makes a new map around a copy. Editing that map changes nothing in the parameters
    // until it is passed to the setter again.
    return makeHandle<NameValueMap>(std::move(pairs));
  });
}

} // extern "C"

// ---- Display-profile parameters: targets and build settings ----------------------

namespace {

// Range checks alone do not cover this: infinity satisfies v >= 0 and v > 0, so setters without an
// upper limit depend on it.
bool isFiniteValue(double v) { return std::isfinite(v); }

// Stores one validated value of the parameters.
template <typename F>
uint8_t setDisplayParam(KvHandle params, int64_t* error, bool valid, F&& f) {
  return guarded<uint8_t>(error, 0, [&] {
    // The caller works out valid before the handle is looked up, so a value out of range is
    // reported as KV_ERR_BAD_PARAMETER even when the handle is bad too, and f never runs on it.
    require(valid, KV_ERR_BAD_PARAMETER);
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      f(p);
      return uint8_t{1};
    });
  });
}

// Reading counterpart of setDisplayParam. The cast to R lets a lambda return a plain int, such as
// 1 or 0 for a flag, where the exported function returns a uint8_t.
template <typename R, typename F>
R getDisplayParam(KvHandle params, int64_t* error, R fallback, F&& f) {
  return guarded<R>(error, fallback, [&] {
    return handles().visit<DisplayParams>(params, [&](const DisplayParams& p) { return static_cast<R>(f(p)); });
  });
}

// A measured colour the parameters can keep: Y x y or a spectrum.
Color measuredColor(KvHandle color) {
  // Works on a copy, so the parameters keep the colour as it was when it was set, whatever later
  // happens to the caller's handle.
  Color c = handles().visit<Color>(color, [](const Color& c) { return c; });
  require(c.space == KV_CS_YXY || c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  // Without this test an empty colour would get through, because the loop below has nothing to
  // check in it.
  require(c.coords.size() > 0, KV_ERR_BAD_PARAMETER);
  for (const double v : c.coords)
    require(isFiniteValue(v), KV_ERR_BAD_PARAMETER);
  return c;
}

// Luminance and both chromaticities must be positive, and x + y below 1 leaves a positive z. For
// example 0.3127 + 0.3290 = 0.6417 passes, while 0.5 + 0.5 is refused. Y has no upper limit.
bool whiteYxyValid(double Y, double x, double y) {
  return isFiniteValue(Y) && isFiniteValue(x) && isFiniteValue(y) && Y > 0 && x > 0 && y > 0 && x + y < 1;
}

// Turns a text into a repeatable 32-bit number for fields that have no numeric form. An empty text
// gives the start value, not 0. The multiplication wraps modulo 2^32, which unsigned arithmetic
// defines.
uint32_t nameHash(const std::string& text) {
  uint32_t h = 2166136261u;  // FNV-1a
  // Bytes are taken as unsigned: a signed char of 0xE9 would widen to 0xFFFFFFE9 and disturb the
  // upper 24 bits as well.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// EDID packs a maker's three-letter code into 15 bits (A = 1).
uint32_t manufacturerCode(const std::string& maker) {
  // Only the first three characters count, so longer names that begin with three letters are
  // packed too. The casts to unsigned char are needed because isalpha is undefined for negative
  // values.
  if (maker.size() >= 3 && std::isalpha(static_cast<unsigned char>(maker[0])) &&
      std::isalpha(static_cast<unsigned char>(maker[1])) && std::isalpha(static_cast<unsigned char>(maker[2]))) {
    uint32_t code = 0;
    // Each letter takes five bits, the first one highest. "APP" is 1, 16, 16, giving 1024 + 512 +
    // 16 = 1552 (0x610); "Apple" gives the same, since case is folded.
    for (int i = 0; i < 3; ++i)
      code = (code << 5) | static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(maker[i])) - 'A' + 1);
    return code;
  }
  // Names such as "3M" have no letter code and fall back to the hash, which can use all 32 bits
  // instead of 15.
  return nameHash(maker);
}

// A serial of one to nine digits keeps its numeric value. Nine digits reach at most 999999999,
// which fits 32 bits, so stoul cannot go out of range. "0012" becomes 12; ten digits, or any other
// character, lead to the hash.
uint32_t serialCode(const std::string& serial) {
  if (!serial.empty() && serial.size() <= 9 &&
      serial.find_first_not_of("0123456789") == std::string::npos)
    return static_cast<uint32_t>(std::stoul(serial));
  // An empty serial gives 0 explicitly, because nameHash would return its non-zero start value for
  // it.
  return serial.empty() ? 0 : nameHash(serial);
}

void setOut(KvHandle* out, KvHandle value) {
  if (out)
    *out = value;
}

}  // namespace

extern "C" {

// Accepts zero, any positive finite ratio, and -1 as the one negative value; -0.5 is refused. Note
// that error comes before the value in this signature, unlike in the grid-point setter below.
KV_EXPORT uint8_t KvProfileDisplayParamsSetContrastRatio(KvHandle params, int64_t* error, double ratio) {
  return setDisplayParam(params, error, isFiniteValue(ratio) && (ratio >= 0 || ratio == -1.0),
                         [&](DisplayParams& p) { p.contrastRatio = ratio; });
}
// The failure value 0.0 is also a ratio the setter accepts, so error is what tells the two apart.
KV_EXPORT double KvProfileDisplayParamsGetContrastRatio(KvHandle params, int64_t* error) {
  return getDisplayParam<double>(params, error, 0.0, [](const DisplayParams& p) { return p.contrastRatio; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetBlackLuminance(KvHandle params, int64_t* error, double value) {
  return setDisplayParam(params, error, isFiniteValue(value) && value >= 0,
                         [&](DisplayParams& p) { p.blackLuminance = value; });
}
KV_EXPORT double KvProfileDisplayParamsGetBlackLuminance(KvHandle params, int64_t* error) {
  return getDisplayParam<double>(params, error, 0.0, [](const DisplayParams& p) { return p.blackLuminance; });
}
// Either 0 or 2 to 17 points; a grid of one point is refused, as it spans no interval.
KV_EXPORT uint8_t KvProfileDisplayParamsSetNumIterativeGridPoints(KvHandle params, int32_t n, int64_t* error) {
  return setDisplayParam(params, error, n == 0 || (n >= 2 && n <= 17),
                         [&](DisplayParams& p) { p.iterativeGridPoints = n; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetNumIterativeGridPoints(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, 0, [](const DisplayParams& p) { return p.iterativeGridPoints; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetNumInitialPatchSet(KvHandle params, int32_t n, int64_t* error) {
  return setDisplayParam(params, error, n >= 0 && n <= 1000, [&](DisplayParams& p) { p.initialPatchSet = n; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetNumInitialPatchSet(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, 0, [](const DisplayParams& p) { return p.initialPatchSet; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetDictTagMap(KvHandle params, KvHandle map, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Same order as for the custom attributes: copy the map first, then move the copy into the
    // parameters. The two maps are separate fields and do not affect each other.
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      p.dictTag = std::move(pairs);
      return uint8_t{1};
    });
  });
}
KV_EXPORT KvHandle KvProfileDisplayParamsGetDictTagMap(KvHandle params, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    NameValuePairs pairs = handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.dictTag; });
    return makeHandle<NameValueMap>(std::move(pairs));
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetWrite_mmod_Tag(KvHandle params, uint8_t write, int64_t* error) {
  return setDisplayParam(params, error, true, [&](DisplayParams& p) { p.writeMmodTag = write != 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetWrite_mmod_Tag(KvHandle params, int64_t* error) {
  return getDisplayParam<uint8_t>(params, error, 0, [](const DisplayParams& p) { return p.writeMmodTag ? 1 : 0; });
}
// Takes any four 32-bit values unchecked and stores them in the order manufacturer, model, serial
// number, date. The getter below reads them back by position, so both must keep that order.
KV_EXPORT uint8_t KvProfileDisplayParamsSet_mmod_TagInfo(KvHandle params, uint32_t manufacturer, uint32_t model,
                                                        uint32_t serialNumber, uint32_t date, int64_t* error) {
  return setDisplayParam(params, error, true,
                         [&](DisplayParams& p) { p.mmod = {manufacturer, model, serialNumber, date}; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGet_mmod_TagInfo(KvHandle params, uint32_t* manufacturer, uint32_t* model,
                                                        uint32_t* serialNumber, uint32_t* date, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // All pointers are checked before the lookup, and the outputs are written after it has
    // succeeded, so a failed call leaves the caller's variables untouched.
    require(manufacturer && model && serialNumber && date, KV_ERR_INVALID_PTR);
    const auto m = handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.mmod; });
    *manufacturer = m[0];
    *model = m[1];
    *serialNumber = m[2];
    *date = m[3];
    return uint8_t{1};
  });
}
// Fills the tag values from an attached display instead of from parameters, so the results can be
// passed on to the setter above. The model is always a hash of its name, and the date is always 0.
KV_EXPORT uint8_t KvGet_mmod_TagInfo(int32_t displayIndex, uint32_t* displayId, uint32_t* manufacturer,
                                     uint32_t* model, uint32_t* serialNumber, uint32_t* date, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(displayId && manufacturer && model && serialNumber && date, KV_ERR_INVALID_PTR);
    const std::vector<displays::Display> list = displays::current();
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number. The index counts within the list just fetched.
    require(displayIndex >= 0 && static_cast<size_t>(displayIndex) < list.size(), KV_ERR_DISPLAY_NAME);
    const displays::Display& d = list[static_cast<size_t>(displayIndex)];
    *displayId = static_cast<uint32_t>(displays::displayId(d));
    *manufacturer = manufacturerCode(d.manufacturer);
    *model = nameHash(d.model);
    *serialNumber = serialCode(d.serialNumber);
    *date = 0;
    return uint8_t{1};
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetProfileVersion(KvHandle params, int32_t version, int64_t* error) {
  return setDisplayParam(params, error, version == 2 || version == 4 || version == 5,
                         [&](DisplayParams& p) { p.profileVersion = version; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetProfileVersion(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.profileVersion; });
}
// Takes the same versions as the main profile plus -1. As -1 is also the getter's failure value,
// error has to be checked to tell them apart.
KV_EXPORT uint8_t KvProfileDisplayParamsSetEmbeddedProfileVersion(KvHandle params, int32_t version, int64_t* error) {
  return setDisplayParam(params, error, version == -1 || version == 2 || version == 4 || version == 5,
                         [&](DisplayParams& p) { p.embeddedProfileVersion = version; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetEmbeddedProfileVersion(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.embeddedProfileVersion; });
}
// Codes 2 to 5 are accepted; 0 and 1 are refused, unlike in the type setters below, whose codes
// start at 0.
KV_EXPORT uint8_t KvProfileDisplayParamsSetChromaticAdaptation(KvHandle params, int32_t method, int64_t* error) {
  return setDisplayParam(params, error, method >= 2 && method <= 5,
                         [&](DisplayParams& p) { p.chromaticAdaptation = method; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetChromaticAdaptation(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.chromaticAdaptation; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetProfileType(KvHandle params, int32_t type, int64_t* error) {
  return setDisplayParam(params, error, type >= 0 && type <= 2, [&](DisplayParams& p) { p.profileType = type; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetProfileType(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.profileType; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetDisplayType(KvHandle params, int32_t type, int64_t* error) {
  return setDisplayParam(params, error, type == 0 || type == 1, [&](DisplayParams& p) { p.displayType = type; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetDisplayType(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.displayType; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetGamma(KvHandle params, double gamma, int64_t* error) {
  return setDisplayParam(params, error, isFiniteValue(gamma) && gamma >= 0.1 && gamma <= 10, [&](DisplayParams& p) {
    // A plain power law. The curve terms go back to scale 1 and offset, slope and breakpoint 0, so
    // nothing of an earlier custom or sRGB curve remains beside the new gamma.
    p.gammaType = 0;
    p.gamma = gamma;
    p.customGamma = {1.0, 0.0, 0.0, 0.0};
  });
}
// Returns the stored exponent whatever the gamma type: 2.4 after the sRGB or BT.1886 call, and the
// previous value after the native one.
KV_EXPORT double KvProfileDisplayParamsGetGamma(KvHandle params, int64_t* error) {
  return getDisplayParam<double>(params, error, 0.0, [](const DisplayParams& p) { return p.gamma; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetCustomGamma(KvHandle params, int64_t* error, double gamma, double scale,
                                                       double offset, double slope, double breakpoint) {
  // The offset may be negative and the slope may be zero, but the scale must be positive and the
  // breakpoint must lie within 0 to 1. The gamma limits match those of the plain setter.
  const bool valid = isFiniteValue(gamma) && gamma >= 0.1 && gamma <= 10 && isFiniteValue(scale) && scale > 0 && isFiniteValue(offset) &&
                     isFiniteValue(slope) && slope >= 0 && isFiniteValue(breakpoint) && breakpoint >= 0 && breakpoint <= 1;
  return setDisplayParam(params, error, valid, [&](DisplayParams& p) {
    p.gammaType = 1;
    p.gamma = gamma;
    p.customGamma = {scale, offset, slope, breakpoint};
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetCustomGamma(KvHandle params, double* gamma, double* scale, double* offset,
                                                       double* slope, double* breakpoint, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(gamma && scale && offset && slope && breakpoint, KV_ERR_INVALID_PTR);
    handles().visit<DisplayParams>(params, [&](const DisplayParams& p) {
      *gamma = p.gamma;
      *scale = p.customGamma[0];
      *offset = p.customGamma[1];
      *slope = p.customGamma[2];
      *breakpoint = p.customGamma[3];
      // The visit's result is not used; the values leave through the pointers, which are written
      // only once the handle has been found.
      return 0;
    });
    return uint8_t{1};
  });
}
// The sRGB curve is a 2.4 power law with a linear toe (IEC 61966-2-1): its
// overall gamma is about 2.2.
KV_EXPORT uint8_t KvProfileDisplayParamsSetSRGBGamma(KvHandle params, int64_t* error) {
  return setDisplayParam(params, error, true, [](DisplayParams& p) {
    p.gammaType = 2;
    p.gamma = 2.4;
    // In order scale, offset, slope, breakpoint. Above 0.04045 the curve is (v * scale + offset) ^
    // 2.4: v = 0.5 gives (0.555 / 1.055) ^ 2.4, about 0.214. Below it the toe is v / 12.92, so
    // 0.02 gives about 0.0015.
    p.customGamma = {1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
  });
}
// BT.1886 is a 2.4 power law over the display's own black and white.
KV_EXPORT uint8_t KvProfileDisplayParamsSetBT1886_EOTF(KvHandle params, int64_t* error) {
  return setDisplayParam(params, error, true, [](DisplayParams& p) {
    // The exponent is the same 2.4 as for sRGB, so the type code and the reset curve terms are
    // what set the two apart.
    p.gammaType = 5;
    p.gamma = 2.4;
    p.customGamma = {1.0, 0.0, 0.0, 0.0};
  });
}
// Only the type changes. The exponent and curve terms keep their last values and are still
// returned by their getters, so read the type first.
KV_EXPORT uint8_t KvProfileDisplayParamsSetNativeGamma(KvHandle params, int64_t* error) {
  return setDisplayParam(params, error, true, [](DisplayParams& p) { p.gammaType = 3; });
}
// The last gamma setter decides the code: 0 plain gamma, 1 custom curve, 2 sRGB, 3 native, 5
// BT.1886.
KV_EXPORT int32_t KvProfileDisplayParamsGetGammaType(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.gammaType; });
}
// -1 is the single negative value let in, matching the getter, which reports any negative level as
// -1.
KV_EXPORT uint8_t KvProfileDisplayParamsSetAmbient(KvHandle params, double lux, int64_t* error) {
  return setDisplayParam(params, error, isFiniteValue(lux) && (lux >= 0 || lux == -1.0),
                         [&](DisplayParams& p) { p.ambientLux = lux; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetUseCIECAM02(KvHandle params, uint8_t use, int64_t* error) {
  return setDisplayParam(params, error, true, [&](DisplayParams& p) { p.useCiecam02 = use != 0; });
}
// Sets the code alone. Type 3 is also what the measured-luminance setter stores, but choosing it
// here supplies no colour or target with it.
KV_EXPORT uint8_t KvProfileDisplayParamsSetLuminanceType(KvHandle params, int32_t type, int64_t* error) {
  return setDisplayParam(params, error, type >= 0 && type <= 5, [&](DisplayParams& p) { p.luminanceType = type; });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetLuminanceType(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.luminanceType; });
}
// Leaves the luminance type as it is, so the target and its type are set by separate calls. Zero
// is refused.
KV_EXPORT uint8_t KvProfileDisplayParamsSetTargetLuminosity(KvHandle params, double luminance, int64_t* error) {
  return setDisplayParam(params, error, isFiniteValue(luminance) && luminance > 0,
                         [&](DisplayParams& p) { p.targetLuminance = luminance; });
}
KV_EXPORT double KvProfileDisplayParamsGetTargetLuminosity(KvHandle params, int64_t* error) {
  return getDisplayParam<double>(params, error, 0.0, [](const DisplayParams& p) { return p.targetLuminance; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetHitTargetLuminosity(KvHandle params, uint8_t hit, int64_t* error) {
  return setDisplayParam(params, error, true, [&](DisplayParams& p) { p.hitTargetLuminance = hit != 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetHitTargetLuminosity(KvHandle params, int64_t* error) {
  return getDisplayParam<uint8_t>(params, error, 0, [](const DisplayParams& p) { return p.hitTargetLuminance ? 1 : 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetMeasuredLuminance(KvHandle params, KvHandle name, KvHandle color,
                                                             int64_t* error, double luminance) {
  return guarded<uint8_t>(error, 0, [&] {
    require(isFiniteValue(luminance) && luminance > 0, KV_ERR_BAD_PARAMETER);
    // The name and colour are read and checked before the parameters are opened, so a bad argument
    // cannot leave type, target, name and colour partly updated.
    const std::string text = stringText(name);
    Color c = measuredColor(color);
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      p.luminanceType = 3;
      p.targetLuminance = luminance;
      p.measuredLuminanceName = text;
      p.measuredLuminance = std::move(c);
      return uint8_t{1};
    });
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetMeasuredLuminance(KvHandle params, KvHandle* name, KvHandle* color,
                                                             double* luminance, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(name && color && luminance, KV_ERR_INVALID_PTR);
    // The three values are copied in one visit, so they belong together. The luminance is the
    // shared target, which a later call to the target-luminosity setter also changes.
    const auto [text, c, l] = handles().visit<DisplayParams>(params, [](const DisplayParams& p) {
      return std::make_tuple(p.measuredLuminanceName, p.measuredLuminance, p.targetLuminance);
    });
    // Tested before any handle is made, so this failure leaves the caller with nothing to release.
    require(c.has_value(), KV_ERR_NOT_PRESENT);
    setOut(name, makeString(text));
    setOut(color, handles().add(std::make_shared<Color>(*c)));
    *luminance = l;
    return uint8_t{1};
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhitePointDaylightTemp(KvHandle params, int32_t kelvin, int64_t* error) {
  // The limits are those of the CIE daylight locus, which is defined from 4000 K to 25000 K. Both
  // ends are accepted.
  return setDisplayParam(params, error, kelvin >= 4000 && kelvin <= 25000, [&](DisplayParams& p) {
    // Each white setter records its own type code and value. Values from other setters stay
    // stored, and their getters still return them, so the type says which one counts.
    p.whitePointType = 5;
    p.daylightKelvin = kelvin;
  });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointDaylightTemp(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, 0, [](const DisplayParams& p) { return p.daylightKelvin; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhitePointCIEIlluminant(KvHandle params, int32_t illuminant,
                                                                   int64_t* error) {
  return setDisplayParam(params, error, illuminant >= 0 && illuminant <= 3, [&](DisplayParams& p) {
    p.whitePointType = 0;
    p.illuminant = illuminant;
  });
}
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointCIEIlluminant(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.illuminant; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhiteYxy(KvHandle params, double Y, double x, double y, int32_t type,
                                                    int64_t* error) {
  // Types 3 and 7 both use the same three stored numbers; the caller picks which code is recorded
  // with them.
  return setDisplayParam(params, error, whiteYxyValid(Y, x, y) && (type == 3 || type == 7), [&](DisplayParams& p) {
    p.whitePointType = type;
    p.whiteYxy = {Y, x, y};
  });
}
// Also returns a white given as u'v', already converted to x and y. The outputs are not touched
// when the lookup fails.
KV_EXPORT uint8_t KvProfileDisplayParamsGetWhiteYxy(KvHandle params, double* Y, double* x, double* y, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(Y && x && y, KV_ERR_INVALID_PTR);
    const auto w = handles().visit<DisplayParams>(params, [](const DisplayParams& p) { return p.whiteYxy; });
    *Y = w[0];
    *x = w[1];
    *y = w[2];
    return uint8_t{1};
  });
}
// CIE 1976 u'v' to xy: x = 9u' / (6u' - 16v' + 12), y = 4v' / (6u' - 16v' + 12).
KV_EXPORT uint8_t KvProfileDisplayParamsSetWhiteYupvp(KvHandle params, double Y, double u, double v, int64_t* error) {
  // Shared denominator of both formulas. For u' = 0.1978 and v' = 0.4683 it is 1.1868 - 7.4928 +
  // 12 = 5.694, giving x = 0.3126 and y = 0.3290.
  const double d = 6 * u - 16 * v + 12;
  // d must be positive before it divides anything. When this fails, x and y become 0 and the
  // setter refuses the call, so those zeros are never stored.
  const bool inputs = isFiniteValue(u) && isFiniteValue(v) && u > 0 && v > 0 && d > 0;
  const double x = inputs ? 9 * u / d : 0;
  const double y = inputs ? 4 * v / d : 0;
  return setDisplayParam(params, error, inputs && whiteYxyValid(Y, x, y), [&](DisplayParams& p) {
    // The type remembers that the input was u'v', but the stored numbers are x and y, in the same
    // field the Yxy setter uses.
    p.whitePointType = 4;
    p.whiteYxy = {Y, x, y};
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetNativeWhitePoint(KvHandle params, int64_t* error) {
  return setDisplayParam(params, error, true, [](DisplayParams& p) { p.whitePointType = 1; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetMeasuredWhitePoint(KvHandle params, KvHandle name, KvHandle color,
                                                              int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // As with the measured luminance, all reading and checking comes before modify, so type, name
    // and colour change together or not at all.
    const std::string text = stringText(name);
    Color c = measuredColor(color);
    return handles().modify<DisplayParams>(params, [&](DisplayParams& p) {
      p.whitePointType = 6;
      p.measuredWhiteName = text;
      p.measuredWhite = std::move(c);
      return uint8_t{1};
    });
  });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetMeasuredWhitePoint(KvHandle params, KvHandle* name, KvHandle* color,
                                                              int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(name && color, KV_ERR_INVALID_PTR);
    const auto [text, c] = handles().visit<DisplayParams>(
        params, [](const DisplayParams& p) { return std::make_pair(p.measuredWhiteName, p.measuredWhite); });
    // The type is not consulted: a measured white set earlier is still returned after another
    // white setter has run. The check precedes the handle creation, so nothing is left over on
    // failure.
    require(c.has_value(), KV_ERR_NOT_PRESENT);
    setOut(name, makeString(text));
    setOut(color, handles().add(std::make_shared<Color>(*c)));
    return uint8_t{1};
  });
}
// The last white setter decides the code: 0 CIE illuminant, 1 native, 3 or 7 Yxy, 4 u'v', 5
// daylight temperature, 6 measured.
KV_EXPORT int32_t KvProfileDisplayParamsGetWhitePointType(KvHandle params, int64_t* error) {
  return getDisplayParam<int32_t>(params, error, -1, [](const DisplayParams& p) { return p.whitePointType; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetHasInternalLUTs(KvHandle params, uint8_t has, int64_t* error) {
  return setDisplayParam(params, error, true, [&](DisplayParams& p) { p.hasInternalLuts = has != 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetHasInternalLUTs(KvHandle params, int64_t* error) {
  return getDisplayParam<uint8_t>(params, error, 0, [](const DisplayParams& p) { return p.hasInternalLuts ? 1 : 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsSetApplyLinearVideoLuts(KvHandle params, uint8_t apply, int64_t* error) {
  return setDisplayParam(params, error, true, [&](DisplayParams& p) { p.applyLinearVideoLuts = apply != 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsGetApplyLinearVideoLuts(KvHandle params, int64_t* error) {
  return getDisplayParam<uint8_t>(params, error, 0,
                                  [](const DisplayParams& p) { return p.applyLinearVideoLuts ? 1 : 0; });
}
KV_EXPORT uint8_t KvProfileDisplayParamsPrint(KvHandle params, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Copied before the log switch is looked at, so a bad handle is an error even when nothing
    // would be printed, and the printing works on the copy after the visit has ended.
    const DisplayParams p = handles().visit<DisplayParams>(params, [](const DisplayParams& d) { return d; });
    // Only the presence of the variable counts; a value of "0" turns the output on as well.
    // Without it the call still succeeds.
    if (!std::getenv("VANTOR_LOG"))
      return uint8_t{1};
    // The arguments follow the format by position, and flags are turned into 1 or 0 for %d. A new
    // field needs its place in both. Custom curve terms, tag values, maps and measured colours are
    // not printed.
    std::fprintf(stderr,
                 "DisplayParams: contrast %g, black %g, grid %d, initial %d, version %d/%d, adaptation %d, type %d, "
                 "display %d, tone %d gamma %g, white %d (%g %g %g), illuminant %d, daylight %d, luminance %d "
                 "target %g hit %d, ambient %g, CIECAM02 %d, internal LUTs %d, linear video LUTs %d\n",
                 p.contrastRatio, p.blackLuminance, p.iterativeGridPoints, p.initialPatchSet, p.profileVersion,
                 p.embeddedProfileVersion, p.chromaticAdaptation, p.profileType, p.displayType, p.gammaType, p.gamma,
                 p.whitePointType, p.whiteYxy[0], p.whiteYxy[1], p.whiteYxy[2], p.illuminant, p.daylightKelvin,
                 p.luminanceType, p.targetLuminance, p.hitTargetLuminance ? 1 : 0, p.ambientLux,
                 p.useCiecam02 ? 1 : 0, p.hasInternalLuts ? 1 : 0, p.applyLinearVideoLuts ? 1 : 0);
    return uint8_t{1};
  });
}

} // extern "C"
