/*
 * Drives a timed loop that paints one colour over the whole screen, waits, has the instrument read
 * it, and lets the model's answer pick the next colour. Timers lead to measureNextPatch, readings
 * come back through deviceControllerDidReceiveMeasurement, and actOnStatus turns the model's
 * status into the next patch, a profile build or the end of the run. After a successful build the
 * same loop goes on with white, black and the gray ramp, whose readings the page keeps itself. The
 * page's cancelled_ flag is what stops this chain, because timers and readings already under way
 * still arrive. Measurement kind 1 switches colour mapping on in displayPatch, so the kind has to
 * be set before the patch is shown.
 */
#include "display/DisplayMeasureTestPatchesView.h"
#include "display/DisplayControllers.h"

#include "display/BaseDisplayController.h"
#include "core/ColorValue.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceController.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayProfileUtil.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "display/MeasuringPageSupport.h"
#include "settings/MessagePresenter.h"
#include "instruments/QeD3DeviceController.h"
#include "display/ScreenPatchesPainter.h"
#include "engine/Exception.h"
#include "display/UniformityColorSource.h"
#include "settings/Utilities.h"
#include "core/XYZColorValue.h"
#include "core/YxyColorValue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using KorvelDevice::DeviceController;

namespace {

// Returns a reference to one function-local flag, so the getter and the setter below work on the
// same value for every page in the process.
bool& runCancelled() {
  static bool cancelled = false;
  return cancelled;
}

// Six significant digits, not six decimals: 120.123456 becomes "120.123" and 2.2 stays "2.2".
QString rampNumber(double value) { return QString::number(value, 'g', 6); }

QColor pageFirstTargetColour(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  KvCT::RgbColorValue* rgb = nullptr;
  if (!patch.targetColor(target) || !target || !target->toRgb(rgb))
    return Qt::black;
  const int r = int(rgb->R()), g = int(rgb->G()), b = int(rgb->B());
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
    return QColor();
  return QColor(r, g, b);
}

}  // namespace

bool testPatchRunCancelled() { return runCancelled(); }
void setTestPatchRunCancelled(bool cancelled) { runCancelled() = cancelled; }

// The model is only pointed to and must outlive the page. The quality list is this page's own
// copy, because the ramp readings are stored in its patches.
DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView(DisplayMeasureTestPatchesModel* model, int deviceType,
                                                             const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent),
      model_(model),
      deviceType_(deviceType),
      colorSource_(std::make_unique<UniformityColorSource>()),
      qualityList_(DisplayMeasureTestPatchesModel::qualityPatches()) {
  // The painter is both a child widget filling the page and the surface handed to the base class,
  // so patches drawn through the base end up on it.
  painter_ = new ScreenPatchesPainter(this);
  setPatchPainter(painter_);

  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);

  auto* bar = new QWidget(this);
  bar->setPalette(black);
  bar->setAutoFillBackground(true);
  cancelButton_ = new QPushButton(tr("Cancel"), bar);
  cancelButton_->setObjectName(QStringLiteral("cancelButton"));
  cancelButton_->setMinimumWidth(width() / 2);
  statusLabel_ = new QLabel(bar);
  QPalette white = statusLabel_->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  statusLabel_->setPalette(white);
  busyBar_ = new QProgressBar(bar);
  // A range of 0 to 0 makes Qt show a moving busy indicator instead of a percentage; the length of
  // a profile build is not known here.
  busyBar_->setRange(0, 0);
  busyBar_->setMaximumWidth(width() / 2);
  busyBar_->hide();
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setSpacing(0);
  barLayout->addSpacing(20);
  barLayout->addStretch();
  barLayout->addWidget(cancelButton_);
  barLayout->addSpacing(50);
  barLayout->addWidget(statusLabel_);
  barLayout->addWidget(busyBar_);
  barLayout->addStretch();
  barLayout->addSpacing(20);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Only the painter has a stretch factor, so it takes all the height the bar does not need.
  layout->addWidget(painter_, 1);
  layout->addWidget(bar, 0);

  pointer_ = new measuringpage::Pointer(this);
  connect(cancelButton_, &QPushButton::clicked, this, &DisplayMeasureTestPatchesView::onCancel);
  connect(model_, &DisplayMeasureTestPatchesModel::sgStatusMessage, this,
          &DisplayMeasureTestPatchesView::onStatusMessage);
  connect(model_, &DisplayMeasureTestPatchesModel::sgProfilingDone, this,
          &DisplayMeasureTestPatchesView::onProfilingDone);
}

// A controller must not keep the cell of a page that is gone.
DisplayMeasureTestPatchesView::~DisplayMeasureTestPatchesView() { releaseCalibrationReceiver(); }

// Shows the page and, unless a luminance adjustment asked for the page alone, starts the run with
// the patch at position 0. That first patch waits readingStepMs and then measureDelayMs before it
// is read; later patches wait only readingStepMs.
void DisplayMeasureTestPatchesView::startMeasuring() {
  logDisplayInfo(QStringLiteral("\n\nBegin Measure Patches"));
  if (QWidget* host = parentWidget()) {
    // Changing window flags hides a visible window in Qt, so show() has to follow.
    host->setWindowFlags(host->windowFlags() | Qt::WindowStaysOnTopHint);
    host->show();
  }
  cancelButton_->setText(tr("Cancel"));
  cancelButton_->setEnabled(true);
  cancelButton_->show();
  statusLabel_->clear();
  // Fetched before anything is drawn, since both the linear profile and paintEvent use this index.
  displayIndex_ = model_->displayIndex();
  colorSource_->reset();
  measuringpage::coverScreen(*this);
  if (autoStart_) {
    cancelled_ = false;
    // The run measures the display as it is, without the curves of its
    // current profile.
    DisplayProfileUtil::installLinearProfile(displayIndex_);
    model_->onPageShown();
    displayPatch(model_->patchColor(0));
    QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                       &DisplayMeasureTestPatchesView::onMeasureNextPatch);
  } else {
    // The skip holds for one call only; the next startMeasuring begins a real run again.
    autoStart_ = true;
  }
  setTestPatchRunCancelled(false);
}

void DisplayMeasureTestPatchesView::setMeasuringCursor() { pointer_->hide(); }

// Entry of the loop after the start delay. It shows the model's current colour again and gives the
// display measureDelayMs to settle before the reading.
void DisplayMeasureTestPatchesView::onMeasureNextPatch() {
  setMeasuringCursor();
  displayPatch(model_->currentPatchColor());
  QTimer::singleShot(DisplayTimings::current().measureDelayMs, this,
                     &DisplayMeasureTestPatchesView::onDelayedMeasureNextPatch);
}

void DisplayMeasureTestPatchesView::onDelayedMeasureNextPatch() {
  // A reading asked for before Cancel is not followed by another.
  if (cancelled_)
    return;
  measureNextPatch();
}

void DisplayMeasureTestPatchesView::measureAfterStep() {
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayMeasureTestPatchesView::onDelayedMeasureNextPatch);
}

// The reading is asked for even when displayPatch has just ended the run; the timer then finds
// cancelled_ set and does nothing.
void DisplayMeasureTestPatchesView::showAndMeasure(const QColor& color) {
  displayPatch(color);
  measureAfterStep();
}

// Outside measurement kind 1 the colour goes to the screen unchanged. In kind 1 the colour source
// may replace it, and toDraw starts as the requested colour so it stays valid if the source leaves
// it alone.
void DisplayMeasureTestPatchesView::displayPatch(const QColor& color) {
  if (model_->measurementKind() != 1 || !colorSource_) {
    BaseDeviceView::displayPatch(color);
    return;
  }
  QColor toDraw = color;
  try {
    colorSource_->mapColor(color, toDraw);
  } catch (const Exception& failure) {
    // The monitor could not be set to the colour: the uniformity patches
    // end as failed, and the reading already asked for is not taken.
    logDisplayError(LOG_LOCATION, failure.message());
    // Set before finishMeasurements so that a pending timer or late reading cannot restart the
    // loop. Leaving kind 1 also keeps later patches from going through the mapping that just
    // failed.
    cancelled_ = true;
    model_->setMeasurementKind(2);
    colorSource_->setUniformity(false);
    finishMeasurements(false, QString());
    return;
  }
  BaseDeviceView::displayPatch(toDraw);
}

void DisplayMeasureTestPatchesView::paintEvent(QPaintEvent* event) {
  // The surface takes the colour only when it changed: its own repaint must
  // not bring the page back here for ever.
  if (!painter_->isPainting())
    painter_->setStartPainting(true);
  BaseDeviceView::paintEvent(event);
  painter_->paintPatch(this, patchColor(), displayIndex_, false);
}

// Turns one reading into one next step. During the ramp the page consumes the reading itself;
// otherwise the model gets it and its answer goes to actOnStatus. Only the first measurement of
// the batch is used.
void DisplayMeasureTestPatchesView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  logDisplayInfo(QStringLiteral("Measured"));
  // The run was cancelled: a reading still on its way must not drive the
  // hidden page on.
  if (cancelled_)
    return;
  if (!controller || measurements.empty()) {
    // Forgets the controller so that onShowDummyPatches does not use a stale pointer; its
    // dynamic_cast accepts null.
    controller_ = nullptr;
    return;
  }
  controller_ = controller;
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  if (!processMeasurements(measurements.front(), value))
    return;
  int status = 0;
  if (verification_) {
    showAndMeasureQualityPatches(value, qualityList_.size());
    // The count reaches the list size only once the last ramp patch is stored; until then the ramp
    // has already asked for its next reading.
    if (rampRecorded_ != qualityList_.size())
      return;
    verification_ = false;
    KvCT::MeasuredColorValue* black = nullptr;
    // The model gets the reading of the first ramp patch as one more measurement. Its answer is
    // ignored, because the end of the ramp always leads to ResultsDone.
    if (qualityList_.front().measuredColor(eIlluminationEmissive, black) && black)
      model_->processMeasurement(*black);
    status = PreCalStatus_ResultsDone;
  } else {
    status = model_->processMeasurement(value);
  }
  if (model_->measurementKind() == 1)
    model_->isDuplicateMeasurement();
  actOnStatus(status);
}

// Each status either asks for another reading, ends the run, or returns and leaves the next move
// to someone else. A new status that should continue the run must call showAndMeasure, or no
// further reading is requested.
void DisplayMeasureTestPatchesView::actOnStatus(int status) {
  switch (status) {
    case PreCalStatus_PatchesDone:
      if (model_->uniformityCorrection()) {
        // The uniformity pass reuses the patch loop with new targets. Kind 1 must be set before
        // showAndMeasure, or its first patch would be drawn unmapped.
        model_->setMeasurementKind(1);
        model_->loadNextTargets();
        showAndMeasure(model_->currentPatchColor());
      } else {
        finishMeasurements(true, QString());
      }
      return;
    case PreCalStatus_MeasurePatch:
      showAndMeasure(model_->currentPatchColor());
      return;
    case PreCalStatus_MeasureWhite:
      if (!model_->uniformityCorrection())
        showAndMeasure(Qt::white);
      return;
    case PreCalStatus_MeasureBlack:
      showAndMeasure(Qt::black);
      // Setting this after showAndMeasure is in time, because the reading is only requested later
      // from a timer. From here on readings go to the ramp, and the first to arrive is this black.
      verification_ = true;
      return;
    case PreCalStatus_UniformityDone:
      logDisplayInfo(
          QStringLiteral("Uniformity Measurements complete. Next step is to display the uniformity grid."));
      // Kind 2 and setUniformity(false) end the colour mapping before finishMeasurements paints
      // its patches for the build.
      model_->setMeasurementKind(2);
      colorSource_->setUniformity(false);
      finishMeasurements(true, QString());
      emit sgGetUniformityMeasurements();
      return;
    // The monitor's own adjustment is taking readings, so the page asks for none.
    case PreCalStatus_UniformitySetLuminance:
      return;
    case PreCalStatus_ResultsDone:
      // A monitor that calibrates itself keeps the result and lets go of
      // the display.
      if (BaseDisplayController* monitor = DisplayControllers::forWindow(this)) {
        monitor->finalizeCalibration();
        monitor->closeCurrentDisplay();
      }
      hidePage();
      emit sgMeasurementsDone(true);
      return;
    case PreCalStatus_NoMeasurementData:
      logDisplayError(LOG_LOCATION, QStringLiteral("XYZ data not available: %1").arg(status));
      return;
    case PreCalStatus_SetMeasureError:
      logDisplayError(LOG_LOCATION, QStringLiteral("PreCalStatus_SetMeasureError detected."));
      finishMeasurements(false, QString());
      return;
    case PreCalStatus_SetTargetError:
      logDisplayError(LOG_LOCATION, QStringLiteral("PreCalStatus_SetTargetError detected."));
      finishMeasurements(false, QString());
      return;
    default:
      // Values above 11 end the run as failed. Values up to 11 without a case, such as 4, 6 or
      // NotStarted (-1), are ignored.
      if (status > PreCalStatus_SetTargetError) {
        logDisplayError(LOG_LOCATION, QStringLiteral("Unhandled status detected: %1").arg(status));
        finishMeasurements(false, QString());
      }
      return;
  }
}

// Stores at rampRecorded_, which the caller raises afterwards. The reading lives on the caller's
// stack, so the patch gets a heap copy. Reading it back checks that it is found as an emissive
// value; a failure is logged and the ramp goes on.
void DisplayMeasureTestPatchesView::storeRampReading(const KvCT::MeasuredColorValue& value) {
  KvCT::Patch& patch = qualityList_[rampRecorded_];
  patch.addMeasuredColor(new KvCT::MeasuredColorValue(value));
  KvCT::MeasuredColorValue* emissive = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive)
    logDisplayError(LOG_LOCATION, QStringLiteral("Set target error"));
}

// Readings lag one step behind the patches shown, so a ramp of qsize patches takes qsize + 1
// calls. With 3 patches: call 1 shows patch 0 and drops the black reading; call 2 shows patch 1
// and stores 0; call 3 shows patch 2 and stores 1; call 4 only stores 2, writes the log and brings
// rampRecorded_ to 3, which tells the caller the ramp is over.
void DisplayMeasureTestPatchesView::showAndMeasureQualityPatches(const KvCT::MeasuredColorValue& measuredColor,
                                                                 int qsize) {
  if (rampRecorded_ <= qsize - 2) {
    showAndMeasure(pageFirstTargetColour(qualityList_.value(rampShown_)));
    // The first reading here is that of the black shown before the ramp.
    if (rampShown_ > 0) {
      storeRampReading(measuredColor);
      ++rampRecorded_;
    }
    ++rampShown_;
  } else if (qsize == rampRecorded_ + 1) {
    storeRampReading(measuredColor);
    const DisplayProfileOptionsInfo* options = model_->options();
    logQualityInfo(QStringLiteral("Target White Point: %1").arg(options->illuminantIndex));
    logQualityInfo(QStringLiteral("Target Gamma: %1").arg(rampNumber(options->gammaValue)));
    logQualityInfo(QStringLiteral("Target Luminance: %1").arg(rampNumber(options->targetLuminance())));
    logQualityInfo(QStringLiteral("------Gray Ramp Measurements--------------"));
    // Raised before the log text is built, and it is this last step that makes the count equal
    // qsize.
    ++rampRecorded_;
    logQualityInfo(qualityLogText());
  }
}

// One line per patch: running number, Y, x, y. Patches without a usable emissive XYZ reading are
// skipped and not counted, so if the second of three is missing, the third is numbered 1.
QString DisplayMeasureTestPatchesView::qualityLogText() const {
  QString text;
  int n = 0;
  for (const KvCT::Patch& patch : qualityList_) {
    KvCT::MeasuredColorValue* emissive = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    KvCT::YxyColorValue yxy;
    if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive ||
        !emissive->colorValue(KvCT::KvCS_XYZ, value) || !value || !value->toXYZ(xyz) || !xyz->convertTo(yxy))
      continue;
    text += QStringLiteral("\n%1\t%2\t%3\t%4").arg(n++).arg(rampNumber(yxy.Y()), rampNumber(yxy.x()), rampNumber(yxy.y()));
  }
  return text;
}

// Success does not end the run: it starts the profile build and keeps a patch on screen until
// sgProfilingDone arrives. Failure ends it, emitting the signal and hiding the page before the
// message appears, so the full-screen page does not cover it. An empty message selects the general
// text.
void DisplayMeasureTestPatchesView::finishMeasurements(bool success, const QString& message) {
  if (success) {
    if (model_->uniformityCorrection())
      hidePage();
    model_->createProfile();
    verifyingPosition_ = 0;
    onShowDummyPatches();
    return;
  }
  emit sgMeasurementsDone(false);
  hidePage();
  MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                         QObject::tr("Application Error"),
                         message.isEmpty() ? QObject::tr("Ondrana detected an error in measurements. Start Over...")
                                           : message);
}

// Shows a patch that is not measured, with Cancel hidden, while the profile is being built. Each
// call steps one target on and wraps round: after the reset to 0 a list of five starts at index 1,
// and a list of one stays at index 0. An empty list gives black.
void DisplayMeasureTestPatchesView::onShowDummyPatches() {
  if (model_->profilingDone())
    return;
  setMeasuringCursor();
  if (auto* colorimeter = dynamic_cast<KorvelDevice::QeD3DeviceController*>(controller_))
    colorimeter->flashLedOnce();
  cancelButton_->hide();
  statusLabel_->setText(tr("Verifying..."));
  const QList<KvCT::Patch>& list = model_->currentList();
  QColor colour = Qt::black;
  if (!list.isEmpty()) {
    verifyingPosition_ = (verifyingPosition_ + 1) % list.size();
    colour = pageFirstTargetColour(list[verifyingPosition_]);
  }
  displayPatch(colour);
}

// Code 0 continues the run with a white reading, which goes to the model and leads on to black and
// the ramp. Any other code is turned into a message and ends the run as failed.
void DisplayMeasureTestPatchesView::onProfilingDone(int errorStatus) {
  if (errorStatus == 0) {
    showAndMeasure(Qt::white);
    return;
  }
  QString message;
  switch (errorStatus) {
    case DisplayMeasureTestPatchesModel::kNotSerialized:
      message = tr("Failed to process measurements. Please make sure that the device is properly hanging on the "
                   "display and try again.");
      break;
    case DisplayMeasureTestPatchesModel::kVideoLutsNotLoaded:
      message = tr("Failed to apply video LUTs. This may be due to error during measurements. Please start over...");
      break;
    case DisplayMeasureTestPatchesModel::kDisplayLutsNotWritten:
      message =
          tr("Failed to apply display LUTs. This may be due to error during measurements. Please start over...");
      break;
    default:
      message = tr("Failed to verify the profile. This may be due to error during measurements. Please start over...");
  }
  finishMeasurements(false, message);
}

// Sets both the process-wide flag, for code outside this page, and cancelled_, which makes this
// page drop its pending timer and late readings. The colour mapping is switched off only if the
// uniformity pass was using it.
void DisplayMeasureTestPatchesView::onCancel() {
  setTestPatchRunCancelled(true);
  cancelled_ = true;
  measuringpage::showCanceling(cancelButton_, statusLabel_, tr("Canceling...."), *pointer_);
  if (model_->measurementKind() == 1)
    colorSource_->setUniformity(false);
  hidePage();
  emit sgMeasurementsDone(false);
}

void DisplayMeasureTestPatchesView::hidePage() {
  painter_->setStartPainting(false);
  statusLabel_->clear();
  hide();
}

void DisplayMeasureTestPatchesView::hidePageOnly() { hidePage(); }

// With mouse tracking on, Qt sends move events without a button pressed, which mouseMoveEvent
// needs to notice the pointer. No measuring is started.
void DisplayMeasureTestPatchesView::showPageOnly() {
  setMouseTracking(true);
  show();
}

// Label and busy bar replace each other: a text shows the label, an empty message shows the bar.
void DisplayMeasureTestPatchesView::onStatusMessage(const QString& message) {
  statusLabel_->setText(message);
  statusLabel_->setVisible(!message.isEmpty());
  busyBar_->setVisible(message.isEmpty());
}

// repaint() draws at once instead of queueing, so the message is visible even if the caller goes
// on to block the event loop.
void DisplayMeasureTestPatchesView::onShowMessage(const QString& msg) {
  painter_->showMessage(msg);
  repaint();
}

void DisplayMeasureTestPatchesView::onHideMessage() {
  painter_->hideMessage();
  repaint();
}

void DisplayMeasureTestPatchesView::mouseMoveEvent(QMouseEvent* event) {
  pointer_->moved();
  BaseDeviceView::mouseMoveEvent(event);
}

void DisplayMeasureTestPatchesView::hideCursor() { setMeasuringCursor(); }

// Keeps the latest controller for the LED flash in onShowDummyPatches. When followStep returns
// true, the run is reported as failed.
void DisplayMeasureTestPatchesView::deviceControllerStepChanged(DeviceController* controller,
                                                                KorvelDevice::DeviceControllerStep step) {
  controller_ = controller;
  if (measuringpage::followStep(*this, controller, step))
    emit sgMeasurementsDone(false);
}

void DisplayMeasureTestPatchesView::startLuminanceAdjustment() {
  // Calls the base directly so that white is shown without uniformity mapping.
  BaseDeviceView::displayPatch(Qt::white);
  // Must be cleared before startMeasuring, which would otherwise install the linear profile and
  // begin reading patches.
  autoStart_ = false;
  startMeasuring();
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayMeasureTestPatchesView::onSetTargetLuminance);
}

void DisplayMeasureTestPatchesView::onSetTargetLuminance() {
  // The monitor controller's luminance adjustment takes the readings from
  // here on, through the model; the page only waits for its end.
  BaseDisplayController* monitor = DisplayControllers::forWindow(this);
  model_->setState(PreCalStatus_UniformitySetLuminance);
  if (!monitor)
    return;
  // The cell is first taken back from any earlier holder, so that only one controller can call
  // this page. It is registered before the adjustment starts, so that its end cannot be missed.
  releaseCalibrationReceiver();
  monitor->setCalibrationReceiver(&receiver_);
  receiverHolder_ = monitor;
  monitor->startLuminanceCalibration(model_->options() ? model_->options()->targetLuminance() : 0.0);
}

void DisplayMeasureTestPatchesView::releaseCalibrationReceiver() {
  // The cell is cleared only if it is still this page's own; another receiver registered since
  // then is left in place. The holder is a QPointer, so it reads as null once the controller has
  // been destroyed.
  if (receiverHolder_ && receiverHolder_->calibrationReceiver() == &receiver_)
    receiverHolder_->setCalibrationReceiver(nullptr);
  receiverHolder_ = nullptr;
}

// Releasing first means the controller no longer holds the cell while the run continues with
// white. Both the receiver and onLuminanceComplete end up here.
void DisplayMeasureTestPatchesView::onCalibrationComplete() {
  releaseCalibrationReceiver();
  onMeasureWhitePatch();
}

void DisplayMeasureTestPatchesView::onLuminanceComplete(int) { onCalibrationComplete(); }

// Passes the controller's callback on to the page and ignores the status; false means there was no
// page to tell.
bool CalibrationCompleteReceiver::calibrationComplete(int) {
  if (!page_)
    return false;
  page_->onCalibrationComplete();
  return true;
}

// The state is set before the patch is shown, so the reading that follows reaches the model in the
// white step and no longer in the luminance adjustment.
void DisplayMeasureTestPatchesView::onMeasureWhitePatch() {
  model_->setState(PreCalStatus_MeasureWhite);
  showAndMeasure(Qt::white);
}

void DisplayMeasureTestPatchesView::checkForDuplicateMeasurement() { model_->isDuplicateMeasurement(); }
