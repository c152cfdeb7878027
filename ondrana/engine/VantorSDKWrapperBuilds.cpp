// The progress controls the profile builds report into, and the reads and
// stops the user-interface thread makes on them. The builds themselves and
// their diagnostic log are the build folder's (build/ProfileBuilds.h,
// build/ProfileOptimization.h).
#include "engine/VantorSDKWrapper.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "engine/Exception.h"
#include "core/Logger.h"

#include <QMutexLocker>

namespace {

using BuildHandle = int64_t;

vdt::binder::Library& buildEngine() { return vdt::binder::vantor(); }

// Handed to the engine when a control is created and used again by clampedProgress() as its upper
// limit, so both sides count on the same scale.
constexpr int32_t kBuildProgressMaximum = 100;

}  // namespace

// Control is a reference to one of the two member handles, so the new handle lands in the member
// itself and its address tells the build from the optimization. An old control is stopped,
// released and zeroed before a new one replaces it; on a failed creation the member is left 0 and
// an Exception is thrown.
void VantorSDKWrapper::prepareProgressControl(int64_t& control) {
  QMutexLocker lock(&progressMutex_);
  if (control) {
    int64_t err = 0;
    buildEngine().call(VDT_FN(KvProgressControlStopProcess), control, &err);
    if (err != 0)
      throw Exception(QStringLiteral("%1 -> Failed calling KvProgressControlStopProcess()").arg(LOG_LOCATION));
    buildEngine().call(VDT_FN(KvProgressControlObjectRelease), control);
    control = 0;
  }
  int64_t err = 0;
  control = buildEngine().call(VDT_FN(KvProgressControlObjectCreate), kBuildProgressMaximum,
                               &err);
  // Without this reset the final value of the previous run would be the floor for the new one:
  // after a run that reached 100, a first reading of 5 would show as 100.
  lastProgressValue_ = 0;
  if (!control || err != 0) {
    if (control)
      buildEngine().call(VDT_FN(KvProgressControlObjectRelease), control);
    control = 0;
    throw Exception(
        QStringLiteral("%1 -> Failed to create progress control. Error Code: %2").arg(LOG_LOCATION).arg(err));
  }
  // A cancel pressed before the build's control existed stops it now.
  if (&control == &buildProgressControl_ && buildCancelPending_) {
    // Cleared before the stop, so one early cancel stops one build.
    buildCancelPending_ = false;
    stopProgressControl(control, false);
  }
}

void VantorSDKWrapper::releaseProgressControl(int64_t& control) {
  QMutexLocker lock(&progressMutex_);
  if (control)
    buildEngine().call(VDT_FN(KvProgressControlObjectRelease), control);
  // Zeroed under the same lock the readers take, so the user-interface thread finds a live handle
  // or 0, not a released one.
  control = 0;
  if (&control == &buildProgressControl_)
    buildCancelPending_ = false;
}

int64_t VantorSDKWrapper::beginBuildProgress() {
  prepareProgressControl(buildProgressControl_);
  // Locked after prepareProgressControl() has returned, because that method takes the same mutex
  // itself.
  QMutexLocker lock(&progressMutex_);
  return buildProgressControl_;
}

void VantorSDKWrapper::endBuildProgress() { releaseProgressControl(buildProgressControl_); }

int64_t VantorSDKWrapper::beginOptimizationProgress() {
  prepareProgressControl(optimizationProgressControl_);
  QMutexLocker lock(&progressMutex_);
  return optimizationProgressControl_;
}

void VantorSDKWrapper::endOptimizationProgress() { releaseProgressControl(optimizationProgressControl_); }

// Takes no lock: callers hold progressMutex_. With a last value of 40, readings of 35 and 120 both
// give 40, and so does an engine error, which counts as -1; a reading of 41 gives 41. No control
// gives -1.
int VantorSDKWrapper::clampedProgress(int64_t control, int lastValue) {
  if (!control)
    return -1;
  int64_t err = 0;
  int value = buildEngine().call(VDT_FN(KvProgressControlGetCurrentValue), control, &err);
  if (err != 0)
    value = -1;
  // Shown progress never falls and never passes the maximum.
  return value < lastValue || value > kBuildProgressMaximum ? lastValue : value;
}

int VantorSDKWrapper::profileBuildProgress() {
  QMutexLocker lock(&progressMutex_);
  return clampedProgress(buildProgressControl_, lastProgressValue_);
}

int VantorSDKWrapper::optimizationProgress() {
  QMutexLocker lock(&progressMutex_);
  if (!optimizationProgressControl_)
    return -1;
  // Stored as the floor for the next reading.
  lastProgressValue_ = clampedProgress(optimizationProgressControl_, lastProgressValue_);
  return lastProgressValue_;
}

int VantorSDKWrapper::progressValue(int64_t control, int lastValue) {
  QMutexLocker lock(&progressMutex_);
  return clampedProgress(control, lastValue);
}

// Callers hold progressMutex_, prepareProgressControl() included. A zero control counts as
// success, since there is nothing to stop.
bool VantorSDKWrapper::stopProgressControl(int64_t control, bool optimization) {
  if (!control)
    return true;
  int64_t err = 0;
  buildEngine().call(VDT_FN(KvProgressControlStopProcess), control, &err);
  QString message;
  if (optimization)
    message = err == 0 ? tr("Sending <Cancel profile optimization> command successful")
                       : tr("Sending <Cancel profile optimization> command failed");
  else
    message = err == 0 ? tr("Sending <Cancel profile build> command successful")
                       : tr("Sending <Cancel profile build> command failed");
  logError(LOG_LOCATION, message);
  return err == 0;
}

bool VantorSDKWrapper::cancelProfileBuild() {
  QMutexLocker lock(&progressMutex_);
  if (!buildProgressControl_) {
    // Remembered for prepareProgressControl(), which stops the next build control as soon as it
    // exists; the caller is told the cancel succeeded.
    buildCancelPending_ = true;
    return true;
  }
  return stopProgressControl(buildProgressControl_, false);
}

// Drops a remembered cancel so that it cannot stop a later build.
void VantorSDKWrapper::clearPendingBuildCancel() {
  QMutexLocker lock(&progressMutex_);
  buildCancelPending_ = false;
}

bool VantorSDKWrapper::cancelProfileBuild(int64_t control) {
  QMutexLocker lock(&progressMutex_);
  return stopProgressControl(control, false);
}

// Unlike the build's cancel, nothing is remembered when no optimization control exists.
bool VantorSDKWrapper::cancelProfileOptimization() {
  QMutexLocker lock(&progressMutex_);
  return stopProgressControl(optimizationProgressControl_, true);
}
