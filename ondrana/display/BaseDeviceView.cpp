/*
 * Gives measurement pages their common handling of patches, readings and page changes. A click on
 * next or back is only noted while ready_ is false, which is the case from showPage() or
 * measureNextPatch() on; resumePendingClick() later carries it out. A click that goes ahead stops
 * the page's process, hides the page and sends sgChangePage after a short delay. Most instrument
 * callbacks do nothing here, but a changed mode and nearly every error lead back to the previous
 * page.
 */
#include "display/BaseDeviceView.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "widgets/NativePainterView.h"
#include "instruments/QeD3DeviceController.h"
#include "display/ScreenPatchesPainter.h"
#include "core/ReadingConversion.h"
#include "core/RunningWorkflow.h"
#include "instruments/MeasurementColorValues.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QAbstractButton>
#include <QTimer>

#include <memory>

using KorvelDevice::DeviceController;

namespace {
// The instrument error that a page waits out: the ambient head is not mounted.
constexpr int kAmbientHeadNotMounted = 80;

bool isProjectorWorkflow(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile ||
         kind == WorkflowKind::ProjectorQA;
}
}  // namespace

BaseDeviceView::BaseDeviceView(ScreenPatchesPainter* painter, const std::string& deviceIdentifier, QWidget* parent)
    : QWidget(parent), painter_(painter), deviceIdentifier_(deviceIdentifier) {
  // Registers the enum by name, so that queued connections can carry it as a signal argument.
  qRegisterMetaType<ePageAction>("ePageAction");
}

BaseDeviceView::~BaseDeviceView() = default;

void BaseDeviceView::deviceControllerStepChanged(DeviceController*, KorvelDevice::DeviceControllerStep) {}

void BaseDeviceView::deviceControllerDidReceiveMeasurement(DeviceController*,
                                                           const std::vector<KorvelDevice::Measurement>&) {}

void BaseDeviceView::deviceControllerDidBeginCalibration(DeviceController*) {}

void BaseDeviceView::deviceControllerDidCalibrate(DeviceController*, bool, int) {}

void BaseDeviceView::deviceControllerModeChanged(DeviceController*, const std::string&) {
  logDisplayInfo("Device mode changed");
  leavePage();
}

void BaseDeviceView::deviceControllerCalibrationStatusChanged(DeviceController*, int) {}

void BaseDeviceView::deviceControllerError(DeviceController*, int code) {
  logDisplayInfo(QStringLiteral("Error measuring with device. Error code : [%1]").arg(code));
  // The patch on show gives way to white at the next paint, also for the one error code that keeps
  // the page open.
  patchColor_ = Qt::white;
  if (code != kAmbientHeadNotMounted)
    leavePage();
}

void BaseDeviceView::deviceControllerDidBeginMeasurement(DeviceController*, bool) {}

void BaseDeviceView::deviceControllerAttributesChanged(DeviceController*, const std::map<std::string, std::string>&) {}

void BaseDeviceView::deviceControllerDidUpdate(DeviceController*) {}

// Clears clicks left from an earlier visit, which would otherwise be carried out on this one. The
// page starts as not ready, so new clicks are held back.
void BaseDeviceView::showPage(ePageAction) {
  ready_ = false;
  nextPending_ = false;
  previousPending_ = false;
}

void BaseDeviceView::setDeviceIdentifier(const std::string& identifier) { deviceIdentifier_ = identifier; }

void BaseDeviceView::displayPatch(const QColor& color) {
  // Without a painter nothing is shown and there is no wait either.
  if (!painter_)
    return;
  logDisplayInfo(QStringLiteral("Displaying patch %1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue()));
  patchColor_ = color;
  // The surface takes the colour now, so the one pass of events below puts
  // it on the screen before the wait; the paint handler only keeps it.
  painter_->setColorToDraw(patchColor_);
  painter_->setStartPainting(true);
  update();
  // Waiting clicks and other events can be handled inside this call, so the page's flags may
  // differ afterwards. The sleep that follows handles none.
  QCoreApplication::processEvents();
  // The instrument reads what the screen shows: let it settle first.
  const int settle = DisplayTimings::current().patchSettleMs;
  if (settle > 0)
    QThread::msleep(static_cast<unsigned long>(settle));
}

// Returns true when a held click was carried out, which tells the caller that the page is being
// left. With both clicks held, next goes first.
bool BaseDeviceView::resumePendingClick() {
  if (nextPending_) {
    ready_ = true;
    onNextPageClicked();
    return true;
  }
  if (previousPending_) {
    ready_ = true;
    onPreviousPageClicked();
    return true;
  }
  return false;
}

void BaseDeviceView::cancelProcess() {}

void BaseDeviceView::hidePage() {}

void BaseDeviceView::measureNextPatch() {
  DeviceController* controller = DeviceController::controllerForDevice(deviceIdentifier_);
  if (!controller) {
    logDisplayInfo("BaseDeviceView:: Could not find Device Controller");
    return;
  }
  // Cleared before the reading starts, so a click that arrives during measure() is already held
  // back. Without a controller the flag stays as it was.
  ready_ = false;
  controller->measure();
}

// Sets ready_ first, because otherwise the step back would be held until a reading that may never
// finish.
void BaseDeviceView::leavePage() {
  ready_ = true;
  onPreviousPageClicked();
}

bool BaseDeviceView::confirmDeviceReady(ConfirmationMessage* dialog, const QPoint& position) {
  // From here the dialog is deleted on return, except on the path without a colorimeter, where it
  // stays with the caller.
  std::unique_ptr<ConfirmationMessage> owned(dialog);
  auto* colorimeter =
      dynamic_cast<KorvelDevice::QeD3DeviceController*>(DeviceController::controllerForDevice(
          KorvelDevice::kQed3DeviceIdentifier()));
  if (!colorimeter) {
    // Not ours to delete when nothing was decided.
    owned.release();
    return false;
  }
  const bool offAmbient = colorimeter->mode() != KorvelDevice::kKvDeviceModeSpotAmbientLight();
  // Projector workflows never ask; the instrument's mode alone decides.
  if (isProjectorWorkflow(RunningWorkflow::kind()))
    return offAmbient;
  if (!dialog)
    return false;
  bool answer = false;
  // The question is put only on a visible page. If the dialog would ask but the page is hidden,
  // the answer stays false and so does the result.
  if (offAmbient && isVisible() && dialog->willAsk()) {
    dialog->move(position);
    // Lets other code reach the dialog while exec() runs. It is reset before returning, since the
    // dialog is deleted then.
    confirmationDialog_ = dialog;
    answer = dialog->exec() == QMessageBox::Ok;
  }
  // A dialog that no longer asks leaves the decision to the mode: true in every mode but spot
  // ambient light.
  const bool result = dialog->willAsk() ? answer : offAmbient;
  confirmationDialog_ = nullptr;
  return result;
}

QPixmap BaseDeviceView::instrumentPixmap() const { return QPixmap(); }

// Searches nested children too. Buttons count as visible only while the page itself is shown, so a
// hidden page gives null.
QAbstractButton* BaseDeviceView::wayBack() const {
  for (QAbstractButton* button : findChildren<QAbstractButton*>())
    if ((button->objectName() == QLatin1String("previousButton") ||
         button->objectName() == QLatin1String("cancelButton")) &&
        button->isVisible() && button->isEnabled())
      return button;
  return nullptr;
}

bool BaseDeviceView::addReadingValues(const KorvelDevice::Measurement& measurement, KvCT::MeasuredColorValue& value,
                                      const char* caller) {
  if (KorvelDevice::addColorValues(value, measurement))
    return true;
  logDisplayError(LOG_LOCATION, QStringLiteral("%1::processMeasurements(): addColorValue() failed.").arg(caller));
  return false;
}

bool BaseDeviceView::processMeasurements(const KorvelDevice::Measurement& measurement,
                                         KvCT::MeasuredColorValue& value) {
  // The conversion works on the values added here, so it has to come second. If it fails, value
  // already holds the reading's own values.
  if (!addReadingValues(measurement, value, "BaseDeviceView"))
    return false;
  if (const KvCT::ReadingConversionResult converted = KvCT::addEmissiveXyzAndLab(value); !converted) {
    logDisplayError(LOG_LOCATION, QStringLiteral("BaseDeviceView::processMeasurements(): %1").arg(converted.error));
    return false;
  }
  return true;
}

void BaseDeviceView::onPreviousPageClicked() {
  // Noted before the attempt, so the click is remembered when a reading holds it back.
  previousPending_ = true;
  carryOutClick();
}

void BaseDeviceView::onNextPageClicked() {
  nextPending_ = true;
  carryOutClick();
}

void BaseDeviceView::carryOutClick() {
  if (!ready_)
    return;  // a reading runs: resumePendingClick carries the click out
  cancelProcess();
  // Tied to this page, so the call is dropped if the page is deleted first. hidePage() still runs
  // before the signal goes out.
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this, &BaseDeviceView::emitButtonClick);
  hidePage();
}

void BaseDeviceView::emitButtonClick() {
  if (nextPending_)
    emit sgChangePage(PageActionNext);
  else if (previousPending_)
    emit sgChangePage(PageActionBack);
}

void BaseDeviceView::paintEvent(QPaintEvent* event) {
  // Hands the colour on only when it changed: the surface's own repaint
  // must not bring the page back here for ever.
  if (painter_ && patchColor_.isValid() && painter_->isPainting())
    if (auto* view = painter_->nativeView(); view && view->colorToDraw() != patchColor_)
      painter_->setColorToDraw(patchColor_);
  QWidget::paintEvent(event);
}
