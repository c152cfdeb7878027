/*
 * Wraps the engine's display profile calls: each method checks its arguments, turns patches and
 * colours into arrays of engine handles, calls the engine through the binder and reduces the
 * status to a bool, a handle or a list. No state is kept here; the handle from create ties the
 * calls together until release. Measurements and flare go in before buildProfile, and saveProfile
 * follows it. Colour handles are plain addresses that own nothing, so the colours behind them must
 * outlive the call that receives them.
 */
#include "build/DisplayProfileWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/LabColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/EngineStrings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/PatchVec.h"

namespace {

vdt::binder::Library& engine() { return vdt::binder::vantor(); }

// An engine that lacks a call fails the operation with the binder's words,
// which name the function and the library.
void logUnavailable(const QString& location, const vdt::binder::FunctionNotFoundException& missing) {
  logDisplayError(location, QStringLiteral("Display profile engine call unavailable: %1")
                                .arg(QString::fromUtf8(missing.what())));
}

// The cast to _KvColor comes before the cast to an integer so that the compiler makes any pointer
// adjustment between the two types; the engine must get the address of the _KvColor part.
int64_t handleOf(KvCT::ColorValue& value) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(static_cast<_KvColor*>(value)));
}

// Skips 0, so saveProfile can release both of its strings without tracking which of them were
// made.
void releaseString(int64_t handle) {
  if (handle)
    engine().call(VDT_FN(KvUniStringRelease), handle);
}

}  // namespace

int64_t DisplayProfileWrapper::create(int64_t params) {
  if (!params) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Cannot init display profile object with NULL params reference."));
    return 0;
  }
  int64_t status = 0;
  // Success needs both a handle and status 0; either one alone counts as failure.
  const int64_t object =
      engine().call(VDT_FN(KvDisplayProfileObjectRefCreate), params, &status);
  if (!object || status != 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to init display profile object. Error Code: %1").arg(status));
    // An object that came with an error status never reaches the caller, so it has to be released
    // here or it would leak.
    if (object)
      release(object);
    return 0;
  }
  return object;
}

bool DisplayProfileWrapper::modifyParameters(int64_t displayProfileObject, int64_t params) {
  if (!displayProfileObject || !params) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  return engine().call(VDT_FN(KvDisplayProfileObjectModifyParameters), displayProfileObject,
                       params) == 0;
}

// Engine colours match the patches by position alone, so a single patch without a usable target
// empties the whole answer; skipping it would shift the colours after it.
QList<KvCT::Patch> DisplayProfileWrapper::targetsForColors(int64_t displayProfileObject,
                                                           const QList<KvCT::Patch>& patches) {
  if (!displayProfileObject) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return {};
  }
  // The L*a*b* values live until the engine has answered.
  std::vector<std::unique_ptr<KvCT::LabColorValue>> labs;
  std::vector<int64_t> handles;
  for (const KvCT::Patch& patch : patches) {
    KvCT::ColorValue* target = nullptr;
    // Each value sits on the heap because its address becomes the handle. Values held directly in
    // the vector would move when it grows and leave earlier handles dangling.
    auto lab = std::make_unique<KvCT::LabColorValue>();
    // A spectral target wins over an L*a*b* one. It is converted under the illuminant and observer
    // the new L*a*b* value starts with, not under settings of the patch.
    if (patch.targetColor(KvCT::KvCS_Spectral, target) && target) {
      if (!static_cast<KvCT::SpectralColorValue*>(target)->convertTo(*lab, lab->illuminant(), lab->observer())) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Error converting spectral to labs"));
        return {};
      }
    } else if (patch.targetColor(KvCT::KvCS_Lab, target) && target) {
      *lab = *static_cast<KvCT::LabColorValue*>(target);
    } else {
      logDisplayError(LOG_LOCATION, QStringLiteral("No Measurement data available in measurement patches"));
      return {};
    }
    // The handle must be taken before the move, which leaves lab null.
    handles.push_back(handleOf(*lab));
    labs.push_back(std::move(lab));
  }
  int64_t status = 0;
  const int64_t* colors = engine().call(VDT_FN(KvDisplayProfileObjectGetTargetForColors), displayProfileObject, handles.data(), int32_t(handles.size()),
      &status);
  if (status != 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get optimized display target. Error Code: %1").arg(status));
    return {};
  }
  QList<KvCT::Patch> targets;
  // An empty patch list still reaches the engine with a count of 0, but its answer is not read,
  // and the result is an empty list.
  if (colors && !handles.empty()) {
    // The engine keeps the array; the patches take colours of their own.
    KvCT::PatchVec appended(targets);
    if (!appended.kvAddTargets(reinterpret_cast<_KvColor* const*>(colors), int(handles.size())))
      logDisplayError(LOG_LOCATION, QStringLiteral("Error adding optimize display target colors"));
  }
  return targets;
}

// Builds two parallel arrays in which entry i of each belongs to patch i. The engine gets one
// count for both, so each array must be exactly as long as the patch list: 10 patches with 9 RGB
// targets are refused before the call.
bool DisplayProfileWrapper::setPatches(int64_t displayProfileObject, QList<KvCT::Patch>& measuredPatches) {
  if (!displayProfileObject || measuredPatches.isEmpty()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  std::vector<_KvColor*> targets;
  KvCT::PatchVec vec(measuredPatches);
  if (!vec.kvTargets(KvCT::KvCS_RGB, targets) || int(targets.size()) != measuredPatches.size()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No RGB data available in patch list patches"));
    return false;
  }
  std::vector<int> spaces;
  for (const KvCT::KvColorSpace space : KvCT::ColorValue::displayMeasurementColorSpaces())
    spaces.push_back(int(space));
  std::vector<_KvColor*> measurements;
  // Only the emissive measurement counts; a patch measured under other conditions alone does not
  // supply a value.
  if (!Cxf3MeasurementFile::collectMeasuredColorRefs(measuredPatches, eIlluminationEmissive, spaces, measurements) ||
      int(measurements.size()) != measuredPatches.size()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("No XYZ or Spectral data available in measurement patches"));
    return false;
  }
  // The pointer arrays are passed as handle arrays, which requires pointers as wide as int64_t.
  const int64_t status = engine().call(VDT_FN(KvDiplayProfileObjectSetPatches), displayProfileObject, reinterpret_cast<const int64_t*>(targets.data()),
      reinterpret_cast<const int64_t*>(measurements.data()), int32_t(measuredPatches.size()));
  if (status != 0) {
    logDisplayError(LOG_LOCATION, QStringLiteral("KvDiplayProfileObjectSetPatches returned error code: %1").arg(status));
    return false;
  }
  return true;
}

// Accepts 0 as nothing to do. The handle comes by value, so the caller's copy is not cleared and
// must not be used afterwards.
void DisplayProfileWrapper::release(int64_t displayProfileObject) {
  if (displayProfileObject)
    engine().call(VDT_FN(KvDisplayProfileObjectRefRelease), displayProfileObject);
}

bool DisplayProfileWrapper::buildProfile(int64_t displayProfileObject) {
  if (!displayProfileObject) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters."));
    return false;
  }
  // Failure has two forms: the engine reports its own as a nonzero status, while a function the
  // library lacks arrives as an exception from the binder. Both end as a logged false.
  try {
    const int64_t status =
        engine().call(VDT_FN(KvDiplayProfileObjectBuildProfile), displayProfileObject);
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
  // Both handles start at 0 and live outside the try block, so the release below works even when
  // making the first or second string throws.
  int64_t pathString = 0;
  int64_t textString = 0;
  bool saved = false;
  try {
    pathString = createUniString(path);
    textString = createUniString(cxfText);
    // One string may exist while the other does not; falling through instead of returning lets the
    // existing one be released.
    if (!pathString || !textString) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Bad Parameters"));
    } else {
      // The text goes before the path. Both are int64_t handles, so swapping them would compile
      // without complaint.
      const int64_t status = engine().call(VDT_FN(KvDisplayProfileObjectSaveProfile), displayProfileObject, textString, pathString);
      if (status != 0)
        logDisplayError(LOG_LOCATION, QStringLiteral("KvDisplayProfileObjectSaveProfile returned Error Code: %1").arg(status));
      else
        saved = true;
    }
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
  }
  // Releasing is a binder call too and may throw, hence a try block of its own; a failure here is
  // logged but leaves the result of the save as it was.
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
  // All readings are resolved before the engine is called, so one unusable reading leaves the
  // object without any of this batch.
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
    const int64_t status = engine().call(VDT_FN(KvDiplayProfileObjectAddFlareMeasurements), displayProfileObject, handles.data(), int32_t(handles.size()),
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
    // Starts at -1 so that an engine that never writes the count is taken as failed even when
    // status stays 0. A count of 0 passes the check.
    int32_t count = -1;
    int64_t status = 0;
    const int64_t* colors = engine().call(VDT_FN(KvDisplayProfileObjectGetTargetPreview), displayProfileObject, &count, int32_t(kind), &status);
    if (count < 0 || status != 0) {
      logDisplayError(LOG_LOCATION, QStringLiteral("Failed to get display target. Error Code: %1").arg(status));
      return false;
    }
    return colors && appendTargets(colors, count, patches);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logUnavailable(LOG_LOCATION, missing);
    return false;
  }
}

// Adds behind the patches already in the list. The array must hold at least count handles and must
// not be null, which targetPreview checks first; it is read as an array of colour pointers, again
// relying on 64-bit pointers.
bool DisplayProfileWrapper::appendTargets(const int64_t* colors, int32_t count, QList<KvCT::Patch>& patches) {
  // The engine keeps the array; the patches take colours of their own.
  KvCT::PatchVec appended(patches);
  if (!appended.kvAddTargets(reinterpret_cast<_KvColor* const*>(colors), count)) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Failed append display target"));
    return false;
  }
  return true;
}
