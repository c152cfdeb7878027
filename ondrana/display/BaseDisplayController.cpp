/*
 * Gives a monitor controller its default answers, mostly a fixed result or nothing, and implements
 * the parts that controllers share: listening to the instrument, passing readings to a worker
 * thread and stopping that worker. A reading travels from processMeasurements through
 * handOverMeasurement into one shared slot, and the worker picks it up with currentYxy once
 * waitForMeasurement has returned true. The measurement lock, the count of stored readings and the
 * run-ended flag tie the two threads together. A worker has to be registered with setWorkerThread
 * before it first waits, because that call clears the flag left by the previous run.
 */
#include "display/BaseDisplayController.h"

#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "settings/MessagePresenter.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/ReadingConversion.h"
#include "core/YxyColorValue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QMutexLocker>

namespace {
// The current reading of the hand-over, made on first use; guarded by the
// lock of the controller whose worker runs.
std::unique_ptr<KvCT::MeasuredColorValue>& currentMeasuredValue() {
  // One slot serves the whole process, not one per controller: a reading stored through one
  // controller replaces that of another, so only one run at a time may use the hand-over. It is
  // null until the first reading is stored.
  static std::unique_ptr<KvCT::MeasuredColorValue> value;
  return value;
}
}  // namespace

BaseDisplayController::BaseDisplayController(DisplayProfileOptionsInfo* options, const std::string& deviceIdentifier)
    : BaseDeviceView(nullptr, deviceIdentifier, nullptr), options_(options) {}

BaseDisplayController::~BaseDisplayController() {
  // The worker uses this object's mutex and wait condition, so its thread must have finished
  // before the members are destroyed.
  endWorkerRun();
  listenToInstrument(false);
}

void BaseDisplayController::listenToInstrument(bool on) {
  // Repeating the same request does nothing, so the listener is not added twice.
  if (on == listening_)
    return;
  KorvelDevice::DeviceController* instrument = nullptr;
  try {
    // The instrument is looked up afresh on each call, so the device identifier must be the same
    // when listening ends as when it began; otherwise the removal goes to another instrument.
    instrument = KorvelDevice::DeviceController::controllerForDevice(deviceIdentifier());
  } catch (const std::exception& error) {
    // Without the instrument framework there is nothing to listen to.
    logDisplayError(LOG_LOCATION, QString::fromUtf8(error.what()));
  }
  if (!instrument) {
    // Clearing the flag lets a later call with true try again.
    listening_ = false;
    return;
  }
  if (on)
    instrument->addListener(this);
  else
    instrument->removeListener(this);
  listening_ = on;
}

void BaseDisplayController::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                        KorvelDevice::DeviceControllerStep step) {
  if (!controller)
    return;
  if (step == 0 || step == 6) {
    reportDeviceOffScreen();
  } else if (step == 1) {
    controller->proceed();
  }
}

// The reading is dropped here. A controller whose worker waits for readings has to override this,
// convert the reading and hand it over.
void BaseDisplayController::deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                                                  const std::vector<KorvelDevice::Measurement>&) {}

void BaseDisplayController::deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) {
  reportDeviceOffScreen();
}

// The code is not looked at, so even code 80, on which the base page merely waits, ends the run
// here.
void BaseDisplayController::deviceControllerError(KorvelDevice::DeviceController*, int) { reportDeviceOffScreen(); }

bool BaseDisplayController::setCurrentDisplay(int& status) {
  status = 0;
  return true;
}
bool BaseDisplayController::closeCurrentDisplay() { return true; }

void BaseDisplayController::endOfRun(bool) {}
void BaseDisplayController::keepAdjustments() {}
void BaseDisplayController::putBackSettingsOfBefore() {}
void BaseDisplayController::observerDone() {}
void BaseDisplayController::observerDone(const KvCT::YxyColorValue* yxy) {
  if (!yxy)
    logDisplayError(LOG_LOCATION, QStringLiteral("DisplayController::observerDone(): Yxy is NULL."));
}
void BaseDisplayController::startLuminanceCalibration(double) {}
void BaseDisplayController::startWhitePointCalibration() {}
void BaseDisplayController::startGammaCalibration() {}
bool BaseDisplayController::setCalibrationPath(const QString&) { return true; }
// This and the following queries that return false leave their output arguments untouched, so a
// caller must check the result before using the value.
bool BaseDisplayController::calibrationPath(QString&) { return false; }
bool BaseDisplayController::profileName(QString&) { return false; }
bool BaseDisplayController::colorSpaceName(QString&) { return false; }
bool BaseDisplayController::whitePointName(QString&) { return false; }
bool BaseDisplayController::whitePoint(double&, double&) { return false; }
bool BaseDisplayController::redPrimary(double&, double&) { return false; }
bool BaseDisplayController::greenPrimary(double&, double&) { return false; }
bool BaseDisplayController::bluePrimary(double&, double&) { return false; }
bool BaseDisplayController::colorMatrix(std::vector<double>&) { return false; }
bool BaseDisplayController::luminanceName(QString&) { return false; }
bool BaseDisplayController::luminance(double&) { return false; }
bool BaseDisplayController::gammaName(QString&) { return false; }
bool BaseDisplayController::gamma(double&) { return false; }
bool BaseDisplayController::isSaveCalibrationSupported() const { return false; }
bool BaseDisplayController::isUsingContrastAdjustment() { return true; }
bool BaseDisplayController::saveCalibration(const QString&) { return true; }
bool BaseDisplayController::loadCalibration(const QString&) { return true; }
bool BaseDisplayController::isCalibrationLoaded() { return false; }
bool BaseDisplayController::associatedProfilePath(QString&) { return false; }
bool BaseDisplayController::calibrationFiles(const QString&, const QString&, QStringList&) { return false; }
bool BaseDisplayController::sendCalibration() { return false; }
bool BaseDisplayController::cancelSendCalibration() { return false; }
bool BaseDisplayController::setHue(DisplayProfileOptionsInfo::eAxisColor, float) { return false; }
bool BaseDisplayController::setSaturation(DisplayProfileOptionsInfo::eAxisColor, float) { return false; }
bool BaseDisplayController::sendCurrentPreset() { return false; }
bool BaseDisplayController::getHueSaturation(std::vector<unsigned char>&) { return false; }
bool BaseDisplayController::firmwareVersion(int&, int&) { return false; }
bool BaseDisplayController::isFirmwareVersionSupported() { return false; }
bool BaseDisplayController::disableOsdControls() { return false; }
bool BaseDisplayController::enableOsdControls() { return false; }
bool BaseDisplayController::scan(QString&, std::vector<unsigned short>&) { return false; }
bool BaseDisplayController::setCurrentDisplayDirect(QString&, unsigned) { return false; }
void BaseDisplayController::setMessageTarget(QObject*) {}
void BaseDisplayController::setPrecalibrationView(QWidget* page) { setMessageTarget(page); }

bool BaseDisplayController::handleCalibrationFailure(int) {
  logDisplayError(LOG_LOCATION, "<handleCalibrationFailure not yet implemented>");
  return true;
}

int BaseDisplayController::handleCalibrationStatus(QWidget* page, int statusCode) {
  if (statusCode == 1)
    return 1;
  const QString title = Product::applicationName();
  if (statusCode == 9) {
    double reached = 0.0;
    // The condition calls luminance first, which fills the value that the optional part then
    // prints. With a target of 120 and 95.4 reached, the text names 120 and adds "(reached: 95
    // cd/m²)"; when luminance returns false, as it does by default, that part stays empty. Without
    // options the target reads 0.
    const QString text =
        tr("The target luminance of %1 cd/m\u00b2 could not be reached%2. Do you want to accept the luminance "
           "reached and continue?")
            .arg(options_ ? options_->targetLuminance() : 0.0, 0, 'f', 0)
            .arg(luminance(reached) ? tr(" (reached: %1 cd/m\u00b2)").arg(reached, 0, 'f', 0) : QString());
    return MessagePresenter::askYesNo(page, title, text) ? 0 : 1;
  }
  MessagePresenter::show(MessagePresenter::Kind::Critical, page, title,
                         connectionMessage(statusCode));
  return 1;
}

bool BaseDisplayController::setConstantBrightness(bool) { return false; }
bool BaseDisplayController::resetUniformity() { return true; }
bool BaseDisplayController::setDoingUniformity(bool) { return false; }
bool BaseDisplayController::setUniformityPrimaryMeasurements(const QVector<_KvColor*>&, const QVector<_KvColor*>&) {
  return false;
}
bool BaseDisplayController::setUniformityGridMeasurements(int, int, const QVector<_KvColor*>&,
                                                          const QVector<_KvColor*>&) {
  return false;
}
bool BaseDisplayController::applyUniformityCorrection() { return false; }
bool BaseDisplayController::testApplyColorSpace() { return false; }
bool BaseDisplayController::finalizeCalibration() { return false; }

void BaseDisplayController::onSendCalibrationFinished(int statusCode) {
  qDebug().nospace() << "BaseDisplayController::onSendCalibrationFinished(" << statusCode << ")";
}
void BaseDisplayController::updateProgress(int) {}
void BaseDisplayController::updateMessage(int) {}

// Blocks until the worker's thread has finished, so receivers of the signal find no worker
// registered. It must not be called from the worker thread itself, which cannot wait for its own
// end.
void BaseDisplayController::reportDeviceOffScreen() {
  endWorkerRun();
  emit sgDeviceOffScreen();
}

void BaseDisplayController::endWorkerRun() {
  if (!workerThread_)
    return;
  {
    // The worker gives the lock up while it waits; a worker that waits for
    // a reading that will never come is told its run has ended.
    QMutexLocker lock(&measurementLock_);
    // Set under the lock so that the change cannot fall between the worker's check of the flag and
    // its wait, where the wake-up would be lost.
    runEnded_ = true;
  }
  measurementReady_.wakeAll();
  // A worker that is not waiting needs other ways to stop: the interruption request reaches code
  // that polls for it, and quit ends a running event loop. The wait after them has no time limit.
  workerThread_->requestInterruption();
  workerThread_->quit();
  workerThread_->wait();
  workerThread_ = nullptr;
}

void BaseDisplayController::setWorkerThread(QThread* thread) {
  // The old run ends before the lock is taken: endWorkerRun locks the same non-recursive mutex and
  // waits for a worker that may need it, so locking first would deadlock.
  endWorkerRun();
  QMutexLocker lock(&measurementLock_);
  workerThread_ = thread;
  runEnded_ = false;
}

bool BaseDisplayController::waitForMeasurement(qint64 timeoutMs) {
  // Only readings stored after this point count. The worker should therefore ask for its reading
  // with the lock already held, so that the answer cannot be stored before the wait releases it.
  // With 4 stored, the hand-over makes it 5 and the loop ends.
  const quint64 seen = readingsStored_;
  // One deadline covers all passes of the loop, so a wake-up without a reading does not restart
  // the time. A negative timeout waits without limit.
  const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
  while (readingsStored_ == seen && !runEnded_)
    if (!measurementReady_.wait(&measurementLock_, deadline))
      break;
  // Both conditions are tested again after a timeout: a reading stored just then still counts,
  // while an ended run gives false even if a reading came in.
  return !runEnded_ && readingsStored_ != seen;
}

bool BaseDisplayController::currentYxy(double& Y, double& x, double& y) {
  KvCT::ColorValue* held = nullptr;
  KvCT::YxyColorValue* yxy = nullptr;
  const std::unique_ptr<KvCT::MeasuredColorValue>& current = currentMeasuredValue();
  // The checks stop at the first failure, which covers a slot that is still empty; Y, x and y then
  // keep their old values.
  if (!current || !current->colorValue(KvCT::KvCS_Yxy, held) || !held->toYxy(yxy)) {
    logDisplayError(LOG_LOCATION, "Failed to get Yxy color value from measurement");
    return false;
  }
  Y = yxy->Y();
  x = yxy->x();
  y = yxy->y();
  return true;
}

void BaseDisplayController::handOverMeasurement(std::unique_ptr<KvCT::MeasuredColorValue> value) {
  {
    QMutexLocker lock(&measurementLock_);
    currentMeasuredValue() = std::move(value);
    // The count rises under the same lock as the value is replaced, so a waiter that sees the new
    // count also finds the new reading. A null value counts too: the wait succeeds and currentYxy
    // then returns false.
    ++readingsStored_;
  }
  measurementReady_.wakeAll();
}

bool BaseDisplayController::processMeasurements(const KorvelDevice::Measurement& measurement,
                                                KvCT::MeasuredColorValue& value) {
  // The reading's own values go in first, since the conversion below works from them. If that
  // conversion fails, the value already holds them although the result is false.
  if (!addReadingValues(measurement, value, "BaseDisplayController"))
    return false;
  // The Yxy is added even when the reading carried one of its own.
  if (const KvCT::ReadingConversionResult converted = KvCT::addEmissiveXyzAndYxy(value); !converted) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("BaseDisplayController::processMeasurements(): %1").arg(converted.error));
    return false;
  }
  return true;
}

QString BaseDisplayController::connectionMessage(int status) {
  // The customisation's words, under its translation context.
  auto tr = [](const char* text) { return QCoreApplication::translate("Customization", text); };
  QString text;
  switch (status) {
    case 0:
      text = tr("Display connection succeeded.");
      break;
    case 1:
      text = tr("No matching displays found.<br/>Please verify that the display is connected to the computer"
                "<br/>with a USB cable.<br/>");
      break;
    case 2:
      text = tr("Found more than one matching display.<br/>Please connect the USB cable only to the display "
                "you want to calibrate.<br/>");
      break;
    case 3:
      text = tr("A matching display was found, but it could not be opened.<br/>Possible cause: installation "
                "or system problem.<br/>");
      break;
    default:
      text = tr("Connection error.");
      break;
  }
  // The status text replaces the placeholder at the head of the general help; status 7, for
  // example, gives "Connection error." followed by the reconnecting steps.
  return tr("%1<br/>If the display is connected to USB, try the following procedure:<br/>Disconnect the display from "
            "AC power<br/>Wait a moment<br/>Reconnect the AC power<br/><br/>If the display still can't connect,<br/> "
            "there may be a compatibility issue with the USB 3.0 cable.<br/> Try using a USB 2.0 cable instead.")
      .replace(QLatin1String("%1"), text);
}
