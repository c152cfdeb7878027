/*
 * Asks the engine for colour targets through the function binder and turns the returned array of
 * colour handles into patches. nextList() depends on the profile object set beforehand, while
 * getUniformityPatches() needs no object. An engine function that cannot be found is caught here,
 * logged and answered with false.
 */
#include "display/VantorTarget.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/Logger.h"
#include "build/DisplayProfileWrapper.h"

namespace {

vdt::binder::Library& targetEngine() { return vdt::binder::vantor(); }

// The uniformity run's channels (white, red, green, blue) and levels.
constexpr int32_t kUniformityChannels = 15;
constexpr int32_t kUniformityLevels = 5;

}  // namespace

bool VantorTarget::nextList(QList<KvCT::Patch>& patches) {
  if (!profileObject_) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Must setProfileObject(KvDisplayProfileObjectRef) first."));
    return false;
  }
  try {
    // Starts at -1 so that a call which leaves the count unwritten is taken as a failure rather
    // than as an empty list.
    int32_t count = -1;
    int64_t error = 0;
    const int64_t* colors = targetEngine().call(VDT_FN(KvDisplayProfileObjectGetNextTarget), profileObject_, &count, &error);
    if (count < 0 || error != 0) {
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("KvDisplayProfileObjectGetNextTarget failed. Error Code: %1.").arg(error));
      return false;
    }
    // A null array gives false without a log line, even with a count of 0.
    return colors && DisplayProfileWrapper::appendTargets(colors, count, patches);
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logDisplayError(LOG_LOCATION, QString::fromUtf8(missing.what()));
    return false;
  }
}

bool VantorTarget::getUniformityPatches(QList<KvCT::Patch>& patches) {
  patches.clear();
  try {
    int32_t count = 0;
    int64_t error = 0;
    const int64_t* colors = targetEngine().call(VDT_FN(KvDisplayUniformityGetPrimaryTarget), kUniformityChannels, kUniformityLevels, &count, &error);
    // Unlike in nextList(), a count of 0 is a failure here.
    if (!colors || error != 0 || count <= 0)
      return false;
    for (int32_t i = 0; i < count; ++i) {
      // A colour of the patch's own: the engine keeps its array.
      KvCT::ColorValue* rgb = KvCT::ColorValue::colorValueFactory(reinterpret_cast<_KvColor*>(colors[i]));
      KvCT::Patch patch;
      if (!rgb || !patch.addTargetColor(rgb)) {
        // Patches already appended are dropped, so the caller gets the whole set or nothing.
        patches.clear();
        return false;
      }
      patches.append(patch);
    }
    return true;
  } catch (const vdt::binder::FunctionNotFoundException& missing) {
    logDisplayError(LOG_LOCATION, QString::fromUtf8(missing.what()));
    patches.clear();
    return false;
  }
}
