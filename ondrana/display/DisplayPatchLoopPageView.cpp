/*
 * Runs a timed measuring loop for full-screen patch pages. showPage displays the first patch and
 * starts a timer, whose callback asks for a reading. The reading goes to the subclass's model,
 * which either refuses it and so ends the loop, or takes it, and then the next patch is shown and
 * the timer starts again. readingOut_ links the loop to the buttons: while it is clear, a press
 * marks the page ready, and a timer callback still due then does nothing.
 */
#include "display/DisplayPatchLoopPageView.h"

#include "instruments/DeviceController.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "display/DisplayTimings.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "display/ScreenPatchesPainter.h"
#include "settings/Utilities.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>

using KorvelDevice::DeviceController;

// At file scope: Q_INIT_RESOURCE names the resource file's initialiser.
static void initDisplayPagesImages() { Q_INIT_RESOURCE(DisplayPagesImages); }

// Every page constructor calls this; the once flag turns repeated calls into no-ops.
void registerDisplayPagesImages() {
  static std::once_flag once;
  std::call_once(once, initDisplayPagesImages);
}

DisplayPatchLoopPageView::DisplayPatchLoopPageView(const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent),
      indicator_(new MonitorCalibrationIndicatorWindow(this)),
      status_(new QLabel) {
  registerDisplayPagesImages();
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  auto* painter = new ScreenPatchesPainter(this);
  setPatchPainter(painter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(painter);

  status_->setText(tr("Measurement in progress. Please wait..."));
  status_->setWordWrap(true);
  QPalette palette = status_->palette();
  // All three groups are set so that the text stays white when its window is inactive or disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, QBrush(Qt::white));
  status_->setPalette(palette);
  indicator_->setTitle(tr("Profile My Display"));
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayPatchLoopPageView::onPreviousPageClicked);
}

// The label is created without a parent. Once it has been given one, that parent deletes it;
// otherwise it must be deleted here.
DisplayPatchLoopPageView::~DisplayPatchLoopPageView() {
  if (!status_->parent())
    delete status_;
}

void DisplayPatchLoopPageView::prepareShow() {
  status_->setText(tr("Measurement in progress. Please wait...."));
  indicator_->setNextEnabled(false);
}

void DisplayPatchLoopPageView::useStatusAboveReadout() {
  status_->setAlignment(Qt::AlignTop);
  status_->setMinimumHeight(100);
  status_->setMaximumWidth(280);
}

void DisplayPatchLoopPageView::showInstruction(const QString& text, QWidget* readout, bool enableNext) {
  status_->setText(text);
  if (readout)
    readout->show();
  indicator_->update();
  Utilities::pumpDeviceEvents();
  indicator_->setNextEnabled(enableNext);
}

void DisplayPatchLoopPageView::showPage(ePageAction action) {
  // Passing on the same action keeps the direction of travel, and returning here leaves the timer
  // unstarted.
  if (!isPageNeeded()) {
    emit sgChangePage(action);
    return;
  }
  BaseDeviceView::showPage(action);
  readingOut_ = false;
  setWindowState(Qt::WindowFullScreen);
  displayIndex_ = modelDisplayIndex();
  setGeometry(QRect(QPoint(0, 0), Utilities::screenOfMainWindow().size()));
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(indicator_, true);
  indicator_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorPixmap());
  prepareShow();
  show();
  indicator_->show();
  activateWindow();
  indicator_->activateWindow();
  indicator_->raise();
  modelPageShown();
  displayPatch(modelPatchColour());
  scheduleNextReading();
}

void DisplayPatchLoopPageView::scheduleNextReading() {
  // With this page as the timer's context object, the callback is dropped if the page is destroyed
  // first.
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this, &DisplayPatchLoopPageView::onDelayedMeasureNextPatch);
}

void DisplayPatchLoopPageView::onDelayedMeasureNextPatch() {
  // Left in the meantime: nothing more to read.
  if (!isVisible() || isReady())
    return;
  // Set before the request, so that an answer arriving during the call can clear it again. Without
  // a controller it stays false, since no reading would come back to release a waiting press.
  readingOut_ = DeviceController::controllerForDevice(deviceIdentifier()) != nullptr;
  measureNextPatch();
}

void DisplayPatchLoopPageView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  if (!controller || measurements.empty())
    return;
  readingOut_ = false;
  // A press held back during the reading takes precedence: the page acts on it and this reading
  // never reaches the model.
  if (resumePendingClick())
    return;
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (!processMeasurements(measurements.front(), value) || !modelTakesReading(value))
    return;
  displayPatch(modelPatchColour());
  // Checked again so that a press held by now is carried out instead of another reading being
  // scheduled.
  if (resumePendingClick())
    return;
  scheduleNextReading();
}

void DisplayPatchLoopPageView::deviceControllerStepChanged(DeviceController* controller,
                                                           KorvelDevice::DeviceControllerStep step) {
  if (!controller)
    return;
  if (step == 0 || step == 6)
    leavePage();
  else if (step == 1)
    controller->proceed();
}

void DisplayPatchLoopPageView::deviceControllerError(DeviceController* controller, int code) {
  // Cleared because the failed reading is no longer awaited; a later press then marks the page
  // ready at once.
  readingOut_ = false;
  BaseDeviceView::deviceControllerError(controller, code);
}

void DisplayPatchLoopPageView::onPreviousPageClicked() {
  // The ready mark has to precede the base handler, which runs in either case.
  if (!readingOut_)
    setReady(true);
  BaseDeviceView::onPreviousPageClicked();
}

void DisplayPatchLoopPageView::onNextPageClicked() {
  if (!readingOut_)
    setReady(true);
  BaseDeviceView::onNextPageClicked();
}

void DisplayPatchLoopPageView::hidePage() {
  hide();
  indicator_->close();
}
