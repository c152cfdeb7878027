/*
 * Drives one adjustment run of the monitor and reduces its outcome to a signal for the page. A run
 * selects the monitor, attaches the observers, connects the controller's signals and only then
 * starts the calibration. From there the controller leads: its patches and colours are passed on,
 * and its end or an instrument error drops the connections and is reported. The controller must be
 * set before the run starts.
 */
#include "displayhardware/DisplayDDCPageModel.h"

#include "display/BaseDisplayController.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/Logger.h"
#include "settings/MessagePresenter.h"

#include <QApplication>

DisplayDDCPageModel::DisplayDDCPageModel(DisplayProfileOptionsInfo* options, QObject* parent)
    : QObject(parent), options_(options) {
  // Registering the type by name lets the result travel as an argument of queued signal
  // connections.
  qRegisterMetaType<eCalibrationResult>("eCalibrationResult");
}

DisplayDDCPageModel::~DisplayDDCPageModel() { disconnectController(); }

void DisplayDDCPageModel::setController(BaseDisplayController* controller) { controller_ = controller; }

void DisplayDDCPageModel::setPrecalibrationView(QWidget* page) {
  // Without a controller the page is dropped, not kept for later, so setController has to come
  // first.
  if (controller_)
    controller_->setPrecalibrationView(page);
}

void DisplayDDCPageModel::start() {
  started_ = false;
  if (!controller_) {
    logDisplayError(LOG_LOCATION, QStringLiteral("Display DDC Controller is not initialized"));
    endEarly(CalibrationNotPossible);
    return;
  }
  int connection = 0;
  // The connection code is not passed on: the page gets CalibrationDisplayNotSelected with status
  // 0.
  if (!controller_->setCurrentDisplay(connection)) {
    endEarly(CalibrationDisplayNotSelected);
    return;
  }
  if (!controller_->attachObservers()) {
    logDisplayError(LOG_LOCATION, QStringLiteral("DDC initialization failed."));
    endEarly(CalibrationNotPossible);
    return;
  }
  // Set only once the monitor is selected and the observers are attached; beginAdjustment refuses
  // to go on without it.
  started_ = true;
  beginAdjustment();
}

void DisplayDDCPageModel::beginAdjustment() {
  if (!started_ || !controller_) {
    logDisplayError(LOG_LOCATION,
                    QStringLiteral("Either DDC initialization failed or failed to initialize controller."));
    endEarly(CalibrationNotPossible);
    return;
  }
  // Connecting comes before startCalibration, since a patch or finish emitted during that call
  // would otherwise be lost.
  connectController();
  const bool contrast = controller_->isUsingContrastAdjustment();
  emit sgIsAppleDisplay(false, contrast);
  emit sgDisplayHasInternalLUTs(false);
  // The general answer goes out first and this one overrides it, so listeners must take the latest
  // sgIsAppleDisplay as valid. The patch is full white.
  if (options_ && options_->isAppleDisplay) {
    emit sgIsAppleDisplay(true, contrast);
    emit sgDisplayPatchForDDC(255, 255, 255);
  }
  // The controller may end its run at once; it still reaches onFinishDDC.
  if (controller_)
    controller_->startCalibration();
}

void DisplayDDCPageModel::endEarly(eCalibrationResult result) {
  if (started_)
    disconnectController();
  // The options carry the failure too, and are updated before the signal so that its receivers
  // read the new value.
  if (options_)
    options_->ddcFailed = true;
  emit sgCalibrationDone(result, 0);
}

void DisplayDDCPageModel::connectController() {
  // Connecting the same controller twice would deliver each of its signals twice, so a repeated
  // call does nothing.
  if (!controller_ || (connected_ && connectedTo_ == controller_))
    return;
  // Connections left to an earlier run's controller go first.
  disconnectController();
  BaseDisplayController* c = controller_;
  assertConnect(c, SIGNAL(sgDeviceOffScreen()), this, SLOT(onDeviceOffScreen()));
  assertConnect(c, SIGNAL(sgFinished(bool)), this, SLOT(onFinishDDC(bool)));
  assertConnect(c, SIGNAL(sgFinished(bool, int)), this, SLOT(onFinishDDC(bool, int)));
  assertConnect(c, SIGNAL(sgMeasurementError(int)), this, SLOT(onMeasurementError(int)));
  assertConnect(c, SIGNAL(sgDisplayPatchForDDC(int, int, int)), this, SIGNAL(sgDisplayPatchForDDC(int, int, int)));
  assertConnect(c, SIGNAL(sgDisplayColor(KvCT::RgbColorValue)), this, SIGNAL(sgDisplayColor(KvCT::RgbColorValue)));
  // Remembered apart from controller_, because setController may replace that one while these
  // connections still stand.
  connectedTo_ = c;
  connected_ = true;
}

void DisplayDDCPageModel::disconnectController() {
  if (!connected_)
    return;
  // Both members are cleared before the signals are disconnected, which makes a second call return
  // at once; several endings and the destructor may call this in turn.
  connected_ = false;
  // A controller destroyed meanwhile took its connections with it.
  BaseDisplayController* c = connectedTo_;
  connectedTo_ = nullptr;
  if (!c)
    return;
  assertDisconnect(c, SIGNAL(sgDeviceOffScreen()), this, SLOT(onDeviceOffScreen()));
  assertDisconnect(c, SIGNAL(sgFinished(bool)), this, SLOT(onFinishDDC(bool)));
  assertDisconnect(c, SIGNAL(sgFinished(bool, int)), this, SLOT(onFinishDDC(bool, int)));
  assertDisconnect(c, SIGNAL(sgMeasurementError(int)), this, SLOT(onMeasurementError(int)));
  assertDisconnect(c, SIGNAL(sgDisplayPatchForDDC(int, int, int)), this,
                   SIGNAL(sgDisplayPatchForDDC(int, int, int)));
  assertDisconnect(c, SIGNAL(sgDisplayColor(KvCT::RgbColorValue)), this,
                   SIGNAL(sgDisplayColor(KvCT::RgbColorValue)));
}

void DisplayDDCPageModel::onDisplayPatchForDDC(int red, int green, int blue) {
  emit sgDisplayPatchForDDC(red, green, blue);
}

// The form without a code counts as status 0.
void DisplayDDCPageModel::onFinishDDC(bool ddcFailed) { onFinishDDC(ddcFailed, 0); }

// Ends a run the controller has finished. For example, true with code 5 sets ddcFailed and emits
// CalibrationAdjustmentFailed with 5, while false with 0 emits CalibrationAdjusted with 0.
void DisplayDDCPageModel::onFinishDDC(bool ddcFailed, int statusCode) {
  if (started_)
    disconnectController();
  if (options_)
    options_->ddcFailed = ddcFailed;
  emit sgCalibrationDone(ddcFailed ? CalibrationAdjustmentFailed : CalibrationAdjusted, statusCode);
}

// Ends the run through sgDDCError instead of sgCalibrationDone. Disconnecting first keeps a later
// finish signal of the controller from adding a second outcome.
void DisplayDDCPageModel::instrumentTrouble() {
  instrumentError_ = true;
  if (started_)
    disconnectController();
  emit sgDDCError();
}

void DisplayDDCPageModel::onDeviceOffScreen() { instrumentTrouble(); }

void DisplayDDCPageModel::onMeasurementError(int errorCode) {
  // The run is ended before the message is shown, so the controller's signals no longer arrive
  // here by then.
  instrumentTrouble();
  MessagePresenter::warning(MessagePresenter::ownerWindow(), Product::applicationName(),
                            tr("The device encountered an error while taking measurements. Please try again."));
  logDisplayError(LOG_LOCATION,
                  QStringLiteral("The device encountered an error while taking measurements. Error code: %1")
                      .arg(errorCode));
}
