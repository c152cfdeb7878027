/*
 * Performs one adjustment run on the worker thread, working from values that init() stores before
 * the thread starts. The monitor's own interface gets the first try, and a run it completes skips
 * the DDC route. Otherwise check, discovery and adjustment follow one another, each needing
 * success from the step before and no stop request. judgeResult() then turns the codes into the
 * options' flag, which is read back for sgFinished.
 */
#include "displayhardware/QuillonDDCCalibratorThread.h"

#include "display/BaseDisplayController.h"
#include "display/Cncs_EizoIF_base.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "displayhardware/MonitorPoint.h"
#include "displayhardware/QuillonDDCWrapper.h"

#include <QMutexLocker>

QuillonDDCCalibratorThread::QuillonDDCCalibratorThread(DisplayProfileOptionsInfo* options,
                                                       BaseDisplayController* controller,
                                                       Cncs_EizoIF_base* monitorInterface, QObject* parent)
    : DorraDDCCalibratorThread(options, controller, parent), monitorInterface_(monitorInterface) {}

void QuillonDDCCalibratorThread::init(QuillonDDCWrapper* wrapper, bool useMonitorInterface, qint16 monitorIndex,
                                      double luminance, double whiteX, double whiteY) {
  wrapper_ = wrapper;
  monitorInterfaceUsed_ = useMonitorInterface;
  monitorIndex_ = monitorIndex;
  luminance_ = luminance;
  whiteX_ = whiteX;
  whiteY_ = whiteY;
  // Both flags are cleared here because a stop or a failed reading from the last run would
  // otherwise make judgeResult() reject this one.
  stopRequested_ = false;
  readingFailed_ = false;
}

void QuillonDDCCalibratorThread::onPerformDDCCalibration() {
  logDisplayInfo("Starting QuillonDDCCalibratorThread::onPerformDDCCalibration() Thread");
  bool failed = true;
  {
    // Held for the whole run; readings cross only while a measurement waits.
    QMutexLocker lock(controller_ ? &controller_->measurementLock() : nullptr);
    resultCode_ = 0;
    discoveryCode_ = 0;
    bool done = false;
    if (monitorInterface_ && monitorInterfaceUsed_) {
      if (monitorInterface_->performCalibration(this, qint16(monitorIndex_), luminance_, whiteX_, whiteY_))
        resultCode_ = QuillonDDCWrapper::Success;
      done = resultCode_ == QuillonDDCWrapper::Success;
      if (done && options_)
        options_->ddcFailed = false;
    }
    // Also reached when the interface was tried and failed; resultCode_ is still 0 then. Without a
    // wrapper, check stays 0, so the DDC steps are skipped and judgeResult() records a failure.
    if (!done) {
      int check = 0;
      QPoint point;
      if (wrapper_) {
        point = monitorPointOfScreen(monitorIndex_);
        check = wrapper_->checkMonitor(point);
        logDisplayInfo(QStringLiteral("DDC measurement thread: quillonDDCCheckMonitor returned %1.").arg(check));
      }
      // When discovery finds the instrument off the monitor, resultCode_ stays 0, so judgeResult()
      // does not send sgDeviceOffScreen a second time.
      if (check == QuillonDDCWrapper::Success && !stopRequested_) {
        discoveryCode_ = wrapper_->discoverMonitor(point, whiteX_, whiteY_);
        if (discoveryCode_ == QuillonDDCWrapper::Success && !stopRequested_)
          resultCode_ = wrapper_->doPrecalibration(point, luminance_, whiteX_, whiteY_);
        else if (discoveryCode_ == QuillonDDCWrapper::InstrumentOffMonitor)
          emit sgDeviceOffScreen();
      }
      judgeResult();
    }
    failed = options_ ? options_->ddcFailed : true;
  }
  // Emitted after the locked block, so the measurement lock is free again before a receiver
  // reacts.
  emit sgFinished(failed);
}

void QuillonDDCCalibratorThread::judgeResult() {
  // Without options there is nowhere to store a verdict, and the caller reports the run as failed.
  if (!options_)
    return;
  // A reading that failed or a stopped run never passes as adjusted,
  // whatever the library made of it.
  if (QuillonDDCWrapper::isAdjusted(resultCode_) && !readingFailed_ && !stopRequested_) {
    options_->ddcFailed = false;
    return;
  }
  if (resultCode_ == QuillonDDCWrapper::InstrumentOffMonitor)
    emit sgDeviceOffScreen();
  options_->ddcFailed = true;
}
