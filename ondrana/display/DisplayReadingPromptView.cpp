/*
 * Carries the common behaviour of pages that wait for Next or a key before they read. A derived
 * page calls presentPage, does its own steps and then calls showAndGrab; startReading, which it
 * supplies, begins the reading. measuring_ blocks a second start while a reading is out, and
 * deviceButton_ marks readings begun on the instrument so that acceptsReading refuses them.
 * Leaving goes through onPreviousPageClicked and hidePage, which gives the keyboard back.
 */
#include "display/DisplayReadingPromptView.h"

#include "instruments/DeviceController.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "core/Logger.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "settings/Utilities.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPalette>

using KorvelDevice::DeviceController;

DisplayReadingPromptView::DisplayReadingPromptView(ScreenPatchesPainter* painter, const std::string& deviceIdentifier,
                                                   QWidget* parent)
    : BaseDeviceView(painter, deviceIdentifier, parent),
      indicator_(new MonitorCalibrationIndicatorWindow(this)),
      picture_(new QLabel(this)),
      instruction_(new QLabel) {
  instruction_->setWordWrap(true);
  QPalette palette = instruction_->palette();
  // All three colour groups are set, so the text stays white when the window is inactive or
  // disabled.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setBrush(group, QPalette::WindowText, QBrush(Qt::white));
  instruction_->setPalette(palette);
  indicator_->setPreviousEnabled(true);
  indicator_->setNextEnabled(true);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayReadingPromptView::onNextPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayReadingPromptView::onPreviousPageClicked);
}

DisplayReadingPromptView::~DisplayReadingPromptView() {
  // Not yet handed to the indicator window when the page never started.
  if (!instruction_->parent())
    delete instruction_;
}

void DisplayReadingPromptView::presentPage(int displayIndex) {
  indicator_->setPreviousEnabled(true);
  indicator_->setNextEnabled(true);
  setWindowState(Qt::WindowFullScreen);
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  displayIndex_ = displayIndex;
  setGeometry(Utilities::screenOfMainWindow());
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(indicator_, true);
  indicator_->setTitle(tr("Profile My Display"));
  indicator_->setImage(DisplayMeasurePatchesUtility::instance()->lcdMonitorPixmap());
  instruction_->setText(instructionText());
  // Handed over once: a page presented again finds the label with a parent and only gets the new
  // text.
  if (instruction_->parent() == nullptr)
    indicator_->addIndicatorWidget(instruction_);
  // Marks left from an earlier showing would block the first key or refuse its reading.
  measuring_ = false;
  deviceButton_ = false;
}

void DisplayReadingPromptView::showAndGrab() {
  show();
  indicator_->show();
  picture_->show();
  activateWindow();
  indicator_->activateWindow();
  indicator_->raise();
  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
  // The indicator window has just been activated, so without the grab key presses would go there
  // instead of to keyPressEvent. hidePage must release it.
  grabKeyboard();
  setAttribute(Qt::WA_MouseTracking);
}

void DisplayReadingPromptView::checkDeviceMode() {
  // Without a controller for the device, onDeviceMode is not called at all.
  if (DeviceController* controller = DeviceController::controllerForDevice(deviceIdentifier()))
    onDeviceMode(controller, controller->mode());
}

void DisplayReadingPromptView::onDeviceMode(DeviceController*, const std::string&) {}

void DisplayReadingPromptView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  // Esc leaves as Previous does; every other key reads.
  if (event->key() == Qt::Key_Escape)
    onPreviousPageClicked();
  else if (!measuring_)
    startReading();
}

void DisplayReadingPromptView::onNextPageClicked() {
  if (!measuring_)
    startReading();
}

void DisplayReadingPromptView::onPreviousPageClicked() {
  measuring_ = false;
  emit sgChangePage(PageActionBack);
  hidePage();
}

void DisplayReadingPromptView::hidePage() {
  // A grab left in place would keep keys from the application's other windows.
  releaseKeyboard();
  hide();
  indicator_->close();
  picture_->hide();
}

bool DisplayReadingPromptView::acceptsReading(DeviceController* controller,
                                              const std::vector<KorvelDevice::Measurement>& measurements,
                                              const std::string& mode) const {
  // deviceButton_ holds how the latest measurement began, and the mode must match exactly.
  return controller && !measurements.empty() && !deviceButton_ && controller->mode() == mode;
}

void DisplayReadingPromptView::deviceControllerStepChanged(DeviceController* controller,
                                                           KorvelDevice::DeviceControllerStep step) {
  if (!controller)
    return;
  if (step == 0 || step == 6)
    onPreviousPageClicked();
  else if (step == 1)
    controller->proceed();
}

void DisplayReadingPromptView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  onDeviceMode(controller, mode);
}

void DisplayReadingPromptView::deviceControllerDidBeginMeasurement(DeviceController*, bool byButton) {
  // Overwritten at each start, so a reading begun from the page clears the mark of an earlier
  // button press.
  deviceButton_ = byButton;
}

void DisplayReadingPromptView::deviceControllerError(DeviceController* controller, int code) {
  // Cleared before the base reacts, so that Next or a key can start a new reading after the error.
  measuring_ = false;
  BaseDeviceView::deviceControllerError(controller, code);
}
