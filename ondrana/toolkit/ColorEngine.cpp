/*
 * Calls the colour engine's functions by name through the run-time binder, so a function the
 * engine lacks becomes a log entry and a fallback result instead of an exception. Colours,
 * transforms, profiles and definitions cross over as 64-bit handles. Each call with a status
 * parameter clears it first, lets the engine write it, and sets kMissingEngineFunction if the
 * lookup fails. What a create, copy or convert call returns goes back through the matching release
 * function, which ignores null and zero.
 */
#include "ColorEngine.h"

#include "Binder.h"
#include "MultiLogger.h"

namespace KvCT::Engine {
namespace {

using KvHandle = int64_t;

// Pointers pass through intptr_t to 64 bits, so the binder's signatures stay the same whatever the
// pointer size; a null pointer becomes handle 0 and comes back as null.
KvHandle handleOf(const void* pointer) { return static_cast<KvHandle>(reinterpret_cast<intptr_t>(pointer)); }
_KvColor* colorOf(KvHandle handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
_KvTransform* transformOf(KvHandle handle) { return reinterpret_cast<_KvTransform*>(static_cast<intptr_t>(handle)); }

// Without a stream 0 the failure goes unlogged; callers still see it in the status or the fallback
// result, except after a release call, which gives neither.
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
  // Catches only the binder's missing function; other exceptions pass on to the caller. The
  // engine's own failures come through status and the returned value, both left as they are.
  try {
    return call();
  } catch (const vdt::binder::FunctionNotFoundException& e) {
    reportMissing(e);
    status = kMissingEngineFunction;
    return fallback;
  }
}

// For the release calls, which have no status to set: a missing function is logged and the caller
// carries on.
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

_KvColor* colorCreate(const double* coordinates, int count, int colorSpace, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call<KvHandle(const double*, int32_t, int32_t, int64_t, int64_t*)>(
        "KvColorCreate", coordinates, count, colorSpace, int64_t{0}, &status));
  });
}

_KvColor* colorCopy(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call<KvHandle(KvHandle, int64_t*)>("KvColorCopy", handleOf(color), &status));
  });
}

void colorRelease(_KvColor* color) {
  if (!color)
    return;
  guardedVoid([&] { engine().call<uint8_t(KvHandle)>("KvColorRelease", handleOf(color)); });
}

int colorGetColorSpace(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<int>(KvCS_None, status, [&] {
    return engine().call<int32_t(KvHandle, int64_t*)>("KvColorGetColorSpace", handleOf(color), &status);
  });
}

int64_t colorGetNumberOfCoordinates(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    return engine().call<int64_t(KvHandle, int64_t*)>("KvColorGetNumberOfCoordinates", handleOf(color), &status);
  });
}

// No buffer size goes to the engine, so the caller makes room first; colorGetNumberOfCoordinates
// tells how many doubles are needed.
bool colorGetCoordinates(_KvColor* color, double* buffer, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call<uint8_t(KvHandle, double*, int64_t*)>("KvColorGetCoordinates", handleOf(color), buffer,
                                                               &status) != 0;
  });
}

// If the function is missing, start, end and interval keep the values the caller put there, so
// read them only after a true result.
bool colorGetSpectralParams(_KvColor* color, double& start, double& end, double& interval, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call<uint8_t(KvHandle, double*, double*, double*, int64_t*)>(
               "KvColorGetSpectralParams", handleOf(color), &start, &end, &interval, &status) != 0;
  });
}

bool colorGetEmissive(_KvColor* color, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    // The binder looks the function up by this string at run time, so the spelling must match the
    // engine's exported name letter for letter; the compiler cannot check it.
    return engine().call<uint8_t(KvHandle, int64_t*)>("KvColorGetEmmisive", handleOf(color), &status) != 0;
  });
}

bool colorSetEmissive(_KvColor* color, bool emissive, int64_t& status) {
  status = 0;
  return guarded<bool>(false, status, [&] {
    return engine().call<uint8_t(KvHandle, uint8_t, int64_t*)>("KvColorSetEmmisive", handleOf(color),
                                                               uint8_t(emissive ? 1 : 0), &status) != 0;
  });
}

bool colorSpaceCoordinateCount(int colorSpace, int& count) {
  int64_t status = 0;
  int32_t engineCount = 0;
  const bool known = guarded<bool>(false, status, [&] {
    return engine().call<uint8_t(int32_t, int32_t*)>("KvColorSpaceCoordinateCount", colorSpace, &engineCount) != 0;
  });
  // False covers both a colour space the engine does not know and a missing function; the count is
  // then 0, whatever the engine wrote to engineCount.
  count = known ? engineCount : 0;
  return known;
}

// Hands out no status: 0 is the sign of failure, and colorSpaceDefinitionRelease accepts it.
int64_t createSrgbDefinition() {
  int64_t status = 0;
  return guarded<int64_t>(0, status, [&] { return engine().call<KvHandle()>("KvCreate_sRGB_ColorSpaceDefinition"); });
}

void colorSpaceDefinitionRelease(int64_t definition) {
  if (!definition)
    return;
  guardedVoid([&] { engine().call<uint8_t(KvHandle)>("KvColorSpaceDefinitionRelease", definition); });
}

_KvColor* convertColorWithDefinition(_KvColor* color, int64_t definition, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call<KvHandle(KvHandle, KvHandle, int64_t*)>("KvConvertColorWithColorSpaceDefinition",
                                                                         handleOf(color), definition, &status));
  });
}

_KvTransform* transformCreateFromTwoProfiles(const QString& sourcePath, const QString& destinationPath, int intent,
                                             int64_t& status) {
  status = 0;
  // Both byte arrays are named locals so that their constData() pointers stay valid until the
  // engine returns.
  const QByteArray source = sourcePath.toUtf8();
  const QByteArray destination = destinationPath.toUtf8();
  return guarded<_KvTransform*>(nullptr, status, [&] {
    return transformOf(engine().call<KvHandle(const char*, const char*, int32_t, int64_t*)>(
        "KvTransformCreateHandleFromTwoProfiles", source.constData(), destination.constData(), intent, &status));
  });
}

_KvColor* transformDoTransform(_KvTransform* transform, _KvColor* color, int64_t& status) {
  status = 0;
  return guarded<_KvColor*>(nullptr, status, [&] {
    return colorOf(engine().call<KvHandle(KvHandle, KvHandle, int64_t*)>("KvTransformDoTransform",
                                                                         handleOf(transform), handleOf(color), &status));
  });
}

void transformRelease(_KvTransform* transform) {
  if (!transform)
    return;
  guardedVoid([&] { engine().call<uint8_t(KvHandle)>("KvTransformRelease", handleOf(transform)); });
}

int64_t profileFromPathCreate(const QString& path, int64_t& status) {
  status = 0;
  return guarded<int64_t>(0, status, [&] {
    const QByteArray utf8 = path.toUtf8();
    // The engine takes the path as a string object of its own, released once the profile call has
    // returned; status comes from the profile call alone.
    const KvHandle text = engine().call<KvHandle(const char*)>("KvUniStringCreate", utf8.constData());
    const KvHandle profile = engine().call<KvHandle(KvHandle, int64_t*)>("KvProfileFromPathCreate", text, &status);
    engine().call<uint8_t(KvHandle)>("KvUniStringRelease", text);
    return profile;
  });
}

void profileRelease(int64_t profile) {
  if (!profile)
    return;
  guardedVoid([&] { engine().call<uint8_t(KvHandle)>("KvProfileRelease", profile); });
}

int profileGetColorSpace(int64_t profile, int64_t& status) {
  status = 0;
  return guarded<int>(KvCS_None, status, [&] {
    return engine().call<int32_t(KvHandle, int64_t*)>("KvProfileGetColorSpace", profile, &status);
  });
}

QString profileGetDeviceClass(int64_t profile, int64_t& status) {
  status = 0;
  return guarded<QString>(QString(), status, [&] {
    const KvHandle text = engine().call<KvHandle(KvHandle, int64_t*)>("KvProfileGetDeviceClass", profile, &status);
    if (!text)
      return QString();
    const char* utf8 = engine().call<const char*(KvHandle)>("KvUniStringCopyCString", text);
    // The text is copied into a QString before the engine's string is released; a null C string
    // gives an empty class.
    const QString deviceClass = QString::fromUtf8(utf8 ? utf8 : "");
    engine().call<uint8_t(KvHandle)>("KvUniStringRelease", text);
    return deviceClass;
  });
}

}  // namespace KvCT::Engine
