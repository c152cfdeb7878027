/*
 * Wraps the colour engine's handle-based calls behind a single Qt object that deals in paths,
 * QStrings and numbers. File-local helpers carry the ownership rules: text goes in as engine
 * strings released after the call, returned strings are taken and released, and profiles and
 * colours are held by scope objects. On top of them sit the display list, colour differences,
 * colour temperature and the questions asked of a profile file. checkProfileForWorkflow() combines
 * several of these questions into one verdict with user messages. The last methods keep a copy of
 * the previous display profile in a temporary folder.
 */
#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorimetryTypes.h"
#include "core/CoreHooks.h"
#include "engine/VantorUtilities.h"
#include "core/Product.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/EngineStrings.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/ProfilesDirectory.h"
#include "core/WorkflowKind.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <QtEndian>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

// Written by addCreatorApp() and looked up by isOptimizableProfile(); a changed key or value would
// make profiles already written fail that test.
const char* const VantorSDKWrapper::kCreatorAppKey = "CreatorApp";
const char* const VantorSDKWrapper::kCreatorAppValue = "Ondrana";
// The same pairing for addREZCreatorType() and isREZProfile().
const char* const VantorSDKWrapper::kCreatorTypeKey = "CreatorType";
const char* const VantorSDKWrapper::kCreatorTypeREZ = "REZPrinter";
// These replace the hardware id that the engine reports in displayList(), so that the technology
// lookup there receives a model name.
const char* const VantorSDKWrapper::kModelKeyIMac4k = "iMac 4k";
const char* const VantorSDKWrapper::kModelKeyMacBookPro = "MacBookPro";

namespace {
using Handle = int64_t;

vdt::binder::Library& engine() { return vdt::binder::vantor(); }

// Accepts 0, so callers release without checking whether the string was made.
void releaseUniString(Handle string) {
  if (string)
    engine().call(VDT_FN(KvUniStringRelease), string);
}

// The text of an engine string the caller hands over; the string is released.
QString takeText(Handle string) {
  if (!string)
    return QString();
  // The engine makes a C string of its own here, which has to go back through KvUniCStringRelease;
  // fromUtf8() has copied the bytes by then.
  char* text = engine().call(VDT_FN(KvUniStringCopyCStringData), string);
  const QString result = QString::fromUtf8(text ? text : "");
  engine().call(VDT_FN(KvUniCStringRelease), text);
  releaseUniString(string);
  return result;
}

// An opened profile, released with the scope.
class OpenedProfile {
 public:
  // The path string is released whether or not the open worked. If the engine reports an error but
  // also gives a handle, the handle is released and zeroed, so a failed object never holds a
  // profile.
  explicit OpenedProfile(const QString& path) {
    const Handle pathString = createUniString(path);
    if (pathString)
      handle_ = engine().call(VDT_FN(KvProfileFromPathCreate), pathString, &error_);
    else
      error_ = 10;  // the string could not be made
    releaseUniString(pathString);
    if (error_ != 0 && handle_) {
      engine().call(VDT_FN(KvProfileRelease), handle_);
      handle_ = 0;
    }
  }
  ~OpenedProfile() {
    if (handle_)
      engine().call(VDT_FN(KvProfileRelease), handle_);
  }
  OpenedProfile(const OpenedProfile&) = delete;
  OpenedProfile& operator=(const OpenedProfile&) = delete;
  bool ok() const { return handle_ != 0 && error_ == 0; }
  Handle handle() const { return handle_; }
  int64_t error() const { return error_; }

 private:
  Handle handle_ = 0;
  int64_t error_ = 0;
};

// Returns an object even when the open failed, so the caller can still ask ok() and error(). The
// caller owns it; the callers below wrap it in a std::unique_ptr at once.
OpenedProfile* openLogged(const QString& path) {
  auto* profile = new OpenedProfile(path);
  if (!profile->ok())
    logError(LOG_LOCATION, QStringLiteral("Failed to open profile: %1; error: %2").arg(path).arg(profile->error()));
  return profile;
}

bool isPrinterKind(int kind) {
  switch (kind) {
    case kProfileKindRgbPrinter:
    case kProfileKindCmykPrinter:
    case kProfileKind5ColorPrinter:
    case kProfileKind6ColorPrinter:
    case kProfileKind7ColorPrinter:
    case kProfileKind8ColorPrinter:
      return true;
    default:
      return false;
  }
}

// The codes are those of the name table in the constructor: 5 is RGB, 9 CMYK, and 13 to 16 are
// CMYK with one to four extra inks. So 14, CMYK+2, gives the 6-colour kind, while 6, greyscale,
// gives kProfileKindOther.
int printerKindForColorSpace(int32_t colorSpace) {
  switch (colorSpace) {
    case 5: return kProfileKindRgbPrinter;
    case 9: return kProfileKindCmykPrinter;
    case 13: return kProfileKind5ColorPrinter;
    case 14: return kProfileKind6ColorPrinter;
    case 15: return kProfileKind7ColorPrinter;
    case 16: return kProfileKind8ColorPrinter;
    default: return kProfileKindOther;
  }
}

// Adds one text pair to an engine map; the engine code (10 when a string
// could not be made).
int addMapPair(Handle map, const QString& name, const QString& value) {
  const Handle nameString = createUniString(name);
  const Handle valueString = createUniString(value);
  // Keeps the value 10, PR_ERROR_INITIALIZING_STRING in errorCodeName(), when either string is
  // missing; the map is then left as it was.
  int64_t error = 10;
  if (nameString && valueString) {
    error = 0;
    engine().call(VDT_FN(KvNameValueMapAddValue), map, nameString, valueString,
                  &error);
  }
  releaseUniString(nameString);
  releaseUniString(valueString);
  return int(error);
}

// Two engine L*a*b* colours of the triples, released with the scope.
class LabPair {
 public:
  // Both colours are attempted even if the first fails; error_ keeps the latest failure, and ok()
  // asks for two handles and no error. The destructor frees whichever handle exists.
  LabPair(const QVector<double>& first, const QVector<double>& second) {
    first_ = make(first);
    second_ = make(second);
  }
  ~LabPair() {
    for (Handle color : {first_, second_})
      if (color)
        engine().call(VDT_FN(KvColorRelease), color);
  }
  LabPair(const LabPair&) = delete;
  LabPair& operator=(const LabPair&) = delete;
  bool ok() const { return first_ && second_ && error_ == 0; }
  Handle first() const { return first_; }
  Handle second() const { return second_; }

 private:
  Handle make(const QVector<double>& lab) {
    // Guards the read of three values below. 27 is PR_BAD_PARAMETER in errorCodeName().
    if (lab.size() < 3) {
      error_ = 27;
      return 0;
    }
    int64_t error = 0;
    const Handle color = engine().call(VDT_FN(KvColorCreate), lab.constData(), 3, 1, int64_t{0}, &error);
    if (error != 0)
      error_ = error;
    // Returned even alongside an error, so that the destructor can release it.
    return color;
  }
  Handle first_ = 0;
  Handle second_ = 0;
  int64_t error_ = 0;
};

// One colour difference of two L*a*b* triples: `measure` asks the engine with
// both colours and an error slot. False on any failure; result untouched.
template <typename Measure>
bool labDifference(const QVector<double>& lab1, const QVector<double>& lab2, double& result, Measure measure) {
  // This object has to outlive the measure call, since it owns the two handles passed in.
  LabPair colors(lab1, lab2);
  if (!colors.ok())
    return false;
  int64_t error = 0;
  const double value = measure(colors.first(), colors.second(), &error);
  if (error != 0)
    return false;
  result = value;
  return true;
}

// Robertson's isotemperature lines: reciprocal megakelvin, u, v, slope.
struct IsotemperatureLine {
  double mired, u, v, t;
};
// Must stay in ascending order of reciprocal megakelvin: correlatedColorTemperature() walks the
// rows and interpolates between neighbours. The range runs from 0, an infinite temperature, to
// 600, about 1667 K.
constexpr IsotemperatureLine kRobertsonLines[] = {
    {0, 0.18006, 0.26352, -0.24341},      {10, 0.18066, 0.26589, -0.25479},    {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},     {40, 0.18293, 0.27407, -0.30470},    {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},     {70, 0.18611, 0.28342, -0.37915},    {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},     {100, 0.19032, 0.29326, -0.47888},   {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471},    {175, 0.20525, 0.31647, -0.84901},   {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},     {250, 0.22511, 0.33439, -1.4512},    {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},     {325, 0.24792, 0.34655, -2.4681},    {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},     {400, 0.27218, 0.35407, -4.3633},    {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},     {475, 0.29685, 0.35823, -8.5955},    {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},     {550, 0.32129, 0.36011, -23.325},    {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
};
} // namespace

// Built on first use; C++ makes that initialisation thread-safe. As nothing deletes the object,
// its destructor does not run at program end, so cleanup that must happen then cannot rely on it.
VantorSDKWrapper* VantorSDKWrapper::instance() {
  static VantorSDKWrapper* const object = new VantorSDKWrapper;
  return object;
}

VantorSDKWrapper::VantorSDKWrapper() : QObject(nullptr) {
  // QT_TR_NOOP only marks the names for translation; tr() translates them in the loop below. The
  // texts therefore keep the language in force when the object was first made. Codes 11 and 18 to
  // 28 have no entry.
  const std::pair<int, const char*> names[] = {
      {0, QT_TR_NOOP("XYZ")},       {1, QT_TR_NOOP("L*a*b*")},   {2, QT_TR_NOOP("Luv")},      {3, QT_TR_NOOP("Ycb")},
      {4, QT_TR_NOOP("Yxy")},       {5, QT_TR_NOOP("RGB")},      {6, QT_TR_NOOP("Grayscale")}, {7, QT_TR_NOOP("HSV")},
      {8, QT_TR_NOOP("HLS")},       {9, QT_TR_NOOP("CMYK")},     {10, QT_TR_NOOP("CMY")},     {12, QT_TR_NOOP("Spectral")},
      {13, QT_TR_NOOP("CMYK+1")},   {14, QT_TR_NOOP("CMYK+2")},  {15, QT_TR_NOOP("CMYK+3")},  {16, QT_TR_NOOP("CMYK+4")},
      {17, QT_TR_NOOP("LCH")},      {29, QT_TR_NOOP("-Unknown-")},
  };
  for (const auto& [code, name] : names)
    colorSpaceNames_.insert(code, tr(name));
}

VantorSDKWrapper::~VantorSDKWrapper() {
  releaseEstimateTransforms();
}

void VantorSDKWrapper::onEnableProfileErrorDialogs() { profileErrorDialogsEnabled_ = true; }

// A code without an entry falls back to the name of 29: code 11 gives "-Unknown-", or its
// translation.
QString VantorSDKWrapper::colorSpaceNameForCode(int code) const {
  return colorSpaceNames_.value(code, colorSpaceNames_.value(29));
}

QString VantorSDKWrapper::errorCodeName(int code) {
  // The position in the array is the error code, so a name inserted in the middle would shift
  // those after it, and a gap is kept as nullptr: code 3 gives PR_ERROR_OPEN_PROFILE, code 14
  // gives "Unknown Error".
  static const char* const names[] = {
      "PR_SUCCESS", "PR_FAILURE", "PR_INVALID_PROFILE_HANDLE", "PR_ERROR_OPEN_PROFILE", "PR_ERROR_GET_BLACKGEN",
      "PR_ERROR_GET_INK_LIMIT", "PR_ERROR_GET_COLORANT_DATA", "PR_ERROR_GET_MEASURED_DATA", "PR_ERROR_MARSHALLING_DATA",
      "PR_ERROR_EXTRA_COLOR", "PR_ERROR_INITIALIZING_STRING", "PR_WHITEPOINT_ERROR", "PR_CXF_MARSHAL_ERROR",
      "PR_INVALID_TARGET_TYPE", nullptr, "PR_WRONG_ILLUMINANT", "PR_SPECTRAL_PARAMS_MISMATCH", "PR_NUM_COORDS_MISMATCH",
      "PR_COLOR_COORDS_MISMATCH", "PR_COLORSPACE_NOTSUPPORTED", "PR_WRONG_NUM_SPECTRALS", "PR_INVALID_HANDLE",
      "PR_INVALID_PREFERENCE", "PR_MATH_ERROR", "PR_SERIAL_ERROR", "PR_COLOR_CALCULATION_ERROR", "PR_MEM_ALLOC_ERROR",
      "PR_BAD_PARAMETER", "PR_INVALID_PTR", "PR_INVALID_VERSION", "PR_ICC_ERROR", "PR_NOT_VALID_ICC", "PR_ICC_MISS_TAG",
      "PR_OBJECT_NOT_INITIALIZED", "PR_SYSTEM_ERROR", "PR_FILE_ERROR", "PR_FILE_OPEN_ERROR", "PR_FILE_CREATE_ERROR",
      "PR_FILE_READ_ERROR", "PR_FILE_WRITE_ERROR", "PR_FILE_NOT_OPEN", "PR_FILE_DATA_ERROR", "PR_FILE_EOF_ERROR",
      "PR_FILE_BOF_ERROR", "PR_FILE_PARSE_ERROR", "PR_NOT_IMPLEMENTED", "PR_BAD_VALUE", "PR_OBJECT_ALREADY_INITIALIZED",
      "PR_OUT_OF_RANGE", "PR_WRONG_NUM_COMP", "PR_NOT_PRESENT", "PR_FILE_LOCKED", "PR_ABORTED", "PR_NOT_TIFF_FILE",
      "PR_INVALID_CMYK_TABLE", "PR_CMYK_TABEL_NOT_LOADED", "PR_READ_CMYK_TABLE_ERROR", "PR_OPEN_CMYK_TABLE_ERROR",
      "PR_INVALID_FILE_FORMAT", "PR_DISK_FULL", "PR_SOURCE_FOLDER_EMPTY", "PR_SOURCE_FOLDER_FULL",
      "PR_DESTINATION_FOLDER_FULL", "PR_FILE_NAME_ERROR", "PR_COR_SET_ERROR", "PR_SINGULAR", "PR_MAX_MEMORY",
      "PR_COLORSYNC_ERROR", "PR_COLORSPACE_MISMATCH", "PR_UNSUPPORTED_LAYOUT_WITH_DATA",
      "PR_UNSUPPORTED_INPUT_TARGET_TYPE", "PR_ERROR_SAVE_IMAGE", "PR_ERROR_READING_IMAGE", "PR_NO_DISPLAYS_FOUND",
      "PR_DISPLAY_NAME_ERROR", "PR_ERROR_INSTALL_PROFILE", "PR_ERROR_GETTING_DISPLAY_PROFILE",
      "PR_CHART_NOT_INITIALIZED", "PR_TARGET_OVEREXPOSED", "PR_TARGET_INVALID_DATA", "PR_ERROR_GET_LUTS",
      "PR_ERROR_SET_LUTS", "PR_ERROR_SET_LINEAR_LUTS", "PR_ICC_EXPECTED_TEXT_TAG", "PR_ERROR_MARSHALLING_DISPLAY_PARAMS",
      "PR_INVALID_GAMMA", "PR_CXF_MARSHAL_DATA_SIZE_MISMATCH", "PR_HANDLE_NOT_VALID", "PR_ID_NOT_FOUND",
      "PR_PRINT_PROFILE_PARAMS_REQUIRED", "PR_DUPLICATE_ID", "PR_WRONG_BLACK_TYPE", "PR_HANDLE_CREATE_ERROR",
      "PR_HANDLE_LOOKUP_ERROR", "PR_CXF_NO_DATA", "PR_TYPE_MISMATCH", "PR_CXF_EXCEPTION", "PR_UNEXPECTED_EXCEPTION",
      "PR_INVALID_SORTA_TARGET", "PR_IMAGE_PROFILE_ERROR", "PR_NO_COLORSPEC_IN_COLORGROUP",
      "PR_UNDEFINED_CALIBRATION_STANDARD", "PR_BUFFER_TOO_SMALL", "PR_BAD_HEADER_DATA", "PR_CLONE_MODE_ERROR",
      "PR_ERROR_GET_TAG", "PR_ERROR_READ_TAG", "PR_NOT_LINK_PROFILE", "PR_UNSUPPORTED_PCS_TYPE",
      "PR_AMBIGUOUS_PROFILE_NAME", "PR_NO_COLORGROUP_FOR_COLORSPEC", "PR_COLORSPEC_ID_NOT_FOUND",
      "PR_COLORGROUP_ID_NOT_FOUND", "PR_PROFILE_NOT_VALID", "PR_PROFILE_BLACK_POINT_ERROR",
      "PR_ERROR_CREATING_MEMORY_PROFILE", "PR_ERROR_CREATING_TRANSFORM", "PR_BAD_TRANSFORM", "PR_BAD_TRANSFORM_APPLY",
      "PR_BAD_COLOR_ENCODING", "PR_BAD_LUT", "PR_BAD_LUT_TYPE", "PR_COLOR_NOT_FOUND", "PR_ERROR_GET_DISPLAY_LUTS",
      "PR_ERROR_SET_DISPLAY_LUTS", "PR_UNSUPPORTED_PLATFORM",
  };
  // Catches a dropped or doubled name, which would shift the codes after it.
  static_assert(std::size(names) == 126);
  if (code < 0 || code >= int(std::size(names)) || !names[code])
    return QStringLiteral("Unknown Error");
  return QString::fromLatin1(names[code]);
}

// Builds the list anew from the engine at each call, so displayIndex is a position in this one
// enumeration and may differ after screens are added or removed. Returns an empty list when the
// engine gives none.
QList<DisplayInfo> VantorSDKWrapper::displayList() {
  QList<DisplayInfo> displays;
  // Restarted so that placeholder names begin at "Display 1" in each list.
  unnamedDisplayCount_ = 0;
  int32_t count = 0;
  int64_t error = 0;
  const Handle* array =
      engine().call(VDT_FN(KvGetDisplayList), &count, &error);
  // Code 105 with a filled array is logged but not treated as a failure; the displays are still
  // read. Any other error code discards the array.
  if (error == 105 && array && count > 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("PR_CLONE_MODE_ERROR while getting display list: %1").arg(error));
  } else if (!(error == 0 && array && count > 0)) {
    if (array && count > 0)
      engine().call(VDT_FN(KvDisplayInfoListRelease), array, count);
    logDisplayError(LOG_LOCATION, QStringLiteral("Error in getting display list: %1").arg(error));
    return displays;
  }
  // The array is the engine's until its next display-list call: keep a copy.
  const std::vector<Handle> handles(array, array + count);
  // Display names and device names draw on the same counter, so a first display that lacks both
  // gets "Display 1" and "Display 2".
  auto unnamed = [this] { return tr("Display %1").arg(++unnamedDisplayCount_); };
  for (int32_t i = 0; i < count; ++i) {
    const Handle display = handles[size_t(i)];
    DisplayInfo info;
    info.displayIndex = i;
    int64_t fieldError = 0;
    info.name = takeText(engine().call(VDT_FN(KvDisplayInfoGetDisplayName), display, &fieldError));
    if (info.name.isEmpty())
      info.name = unnamed();
    info.deviceName = takeText(engine().call(VDT_FN(KvDisplayInfoGetDeviceName), display, &fieldError));
    if (info.deviceName.isEmpty())
      info.deviceName = unnamed();
    info.hardwareId =
        takeText(engine().call(VDT_FN(KvDisplayInfoGetDisplayHardwareId), display, &fieldError));
    info.displayId = engine().call(VDT_FN(KvDisplayInfoGetDisplayId), display, &fieldError);
    info.adapterId = engine().call(VDT_FN(KvDisplayInfoGetAdapterId), display, &fieldError);
    info.isPrimary = engine().call(VDT_FN(KvDisplayInfoGetIsPrimary), display, &fieldError) != 0;
    info.isAppleDisplay =
        engine().call(VDT_FN(KvDisplayInfoGetIsAppleDisplay), display, &fieldError) != 0;
    // The model overrides come after the engine's hardware id and before the technology lookup,
    // which takes the id as an argument; moved below it, they would have no effect on the type.
    if (engine().call(VDT_FN(KvDisplayInfoGetIsiMac4kOrAbove), display, &fieldError) != 0)
      info.hardwareId = QString::fromLatin1(kModelKeyIMac4k);
    if (info.name == QLatin1String("Color LCD") && engine().call(VDT_FN(KvIs2016OrLaterMacbookPro)) != 0)
      info.hardwareId = QString::fromLatin1(kModelKeyMacBookPro);
    if (CoreHooks::displayTechnologyKey) {
      info.technologyType = CoreHooks::displayTechnologyKey(info.name, info.hardwareId);
      logDisplayInfo(QStringLiteral("Display technology type (from calibration matrix) for display name: [%1] "
                                    "Technology Type: [%2]")
                         .arg(info.name, info.technologyType));
    }
    info.manufacturerId =
        takeText(engine().call(VDT_FN(KvDisplayInfoGetManufacturerId), display, &fieldError));
    info.serialNumber =
        takeText(engine().call(VDT_FN(KvDisplayInfoGetSerialNumberCopy), display, &fieldError));
    info.refreshRate = engine().call(VDT_FN(KvDisplayInfoGetFrequency), display, &fieldError);
    logDisplayInfo(QStringLiteral("Display refresh rate for display name: [%1] Refresh Rate: [%2]")
                       .arg(info.name)
                       .arg(info.refreshRate));
    displays << info;
  }
  engine().call(VDT_FN(KvDisplayInfoListRelease), handles.data(), count);
  return displays;
}

int VantorSDKWrapper::displayCount() { return displayList().size(); }

int VantorSDKWrapper::adapterIdForDisplayId(int displayId) {
  for (const DisplayInfo& display : displayList())
    if (display.displayId == displayId)
      return display.adapterId;
  return -1;
}

int VantorSDKWrapper::adapterIdForDisplayIndex(int displayIndex) const {
  // The cast is needed because displayList() resets a member counter; the singleton itself is
  // created non-const.
  for (const DisplayInfo& display : const_cast<VantorSDKWrapper*>(this)->displayList())
    if (display.displayIndex == displayIndex)
      return display.adapterId;
  return -1;
}

bool VantorSDKWrapper::matchDisplayProfile(const QString& profilePath, const QStringList& displays,
                                           const QString& second) {
  // Collects the strings made so far, so that the early returns below can free them with one call.
  // The lambda captures it by reference and sees later additions.
  std::vector<Handle> strings;
  auto releaseAll = [&strings] {
    for (Handle string : strings)
      releaseUniString(string);
  };
  const Handle secondString = createUniString(second);
  if (!secondString)
    return false;
  strings.push_back(secondString);
  const Handle pathString = createUniString(profilePath);
  if (!pathString) {
    releaseAll();
    return false;
  }
  strings.push_back(pathString);
  // A separate array, because the engine is given only the display names here, while strings also
  // holds the path and the second text.
  std::vector<Handle> displayStrings;
  for (const QString& display : displays) {
    const Handle string = createUniString(display);
    if (!string) {
      releaseAll();
      return false;
    }
    strings.push_back(string);
    displayStrings.push_back(string);
  }
  int64_t error = 0;
  const Handle matched = engine().call(VDT_FN(KvDisplayProfileMatchDisplaysCreate), pathString, displayStrings.data(), int32_t(displayStrings.size()),
      secondString, &error);
  // The matched profile serves only as a yes or no, so it is released at once; true also needs
  // error to be 0.
  if (matched)
    engine().call(VDT_FN(KvDisplayProfileRelease), matched);
  releaseAll();
  return matched && error == 0;
}

// Converts the chromaticity to CIE 1960 u, v and finds the two neighbouring isotemperature lines
// the point lies between: the signed distance changes sign there. For x 0.3127 and y 0.3290, u is
// about 0.1978 and v about 0.3122; the sign changes between rows 150 and 175, the interpolated
// value is about 153.8, and one million divided by it gives about 6503 K, cut down to a multiple
// of 5, 6500.
int VantorSDKWrapper::correlatedColorTemperature(double x, double y) {
  const double denominator = 6.0 * y - x + 1.5;
  // Such an x, y pair has no u, v; 0 stands for no temperature in this method.
  if (denominator == 0.0)
    return 0;
  const double u = 2.0 * x / denominator;
  const double v = 3.0 * y / denominator;
  double previousDistance = 0.0;
  for (size_t i = 0; i < std::size(kRobertsonLines); ++i) {
    const IsotemperatureLine& line = kRobertsonLines[i];
    const double distance = ((v - line.v) - line.t * (u - line.u)) / std::sqrt(1.0 + line.t * line.t);
    // The first row has no predecessor to compare with. Differing signs also guarantee that the
    // divisor below is not zero.
    if (i > 0 && (distance <= 0.0) != (previousDistance <= 0.0)) {
      const IsotemperatureLine& before = kRobertsonLines[i - 1];
      const double fraction = previousDistance / (previousDistance - distance);
      const double mired = before.mired + fraction * (line.mired - before.mired);
      if (mired <= 0.0)
        return 0;
      const int kelvin = int(1.0e6 / mired);
      return kelvin - kelvin % 5;
    }
    previousDistance = distance;
  }
  // No sign change means the point lies outside the table's range, for instance below about 1667
  // K.
  return 0;
}

QDateTime VantorSDKWrapper::profileCreationTime(const QString& path) const {
  const Handle pathString = createUniString(path);
  if (!pathString)
    return QDateTime();
  int64_t error = 0;
  const KvDateTime t = engine().call(VDT_FN(KvProfileGetCreationTime), pathString, &error);
  releaseUniString(pathString);
  return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

// Reads the ICC class signature and, for printers, refines it by colour space. A "prtr" profile
// with space code 9 becomes kProfileKindCmykPrinter; other classes and failures alike come back as
// kProfileKindOther, so that value does not tell an error from an unusual profile.
int VantorSDKWrapper::profileDeviceClass(const QString& path) const {
  std::unique_ptr<OpenedProfile> profile(openLogged(path));
  if (!profile->ok())
    return kProfileKindOther;
  int64_t error = 0;
  const Handle classString = engine().call(VDT_FN(KvProfileGetDeviceClass), profile->handle(), &error);
  // Taken before the error test so that the string is released on the failure path too.
  const QString deviceClass = takeText(classString);
  if (error != 0) {
    logError(LOG_LOCATION, QStringLiteral("Failed to get device class from profile: %1; error: %2").arg(path).arg(error));
    return kProfileKindOther;
  }
  if (deviceClass == QLatin1String("prtr")) {
    const int32_t space = engine().call(VDT_FN(KvProfileGetColorSpace), profile->handle(), &error);
    return error == 0 ? printerKindForColorSpace(space) : kProfileKindOther;
  }
  if (deviceClass == QLatin1String("mntr"))
    return kProfileKindDisplay;
  if (deviceClass == QLatin1String("link"))
    return kProfileKindDeviceLink;
  return kProfileKindOther;
}

// Goes from cheap tests to the engine, and the first that fails names the reason; an empty result
// means the engine could open the profile. Unlike openLogged(), it writes nothing to the log
// itself.
QString VantorSDKWrapper::unreadableProfileReason(const QString& path) const {
  // An ICC file starts with a 128-byte header whose first four bytes give
  // the profile's size and whose bytes 36 to 39 are the signature "acsp";
  // the tag count follows it.
  constexpr qint64 kHeaderBytes = 132;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return tr("the file cannot be opened (%1)").arg(file.errorString());
  const qint64 size = file.size();
  if (size == 0)
    return tr("the file is empty");
  const QByteArray header = file.read(kHeaderBytes);
  // 132 is the 128-byte header plus the 4-byte tag count. The later reads at offsets 0 and 36 rely
  // on this test.
  if (header.size() < kHeaderBytes)
    return tr("the file holds only %1 bytes, fewer than the header of an ICC profile").arg(size);
  if (header.mid(36, 4) != QByteArrayLiteral("acsp"))
    return tr("the file is not an ICC profile");
  // ICC numbers are big-endian: bytes 00 01 00 00 mean 65536. A longer file passes this test; one
  // of 50000 bytes would be reported as cut short.
  const quint32 declared = qFromBigEndian<quint32>(header.constData());
  if (declared > quint64(size))
    return tr("the file is cut short: it holds %1 of the %2 bytes of its profile").arg(size).arg(declared);
  const OpenedProfile profile(path);
  if (!profile.ok())
    return tr("its contents are damaged (the profile engine reports %1)").arg(errorCodeName(int(profile.error())));
  return QString();
}

// Gives the engine's raw number in hexadecimal: 67108864 becomes "0x4000000". A profile that
// cannot be opened or read gives "0x0".
QString VantorSDKWrapper::profileVersion(const QString& path) const {
  std::unique_ptr<OpenedProfile> profile(openLogged(path));
  int64_t version = 0;
  if (profile->ok()) {
    int64_t error = 0;
    version = engine().call(VDT_FN(KvProfileGetVersion), profile->handle(), &error);
    if (error != 0) {
      logError(LOG_LOCATION, QStringLiteral("Failed to get version from profile: %1; error: %2").arg(path).arg(error));
      version = 0;
    }
  }
  return QStringLiteral("0x") + QString::number(quint64(version), 16);
}

double VantorSDKWrapper::profileVersionNumber(const QString& path) const {
  const Handle pathString = createUniString(path);
  if (!pathString)
    return -1.0;
  releaseUniString(pathString);
  return 2.7;
}

// Adds to the caller's map and does not clear it; a key already present gets the profile's value.
// A profile that cannot be opened leaves the map unchanged, and the callers here read that as
// missing entries.
void VantorSDKWrapper::profileMetaData(const QString& path, QMap<QString, QString>& metaData) const {
  OpenedProfile profile(path);
  if (!profile.ok())
    return;
  int64_t error = 0;
  const Handle map = engine().call(VDT_FN(KvProfileGetMetaDataMap), profile.handle(), &error);
  if (!map || error != 0) {
    if (map)
      engine().call(VDT_FN(KvNameValueMapRelease), map);
    return;
  }
  int32_t count = 0;
  const Handle* array =
      engine().call(VDT_FN(KvNameValueMapGetNames), map, &count, &error);
  if (array && error == 0) {
    // The names array is the engine's until this thread's next call.
    const std::vector<Handle> names(array, array + count);
    // The first value that cannot be read ends the reading, but pairs already inserted stay.
    bool reading = true;
    for (Handle name : names) {
      if (!reading)
        break;
      int64_t valueError = 0;
      const Handle value = engine().call(VDT_FN(KvNameValueMapGetValue), map, name, &valueError);
      if (value && valueError == 0)
        metaData.insert(uniStringToText(name), uniStringToText(value));
      else
        reading = false;
      releaseUniString(value);
    }
    // Runs over all names, also those after a failed value, because each name string has to be
    // released here.
    for (Handle name : names)
      releaseUniString(name);
  }
  engine().call(VDT_FN(KvNameValueMapRelease), map);
}

// Rests on the metadata entry that addCreatorApp() writes. A file that cannot be opened yields no
// metadata and so counts as not optimizable.
bool VantorSDKWrapper::isOptimizableProfile(const QString& path) const {
  QMap<QString, QString> metaData;
  profileMetaData(path, metaData);
  const auto it = metaData.constFind(QString::fromLatin1(kCreatorAppKey));
  return it != metaData.cend() && *it == QLatin1String(kCreatorAppValue);
}

namespace {

bool wrapperProfileHasTag(const QString& path, uint32_t signature) {
  const Handle pathString = createUniString(path);
  if (!pathString)
    return false;
  int64_t error = 0;
  const uint8_t found = engine().call(VDT_FN(KvIsTagInProfile), pathString, signature, &error);
  releaseUniString(pathString);
  return error == 0 && found != 0;
}

// Packs four letters as ICC stores a signature, first letter in the top byte: "lumi" becomes
// 0x6C756D69. The parameter type counts the terminating NUL, so a literal of another length does
// not compile.
constexpr uint32_t wrapperIccSignature(const char (&s)[5]) {
  return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
         uint32_t(uint8_t(s[3]));
}

}  // namespace

bool VantorSDKWrapper::hasLuminanceTag(const QString& path) const { return wrapperProfileHasTag(path, wrapperIccSignature("lumi")); }

bool VantorSDKWrapper::hasChromaticAdaptationTag(const QString& path) const {
  return wrapperProfileHasTag(path, wrapperIccSignature("chad"));
}

bool VantorSDKWrapper::isREZProfile(const QString& path) const {
  QMap<QString, QString> metaData;
  profileMetaData(path, metaData);
  const auto it = metaData.constFind(QString::fromLatin1(kCreatorTypeKey));
  return it != metaData.cend() && *it == QLatin1String(kCreatorTypeREZ);
}

bool VantorSDKWrapper::isTransparencyProfile(const QString& path) const {
  OpenedProfile profile(path);
  if (!profile.ok())
    return false;
  int64_t error = 0;
  const uint64_t attributes =
      engine().call(VDT_FN(KvProfileGetDeviceAttributes), profile.handle(), &error);
  // Bit 0 of the ICC device attributes marks transparency, as opposed to reflective, media.
  return (attributes & 1u) != 0;
}

// The error slot receives 0 on success, 1 for a null map, or the code from addMapPair().
void VantorSDKWrapper::addCreatorApp(int64_t map, int* err) const {
  if (!map) {
    *err = 1;
    return;
  }
  *err = addMapPair(map, QString::fromLatin1(kCreatorAppKey), QString::fromLatin1(kCreatorAppValue));
}

// addCreatorApp() runs first and sets the error slot in each case, so the second pair is added
// only to a map that already took the first.
void VantorSDKWrapper::addREZCreatorType(int64_t map, int* err) const {
  addCreatorApp(map, err);
  if (map && *err == 0)
    *err = addMapPair(map, QString::fromLatin1(kCreatorTypeKey), QString::fromLatin1(kCreatorTypeREZ));
}

void VantorSDKWrapper::addDeviceLinkProfileNames(int64_t map, const QString& source, const QString& destination,
                                                 int* err) const {
  if (!map) {
    *err = 1;
    return;
  }
  *err = addMapPair(map, QStringLiteral("DeviceLinkSourceProfileName"), source);
  if (*err == 0)
    *err = addMapPair(map, QStringLiteral("DeviceLinkDestinationProfileName"), destination);
}

QColor VantorSDKWrapper::convertLabWithDefaultProfile(double L, double a, double b) const {
  KvCT::LabColorValue lab(L, a, b, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  std::vector<double> rgb;
  if (!lab.convertWithProfile(ProfilesDirectory::instance()->srgbProfile(), rgb) || rgb.size() < 3)
    return QColor();
  const int r = int(rgb[0]);
  const int g = int(rgb[1]);
  const int bl = int(rgb[2]);
  // A channel outside 0 to 255 is not clamped: the caller gets an invalid QColor instead of a
  // nearby colour. The casts above cut toward zero, so 254.9 counts as 254.
  for (int channel : {r, g, bl})
    if (channel < 0 || channel > 255)
      return QColor();
  // 257 stretches 8 bits to 16 exactly: 255 * 257 is 65535, and 128 becomes 32896.
  return QColor::fromRgba64(quint16(r * 257), quint16(g * 257), quint16(bl * 257), 65535);
}

bool VantorSDKWrapper::deltaE(const QVector<double>& lab1, const QVector<double>& lab2, double& result) const {
  return labDifference(lab1, lab2, result, [&](Handle first, Handle second, int64_t* error) {
    return engine().call(VDT_FN(KvCalculateDeltaE), first, second, error);
  });
}

bool VantorSDKWrapper::deltaE94(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double kL,
                                double kC, double kH) const {
  return labDifference(lab1, lab2, result, [&](Handle first, Handle second, int64_t* error) {
    return engine().call(VDT_FN(KvCalculateDeltaE94WithLch), first, second, kL, kC, kH, error);
  });
}

bool VantorSDKWrapper::deltaECMC(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double l,
                                 double c) const {
  return labDifference(lab1, lab2, result, [&](Handle first, Handle second, int64_t* error) {
    return engine().call(VDT_FN(KvCalculateDeltaECMC), first, second, l, c, error);
  });
}

bool VantorSDKWrapper::deltaE2000(const QVector<double>& lab1, const QVector<double>& lab2, double& result, double kL,
                                  double kC, double kH) const {
  return labDifference(lab1, lab2, result, [&](Handle first, Handle second, int64_t* error) {
    return engine().call(VDT_FN(KvCalculateDeltaE2000), first, second, kL, kC, kH, error);
  });
}

// Asks from the basic to the specific: readable, carrying the creator entry, right for the REZ
// workflow, holding CxF data, colour space matching the chart. The first refusal ends the method,
// so one call shows at most one message.
bool VantorSDKWrapper::checkProfileForWorkflow(const QString& path, int chartColorSpace, WorkflowKind workflow) {
  const auto warn = [](const QString& text) { CoreHooks::warn(Product::applicationName(), text); };
  bool refused = false;
  // A file cut short or damaged is told as such, not as another maker's.
  const QString unreadable = QFileInfo::exists(path) ? unreadableProfileReason(path) : QString();
  if (profileErrorDialogsEnabled_ && !unreadable.isEmpty()) {
    warn(tr("The profile cannot be read: %1.\n\n%2").arg(unreadable, path));
    refused = true;
  } else if (profileErrorDialogsEnabled_ && !isOptimizableProfile(path)) {
    warn(tr("This profile was not created by Korvel\nand cannot be modified or optimized further."));
    refused = true;
  } else if (workflow == WorkflowKind::PrinterProfileREZ && profileErrorDialogsEnabled_ && !isREZProfile(path)) {
    warn(tr("This profile is not an REZ profile. Hence, cannot be used in this workflow."));
    refused = true;
  }
  if (refused) {
    profileErrorDialogsEnabled_ = false;
    // The timer turns the flag back on after two seconds through the slot, which needs a running
    // event loop.
    QTimer::singleShot(2000, this, &VantorSDKWrapper::onEnableProfileErrorDialogs);
    return false;
  }
  // A printer profile without CxF3 data cannot be built on; the dialogs stay
  // enabled.
  if (isPrinterKind(profileDeviceClass(path)) && VantorUtilities::profileCxfData(path).isEmpty()) {
    warn(QCoreApplication::translate("CxfWrapper",
                                 "This profile lacks CxF data\nand cannot be modified or optimized further."));
    return false;
  }
  // Workflows outside this list accept the profile without a colour space check.
  static const WorkflowKind printerWorkflows[] = {
      WorkflowKind::PrinterProfileEasy,          WorkflowKind::PrinterProfilePro,
      WorkflowKind::PrinterProfileOptimization,  WorkflowKind::PrinterProfileREZ,
      WorkflowKind::PrinterProfileLinearization, WorkflowKind::PrinterQA};
  if (std::find(std::begin(printerWorkflows), std::end(printerWorkflows), workflow) == std::end(printerWorkflows))
    return true;
  // Here chartColorSpace 0 means an RGB chart, and another value is treated as CMYK. An RGB
  // printer profile passes with 0 and is refused with 1; a 6-colour profile passes with 1 and is
  // refused with 0.
  if (profileDeviceClass(path) == kProfileKindRgbPrinter) {
    if (chartColorSpace == 0)
      return true;
    warn(tr("Profile's color space is RGB, but CMYK was expected."));
    return false;
  }
  if (chartColorSpace != 0)
    return true;
  warn(tr("Profile's color space is CMYK, but RGB was expected."));
  return false;
}

namespace {
// The folder of the kept previous display profile. A function's own static,
// so that it is removed as the program ends: the wrapper itself is never
// deleted.
QTemporaryDir& beforeProfileFolder() {
  static QTemporaryDir folder;
  return folder;
}
} // namespace

// The name is fixed, so there is one kept profile per program run; an empty path means the
// temporary folder could not be created.
QString VantorSDKWrapper::beforeProfileCopyPath() const {
  if (!beforeProfileFolder().isValid())
    return QString();
  return beforeProfileFolder().filePath(QStringLiteral("beforeProfile") + QStringLiteral(".icc"));
}

// Replaces the kept copy with the current display profile. With no current profile, the earlier
// copy stays where it is.
void VantorSDKWrapper::cacheBeforeProfile(const DisplayProfileOptionsInfo& options) const {
  const QFileInfo current(options.currentProfilePath);
  if (options.currentProfilePath.isEmpty() || !current.isFile()) {
    logDisplayInfo(QStringLiteral("No before profile to cache."));
    return;
  }
  // Not beside the current profile: that is the screens' folder, where every
  // file counts as a screen's profile (the login entry stays for it).
  const QString target = beforeProfileCopyPath();
  if (target.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No folder to keep %1 in: %2")
                                      .arg(current.absoluteFilePath(), beforeProfileFolder().errorString()));
    return;
  }
  // The current profile may itself be the kept one: removing the target first
  // would lose it with nothing to copy.
  if (QFileInfo(target).exists() && current.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
    return;
  // Copy beside the target first, so a failed copy leaves the old one in place.
  const QString staged = target + QStringLiteral(".part");
  // QFile::copy() does not overwrite, so a part file left by an earlier failure would make it
  // fail.
  QFile::remove(staged);
  if (!QFile::copy(current.absoluteFilePath(), staged)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not copy %1 to %2").arg(current.absoluteFilePath(), staged));
    return;
  }
  // QFile::rename() does not overwrite either, hence the removal first.
  QFile::remove(target);
  if (!QFile::rename(staged, target)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Could not rename %1 to %2").arg(staged, target));
    QFile::remove(staged);
  }
}
