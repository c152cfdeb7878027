/*
 * Turns the library's blocking request for one reading into a signal and a timed wait, then copies
 * the result into the caller's record. Each return of false also sets readingFailed_, and nothing
 * resets it, so one failure marks the whole object.
 */
#include "displayhardware/DorraDDCCalibratorThread.h"

#include "display/BaseDisplayController.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "settings/Utilities.h"

DorraDDCCalibratorThread::DorraDDCCalibratorThread(DisplayProfileOptionsInfo* options,
                                                   BaseDisplayController* controller, QObject* parent)
    : QObject(parent), options_(options), controller_(controller) {}

bool DorraDDCCalibratorThread::measure(double* record) {
  // Called by the library on the worker thread, which holds the lock.
  if (stopRequested_ || !controller_ || !record) {
    readingFailed_ = true;
    return false;
  }
  emit sgTakeMeasurement();
  const int timeoutMs = DisplayTimings::current().readingTimeoutMs;
  if (!controller_->waitForMeasurement(timeoutMs)) {
    // A wait that fails after requestStop() is an expected end and is not logged as an error.
    if (!stopRequested_)
      logDisplayError(LOG_LOCATION,
                      QStringLiteral("DDC measurement thread: no reading arrived within %1 ms.").arg(timeoutMs));
    readingFailed_ = true;
    return false;
  }
  double Y = 0.0, x = 0.0, y = 0.0;
  // A reading without Yxy is not passed off as a new one.
  if (!controller_->currentYxy(Y, x, y)) {
    readingFailed_ = true;
    return false;
  }
  // Written only on success; a failed call leaves the record untouched.
  record[0] = Y;
  record[1] = x;
  record[2] = y;
  Utilities::sleepMs(unsigned(DisplayTimings::current().patchSettleMs));
  return true;
}
