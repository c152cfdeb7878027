/*
 * Runs a chart measurement on the scanning table, from teaching the corners to the finished chart.
 * The controller reports steps to this view, which answers with a mode, a layout, a question to
 * the user or proceed(). Rows then arrive one at a time, are tested and filed in the chart, and
 * the next row is requested until the page is done. The chart record holds the mode and the
 * readings, while cancelRequested_, wrongChartConfirmed_ and kept_ carry the state of a run
 * between callbacks. Virtual methods let the other table generations replace single steps.
 */
#include "measurement/QeTarvoMeasurementView.h"

#include "core/ColorValue.h"
#include "common/ConnectionHelpers.h"
#include "core/Product.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControls.h"
#include "instruments/KorvelDeviceObjects.h"
#include "widgets/KvShrinkWidget.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenterChoices.h"
#include "core/Patch.h"
#include "instruments/QeTarvoDeviceController.h"
#include "measurement/QeTarvoInstructions.h"
#include "measurement/TableRows.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "engine/VantorSDKWrapper.h"
#include "widgets/WidgetHooks.h"
#include "workflow/WorkFlow.h"
#include "core/RunningWorkflow.h"
#include "instruments/MeasurementColorValues.h"
#include "settings/MessagePresenter.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <tuple>

using KorvelDevice::DeviceController;
using KorvelDevice::QeTarvoDeviceController;

namespace tableview {

Logger* measurementLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("MeasurementLogger.txt"));
}

Logger* programLog() {
  return Logger::instance(Product::applicationName() + QStringLiteral("Logger.txt"));
}

}  // namespace tableview

// A null statusPanel selects the standard panel of this table. The scene and instruction types
// passed here are what the static casts below and in tableScene() rely on.
QeTarvoMeasurementView::QeTarvoMeasurementView(MeasurementModel* model, DeviceStatusControlBase* statusPanel)
    : MeasurementViewBase(model, statusPanel ? statusPanel : new QeTarvoDeviceStatusControl, new QeTarvoPatchGridScene,
                          new QeTarvoInstructions, nullptr) {
  instructions_ = static_cast<QeTarvoInstructions*>(instructionsWidget());
  cancelRequested_ = false;
  wrongChartConfirmed_ = false;
  // A virtual call made during construction runs this class's version, so an override in a derived
  // view is first reached from showEvent().
  setupModeControls();
  assertConnect(ui_.measureBtn, SIGNAL(clicked()), this, SLOT(onMeasureButtonFromInstructions()));
}

QeTarvoMeasurementView::~QeTarvoMeasurementView() {
  // While this class's slots are still there to be disconnected.
  disconnectModelSignals();
  // The remembered pointer is used instead of tableController(), because a derived override can no
  // longer be reached from this destructor.
  if (listenedTo_) listenedTo_->removeListener(this);
  listenedTo_ = nullptr;
}

QeTarvoPatchGridScene* QeTarvoMeasurementView::tableScene() const {
  return static_cast<QeTarvoPatchGridScene*>(scene());
}

std::string QeTarvoMeasurementView::firstTableIdentifier() { return KorvelDevice::kKvDeviceIdentifierQeTarvo(); }

// Answers null both when there is no controller for the identifier and when the controller is of
// another type; callers test for it.
QeTarvoDeviceController* QeTarvoMeasurementView::firstTableController() {
  return dynamic_cast<QeTarvoDeviceController*>(DeviceController::controllerForDevice(firstTableIdentifier()));
}

QeTarvoDeviceController* QeTarvoMeasurementView::tableController() const { return firstTableController(); }

// Moves the registration when the table has changed, so the former controller stops reporting
// here. Without a table the earlier registration is left as it is.
void QeTarvoMeasurementView::attachToController() {
  QeTarvoDeviceController* table = tableController();
  if (!table) return;
  if (listenedTo_ && listenedTo_ != table) listenedTo_->removeListener(this);
  listenedTo_ = table;
  table->addListener(this);
}

// The controller answered now may differ from the one registered with earlier, so the view is
// removed from both.
void QeTarvoMeasurementView::detachFromController() {
  if (QeTarvoDeviceController* table = tableController()) table->removeListener(this);
  if (listenedTo_) listenedTo_->removeListener(this);
  listenedTo_ = nullptr;
}

// ---- Controls

void QeTarvoMeasurementView::setIdleControls(bool idle) {
  // Cancel is the counterpart of the other controls: it is enabled just when they are locked.
  ui_._pageForwardButton->setEnabled(idle);
  ui_._pageBackButton->setEnabled(idle);
  ui_.lowResolutionTestChartCheckBox->setEnabled(idle);
  ui_.numberOfMeasurementPerPatch->setEnabled(idle);
  ui_.cancelButton->setEnabled(!idle);
  ui_.measureButton->setEnabled(idle);
}

void QeTarvoMeasurementView::setPatchDoubleClick(bool enabled) {
  if (scene()) scene()->setDoubleClickSelectsPatch(enabled);
}

void QeTarvoMeasurementView::leaveDetailPage() {
  if (WidgetHooks::closeDetailPage) WidgetHooks::closeDetailPage();
}

void QeTarvoMeasurementView::setupModeControls() {
  TestChartInfo* record = chart();
  ui_.calibrateButton->hide();
  // The mode can be chosen when there is no chart or its device code is not 10, and the easy
  // profile workflow is not running.
  const bool w = (!record || record->measurementDeviceCode() != 10) &&
                 RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy;
  // Averaging goes with spot measuring (mode 3); a scan has no count of readings per patch to set.
  const bool a = w && selectedScanMode() == 3;
  setAveragingVisible(a);
  ui_.lblLowResolutionTestChart->show();
  ui_.lowResolutionTestChartCheckBox->show();
  ui_.lblBarcode->hide();
  ui_.barcodeCheckBox->hide();
  ui_.spotMode->setVisible(w);
  ui_.singleScan->setVisible(w);
  // The dual modes start hidden. A view that supports them shows them after this has run.
  ui_.dualSpotMode->hide();
  ui_.dualScan->hide();
  // The limits are set before the value from the chart is put in.
  ui_.numberOfMeasurementPerPatch->setLowerLimit(1);
  ui_.numberOfMeasurementPerPatch->setUpperLimit(5);
  if (record) ui_.numberOfMeasurementPerPatch->setData(static_cast<float>(record->getMeasurementPerPatch()));
}

void QeTarvoMeasurementView::setMeasurementMode(int mode) {
  // Dual spot is not taken here: the chart keeps the mode it had. The second-generation view
  // overrides this method to accept it.
  if (mode == 4) return;
  applyMeasurementMode(mode, mode == 3);
}

// Writes the mode to the chart and keeps the readings per patch in step with it: at least 1 for
// spot, 0 for scanning. A chart at 3 per patch that goes to scanning and back to spot therefore
// returns with 1, not 3.
void QeTarvoMeasurementView::applyMeasurementMode(int mode, bool spot) {
  TestChartInfo* record = chart();
  if (!record) return;
  if (spot) {
    if (record->getMeasurementPerPatch() < 1) record->setMeasurementPerPatch(1);
    ui_.lblLowResolutionTestChart->hide();
    ui_.lowResolutionTestChartCheckBox->hide();
  } else {
    record->setMeasurementPerPatch(0);
    const bool low = RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy;
    ui_.lblLowResolutionTestChart->setVisible(low);
    ui_.lowResolutionTestChartCheckBox->setVisible(low);
  }
  setAveragingVisible(spot);
  record->setMeasurementMode(mode);
}

void QeTarvoMeasurementView::setAveragingVisible(bool visible) {
  ui_.averagingButtonWidget->setVisible(visible);
  ui_.averagingButton->setVisible(visible);
  ui_._averageMeasurementLineFrame->setVisible(visible);
}

// Decides whether existing readings survive a change of mode. Modes 1 and 3 agree, as do 2 and 4,
// but 1 and 2 do not. Any other mode counts as not dual here.
bool QeTarvoMeasurementView::readsTheSameConditions(int mode, int other) const {
  const auto dual = [](int m) { return m == 2 || m == 4; };
  return dual(mode) == dual(other);
}

// setChecked() does not emit clicked(), so moving a radio here does not lead back into
// chooseMeasurementMode(). An unlisted mode selects single scan.
void QeTarvoMeasurementView::checkModeRadio(int mode) {
  QRadioButton* radio = nullptr;
  switch (mode) {
    case 2: radio = ui_.dualScan; break;
    case 3: radio = ui_.spotMode; break;
    case 4: radio = ui_.dualSpotMode; break;
    case 5: radio = ui_.spotModeM3; break;
    case 6: radio = ui_.scanModeM3; break;
    default: radio = ui_.singleScan; break;
  }
  radio->setChecked(true);
}

// The path for a mode picked by the user. It differs from setMeasurementMode() in that it asks
// before dropping readings taken under other conditions.
void QeTarvoMeasurementView::chooseMeasurementMode(int mode) {
  TestChartInfo* record = chart();
  // Without a chart the current mode equals the wanted one, so no question is asked.
  const int current = record ? record->getMeasurementMode() : mode;
  // Going from single scan (1) to spot (3) keeps the readings and skips this block; going from 1
  // to dual scan (2) with patches already read enters it.
  if (record && mode != current && !readsTheSameConditions(mode, current) &&
      record->hasMeasuredCorePatches(RunningWorkflow::session())) {
    // The clicked radio has moved already; until the user lets the
    // readings go the radios show the mode they were read in.
    checkModeRadio(current);
    if (!WidgetHooks::readingsMayGoForASetting()) return;
    record->clearChartMeasurements();
    checkModeRadio(mode);
    // The chart must hold the new mode before onUpdateView() below, which checks the radio from
    // the mode stored in the chart.
    setMeasurementMode(mode);
    // Clearing takes the full list again; the grid's items pointed into it.
    if (currentPage() != 1)
      setCurrentPage(1);
    else
      onDrawPatchesAndUpdateUI(QString());
    onUpdateView();
    // Nothing read is kept, and the next page the table reads is the first.
    kept_.clear();
    // The colour question may be asked again, since the measurement starts over.
    wrongChartConfirmed_ = false;
    ui_._messageLabel->setText(readyText());
    return;
  }
  setMeasurementMode(mode);
}

void QeTarvoMeasurementView::on_spotMode_clicked() { chooseMeasurementMode(3); }
void QeTarvoMeasurementView::on_dualScan_clicked() { chooseMeasurementMode(2); }
void QeTarvoMeasurementView::on_singleScan_clicked() { chooseMeasurementMode(1); }

// toggled() is emitted for changes made in code as well, so setting the box from the chart in
// onUpdateView() can come through here and write the same value back.
void QeTarvoMeasurementView::on_lowResolutionTestChartCheckBox_toggled(bool checked) {
  if (TestChartInfo* record = chart()) record->setLowTestChartResolution(checked);
}

void QeTarvoMeasurementView::on_numberOfMeasurementPerPatch_dataChanged(float value) {
  if (TestChartInfo* record = chart()) record->setMeasurementPerPatch(static_cast<int>(value));
}

// A controller that is not a QeTarvo table, or is null, leaves the labels at M0.
void QeTarvoMeasurementView::updateModeButtons(DeviceController* controller) {
  if (statusPanel()) statusPanel()->deviceAvailable(controller);
  auto* table = dynamic_cast<QeTarvoDeviceController*>(controller);
  const bool m2 = table && table->illuminationModeContainsZero();
  ui_.spotMode->setText(m2 ? tr("Spot (M2)") : tr("Spot (M0)"));
  ui_.singleScan->setText(m2 ? tr("Single scan (M2)") : tr("Single scan (M0)"));
}

// ---- Showing and refreshing

void QeTarvoMeasurementView::showEvent(QShowEvent* event) {
  MeasurementViewBase::showEvent(event);
  // Repeated at each showing because the chart or the workflow may have changed; at this point
  // derived overrides take part as well.
  setupModeControls();
  QeTarvoDeviceController* table = firstTableController();
  if (table) {
    // The easy profile workflow fixes its settings: no low resolution, single scan and the basic
    // position recognition, whatever the chart held before.
    if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileEasy) {
      if (TestChartInfo* record = chart()) record->setLowTestChartResolution(false);
      ui_.singleScan->setChecked(true);
      setMeasurementMode(1);
      table->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionBasic());
    }
    // The buttons are set from the device state just for steps 0 and 1. At other steps a run may
    // be under way, and its own handling of the buttons stands.
    const int step = table->currentStep();
    if (step == 0 || step == 1) {
      ui_.measureButton->setEnabled(deviceStatus().isDeviceOnline());
      ui_.cancelButton->setEnabled(false);
    }
  } else {
    ui_.measureButton->setEnabled(false);
    ui_.cancelButton->setEnabled(false);
  }
  // Comes after setupModeControls(), which may have shown the spot radio that is hidden again
  // here.
  ReferenceQASettingsModel* qa = ReferenceQASettingsModel::instance();
  if (qa && qa->usesSpecialWedge(true)) {
    ui_.spotMode->hide();
    ui_.singleScan->setChecked(true);
    setMeasurementMode(1);
  }
  // Step 0 is treated as no device, as handleCommonStep() does, even though a controller exists.
  if (table && table->currentStep() != 0)
    updateModeButtons(table);
  else if (statusPanel())
    statusPanel()->showDeviceNotFound();
  showThePageMeasuringGoesOn();
}

// Finds the lowest page that still has an unread patch and turns to it if something was read
// already. With pages 1 and 2 read and 3 and 4 empty, page 3 is shown. One unread patch on page 1
// keeps the view where it is.
void QeTarvoMeasurementView::showThePageMeasuringGoesOn() {
  TestChartInfo* record = chart();
  if (!record) return;
  // 0 means that no unread patch has been found yet; it remains 0 for a chart read whole.
  int next = 0;
  bool anyRead = false;
  for (const KvCT::Patch& patch : record->getCorePatches()) {
    if (patch.measuredColorCount() > 0)
      anyRead = true;
    else if (next == 0 || patch.location().page() < next)
      next = patch.location().page();
  }
  // A chart read whole, or not at all, is shown from its first page.
  if (!anyRead || next <= 1) return;
  setCurrentPage(next);
  updatePageButtons();
  // The text depends on the page in view, so it is set after the page has been turned.
  ui_._messageLabel->setText(readyText());
}

void QeTarvoMeasurementView::onUpdateView() {
  MeasurementViewBase::onUpdateView();
  TestChartInfo* record = chart();
  if (!record) return;
  // Charts with this device code hold one reading per patch, and their mode is not applied to the
  // radios here.
  if (record->measurementDeviceCode() == 10) {
    record->setMeasurementPerPatch(1);
    ui_.numberOfMeasurementPerPatch->setData(1);
  } else {
    // Modes other than 2 and 3 check single scan at this level; the second-generation view then
    // corrects the radio for mode 4.
    const int mode = record->getMeasurementMode();
    if (mode == 2)
      ui_.dualScan->setChecked(true);
    else if (mode == 3)
      ui_.spotMode->setChecked(true);
    else
      ui_.singleScan->setChecked(true);
    // Must run before the count is shown, because it may change it: a scanning mode sets the
    // readings per patch to 0.
    setMeasurementMode(mode);
    ui_.numberOfMeasurementPerPatch->setData(static_cast<float>(record->getMeasurementPerPatch()));
  }
  ui_.lowResolutionTestChartCheckBox->setChecked(record->getLowTestChartResolution());
}

// ---- The steps

void QeTarvoMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                         KorvelDevice::DeviceControllerStep step) {
  auto* table = dynamic_cast<QeTarvoDeviceController*>(controller);
  switch (step) {
    // The corners have been taught and are now tested against the chart. Rows are not requested
    // until checkCorners() has settled the matter with the user.
    case 4:
      if (table) checkCorners(table, table->patchGap());
      return;
    case 100:
      controller->setMode(KorvelDevice::kKvDeviceModeSpotReflectance());
      setPatchDoubleClick(false);
      controller->proceed();
      return;
    case 101:
      showCornerStep(1, tr("Set position 1: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the TOP LEFT of the test chart. To record the patch position, click "
                           "the measurement button on the Qe."));
      return;
    case 102:
      showCornerStep(2, tr("Set position 2: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the BOTTOM LEFT of the test chart. To record the patch position, "
                           "click the measurement button on the Qe."));
      return;
    case 103:
      showCornerStep(3, tr("Set position 3: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the BOTTOM RIGHT of the test chart. To record the patch position, "
                           "click the measurement button on the Qe."));
      return;
    // Goes on without waiting for the mode to be confirmed. The second-generation view replaces
    // this step and proceeds once the table has answered.
    case 105:
      controller->setMode(KorvelDevice::kKvDeviceModeScanningReflectance());
      setPatchDoubleClick(false);
      controller->proceed();
      return;
    default:
      handleCommonStep(controller, step);
  }
}

// Takes the steps that deviceControllerStepChanged() does not handle itself. A step not listed
// here either just allows patches to be selected by double click.
void QeTarvoMeasurementView::handleCommonStep(DeviceController* controller, KorvelDevice::DeviceControllerStep step) {
  auto* table = dynamic_cast<QeTarvoDeviceController*>(controller);
  switch (step) {
    case 0:
      showDeviceNotConnected();
      break;
    case 1:
      showDeviceReady(controller);
      break;
    // The run continues from deviceControllerDidCalibrate(), which proceeds if the calibration
    // succeeded.
    case 2:
      controller->calibrate();
      break;
    case 6:
      if (statusPanel()) statusPanel()->deviceAvailable(controller);
      setPatchDoubleClick(true);
      break;
    // The layout is that of the page in view, because pages of one chart may differ in rows and
    // columns. Without a chart the counts are sent as 0.
    case 104:
      if (table) {
        TestChartInfo* record = chart();
        const int page = currentPage();
        table->setChartLayout(record ? record->getNumberOfRowsOnPage(page) : 0,
                              record ? record->getNumberOfColumnsOnPage(page) : 0,
                              record && record->getLowTestChartResolution(),
                              record ? record->getMeasurementPerPatch() : 0, 0);
      }
      break;
    case 107:
      showReadyToMeasure(controller);
      setPatchDoubleClick(true);
      break;
    // Reached when the page has been read; finishPage() either turns to the next page or completes
    // the chart.
    case 108:
      if (table) finishPage(table);
      setPatchDoubleClick(true);
      break;
    default:
      setPatchDoubleClick(true);
      break;
  }
}

void QeTarvoMeasurementView::showCornerStep(int corner, const QString& text) {
  // The user may give up the run while it waits for a corner.
  ui_.cancelButton->setEnabled(true);
  QeTarvoPatchGridScene* grid = tableScene();
  // The page is drawn anew for the first corner, before its markers are set. The later corners
  // just move the markers on the same drawing, and a number other than 1 or 2 is taken as the
  // third corner.
  if (corner == 1) {
    if (grid) grid->drawPage(model(), currentPage(), KvCT::kPatchKindCore);
    ui_._messageLabel->setText(text);
    if (grid) grid->showFirstCornerMarkers();
  } else if (corner == 2) {
    ui_._messageLabel->setText(text);
    if (grid) grid->showSecondCornerMarkers();
  } else {
    ui_._messageLabel->setText(text);
    if (grid) grid->showThirdCornerMarkers();
  }
}

void QeTarvoMeasurementView::showDeviceNotConnected() {
  showDeviceOffline();
  if (statusPanel()) statusPanel()->showDeviceNotFound();
  if (QeTarvoPatchGridScene* grid = tableScene()) {
    grid->hideMarkers();
    grid->clearSelection();
  }
  ui_._messageLabel->setText(tr("Device not connected"));
  // showEvent() reads this flag to decide whether Measure is enabled, so it has to follow the real
  // connection.
  deviceStatus().setDeviceOnline(false);
  ui_.cancelButton->setEnabled(false);
  ui_.measureButton->setEnabled(false);
  emit sgMeasurementInProgress(false);
}

// Leaves the controller waiting at this step: the next proceed() comes from startMeasuring(), when
// the user presses Measure.
void QeTarvoMeasurementView::showDeviceReady(DeviceController* controller) {
  showDeviceOnline(true);
  if (statusPanel()) statusPanel()->deviceAvailable(controller);
  ui_._messageLabel->setText(readyText());
  deviceStatus().setDeviceOnline(true);
  ui_.cancelButton->setEnabled(false);
  ui_.measureButton->setEnabled(true);
}

QString QeTarvoMeasurementView::readyText() const {
  // After a stop the page says what it kept, shown again or refreshed, until
  // the user reads again or those readings are no longer what it holds.
  static const QList<KvCT::Patch> none;
  TestChartInfo* record = chart();
  // The static empty list lets the reference bind to a lasting object when there is no chart, and
  // no list is copied.
  const QList<KvCT::Patch>& patches = record ? record->getCorePatches() : none;
  // The text of a stopped run has precedence over the two prompts below; it is empty once it no
  // longer fits the patches or the page.
  const QString kept = kept_.text(patches, currentPage());
  if (!kept.isEmpty()) return kept;
  // Over the pages before it read, the page in view is the one the table
  // goes on with, as it asked when the page before was read.
  if (currentPage() > 1 && std::any_of(patches.cbegin(), patches.cend(), [this](const KvCT::Patch& patch) {
        // With page 3 in view, one reading on page 1 or 2 is enough to ask for page 3 instead of a
        // new start.
        return patch.location().page() < currentPage() && patch.measuredColorCount() > 0;
      }))
    return tr("Please place page %1 on the QeTarvo table and press \"Measure\" to continue...").arg(currentPage());
  return tr("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically.");
}

// Ends a run on the page and lets the controller go on. Clearing wrongChartConfirmed_ means the
// next measurement may put the colour question again.
void QeTarvoMeasurementView::showReadyToMeasure(DeviceController* controller) {
  ui_._messageLabel->setText(readyText());
  setIdleControls(true);
  emit sgMeasurementInProgress(false);
  if (statusPanel()) statusPanel()->deviceAvailable(controller);
  wrongChartConfirmed_ = false;
  controller->proceed();
}

// ---- Calibration and instrument reports

void QeTarvoMeasurementView::deviceControllerDidBeginCalibration(DeviceController*) {
  if (statusPanel()) statusPanel()->calibrationStarted();
  ui_.deviceInfoWidget->setEnabled(false);
}

void QeTarvoMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int code) {
  if (statusPanel()) statusPanel()->calibrationFinished(controller, code);
  // After a failed calibration the controller is not moved on; the panel is given the code, and
  // its area is enabled again in both cases.
  if (code == 0) controller->proceed();
  ui_.deviceInfoWidget->setEnabled(true);
}

void QeTarvoMeasurementView::deviceControllerModeChanged(DeviceController* controller, const std::string& mode) {
  if (statusPanel()) statusPanel()->deviceModeChanged(controller, mode);
}

void QeTarvoMeasurementView::deviceControllerAttributesChanged(DeviceController* controller,
                                                               const std::map<std::string, std::string>& changes) {
  if (!changes.count(KorvelDevice::kKvDeviceAttributeIlluminationMode())) return;
  // The constructor accepts other panels, for which the cast gives null and nothing is done.
  if (auto* panel = qobject_cast<QeTarvoDeviceStatusControl*>(statusPanel())) panel->deviceBecameReady(controller);
}

void QeTarvoMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  // The panel is told of errors in the calibration step alone; the message label and the dialog
  // report errors from any step.
  if (controller->currentStep() == 2 && statusPanel()) statusPanel()->deviceError(controller, code);
  QString message = decodeError(code);
  // A code without a text of its own is reported with the text of code 14, so the dialog is not
  // empty.
  if (message.isEmpty()) message = decodeError(14);
  ui_._messageLabel->setText(message);
  // The delay lets this handler finish first, so the controls are idle and the end of the run is
  // announced before the dialog opens. The dialog takes its text from the label at that moment.
  QTimer::singleShot(30, this, &QeTarvoMeasurementView::onShowErrorDialog);
  setIdleControls(true);
  emit sgMeasurementInProgress(false);
}

void QeTarvoMeasurementView::onShowErrorDialog() { WorkFlow::showInformation(ui_._messageLabel->text()); }

// ---- Starting

void QeTarvoMeasurementView::on_measureButton_clicked() { startMeasuring(firstTableIdentifier()); }

// The page is switched first. The virtual call then starts the table of the actual view, which may
// be a later generation.
void QeTarvoMeasurementView::onMeasureButtonFromInstructions() {
  showMeasurementPage();
  on_measureButton_clicked();
}

void QeTarvoMeasurementView::on_cancelButton_clicked() {
  // While the corners are being taught no row is under way to stop: the run
  // goes back to ready at once, the foil lets the chart go, and the page can
  // be left.
  QeTarvoDeviceController* table = tableController();
  // Without a table the step counts as 0, which leads to the ordinary cancel below.
  const int step = table ? int(table->currentStep()) : 0;
  if (step >= 101 && step <= 103) {
    table->setElectrostaticFoil(false);
    restartAtReady(table);
    return;
  }
  MeasurementViewBase::on_cancelButton_clicked();
  // Only a request: the row under way is still received and filed, and
  // deviceControllerDidReceiveMeasurement() stops afterwards. The button is disabled because one
  // request is enough.
  cancelRequested_ = true;
  ui_.cancelButton->setEnabled(false);
}

// Locks the page, resets what the last run left behind and then starts the controller. The order
// matters: the steps that follow expect locked controls and cleared flags.
void QeTarvoMeasurementView::startMeasuring(const std::string& deviceIdentifier) {
  auto* table = dynamic_cast<QeTarvoDeviceController*>(DeviceController::controllerForDevice(deviceIdentifier));
  if (!table) {
    ui_._messageLabel->setText(tr("Error initializing device. Please restart."));
    return;
  }
  // From these two steps the controller has to be moved on once more. The call here leaves the
  // step, and the one at the end starts the run.
  if (table->currentStep() == 6 || table->currentStep() == 108) table->proceed();
  MeasurementViewBase::on_measureButton_clicked();
  ui_._messageLabel->setText(tr("Initializing device. Please wait..."));
  ui_._pageForwardButton->setEnabled(false);
  ui_._pageBackButton->setEnabled(false);
  ui_.lowResolutionTestChartCheckBox->setEnabled(false);
  ui_.numberOfMeasurementPerPatch->setEnabled(false);
  ui_.measureButton->setEnabled(false);
  // Cancel stays off during initialization; showCornerStep() or startReadingRows() enables it when
  // there is something to give up.
  ui_.cancelButton->setEnabled(false);
  emit sgMeasurementInProgress(true);
  cancelRequested_ = false;
  kept_.clear();
  // A measurement that begins on the first page is a new one: its colours
  // are questioned again even when the last ended without the ready state.
  if (currentPage() == 1) wrongChartConfirmed_ = false;
  leaveDetailPage();
  if (scene()) {
    scene()->setSelectionMode(0);
    scene()->clearSelection();
  }
  // Comes last, after all flags and controls are set, since the step reports that answer it work
  // on that state.
  table->proceed();
}

// ---- Corners

void QeTarvoMeasurementView::checkCorners(QeTarvoDeviceController* table, double gap) {
  // Tests the taught corners against the chart's patch size and gap, then lets the user decide.
  // Accepted corners lead to reading or back to ready; refused ones can be taught again or read in
  // spite of the refusal.
  TestChartInfo* record = chart();
  int reason = 2;
  const bool accepted =
      table->checkCornerPositions(RunningWorkflow::kind(), reason, record ? record->getPatchSizeWidthValue() : 0,
                                  record ? record->getPatchSizeHeightValue() : 0, gap);
  if (accepted) {
    const bool read = MessagePresenter::askWithInformative(
        MessagePresenter::Kind::Information, nullptr, tr("QeTarvo info"), tr("The corner patches have been located."),
        tr("If the corner patch locations are correct, click 'OK' to read all patches, or 'Cancel' to start over."),
        MessagePresenter::Buttons::OkCancel);
    if (read) {
      startReadingRows(table);
      setPatchDoubleClick(false);
    } else {
      restartAtReady(table);
    }
    return;
  }
  // A reason of 0 blames the position of the cross hairs; any other value, the initial 2 included,
  // blames the dimensions or the orientation of the chart.
  const QString informative =
      reason == 0 ? tr("Error detecting the corner positions of the test chart. Please make sure that the cross hairs "
                       "on the QeTarvo arm are positioned correctly on the corner patches.")
                  : tr("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.");
  const bool retry = MessagePresenter::askWithInformative(
      MessagePresenter::Kind::Warning, MessagePresenter::ownerWindow(), tr("Warning"),
      tr("Incorrect corner point selection. Press 'Retry' to try again or 'Cancel' to continue anyway."), informative,
      MessagePresenter::Buttons::RetryCancel);
  // Retry starts the run again from the ready step. Cancel here means going on with the refused
  // corners, not ending the run.
  if (retry) {
    table->resetToReady();
    table->proceed();
  } else {
    // The refused check put the table back on the layout step, where it
    // drops every row it reads: reading anyway needs the scanning step.
    table->setStep(4, false);
    startReadingRows(table);
    setPatchDoubleClick(false);
  }
}

// Gives up a run before any row is read, both for a cancel during the corner steps and for corners
// the user does not confirm. The controller is marked as cancelled before showReadyToMeasure()
// lets it proceed.
void QeTarvoMeasurementView::restartAtReady(QeTarvoDeviceController* table) {
  table->markCancelled();
  showReadyToMeasure(table);
  if (QeTarvoPatchGridScene* grid = tableScene()) grid->hideMarkers();
}

// ---- Rows

void QeTarvoMeasurementView::startReadingRows(QeTarvoDeviceController* table) {
  // The first patch is selected before the message is written, because showMeasuringRow() takes
  // the row number from the selection.
  if (QeTarvoPatchGridScene* grid = tableScene()) {
    grid->hideMarkers();
    grid->selectFirst();
  }
  showMeasuringRow();
  table->measure();
  ui_.cancelButton->setEnabled(true);
}

void QeTarvoMeasurementView::showMeasuringRow() {
  // The row as the page on the table prints it: each page counts from 1.
  const int row = scene() ? scene()->selectedRow() : 1;
  const int page = currentPage();
  ui_._messageLabel->setText(tr("Measuring row %1 on page %2").arg(row).arg(page));
}

// Handles one row: test and file it, move the selection, then request the next row or stop. A
// pending cancel is looked at after the row has been handled, so a good row read meanwhile is
// kept.
void QeTarvoMeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<KorvelDevice::Measurement>& measurements) {
  auto* table = dynamic_cast<QeTarvoDeviceController*>(controller);
  if (!table) return;
  startMeasurement();
  // The result is 0 for a filed row, 1 for a failure already described in the label, and 2 for
  // colours too far from their targets. Nothing has been filed at 2, so the second call cannot
  // file the row twice.
  int result = processMeasurementsReceived(measurements);
  // The colours question comes before the row is filed: OK files it.
  if (result == 2 && confirmWrongChart()) result = processMeasurementsReceived(measurements, true);
  bool stop = false;
  if (result == 0) {
    bool isNumber = false;
    // The chart stores a number: "12345" is kept as 12345, while a serial with letters such as
    // "A12" is stored as 0.
    const int serial = QString::fromStdString(table->serialNumber()).toInt(&isNumber, 10);
    if (TestChartInfo* record = chart()) record->setMeasurementDeviceSerialNumber(isNumber ? serial : 0);
  } else if (result == 2) {
    // The user has just answered the colour question, so no further box is shown for this stop.
    cancelRequested_ = true;
    stop = true;
  } else {
    // The box says what failed even when the table is ready again first.
    const QString failure = ui_._messageLabel->text();
    // The text is captured by value because the label is overwritten before the timer fires.
    QTimer::singleShot(50, this, [failure] { WorkFlow::showInformation(failure); });
    cancelRequested_ = true;
    stop = true;
  }
  if (!stop) {
    advancePatchSelection();
    if (!cancelRequested_) {
      showMeasuringRow();
      // The table waits for the page's next measure command, except when it
      // repeats dual spots by itself; after the last row it sends nothing.
      TestChartInfo* record = chart();
      const bool repeats = record && record->getMeasurementPerPatch() > 0 &&
                           table->mode() == KorvelDevice::kKvDeviceModeSpotReflectanceDual();
      // Outside step 4 the scan of the page is over, and a further measure command would ask for a
      // row that does not exist.
      if (!repeats && table->currentStep() == 4) table->measure();
      return;
    }
  }
  table->requestStop();
  // The rows read before are kept, as the handheld keeps them, whether the
  // user cancelled or the row was refused or failed: the page takes minutes
  // to read again, and only the user drops what was measured. The row that
  // was not filed is asked for again with its page.
  TestChartInfo* record = chart();
  // Read in place: a copy held over the refresh below would part the
  // chart's list from the patches the grid points into.
  static const QList<KvCT::Patch> none;
  const QList<KvCT::Patch>& patches = record ? record->getCorePatches() : none;
  // The text is stored before onUpdateView(), together with the patches and the page it describes,
  // so that readyText() can tell whether it still applies. A stop after a bad row and a cancel by
  // the user get different wording.
  kept_.keep(stop ? TableRows::notStoredText(patches, currentPage()) : TableRows::cancelledText(patches, currentPage()),
             patches, currentPage());
  // No row is asked for any more: Measure reads the page from its start.
  if (scene()) scene()->clearSelection();
  onUpdateView();
  // The request has been carried out; left set, it would stop a later run after its first row.
  cancelRequested_ = false;
}

// Converts the row, tries it on separate patches, compares the colours and files it last, so a row
// rejected by one of these tests leaves the chart as it was. With coloursAccepted the comparison
// is skipped, because the user has confirmed the chart.
int QeTarvoMeasurementView::processMeasurementsReceived(const std::vector<KorvelDevice::Measurement>& measurements,
                                                        bool coloursAccepted) {
  Logger* log = tableview::measurementLog();
  TestChartInfo* record = chart();
  if (!record) return 1;
  QList<KvCT::Patch>& patches = record->getCorePatches();
  const QString notStored = tr("The reading of the row could not be used. The row was not stored; please measure "
                               "the page again.");
  std::vector<TableRows::Reading> readings;
  QString detail;
  switch (TableRows::readRow(measurements, readings, &detail)) {
    case TableRows::Read::NoSpectrum:
      log->error(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Reading without "
                                              "a spectral representation: %1")
                                   .arg(detail));
      ui_._messageLabel->setText(tr("The instrument delivered a reading without spectral data. The row was not "
                                    "stored; please measure the page again."));
      return 1;
    case TableRows::Read::NotConverted:
      log->error(LOG_LOCATION,
                 QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Error converting KvD Measurements"));
      ui_._messageLabel->setText(notStored);
      return 1;
    case TableRows::Read::Whole:
      break;
  }
  // Receives the patches with the new readings. The comparison below works on these and not on the
  // chart's own list.
  QList<KvCT::Patch> tried;
  QList<int> indices;
  if (!TableRows::tryRow(patches, currentPage(), readings, tried, indices)) {
    log->error(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Error Adding "
                                            "MeasureColor into patch"));
    ui_._messageLabel->setText(notStored);
    return 1;
  }
  // The plain chart measuring workflow files its readings without comparing them with targets.
  if (!coloursAccepted && RunningWorkflow::kind() != WorkflowKind::MeasureChart) {
    // The mean over the patches compared: readings off the page's patches,
    // and targets of more inks than the estimate knows, do not dilute it.
    QList<KvCT::Patch*> compared;
    // These pointers lead into tried, which must not be resized or copied from here until the
    // comparison is done.
    for (KvCT::Patch& patch : tried) compared << &patch;
    const MeasurementCompletion::TargetComparison comparison = MeasurementCompletion::compareToTargets(compared);
    // A single failed comparison rejects the row, since the mean would otherwise rest on just part
    // of it.
    if (comparison.failed > 0) {
      log->error(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. %1 readings "
                                              "could not be compared with their targets")
                                   .arg(comparison.failed));
      ui_._messageLabel->setText(notStored);
      return 1;
    }
    // The limit itself is still accepted. If it were 20, a mean of exactly 20 would be filed and
    // one of 20.1 would return 2 for the user to decide.
    if (comparison.meanDeltaE > MeasurementCompletion::wrongChartLimit(patches)) return 2;
  }
  for (const TableRows::Reading& reading : readings) {
    // Filed as the handheld files its readings, so the workflow file keeps
    // a page read before the chart is whole.
    bool refused = false;
    // The page in view is part of the address, because rows count from 1 on each page.
    record->fileReading(currentPage(), reading.row, reading.column, reading.colour, RunningWorkflow::session(),
                        &refused);
    if (refused) {
      log->error(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Error Adding "
                                              "MeasureColor into patch"));
      ui_._messageLabel->setText(notStored);
      return 1;
    }
  }
  return 0;
}

double QeTarvoMeasurementView::getTarget2MeasurementDeltaE(KvCT::Patch& patch) {
  return MeasurementCompletion::targetToReadingDeltaE(patch);
}

// Once the user has said OK, later rows pass without a new question. The flag is cleared at the
// ready state, by a start on the first page, and when a change of mode drops the readings.
bool QeTarvoMeasurementView::confirmWrongChart() {
  if (wrongChartConfirmed_) return true;
  wrongChartConfirmed_ = true;
  return MessagePresenter::askWithInformative(
      MessagePresenter::Kind::Information, nullptr, Product::applicationName(),
      tr("The test chart colors differ significantly from the measurements."),
      tr("Please make sure that you are measuring the correct test chart page and press 'OK' to continue"),
      MessagePresenter::Buttons::OkCancel);
}

// ---- Pages

void QeTarvoMeasurementView::finishPage(QeTarvoDeviceController* table) {
  // Without a model the page count is 0, so neither branch below is taken and the controls simply
  // become idle.
  MeasurementModel* measurement = model();
  const int pages = measurement ? measurement->numberOfPages() : 0;
  // The user already said OK to the colour question for this chart: the
  // finished chart is not refused again for its colours.
  if (measurement && wrongChartConfirmed_ && currentPage() >= pages) measurement->confirmChartColours();
  // On page 2 of 3 the user is asked for page 3 and the view turns to it. The table is not
  // started: that waits for Measure, where startMeasuring() leaves the finished step first.
  if (currentPage() < pages) {
    ui_._messageLabel->setText(
        tr("Please place page %1 on the QeTarvo table and press \"Measure\" to continue...").arg(currentPage() + 1));
    on__pageForwardButton_clicked();
  } else if (measurement && MeasurementCompletion::finish(measurement, ui_._messageLabel)) {
    // A condition of -1 skips the verification and counts as success. Otherwise the readings are
    // verified for the condition the table reports, which is selected in the model beforehand.
    const int condition = table->illuminationMode();
    measurement->setSelectedMeasurementCondition(condition);
    const bool ok = condition == -1 || verifyMeasurementData(condition);
    if (statusPanel()) statusPanel()->deviceAvailable(table);
    if (scene()) scene()->clearSelection();
    ui_._messageLabel->setText(ok ? tr("Measurement completed successfully. Double Click to view Patch Data.")
                                  : tr("Measurement completed with errors. Please verify all measurements and "
                                       "re-measure if necessary"));
    emit sgLaunchConfirmationDialog(ok);
    emit sgWorkflowStepSetGreen(Step::Measurement, true);
  }
  // Reached on all paths, also when the chart could not be finished, so the page does not stay
  // locked.
  setIdleControls(true);
  emit sgMeasurementInProgress(false);
}
