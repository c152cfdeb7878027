/*
 * Drives adjustment runs for one display: attachObservers() sets up the library and finds out
 * whether the monitor can be reached, startCalibration() prepares and starts the worker thread,
 * and onFinished() winds it down. Patches, measurement requests and results travel between the
 * library's objects and the page through signals joined for the run. Beside that, two sets of
 * monitor settings are kept for runs over DDC/CI, one from before the current run and one from
 * before the first unsaved run, so that either can be undone.
 */
#include "displayhardware/QuillonDisplayController.h"

#include "displayhardware/CalTargetDisplayDorra.h"
#include "display/Cncs_EizoIF_mac.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "display/EizoUtil.h"
#include "core/Logger.h"
#include "displayhardware/MonitorPoint.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "displayhardware/QuillonDDCCalibratorThread.h"
#include "displayhardware/QuillonDDCWrapper.h"

#include <QApplication>
#include <QThread>

QuillonDisplayController::QuillonDisplayController(DisplayProfileOptionsInfo* options,
                                                   const std::string& deviceIdentifier)
    : BaseDisplayController(options, deviceIdentifier),
      wrapper_(std::make_unique<QuillonDDCWrapper>()),
      target_(std::make_unique<CalTargetDisplayDorra>()),
      monitorInterface_(monitorInterface()) {
  // Created without a parent because Qt does not move an object that has one to another thread.
  // Once moved, its slots run on the worker when the thread's started signal triggers them.
  calibrator_ = std::make_unique<QuillonDDCCalibratorThread>(options, this, monitorInterface_);
  worker_ = new QThread(this);
  calibrator_->moveToThread(worker_);
}

QuillonDisplayController::~QuillonDisplayController() {
  listenToInstrument(false);
  // The run is stopped by its flag and the base's wake-up, never by
  // terminating the thread; the worker gives up at its next reading.
  if (calibrator_)
    calibrator_->requestStop();
  setWorkerThread(nullptr);
  // The worker has to be finished before the objects it uses are destroyed. The calibrator goes
  // before the wrapper, to which it holds a plain pointer.
  worker_->quit();
  worker_->wait();
  disconnectCalibrator();
  calibrator_.reset();
  target_.reset();
  wrapper_.reset();
  delete worker_;
  worker_ = nullptr;
}

// Either route is enough: a monitor reported by the interface, or a library that is ready and
// whose last check of this screen succeeded.
bool QuillonDisplayController::isReady() const {
  return interfaceMonitor_ || (ddcReady_ && monitorCheck_ == QuillonDDCWrapper::Success);
}

bool QuillonDisplayController::attachObservers() {
  // The interface query and the library's init happen on the first call only. The monitor check
  // below is repeated at every call, since the display index in the options may have changed.
  if (!initialised_) {
    interfaceMonitor_ = monitorInterface_ && monitorInterface_->isMonitorConnected();
    ddcReady_ = wrapper_->init(target_.get(), calibrator_.get()) != 0;
    initialised_ = true;
  }
  if (ddcReady_)
    monitorCheck_ = wrapper_->checkMonitor(monitorPointOfScreen(options() ? options()->displayIndex : 0));
  return isReady();
}

void QuillonDisplayController::startCalibration() {
  logDisplayInfo("QuillonDisplayController ::: startCalibration");
  if (!isReady())
    return;
  // A running worker is still using the calibrator and its stored values, so a second start is
  // refused before anything is changed.
  if (worker_->isRunning()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("QuillonDisplayController: a run is already going on."));
    return;
  }
  DisplayProfileOptionsInfo* opts = options();
  // The library keeps one pair of objects for the process: another display's
  // controller may have handed it its own since, so this run's go in again.
  if (ddcReady_)
    wrapper_->init(target_.get(), calibrator_.get());
  // Must come before the thread starts, because its started signal is what launches the run.
  connectCalibrator();
  const int screen = opts ? opts->displayIndex : 0;
  const QPoint point = monitorPointOfScreen(screen);
  // -1 means that the interface knows no monitor at this point. It stays so without an interface,
  // and the run then goes over DDC/CI.
  qint16 monitor = -1;
  if (monitorInterface_)
    monitorInterface_->findMonitorAtPoint(monitor, point.x(), point.y());
  if (monitor == -1) {
    if (opts)
      opts->monitorInterfaceUsed = false;
    // On this route the index is the screen's, from which the calibrator works out the same point
    // again.
    monitor = qint16(screen);
    // What the adjustment changes, as the monitor had it before the run,
    // and before the runs that no saved profile keeps yet.
    if (!beforeRun_.kept && wrapper_->settings(point, beforeRun_.values) == QuillonDDCWrapper::Success) {
      beforeRun_.kept = true;
      beforeRun_.point = point;
      // For two runs in a row without a save, the first fills both sets. The second replaces only
      // beforeRun_, and beforeUnsavedRuns_ still holds the values from before the first.
      firstUnsavedRun_ = !beforeUnsavedRuns_.kept;
      if (firstUnsavedRun_)
        beforeUnsavedRuns_ = beforeRun_;
    }
  } else {
    if (opts)
      opts->monitorInterfaceUsed = true;
    // A failed save only brings up a warning; the run goes on.
    if (!EizoUtil::instance()->saveSettings(screen, true))
      MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                                tr("Failed to save the state of the display"));
  }
  // The pair stays -1 for a native white point, without options, or when the target does not have
  // three values. Otherwise entries 1 and 2 are used as x and y: a target of 100, 0.3127, 0.3290
  // gives 0.3127 and 0.3290.
  double whiteX = -1.0, whiteY = -1.0;
  if (opts && !opts->isNativeWhitePoint()) {
    const QList<double> white = opts->targetWhitePoint();
    if (white.size() == 3) {
      whiteX = white.at(1);
      whiteY = white.at(2);
    } else {
      logDisplayError(LOG_LOCATION, QStringLiteral("DPL Failed to get white Yxy"));
    }
  }
  const double luminance = opts ? opts->targetLuminance() : 0.0;
  logDisplayInfo("QuillonDisplayController ::: Starting Quillon DDC thread");
  // Has to precede the start, as it resets the calibrator's stop flag and stores the values the
  // worker will read.
  calibrator_->init(wrapper_.get(), opts && opts->monitorInterfaceUsed, monitor, luminance, whiteX, whiteY);
  // Listening begins before the worker runs, so that its first reading is not missed.
  listenToInstrument(true);
  // The base wakes and ends the run when the instrument goes away.
  setWorkerThread(worker_);
  worker_->start(QThread::InheritPriority);
}

// Closes a run for which settings were kept, and returns at once when there are none.
void QuillonDisplayController::endOfRun(bool keepAdjustment) {
  if (!beforeRun_.kept)
    return;
  // An adjustment still under way would change the monitor again.
  if (calibrator_)
    calibrator_->requestStop();
  endWorkerRun();
  // Accepting the adjustment drops only this run's set. beforeUnsavedRuns_ stays, so
  // putBackSettingsOfBefore() can still go back past several accepted runs.
  if (keepAdjustment) {
    beforeRun_.kept = false;
    return;
  }
  // A first run stopped leaves no run of its own to go back from.
  if (firstUnsavedRun_)
    beforeUnsavedRuns_.kept = false;
  putBack(beforeRun_, "the run");
}

void QuillonDisplayController::keepAdjustments() { beforeUnsavedRuns_.kept = false; }

// The current run is ended and undone first, then the older set is written over it. If the current
// run was the first unsaved one, endOfRun() has already dropped the older set and the second call
// does nothing.
void QuillonDisplayController::putBackSettingsOfBefore() {
  endOfRun(false);
  putBack(beforeUnsavedRuns_, "the runs left unsaved");
}

void QuillonDisplayController::putBack(KeptSettings& settings, const char* which) {
  if (!settings.kept)
    return;
  // Cleared before the write, so a set is tried once, and a failed attempt is logged but not
  // repeated.
  settings.kept = false;
  if (wrapper_->setSettings(settings.point, settings.values) != QuillonDDCWrapper::Success)
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("The monitor's settings before %1 could not be put back.").arg(QLatin1String(which)));
  else
    logDisplayInfo(QStringLiteral("The monitor's settings before %1 are back.").arg(QLatin1String(which)));
}

void QuillonDisplayController::connectCalibrator() {
  // Qt accepts duplicate connections, and a second set would deliver each signal twice, so the
  // flag keeps it to one.
  if (connected_)
    return;
  assertConnect(calibrator_.get(), SIGNAL(sgFinished(bool)), this, SLOT(onFinished(bool)));
  assertConnect(calibrator_.get(), SIGNAL(sgTakeMeasurement()), this, SLOT(onTakeMeasurement()));
  assertConnect(worker_, SIGNAL(started()), calibrator_.get(), SLOT(onPerformDDCCalibration()));
  assertConnect(target_.get(), SIGNAL(sgDisplayPatchForDDC(int, int, int)), this,
                SIGNAL(sgDisplayPatchForDDC(int, int, int)));
  // An instrument that is not on the monitor sends the page back rather than
  // letting the run end as if the monitor were merely not adjustable.
  assertConnect(calibrator_.get(), SIGNAL(sgDeviceOffScreen()), this, SIGNAL(sgDeviceOffScreen()));
  connected_ = true;
}

void QuillonDisplayController::disconnectCalibrator() {
  if (!connected_)
    return;
  assertDisconnect(calibrator_.get(), SIGNAL(sgFinished(bool)), this, SLOT(onFinished(bool)));
  assertDisconnect(calibrator_.get(), SIGNAL(sgTakeMeasurement()), this, SLOT(onTakeMeasurement()));
  assertDisconnect(worker_, SIGNAL(started()), calibrator_.get(), SLOT(onPerformDDCCalibration()));
  assertDisconnect(target_.get(), SIGNAL(sgDisplayPatchForDDC(int, int, int)), this,
                   SIGNAL(sgDisplayPatchForDDC(int, int, int)));
  assertDisconnect(calibrator_.get(), SIGNAL(sgDeviceOffScreen()), this, SIGNAL(sgDeviceOffScreen()));
  connected_ = false;
}

// Connections are removed only when the DDC route is usable. With the interface alone they stay,
// and connectCalibrator() finds connected_ set at the next start.
void QuillonDisplayController::onFinished(bool ddcFailed) {
  if (ddcReady_ && monitorCheck_ == QuillonDDCWrapper::Success && connected_)
    disconnectCalibrator();
  listenToInstrument(false);
  worker_->quit();
  // The thread is waited for before sgFinished goes out, so a receiver may start another run at
  // once without startCalibration() refusing it as still running.
  worker_->wait();
  emit sgFinished(ddcFailed);
}

void QuillonDisplayController::onTakeMeasurement() { measureNextPatch(); }

void QuillonDisplayController::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!controller)
    return;
  auto value = std::make_unique<KvCT::MeasuredColorValue>(eIlluminationEmissive, nullptr);
  // The empty test comes first because front() on an empty vector is undefined. A list with
  // several measurements contributes its first one only.
  if (measurements.empty() || !processMeasurements(measurements.front(), *value))
    logDisplayError(LOG_LOCATION, QStringLiteral("QuillonDisplayController::received measurement. Error with measurements"));
  // Reached after an error as well, so the request for a measurement gets an answer either way;
  // ownership of the value passes on here.
  handOverMeasurement(std::move(value));
}
