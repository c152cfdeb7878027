/*
 * Wraps the engine's handle-based functions in typed calls. Colours and transforms are pointers to
 * the caller and int64_t handles to the engine, while profiles, definitions, illuminants and maps
 * stay plain handles on both sides. Calls run inside a guard that turns a function the engine
 * lacks into a log entry and a fallback result. Where a wrapper has a status parameter, it is
 * cleared on entry and then set by the engine or the guard, so read it before using a result that
 * could also be the fallback. The release wrappers ignore null and 0, so the result of a failed
 * create may be passed to them.
 */
#include "core/ColorEngine.h"
#include "ExportedFunctions.h"
#include "EngineFace.h"

#include "Binder.h"
#include "core/MultiLogger.h"
#include "Vantor.h"

#include <cwchar>

// The program's colour-space names stand for the codes of the engine's own
// header; it names no density codes (21 to 28), nor 18 and 19.
static_assert(KvCT::KvCS_XYZ == KV_CS_XYZ && KvCT::KvCS_Lab == KV_CS_LAB && KvCT::KvCS_Yxy == KV_CS_YXY &&
              KvCT::KvCS_RGB == KV_CS_RGB && KvCT::KvCS_CMYK == KV_CS_CMYK &&
              KvCT::KvCS_Spectral == KV_CS_SPECTRAL && KvCT::KvCS_5Color == KV_CS_5COLOR &&
              KvCT::KvCS_6Color == KV_CS_6COLOR && KvCT::KvCS_7Color == KV_CS_7COLOR &&
              KvCT::KvCS_8Color == KV_CS_8COLOR && KvCT::KvCS_LCh == KV_CS_LCH && KvCT::KvCS_None == KV_CS_NONE);

namespace KvCT::Engine {
namespace {

using KvHandle = int64_t;

// The cast goes through intptr_t, which has the pointer's width, before it is widened to the
// handle, and colorOf and transformOf take the same way back. Null and handle 0 therefore stand
// for each other, which the null checks on results rely on.
KvHandle handleOf(const void* pointer) { return static_cast<KvHandle>(reinterpret_cast<intptr_t>(pointer)); }
_KvColor* colorOf(KvHandle handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
_KvTransform* transformOf(KvHandle handle) { return reinterpret_cast<_KvTransform*>(static_cast<intptr_t>(handle)); }

// The file and line logged are those of this function, whichever wrapper failed; the engine
// function's name in the message tells the calls apart. Without a stream the failure goes
// unlogged, and only the status and the fallback show it.
void reportMissing(const vdt::binder::FunctionNotFoundException& e) {
  if (LogStream* stream = ColorToolsLogger::getStream(0))
    stream->error(QStringLiteral(__FILE__ ":%1").arg(__LINE__),
                  QStringLiteral("Colour engine function %1 unavailable: %2")
                      .arg(QString::fromStdString(e.function()), QString::fromUtf8(e.what())));
}

// Runs one engine call; a missing function becomes a failure with the
// status kMissingEngineFunction and the given fallback result.
template <typename Result, typename Call>
Result guarded(Result fallback, int64_t& status, Call&& call) {
  // The callable captures the caller's status by reference, so the engine's code and the
  // missing-function code arrive in the same variable. Only FunctionNotFoundException is caught;
  // another exception passes on to the caller.
  try {
    return call();
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    reportMissing(e);
    status = kMissingEngineFunction;
    return fallback;
  }
}

// For calls with no result and no status, which here are the releases: a missing function is
// logged and the caller goes on without a sign of it.
template <typename Call>
void guardedVoid(Call&& call) {
  try {
    call();
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    reportMissing(e);
  }
}

auto& engine() { return vdt::binder::vantor(); }

}  // namespace

// Clearing status first keeps an old error in the caller's variable from being read as this
// call's. The count must match the length of coordinates, since the pointer carries no length of
// its own.
_KvColor* colorCreate(const double* coordinates, int count, int colorSpace, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvColorCreate), coordinates, count, colorSpace, int64_t{0}, &status));
  });
}

_KvColor* colorCopy(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvColorCopy), handleOf(color), &status));
  });
}

void colorRelease(_KvColor* color) {
  if (!color)
    return;
  guardedVoid([&] { engine().call(VDT_FN(KvColorRelease), handleOf(color)); });
}

// KvCS_None is also the fallback here, so a status of kMissingEngineFunction is what tells a
// missing function from a colour space the engine reported.
int colorGetColorSpace(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<int>(KvCS_None, status, [&] {
    return engine().call(VDT_FN(KvColorGetColorSpace), handleOf(color), &status);
  });
}

int64_t colorGetNumberOfCoordinates(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call(VDT_FN(KvColorGetNumberOfCoordinates), handleOf(color), &status);
  });
}

// No buffer size goes to the engine, so the caller must provide enough room beforehand;
// colorGetNumberOfCoordinates gives the number of doubles. The result says whether the engine
// returned nonzero, and status is reported beside it without being folded in.
bool colorGetCoordinates(_KvColor* color, double* buffer, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorGetCoordinates), handleOf(color), buffer,
                         &status) != 0;
  });
}

// When the function is missing, start, end and interval keep what the caller had in them, so use
// them only after a true result.
bool colorGetSpectralParams(_KvColor* color, double& start, double& end, double& interval, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorGetSpectralParams), handleOf(color), &start, &end, &interval, &status) != 0;
  });
}

bool colorGetEmissive(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    // The spelling Emmisive belongs to the engine's function name and has to stay, here and in the
    // setter.
    return engine().call(VDT_FN(KvColorGetEmmisive), handleOf(color), &status) != 0;
  });
}

bool colorSetEmissive(_KvColor* color, bool emissive, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorSetEmmisive), handleOf(color),
                         uint8_t(emissive ? 1 : 0), &status) != 0;
  });
}

// A count is written in either case: the engine's number when it knows the colour space, else 0.
// The separate engineCount keeps whatever a failed call may have written from reaching the caller.
// The status is local, so a missing function and an unknown colour space both come back as false.
bool colorSpaceCoordinateCount(int colorSpace, int& count) {
  int64_t status = 0;
  int32_t engineCount = 0;
  const bool known = guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorSpaceCoordinateCount), colorSpace, &engineCount) != 0;
  });
  count = known ? engineCount : 0;
  return known;
}

// With no status to hand back, 0 is the only sign of failure. A definition obtained here goes back
// through colorSpaceDefinitionRelease.
int64_t createSrgbDefinition() {
  int64_t status = 0;
  return guarded<int64_t>(0, status, [&] { return engine().call(VDT_FN(KvCreate_sRGB_ColorSpaceDefinition)); });
}

void colorSpaceDefinitionRelease(int64_t definition) {
  if (!definition)
    return;
  guardedVoid([&] { engine().call(VDT_FN(KvColorSpaceDefinitionRelease), definition); });
}

_KvColor* convertColorWithDefinition(_KvColor* color, int64_t definition, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvConvertColorWithColorSpaceDefinition),
                                 handleOf(color), definition, &status));
  });
}

_KvTransform* transformCreateFromTwoProfiles(const QString& sourcePath, const QString& destinationPath, int intent,
                                             int64_t& status) {
  status = 0;
  // The named byte arrays keep the UTF-8 text alive until the engine call returns; constData() on
  // a temporary created in an earlier statement would leave a dangling pointer.
  const QByteArray source = sourcePath.toUtf8();
  const QByteArray destination = destinationPath.toUtf8();
  return guarded<_KvTransform*>(nullptr, status, [&] {
    return transformOf(engine().call(VDT_FN(KvTransformCreateHandleFromTwoProfiles), source.constData(), destination.constData(), intent, &status));
  });
}

_KvColor* transformDoTransform(_KvTransform* transform, _KvColor* color, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvTransformDoTransform),
                                 handleOf(transform), handleOf(color), &status));
  });
}

void transformRelease(_KvTransform* transform) {
  if (!transform)
    return;
  guardedVoid([&] { engine().call(VDT_FN(KvTransformRelease), handleOf(transform)); });
}

int64_t profileFromPathCreate(const QString& path, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    // This function takes an engine string, unlike the two-profile transform with its UTF-8
    // pointers. The string is needed only for the call and is released before the profile handle
    // is returned.
    const KvHandle text = vdt::engine::newString(path);
    const KvHandle profile = engine().call(VDT_FN(KvProfileFromPathCreate), text, &status);
    engine().call(VDT_FN(KvUniStringRelease), text);
    return profile;
  });
}

void profileRelease(int64_t profile) {
  if (!profile)
    return;
  guardedVoid([&] { engine().call(VDT_FN(KvProfileRelease), profile); });
}

int profileGetColorSpace(int64_t profile, int64_t& status) {
  status = 0;
  return guarded<int>(KvCS_None, status, [&] {
    return engine().call(VDT_FN(KvProfileGetColorSpace), profile, &status);
  });
}

QString profileGetDeviceClass(int64_t profile, int64_t& status) {
  status = 0;
  return guarded<QString>(QString(), status, [&] {
    const KvHandle text = engine().call(VDT_FN(KvProfileGetDeviceClass), profile, &status);
    if (!text)
      return QString();
    const char* utf8 = engine().call(VDT_FN(KvUniStringCopyCString), text);
    // fromUtf8 copies the bytes, so the engine string can be released on the next line. The copy
    // has to come first, because the pointer was obtained from that string. A null pointer is read
    // as an empty text.
    const QString deviceClass = QString::fromUtf8(utf8 ? utf8 : "");
    engine().call(VDT_FN(KvUniStringRelease), text);
    return deviceClass;
  });
}

}  // namespace KvCT::Engine

// ---- Colorimetric values: illuminants, definitions, conversions, ΔE,
// colour temperature, lux and calibration standards.
namespace KvCT::Engine {
namespace {

// Keeps the order and the length of the input, with a null colour becoming handle 0, so that the
// results can be matched to the colours by position.
std::vector<KvHandle> handlesOf(const std::vector<_KvColor*>& colors) {
  std::vector<KvHandle> handles;
  handles.reserve(colors.size());
  for (_KvColor* color : colors)
    handles.push_back(handleOf(color));
  return handles;
}

// The engine keeps the array; the colours in it are the caller's.
std::vector<_KvColor*> takeColors(const KvHandle* array, size_t count) {
  std::vector<_KvColor*> colors;
  if (!array)
    return colors;
  // The count is the number of colours sent in, not one reported by the engine, so the array is
  // read as one result per input in the same order. Three colours sent in mean three handles read
  // back.
  colors.reserve(count);
  for (size_t i = 0; i < count; ++i)
    colors.push_back(colorOf(array[i]));
  return colors;
}

}  // namespace

int64_t illuminantCreateForStandard(int code, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call(VDT_FN(KvIlluminantCreateForStandard), code, &status);
  });
}

int64_t illuminantCreateForDaylight(double kelvin, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call(VDT_FN(KvIlluminantCreateForDaylight), kelvin, &status);
  });
}

int64_t illuminantCreateForCustom(_KvColor* spectrum, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call(VDT_FN(KvIlluminantCreateForCustom), handleOf(spectrum), &status);
  });
}

// Takes an engine string handle, not a QString. The string is not released here, so that remains
// with the caller.
bool illuminantSetName(int64_t illuminant, int64_t engineString, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvIlluminantSetName), illuminant, engineString,
                         &status) != 0;
  });
}

void illuminantRelease(int64_t illuminant) {
  if (!illuminant)
    return;
  guardedVoid([&] { engine().call(VDT_FN(KvIlluminantRelease), illuminant); });
}

_KvColor* computeIlluminantYxy(int64_t illuminant, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvComputeIlluminantYxy), illuminant, &status));
  });
}

// Four plain integers in a row give the compiler nothing to check beyond their conversion: the
// order is colour space, illuminant, observer.
int64_t createColorSpaceWithSpaceIllumAndObserver(int colorSpace, int64_t illuminant, int observer, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call(VDT_FN(KvCreateColorSpaceWithSpaceIllumAndObserver), colorSpace, illuminant, observer, &status);
  });
}

int64_t createD50LabDefinition() {
  int64_t status = 0;
  return guarded<int64_t>(0, status,
                          [&] { return engine().call(VDT_FN(KvCreateD502degLabColorSpaceDefinition)); });
}

int64_t createD50XyzDefinition() {
  int64_t status = 0;
  return guarded<int64_t>(0, status,
                          [&] { return engine().call(VDT_FN(KvCreateD502degXYZColorSpaceDefinition)); });
}

namespace {
// The engine's makers of the density definitions, in the order of the
// density colour spaces.
const vdt::binder::Exported<KvHandle(int32_t)>* densityDefinitionCreator(int colorSpace) {
  // The table is static because pointers into it are returned and must outlive the call.
  static const vdt::binder::Exported<KvHandle(int32_t)> creators[] = {
      VDT_FN(KvCreate_ISO_Density_Visual_ColorSpaceDefinition),   VDT_FN(KvCreate_ISO_Density_Type1_ColorSpaceDefinition),
      VDT_FN(KvCreate_ISO_Density_Type2_ColorSpaceDefinition),    VDT_FN(KvCreate_ISO_Density_Status_A_ColorSpaceDefinition),
      VDT_FN(KvCreate_ISO_Density_Status_M_ColorSpaceDefinition), VDT_FN(KvCreate_ISO_Density_Status_T_ColorSpaceDefinition),
      VDT_FN(KvCreate_ISO_Density_Status_E_ColorSpaceDefinition), VDT_FN(KvCreate_ISO_Density_Status_I_ColorSpaceDefinition)};
  // Ties the table's length to the range of codes, so adding a density colour space without its
  // creator stops the build. It checks the number only; the order has to be kept by hand.
  static_assert(std::size(creators) == KvCS_DensityLast - KvCS_DensityFirst + 1);
  if (colorSpace < KvCS_DensityFirst || colorSpace > KvCS_DensityLast)
    return nullptr;
  // The range check above keeps the index inside the table: the first density code gives entry 0,
  // the visual density, and the last gives entry 7, Status I.
  return &creators[colorSpace - KvCS_DensityFirst];
}
}  // namespace

QString densityDefinitionCreatorName(int colorSpace) {
  const auto* creator = densityDefinitionCreator(colorSpace);
  return creator ? QLatin1String(creator->name) : QString();
}

// Returns 0 both for a colour space outside the density range and for a creator the engine lacks.
// densityDefinitionCreatorName separates the two, being empty only in the first case.
int64_t createDensityDefinition(int colorSpace) {
  const auto* creator = densityDefinitionCreator(colorSpace);
  if (!creator)
    return 0;
  int64_t status = 0;
  return guarded<int64_t>(0, status, [&] { return engine().call(*creator, 0); });
}

// Definition and illuminant are both int64_t, so swapped arguments compile. The definition comes
// first here, while convertColorsWithDefinitionAndAdaptation takes the illuminant first.
bool setDefinitionIlluminant(int64_t definition, int64_t illuminant, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvSetColorSpaceDefinitionIlluminant), definition,
                         illuminant, &status) != 0;
  });
}

bool setDefinitionObserverCurve(int64_t definition, int observer, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvSetColorSpaceDefinitionObserverCurve), definition,
                         observer, &status) != 0;
  });
}

_KvColor* convertColor(_KvColor* color, int colorSpace, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvConvertColor), handleOf(color),
                                 colorSpace, &status));
  });
}

std::vector<_KvColor*> convertColorsWithDefinition(const std::vector<_KvColor*>& colors, int64_t definition,
                                                   int64_t& status) {
  status = 0;
  // The handle array is built outside the guarded call and outlives it, so the pointer given to
  // the engine stays valid while the engine reads it.
  const std::vector<KvHandle> handles = handlesOf(colors);
  return guarded<std::vector<_KvColor*>>({}, status, [&] {
    const KvHandle* results = engine().call(VDT_FN(KvConvertColorsWithColorSpaceDefinition), handles.data(), int32_t(handles.size()), definition, &status);
    // The array is read only when status is 0, so a failed batch gives an empty vector and never
    // part of one. An empty vector with status 0 comes from empty input or from a null array.
    return status == 0 ? takeColors(results, handles.size()) : std::vector<_KvColor*>();
  });
}

std::vector<_KvColor*> convertColorsWithDefinitionAndAdaptation(const std::vector<_KvColor*>& colors,
                                                                int64_t illuminant, int64_t definition,
                                                                int adaptation, int64_t& status) {
  status = 0;
  const std::vector<KvHandle> handles = handlesOf(colors);
  return guarded<std::vector<_KvColor*>>({}, status, [&] {
    const KvHandle* results =
        engine().call(VDT_FN(KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation), handles.data(),
            int32_t(handles.size()), illuminant, definition, adaptation, &status);
    return status == 0 ? takeColors(results, handles.size()) : std::vector<_KvColor*>();
  });
}

// The white is one colour for the whole batch, and the results follow the order of the input
// colours. As with the other batch conversions, a nonzero status leaves the vector empty.
std::vector<_KvColor*> convertDisplayMeasurementsToD50Lab(const std::vector<_KvColor*>& colors, _KvColor* white,
                                                          const double* reserved, int64_t& status) {
  status = 0;
  const std::vector<KvHandle> handles = handlesOf(colors);
  return guarded<std::vector<_KvColor*>>({}, status, [&] {
    const KvHandle* results = engine().call(VDT_FN(KvConvertDisplayMeasurmentsToD50Lab), handles.data(), int32_t(handles.size()), handleOf(white), reserved,
        &status);
    return status == 0 ? takeColors(results, handles.size()) : std::vector<_KvColor*>();
  });
}

_KvColor* convertSpectralToXyz(const double* values, int reserved, int type, int count, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call(VDT_FN(KvConvertSpectralToXyz), values, reserved, type, count, &status));
  });
}

// The fallback 0.0 is also the difference between two equal colours, so a missing function looks
// like a perfect match unless status is read.
double calculateDeltaE(_KvColor* first, _KvColor* second, int64_t& status) {
  status = 0;
  return guarded<double>(0.0, status, [&] {
    return engine().call(VDT_FN(KvCalculateDeltaE), handleOf(first),
                         handleOf(second), &status);
  });
}

// The factors kL, kC and kH weight lightness, chroma and hue in the CIEDE2000 formula. A larger
// factor makes its term count less, and 1 for all three gives the unweighted difference.
double calculateDeltaE2000(_KvColor* first, _KvColor* second, double kL, double kC, double kH, int64_t& status) {
  status = 0;
  return guarded<double>(0.0, status, [&] {
    return engine().call(VDT_FN(KvCalculateDeltaE2000), handleOf(first), handleOf(second), kL, kC, kH, &status);
  });
}

bool colorSetWhitePoint(_KvColor* color, double X, double Y, double Z, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorSetWhitePoint), handleOf(color),
                         X, Y, Z, &status) != 0;
  });
}

bool colorSetSpectralParams(_KvColor* color, double start, double interval, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call(VDT_FN(KvColorSetSpectralParams), handleOf(color),
                         start, interval, &status) != 0;
  });
}

// X, Y and Z go in as separate numbers, so no colour handle is needed. A result of 0.0 may be the
// fallback, which status tells.
double colorTempFromXyz(double X, double Y, double Z, int64_t& status) {
  status = 0;
  return guarded<double>(0.0, status, [&] {
    return engine().call(VDT_FN(KvGetColorTempFromXYZ), X, Y, Z, &status);
  });
}

double colorTempFromSpectralEmissive(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<double>(0.0, status, [&] {
    return engine().call(VDT_FN(KvGetColorTempFromSpectralEmissive), handleOf(color), &status);
  });
}

double luxFromEmissiveSpectral(const double* values, int units, int count, int64_t& status) {
  status = 0;
  return guarded<double>(0.0, status, [&] {
    return engine().call(VDT_FN(KvGetLUXFromEmissiveSpectral31Or36),
                         values, units, count, &status);
  });
}

// Calls the calibration-standard library, not the colour engine, and has its own try block because
// there is no status to set. When the function is missing, the result is 0 and out is left
// untouched. The codes from and to are passed on as given; nothing here maps the program's
// standard numbers to them.
int calTransform(const double* values, int count, int from, int to, int reserved, double* out) {
  try {
    return vdt::binder::korvelStandard().call(VDT_FN(KvCalTransform), values, count, from, to, reserved, out);
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    reportMissing(e);
    return 0;
  }
}

}  // namespace KvCT::Engine

// ---- Name/value maps and colour locations ---------------------------------
namespace KvCT::Engine {
namespace {

// The text of an engine string, which is then released.
QString takeEngineText(int64_t text) {
  if (!text)
    return QString();
  const QString result = vdt::engine::wideText(text);
  // The text is read before this release, after which the handle must not be used again. The calls
  // here have no guard of their own, so this helper belongs inside a guarded call, as in
  // nameValueMapGetValue.
  vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), text);
  return result;
}

}  // namespace

int64_t colorGetUserMap(_KvColor* color, int64_t key, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return vdt::binder::vantor().call(VDT_FN(KvColorGetUserMap), static_cast<int64_t>(reinterpret_cast<intptr_t>(color)), key, &status);
  });
}

bool nameValueMapGetValue(int64_t map, int64_t key, QString& value, int64_t& status) {
  status = 0;
  // Clearing the value keeps an earlier lookup's text from surviving a failed one. An entry with
  // an empty text still gives true with an empty value, while no text at all gives false.
  value.clear();
  return guarded<bool>(false, status, [&] {
    const int64_t text =
        vdt::binder::vantor().call(VDT_FN(KvNameValueMapGetValue), map, key, &status);
    if (!text)
      return false;
    value = takeEngineText(text);
    return true;
  });
}

int64_t nameValueMapCreate(int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status,
                          [&] { return vdt::binder::vantor().call(VDT_FN(KvNameValueMapCreate), &status); });
}

bool nameValueMapAddValue(int64_t map, int64_t key, const QString& value, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    const int64_t text = vdt::engine::newString(value);
    const uint8_t added = vdt::binder::vantor().call(VDT_FN(KvNameValueMapAddValue), map, key, text, &status);
    // The engine string is released whether or not the value was added; the result is worked out
    // from the saved return value and status afterwards.
    vdt::binder::vantor().call(VDT_FN(KvUniStringRelease), text);
    return added != 0 && status == 0;
  });
}

void nameValueMapRelease(int64_t map) {
  if (!map)
    return;
  guardedVoid([&] { vdt::binder::vantor().call(VDT_FN(KvNameValueMapRelease), map); });
}

// Succeeds only when the engine returns nonzero and status is 0. A return of 1 with status 5 gives
// false here, while colorSetEmissive would give true for the same answer.
bool colorAddUserMap(_KvColor* color, int64_t key, int64_t map, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return vdt::binder::vantor().call(VDT_FN(KvColorAddUserMap), static_cast<int64_t>(reinterpret_cast<intptr_t>(color)), key, map, &status) != 0 &&
           status == 0;
  });
}

// The locations pointer carries no length, so the array has to hold as much as the engine reads
// for that count. Success again needs both a nonzero return and status 0.
bool colorSetColorLocations(_KvColor* color, int count, const double* locations, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return vdt::binder::vantor().call(VDT_FN(KvColorSetColorLocations), static_cast<int64_t>(reinterpret_cast<intptr_t>(color)), count, locations,
               &status) != 0 &&
           status == 0;
  });
}

}  // namespace KvCT::Engine
