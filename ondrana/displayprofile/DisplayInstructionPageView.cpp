/*
 * Drives the full-screen instruction page through its device-on-screen test, with a separate
 * indicator window for the texts and buttons. Next has the model prepare its patches, paints the
 * first and starts a timer; the timer asks for a reading, the reading goes to the model, and the
 * model either asks for another patch or signals the result. A pass moves the run on and hides the
 * page, while a failure goes to offerRetry(). checking_ holds while the page is up and measuring_
 * while a test runs, and the handlers test them because timers, device events and dialog answers
 * can arrive late. showPage() must set these flags before anything else on the page reacts.
 */
#include "displayprofile/DisplayInstructionPageView.h"

#include "widgets/ConfirmationMessage.h"
#include "core/Product.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "displayprofile/DisplayInstructionPageModel.h"
#include "display/DisplayMeasurePatchesUtility.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "display/InstructionPageParts.h"
#include "core/MeasuredColorValue.h"
#include "display/MonitorCalibrationIndicatorWindow.h"
#include "widgets/NativePainterView.h"
#include "display/ScreenPatchesPainter.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace instructionpage {

// showPage() leaves Next enabled for these kinds, while a display has to wait for the mode check.
bool isProjectorKind(WorkflowKind kind) {
  return kind == WorkflowKind::ProjectorProfile || kind == WorkflowKind::BasicProjectorProfile ||
         kind == WorkflowKind::ProjectorQA;
}

// Only marked for translation here; tr() looks it up where it is used, so the context must stay
// the class name.
const char* const kWarningText = QT_TRANSLATE_NOOP("DisplayInstructionPageView",
                                                   "Device not detected!!!\nEnsure that device is positioned correctly.");

QLabel* wrappedLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace instructionpage

using namespace instructionpage;

// Builds every widget once and leaves the optional ones hidden; showPage() picks what the current
// run needs.
DisplayInstructionPageView::DisplayInstructionPageView(DisplayInstructionPageModel* model, int deviceKind,
                                                       const std::string& deviceIdentifier, QWidget* parent)
    : BaseDeviceView(nullptr, deviceIdentifier, parent), model_(model), deviceKind_(deviceKind) {
  // The queued connection below has to store this pointer type in an event, which Qt can do only
  // for a registered type.
  qRegisterMetaType<ConfirmationMessage*>("ConfirmationMessage*");
  // The patch area fills the page; the picture sits in its middle.
  auto* painter = new ScreenPatchesPainter(this);
  setPatchPainter(painter);
  setPatchColor(Qt::white);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(painter);
  picture_ = new QLabel;
  picture_->setObjectName("pictureLabel");
  picture_->setAlignment(Qt::AlignCenter);
  auto* inside = new QVBoxLayout(painter->nativeView());
  // Stretches above, below and on both sides keep the picture centred at any screen size.
  inside->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(picture_);
  row->addStretch();
  inside->addLayout(row);
  inside->addStretch();
  picture_->hide();

  indicator_ = new MonitorCalibrationIndicatorWindow(this);
  indicator_->setTask(DisplayMeasurePatchesUtility::instance()->captionPixmap(tr("Instruction Page")));
  // Filled in by addInstructionText(); the warning, the steps and the boxes are appended to this
  // layout and so follow the instruction.
  QVBoxLayout* text = nullptr;
  // The texts keep the indicator window's own text colour: white would not
  // read on its light panel.
  instruction_ = InstructionPageParts::addInstructionText(indicator_, &text);
  warning_ = new QLabel(tr(kWarningText) + QLatin1Char('\n'), instruction_->parentWidget());
  warning_->setObjectName("warningLabel");
  warning_->setWordWrap(true);
  warning_->setStyleSheet("QLabel { font-weight: bold; color : red; }");
  warning_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  warning_->hide();
  spacer_ = new QLabel(QString(), instruction_->parentWidget());
  spacer_->setFixedSize(10, 5);
  text->addWidget(warning_);
  text->addWidget(spacer_);

  stepsPanel_ = new QWidget(instruction_->parentWidget());
  auto* steps = new QVBoxLayout(stepsPanel_);
  steps->setContentsMargins(0, 0, 0, 0);
  step2_ = wrappedLabel(stepsPanel_);
  step3_ = wrappedLabel(stepsPanel_);
  steps->addWidget(step2_);
  steps->addWidget(step3_);
  adjustmentPanel_ = new QWidget(instruction_->parentWidget());
  auto* boxes = new QVBoxLayout(adjustmentPanel_);
  boxes->setContentsMargins(10, 10, 10, 10);
  brightness_ = new QCheckBox(adjustmentPanel_);
  contrast_ = new QCheckBox(adjustmentPanel_);
  rgb_ = new QCheckBox(adjustmentPanel_);
  // White labels on the indicator's dark grey, as its other texts; the box
  // keeps its dark tick on white (a style sheet's colour would whiten both).
  QPalette boxPalette = brightness_->palette();
  boxPalette.setColor(QPalette::WindowText, Qt::white);
  // The order of this list is the order of the boxes from top to bottom.
  for (QCheckBox* box : {contrast_, rgb_, brightness_}) {
    box->setPalette(boxPalette);
    boxes->addWidget(box);
  }
  text->addWidget(stepsPanel_);
  text->addWidget(adjustmentPanel_);
  stepsPanel_->hide();
  adjustmentPanel_->hide();

  if (model_)
    connect(model_, &DisplayInstructionPageModel::sgDeviceOnScreen, this, &DisplayInstructionPageView::onDeviceOnScreen);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
          &DisplayInstructionPageView::onNextPageClicked);
  connect(indicator_, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
          &DisplayInstructionPageView::onPreviousPageClicked);
  // Queued, so that the code asking for the reminder, which may still be inside showPage(),
  // finishes before the dialog opens.
  connect(this, &DisplayInstructionPageView::sgShowConfirmationDialog, this,
          &DisplayInstructionPageView::showConfirmationDialog, Qt::QueuedConnection);
  // toggled also fires when code changes a box, not just on a click, so any setChecked() that is
  // no user choice needs its signals blocked.
  connect(brightness_, &QCheckBox::toggled, this, &DisplayInstructionPageView::onBrightnessChecked);
  connect(contrast_, &QCheckBox::toggled, this, &DisplayInstructionPageView::onContrastChecked);
  connect(rgb_, &QCheckBox::toggled, this, &DisplayInstructionPageView::onRGBChecked);
}

DisplayInstructionPageView::~DisplayInstructionPageView() = default;

void DisplayInstructionPageView::setNavigationEnabled(bool enabled) {
  InstructionPageParts::setNavigationEnabled(indicator_, enabled);
}

void DisplayInstructionPageView::showPage(ePageAction action) {
  BaseDeviceView::showPage(action);
  setReady(true);
  // Set ahead of setupPage(), whose mode check may ask isChecking() in a variant.
  checking_ = true;
  measuring_ = false;
  const WorkflowKind type = RunningWorkflow::kind();
  projector_ = isProjectorKind(type);
  warning_->hide();
  if (offersAdjustmentChoices()) {
    indicator_->setMinimumHeight(390);
    showAdjustmentSteps();
    brightness_->setText(tr("Brightness"));
    contrast_->setText(tr("Contrast"));
    rgb_->setText(tr("RGB Controls"));
    if (model_) {
      // Must precede the setChecked() calls, which read the choices back from the options.
      model_->loadDisplayAdjustments();
      // Setting the boxes from the record is no choice of the user's.
      for (QCheckBox* box : {brightness_, contrast_, rgb_}) box->blockSignals(true);
      brightness_->setChecked(model_->adjustBrightness());
      contrast_->setChecked(model_->adjustContrast());
      rgb_->setChecked(model_->adjustRgbGains());
      for (QCheckBox* box : {brightness_, contrast_, rgb_}) box->blockSignals(false);
    }
    stepsPanel_->show();
    adjustmentPanel_->show();
  } else {
    indicator_->setMinimumHeight(120);
    showInstructions();
    stepsPanel_->hide();
    adjustmentPanel_->hide();
    if (model_) {
      // A run that does not ask clears the choices in the options only. Nothing is saved, so the
      // display's record keeps what the user chose in an earlier run.
      model_->setAdjustRgbGains(false);
      model_->setAdjustContrast(false);
      model_->setAdjustBrightness(false);
    }
  }
  // Comes before Next is taken back for a display; the other way round Next would be enabled
  // again. Both steps precede setupPage(), so that the variant's mode check has the last word on
  // the buttons.
  setNavigationEnabled(true);
  displayIndex_ = model_ ? model_->displayIndex() : 0;
  setGeometry(QRect(QPoint(0, 0), Utilities::screenOfMainWindow().size()));
  setWindowState(Qt::WindowFullScreen);
  // A display waits for the instrument page to offer Next by the mode;
  // Previous, the way out of the run, stays offered meanwhile.
  if (!projector_)
    indicator_->setNextEnabled(false);
  DisplayMeasurePatchesUtility::instance()->resetIndicatorPosition(indicator_, true);
  setupPage();
  show();
  activateWindow();
  // Shown after the page and raised, as the full-screen page would otherwise cover the window that
  // holds the buttons.
  indicator_->show();
  indicator_->activateWindow();
  indicator_->raise();
  picture_->show();
  warning_->hide();
}

void DisplayInstructionPageView::hidePage() {
  // With both flags down, a timer or reading still on its way finds the page closed and does
  // nothing.
  checking_ = false;
  measuring_ = false;
  indicator_->setMinimumHeight(100);
  hide();
  indicator_->close();
  picture_->hide();
}

void DisplayInstructionPageView::deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                                             KorvelDevice::DeviceControllerStep step) {
  // Leaving the page clears checking_, so a second step 0 or 6 does not ask for the page change
  // again.
  if (!controller || !checking_)
    return;
  if (step == 0 || step == 6)
    onPreviousPageClicked();
  else if (step == 1)
    controller->proceed();
}

void DisplayInstructionPageView::deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) {
  // A mode change during a test is passed over, so the check cannot alter the page between the two
  // readings.
  if (checking_ && !measuring_)
    checkDeviceMode();
}

void DisplayInstructionPageView::deviceControllerDidReceiveMeasurement(
    KorvelDevice::DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  // Readings outside a running test, or taken in another mode, are ignored without ending the
  // test. Of several measurements only the first is used.
  if (!checking_ || !measuring_ || !controller || measurements.empty() || !model_ ||
      controller->mode() != KorvelDevice::kKvDeviceModeSpotEmission())
    return;
  setReady(true);
  KvCT::MeasuredColorValue value(eIlluminationEmissive, nullptr);
  // An unusable reading ends the whole test; the next press of Next begins again with black.
  if (!processMeasurements(measurements.front(), value)) {
    offerRetry();
    return;
  }
  // addMeasurement() returns false both at the end of a test and for a dropped reading.
  // onDeviceOnScreen() raises this flag during the call, so clearing it just before lets the check
  // below tell the two apart.
  resultSignalled_ = false;
  if (model_->addMeasurement(value)) {
    displayPatch(model_->currentPatchColor());
    // The wait gives the screen time to show the white patch before it is read.
    QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                       &DisplayInstructionPageView::onDelayedMeasureNextPatch);
    return;
  }
  // The reading held no XYZ or spectrum and was dropped: nothing else would
  // ever enable the buttons again.
  if (!resultSignalled_ && checking_)
    offerRetry();
}

ConfirmationMessage* DisplayInstructionPageView::confirmationMessage(QWidget*) { return nullptr; }

void DisplayInstructionPageView::checkDeviceMode() {}

void DisplayInstructionPageView::setStoreNativeLuminance(bool on) {
  if (model_)
    model_->setStoreNativeLuminance(on);
}

// Every condition must hold: one of the two page flags, a display that is not Apple's, a display
// profiling run and a product that does not skip the step. A projector or QA run is therefore
// never asked, whatever its flags.
bool DisplayInstructionPageView::offersAdjustmentChoices() const {
  const DisplayProfileOptionsInfo* options = model_ ? model_->options() : nullptr;
  const WorkflowKind type = RunningWorkflow::kind();
  return options && (options->pageFlagB || options->pageFlagA) && !options->isAppleDisplay &&
         (type == WorkflowKind::DisplayProfile || type == WorkflowKind::BasicDisplayProfile) &&
         !Product::skipsAdjustmentStep();
}

void DisplayInstructionPageView::showTitleAndImage() {
  DisplayMeasurePatchesUtility* pictures = DisplayMeasurePatchesUtility::instance();
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicProjectorProfile:
      indicator_->setTitle(tr("Profile My Projector"));
      indicator_->setImage(pictures->projectorPixmap());
      break;
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::BasicDisplayProfile:
      indicator_->setTitle(tr("Profile My Display"));
      indicator_->setImage(pictures->lcdMonitorPixmap());
      break;
    case WorkflowKind::DisplayQA:
      indicator_->setTitle(tr("Check My Display"));
      indicator_->setImage(pictures->lcdMonitorPixmap());
      break;
    case WorkflowKind::ProjectorQA:
      indicator_->setTitle(tr("Check My Projector"));
      indicator_->setImage(pictures->lcdMonitorPixmap());
      break;
    // Any other kind leaves the title and picture as they were.
    default:
      break;
  }
}

// The display text begins with "1. " only when the adjustment steps 2 and 3 follow it; otherwise
// %1 becomes empty and the sentence stands alone.
void DisplayInstructionPageView::showInstructions() {
  switch (RunningWorkflow::kind()) {
    case WorkflowKind::DisplayProfile:
    case WorkflowKind::BasicDisplayProfile:
    case WorkflowKind::DisplayQA:
      setInstructionText(tr("%1Please hang the device at the center of the display and press Next.")
                             .arg(offersAdjustmentChoices() ? QStringLiteral("1. ") : QString()));
      break;
    case WorkflowKind::ProjectorProfile:
    case WorkflowKind::BasicProjectorProfile:
    case WorkflowKind::ProjectorQA:
      setInstructionText(tr("Please target the center of the projected image and press Next."));
      break;
    default:
      break;
  }
}

void DisplayInstructionPageView::showAdjustmentSteps() {
  step2_->setText(tr("2. Perform a factory reset on your display if possible."));
  step3_->setText(tr("3. Choose the settings that are manually adjustable on your display:"));
  InstructionPageParts::fitText(step2_);
  InstructionPageParts::fitText(step3_);
  // Asked again here because this method is public and can be called apart from showPage().
  step3_->setVisible(offersAdjustmentChoices());
}

void DisplayInstructionPageView::setupPage() {
  showTitleAndImage();
  showInstructions();
  showPicture(placementPicture());
  // Last, so that a variant can replace the text or picture set above when the instrument is in
  // the wrong mode.
  checkDeviceMode();
}

void DisplayInstructionPageView::showConfirmationDialog(ConfirmationMessage* message) {
  // Turns null by itself if the message is deleted during the confirmation, which prevents a
  // second deletion below.
  QPointer<ConfirmationMessage> held(message);
  const bool confirmed = confirmDeviceReady(message, QPoint(700, 0));
  // Without the colorimeter the message was left to us.
  if (held)
    held->deleteLater();
  // The page may have been left, or a test begun, while the dialog was open; its answer must not
  // touch the buttons then.
  if (checking_ && !measuring_)
    setNavigationEnabled(confirmed);
}

void DisplayInstructionPageView::onDeviceOnScreen(bool deviceIsOnScreen) {
  // Raised even when the page is already closed, because it records that the model gave a result,
  // not what the page did with it.
  resultSignalled_ = true;
  if (!checking_)
    return;
  measuring_ = false;
  if (deviceIsOnScreen) {
    warning_->hide();
    // Emitted while this page is still up, so directly connected listeners run before it
    // disappears.
    emit sgChangePage(PageActionNext, RunningWorkflow::kind());
    hidePage();
    return;
  }
  offerRetry();
}

// The common end for an unusable or dropped reading, a missing instrument and a failed test.
// Clearing measuring_ is what lets onNextPageClicked() accept another press.
void DisplayInstructionPageView::offerRetry() {
  measuring_ = false;
  warning_->setText(tr(kWarningText));
  spacer_->hide();
  warning_->show();
  InstructionPageParts::fitText(warning_);
  // Enables Next for a display too, even though showPage() had held it back.
  setNavigationEnabled(true);
  showPicture(placementPicture());
}

void DisplayInstructionPageView::onBrightnessChecked(bool checked) {
  if (!model_)
    return;
  // The setter has to come first, since saving writes all three choices from the options and not
  // from the boxes.
  model_->setAdjustBrightness(checked);
  model_->saveDisplayAdjustments();
}

void DisplayInstructionPageView::onContrastChecked(bool checked) {
  if (!model_)
    return;
  model_->setAdjustContrast(checked);
  model_->saveDisplayAdjustments();
}

void DisplayInstructionPageView::onRGBChecked(bool checked) {
  if (!model_)
    return;
  model_->setAdjustRgbGains(checked);
  model_->saveDisplayAdjustments();
}

void DisplayInstructionPageView::onNextPageClicked() {
  // A press during a running test is ignored, as it would throw away the black reading already
  // taken.
  if (!checking_ || measuring_ || !model_)
    return;
  setNavigationEnabled(false);
  // The picture lies in the middle of the patch area, where the instrument is placed, and would be
  // measured along with the patch.
  picture_->hide();
  warning_->hide();
  // Needed before the colour is asked for and before any reading arrives, because the model
  // refuses readings while it has no patches.
  model_->preparePatches();
  // Must be up before the timer fires, or onDelayedMeasureNextPatch() would return without
  // measuring.
  measuring_ = true;
  displayPatch(model_->currentPatchColor());
  QTimer::singleShot(DisplayTimings::current().readingStepMs, this,
                     &DisplayInstructionPageView::onDelayedMeasureNextPatch);
}

// Serves the button as well as the instrument steps that end the run. The result of restoring the
// profile is not checked, so the user can leave even when the installation fails.
void DisplayInstructionPageView::onPreviousPageClicked() {
  if (model_)
    model_->restoreDisplayProfile();
  emit sgChangePage(PageActionBack, RunningWorkflow::kind());
  hidePage();
}

void DisplayInstructionPageView::onDelayedMeasureNextPatch() {
  // The instrument can close the page during the wait, through step 0 or 6, although the buttons
  // are disabled.
  if (!checking_ || !measuring_)
    return;
  measureNextPatch();
  // No instrument to read: the test cannot finish.
  if (!KorvelDevice::DeviceController::controllerForDevice(deviceIdentifier()))
    offerRetry();
}

void DisplayInstructionPageView::setInstructionText(const QString& text) {
  // The text is set and fitted before the window is resized, because the window takes its size
  // from its contents.
  instruction_->setText(text);
  InstructionPageParts::fitText(instruction_);
  indicator_->adjustSize();
}

// A path that cannot be loaded gives a null pixmap, which leaves the label without a picture.
void DisplayInstructionPageView::showPicture(const QString& path) { showPicture(QPixmap(path)); }

void DisplayInstructionPageView::showPicture(const QPixmap& picture) {
  picture_->setPixmap(picture);
  picture_->show();
}

void DisplayInstructionPageView::paintEvent(QPaintEvent* event) {
  // The surface paints the patch colour from the first paint on; the base
  // hands on later changes.
  ScreenPatchesPainter* painter = patchPainter();
  // Runs once, since isPainting() holds afterwards. The colour is handed over before painting
  // starts, so the first paint already shows it.
  if (painter && !painter->isPainting()) {
    painter->setColorToDraw(patchColor());
    painter->setStartPainting(true);
  }
  BaseDeviceView::paintEvent(event);
}
