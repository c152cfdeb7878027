#include "DisplayProfileWrapper.h"

#include "Binder.h"
#include "ColorValue.h"
#include "ColorValueHelpers.h"
#include "EngineStrings.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"

namespace {

vdt::binder::Library& engine() { return vdt::binder::vantor(); }

// An engine that lacks a call fails the operation with the binder's words,
// which name the function and the library.
void logUnavailable(const QString& location, const vdt::binder::FunctionNotFoundException& missing) {
  logDisplayError(location, QStringLiteral("Display profile engine call unavailable: %1")
                                .arg(QString::fromUtf8(missing.what())));
}

int64_t handleOf(KvCT::ColorValue& value) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<_KvColor*>(value)));
}

void releaseString(int64_t handle) {
  if (handle)
    engine().call<uint8_t(int64_t)>("KvUniStringRelease", handle);
}

}  // namespace

bool DisplayProfileWrapper::buildProfile(int64_t displayProfileObject) {
  if (!displayProfileObject) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  try {
    const int64_t status =
        engine().call<int64_t(int64_t)>("KvDiplayProfileObjectBuildProfile", displayProfileObject);
    if (status != 0) {
      logDisplayError(LOG_LOCATION, QStringLiteral("KvDiplayProfileObjectBuildProfile returned Error Code: %1").arg(status));
      return false;
    }
    return true;
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
    return false;
  }
}

bool DisplayProfileWrapper::saveProfile(int64_t displayProfileObject, const QString& cxfText, const QString& path) {
  if (!displayProfileObject) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters. NULL Display profile object."));
    return false;
  }
  int64_t pathString = 0;
  int64_t textString = 0;
  bool saved = false;
  try {
    pathString = createUniString(path);
    textString = createUniString(cxfText);
    if (!pathString || !textString) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters"));
    } else {
      const int64_t status = engine().call<int64_t(int64_t, int64_t, int64_t)>(
          "KvDisplayProfileObjectSaveProfile", displayProfileObject, textString, pathString);
      if (status != 0)
        logDisplayError(LOG_LOCATION, QStringLiteral("KvDisplayProfileObjectSaveProfile returned Error Code: %1").arg(status));
      else
        saved = true;
    }
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
  }
  try {
    releaseString(textString);
    releaseString(pathString);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
  }
  return saved;
}

bool DisplayProfileWrapper::addFlareMeasurements(int64_t displayProfileObject,
                                                 const std::vector<KvCT::MeasuredColorValue*>& flareMeasurements,
                                                 double ambientLux) {
  if (!displayProfileObject || flareMeasurements.empty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  const std::vector<KvCT::KvColorSpace>& spaces = KvCT::ColorValue::displayMeasurementColorSpaces();
  const ColorSpaceList displaySpaces(spaces.begin(), spaces.end());
  std::vector<int64_t> handles;
  handles.reserve(flareMeasurements.size());
  for (const KvCT::MeasuredColorValue* measured : flareMeasurements) {
    KvCT::ColorValue* value = nullptr;
    if (!findColorValueOfTypes(measured, displaySpaces, value) || !value) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements: Not XYZ or Spectral flare measurement found"));
      return false;
    }
    handles.push_back(handleOf(*value));
  }
  try {
    const int64_t status = engine().call<int64_t(int64_t, const int64_t*, int32_t, double)>(
        "KvDiplayProfileObjectAddFlareMeasurements", displayProfileObject, handles.data(), int32_t(handles.size()),
        ambientLux);
    if (status != 0) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements returned error code: %1").arg(status));
      return false;
    }
    return true;
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
    return false;
  }
}

bool DisplayProfileWrapper::targetPreview(int64_t displayProfileObject, int kind, QList<KvCT::Patch>& patches) {
  if (!displayProfileObject) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  try {
    int32_t count = -1;
    int64_t status = 0;
    const int64_t* colors = engine().call<const int64_t*(int64_t, int32_t*, int32_t, int64_t*)>(
        "KvDisplayProfileObjectGetTargetPreview", displayProfileObject, &count, int32_t(kind), &status);
    if (count < 0 || status != 0) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get display target. Error Code: %1").arg(status));
      return false;
    }
    if (!colors)
      return false;
    // The engine keeps the array; the patches take colours of their own.
    KvCT::PatchVec appended(patches);
    if (!appended.kvAddTargets(reinterpret_cast<_KvColor* const*>(colors), count)) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed append display target"));
      return false;
    }
    return true;
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
    return false;
  }
}
