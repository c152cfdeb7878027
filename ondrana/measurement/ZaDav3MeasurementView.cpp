/*
 * Runs the handheld page for instruments driven by a ZaDav3DeviceController. At step 4 the base
 * class selects a row and this class tells the instrument how many patches to find on it. A
 * delivered strip is then checked for its count, converted, compared with the reference colours
 * and filed forwards or backwards, after which the selection advances, the page turns or the chart
 * is completed. The chart's measurement mode, the scene's selection and currentPage_ link these
 * steps. Scene rows and columns count from 1 and patch locations from 0, so the code converts
 * between them.
 */
#include "measurement/ZaDav3MeasurementView.h"

#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "measurement/MeasureReferenceChartWorkflow.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "measurement/ZaDavCalibration.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace handheld3view {

// Modes 2 and 4 belong to neither group, so handleDeviceMeasurementMode asks no question when
// changing to or from them.
bool isM3Mode(int mode) { return mode == 5 || mode == 6; }
bool isPlainMode(int mode) { return mode == 1 || mode == 3; }

}  // namespace handheld3view

ZaDav3MeasurementView::ZaDav3MeasurementView(MeasurementModel* model, QWidget* parent)
    : ZaDavBaseMeasurementView(model, new ZaDav3DeviceStatusControl(model), new ZaDav3Calibration(parent), parent) {
  setObjectName(QStringLiteral("ZaDav3MeasurementView"));
}

KorvelDevice::ZaDavDeviceController* ZaDav3MeasurementView::deviceController() {
  // Null when no such controller is found or it is of another type; callers have to test the
  // result.
  return dynamic_cast<KorvelDevice::ZaDavDeviceController*>(
      DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
}

KorvelDevice::ZaDav3DeviceController* ZaDav3MeasurementView::thirdGeneration() {
  return dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(deviceController());
}

bool ZaDav3MeasurementView::chartDeviceIsThirdGeneration() const {
  // Without a chart the code is -1 and the answer is false. It gates strip set-up and sending the
  // mode, so a chart made for another device leaves the instrument's mode alone.
  const int device = chart() ? chart()->measurementDeviceCode() : -1;
  return device >= 0 && device <= 2;
}

// ---- Show

void ZaDav3MeasurementView::showEvent(QShowEvent* event) {
  // The dual scan button is hidden on this page, so a chart still in mode 2 is moved to mode 1
  // before the page is built from it.
  if (TestChartInfo* record = chart(); record && record->getMeasurementMode() == 2) record->setMeasurementMode(1);
  MeasurementViewBase::showEvent(event);
  // A run taken up on this page offers its first row even when the last
  // row the instrument was told of (an earlier run's) was as long.
  offerRowWhenReady_ = true;
  // The page's own controls: without them the measure buttons of the other
  // instruments would stay and patches could not be picked.
  setupDeviceControls();
  if (KorvelDevice::ZaDav3DeviceController* controller = thirdGeneration()) {
    ui_.spotMode->show();
    ui_.spotMode->setText(tr("Spot (M0,M1,M2 and REZ)"));
    ui_.singleScan->show();
    ui_.singleScan->setChecked(true);
    ui_.singleScan->setText(tr("Single scan (M0,M1,M2 and REZ)"));
    ui_.dualScan->hide();
    ui_.dualSpotMode->hide();
    // Passing the chart's own mode cannot cross between the plain and M3 groups, so this brings
    // buttons and instrument into line without asking about readings.
    handleDeviceMeasurementMode(chart() ? chart()->getMeasurementMode() : 1);
    selectFirstPatchIfCalibrated(controller);
  }
}

void ZaDav3MeasurementView::setupDeviceControls() {
  // The base goes first because it sets the visibility by workflow; the lines after it adjust that
  // result for this instrument.
  ZaDavBaseMeasurementView::setupDeviceControls();
  ui_.lblLowResolutionTestChart->hide();
  ui_.lowResolutionTestChartCheckBox->hide();
  ui_.dualSpotMode->hide();
  ui_.spotMode->setText(tr("Spot (M0,M1,M2 and REZ)"));
}

void ZaDav3MeasurementView::onControllerReady(DeviceController* controller) {
  if (statusPanel_) statusPanel_->deviceAvailable(controller);
}

// ---- Steps and connection

void ZaDav3MeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                        KorvelDevice::DeviceControllerStep step) {
  // The base must run first: at step 4 it may select the row whose patch count is sent below. That
  // selection can already send the count through onColorPatchSelected, but not as a repeated
  // offer, which is what the flag adds once after the page is shown.
  ZaDavBaseMeasurementView::deviceControllerStepChanged(controller, step);
  if (step == 4 && chartDeviceIsThirdGeneration()) {
    configureStripScanning(controller, offerRowWhenReady_);
    offerRowWhenReady_ = false;
  }
}

void ZaDav3MeasurementView::deviceBecameOnline(DeviceController* controller) {
  ZaDavBaseMeasurementView::deviceBecameOnline(controller);
  auto* third = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
  if (!third) return;
  // The chart's device code chooses the aperture; -1 stands for no chart.
  third->setAperture(chart() ? chart()->measurementDeviceCode() : -1);
  OndranaSettings* settings = OndranaSettings::instance();
  const QString precisionKey =
      QString::fromStdString(KorvelDevice::kKvDeviceZaDavAttributePrecisionCalibration());
  // With nothing stored, precision calibration starts, since its default is true, and the lamp
  // restore below does not, since its default is false.
  if (settings->value(precisionKey, QStringLiteral("true")).toBool()) third->startPrecisionCalibration();
  if (settings->value(QStringLiteral("SimulateLampRestore"), QStringLiteral("false")).toBool())
    third->simulateLampRestore();
}

void ZaDav3MeasurementView::configureStripScanning(DeviceController* controller, bool again) {
  auto* third = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
  if (!third) return;
  // Spot modes and dual scanning leave here, before recognition or a patch count is sent.
  const std::string mode = third->mode();
  if (mode != KorvelDevice::kKvDeviceModeScanningReflectance() &&
      mode != KorvelDevice::kKvDeviceModeScanningM3Reflectance())
    return;
  third->setRecognitionPositionDark();
  // The instrument finds as many patches on the strip as it is told: those
  // the chart has on the row about to be scanned.
  const int row = scene_ && scene_->hasSelection() ? scene_->selectedRow() - 1 : 0;
  // The row is counted from 0 here: selected row 3 gives 2, and with nothing selected the first
  // row, 0, is used. An offer made again goes out even if the count equals the last one, which a
  // newly shown page or a cancelled run needs.
  if (again)
    third->offerPatchesPerLineAgain(expectedRowPatchCount(row));
  else
    third->setPatchesPerLine(expectedRowPatchCount(row));
}

void ZaDav3MeasurementView::prepareRowAfterCancel() {
  // Called by the base when the user picks a row after Cancel. The count is offered again because
  // the picked row may be as long as the one before. With no controller the cast in
  // configureStripScanning gives null and nothing is sent.
  if (chartDeviceIsThirdGeneration())
    configureStripScanning(thirdGeneration(), true);
}

void ZaDav3MeasurementView::onColorPatchSelected(int rowIndex, int columnIndex) {
  // The base writes the prompt and, after Cancel, prepares the row itself. The count sent below
  // covers the ordinary change of row while the instrument waits at step 4.
  ZaDavBaseMeasurementView::onColorPatchSelected(rowIndex, columnIndex);
  KorvelDevice::ZaDav3DeviceController* third = thirdGeneration();
  if (third && third->currentStep() == 4 && chartDeviceIsThirdGeneration()) configureStripScanning(third);
}

void ZaDav3MeasurementView::prepareAfterDrop() {
  KorvelDevice::ZaDav3DeviceController* third = thirdGeneration();
  if (!third) return;
  // The steps start over first, then the aperture is taken from the chart again, since a dropped
  // file may have changed its device code. The strip set-up comes last and reads the selection as
  // it then stands.
  third->restartSteps();
  third->setAperture(chart() ? chart()->measurementDeviceCode() : -1);
  configureStripScanning(third);
}

void ZaDav3MeasurementView::afterAFileLoaded(bool averaged) {
  ZaDavBaseMeasurementView::afterAFileLoaded(averaged);
  // A single file's load sets the instrument up on its own way out.
  if (averaged) prepareAfterDrop();
}

void ZaDav3MeasurementView::onProfileDropped(QString profileName) {
  ZaDavBaseMeasurementView::onProfileDropped(profileName);
  prepareAfterDrop();
}

void ZaDav3MeasurementView::onMeasurementDropped(QString fileName) {
  ZaDavBaseMeasurementView::onMeasurementDropped(fileName);
  prepareAfterDrop();
}

void ZaDav3MeasurementView::onUpdateView() {
  ZaDavBaseMeasurementView::onUpdateView();
  handleDeviceMeasurementMode(chart() ? chart()->getMeasurementMode() : 1);
}

// ---- Mode

void ZaDav3MeasurementView::handleDeviceMeasurementMode(int mode) {
  KorvelDevice::ZaDav3DeviceController* third = thirdGeneration();
  TestChartInfo* record = chart();
  // With no instrument, an instrument at step 0 or no chart, the page shows the buttons of mode 1
  // and leaves the chart's mode unchanged.
  if (!third || third->currentStep() == 0 || !record) {
    showMeasurementModeButtons(1);
    ui_.WidgetChkBox->hide();
    return;
  }
  const int current = record->getMeasurementMode();
  // From 1 to 6 or from 5 to 3 crosses; from 1 to 3 or from 5 to 6 stays within a group, and the
  // existing readings raise no question.
  const bool crosses = (handheld3view::isM3Mode(mode) && handheld3view::isPlainMode(current)) ||
                       (handheld3view::isPlainMode(mode) && handheld3view::isM3Mode(current));
  // The readings go only after the one question; Yes keeps them and the
  // mode they were measured in.
  if (mode != current && crosses && record->hasMeasuredCorePatches(RunningWorkflow::session()) &&
      !confirmClearingMeasurements())
    return;
  ZaDavBaseMeasurementView::handleDeviceMeasurementMode(mode);
  ui_.WidgetChkBox->hide();
}

void ZaDav3MeasurementView::applyMeasurementModeToDevice() {
  // For a chart of another device the new mode is still stored in the chart and shown by the
  // buttons, but it is not sent.
  if (chartDeviceIsThirdGeneration()) ZaDavBaseMeasurementView::applyMeasurementModeToDevice();
}

bool ZaDav3MeasurementView::acceptsController(DeviceController* controller) {
  // In the REZ workflow an instrument with an M3 head is refused. Unlike the base version, this
  // one changes no controls and shows no message.
  auto* third = dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller);
  if (!third) return false;
  if (RunningWorkflow::kind() != WorkflowKind::PrinterProfileREZ) return true;
  return !third->hasM3Head();
}

void ZaDav3MeasurementView::signalMeasurementResult(int result) {
  // The base sets the instrument's indicator; the sound follows half a second later. Results 2 and
  // 3 share the alert sound, 1 has its own, and other values stay silent.
  ZaDavBaseMeasurementView::signalMeasurementResult(result);
  Utilities::sleepMs(500);
  if (result == 2 || result == 3)
    Utilities::playAlertSound();
  else if (result == 1)
    Utilities::playAlert(1);
}

// ---- Strips

bool ZaDav3MeasurementView::processMeasurementsReceivedPerRow(const Measurements& measurements) {
  // The count, the conversion, the reference colours and the order are checked before the first
  // patch is updated, so a strip refused by one of them changes no patch.
  if (!thirdGeneration() || !scene_) return false;
  const int row = scene_->selectedRow();
  if (!checkRowPatchCount(measurements)) return false;
  QList<KvCT::MeasuredColor> colours;
  if (!convertMeasurements(measurements, colours)) return false;
  QList<QColor> references, measured;
  if (!getReferenceAndMeasuredQColors(colours, row - 1, references, measured)) {
    signalMeasurementResult(2);
    return false;
  }
  // Verdicts 0 to 3 accept the strip. Without a model the value is 4, which is refused like a
  // mismatch.
  const int verdict = model_ ? model_->checkMeasurementOrder(references, measured) : 4;
  if (verdict < 0 || verdict > 3) {
    ui_._messageLabel->setText(
        tr("Error: Reference colors do not match measured values. Make sure you are scanning row %1 and try again ")
            .arg(rowToScan()));
    signalMeasurementResult(3);
    return false;
  }
  signalMeasurementResult(1);
  // Verdicts 1 and 3 mean the strip was read backwards; 2 and 3 mean the first reading is not a
  // patch and is skipped. With 10 references, 11 colours and verdict 3, the skip is 1 and the
  // count min(10, 10) = 10: colour 1 goes to column 9 and colour 10 to column 0.
  const int n = references.size();
  const bool reversed = verdict == 1 || verdict == 3;
  const int skip = verdict >= 2 ? 1 : 0;
  const int count = verdict == 0 ? colours.size() : std::min(n, int(colours.size()) - skip);
  for (int k = 0; k < count; ++k) {
    const int column = reversed ? n - 1 - k : k;
    if (!updatePatchWithMeasurement(colours[k + skip], currentPage_, row - 1, column)) return false;
  }
  return true;
}

void ZaDav3MeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                  const Measurements& measurements) {
  if (!dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller)) return;
  // Tested before the model can be started or a patch updated, so a reading that arrives after
  // Cancel leaves the chart as it was.
  if (refusedAfterCancel()) return;
  // The delivery is const, and for an imported reference chart its first measurement has to be
  // dropped, so a copy is worked on.
  Measurements copy = measurements;
  if (RunningWorkflow::kind() == WorkflowKind::MeasureReferenceChart && !copy.empty()) {
    MeasureReferenceChartWorkflow* reference = MeasureReferenceChartWorkflow::getInstance();
    if (reference && reference->importedFromTessvaneXml()) copy.erase(copy.begin());
  }
  // The model starts once: a started chart carries the instrument's
  // standard. Starting clears the chart, which makes its patches anew (the
  // page base draws the page again).
  if (chart() && chart()->getCalibrationStandard() != 1) startMeasurement();
  // On false the selection stays where it is and the same row or patch is asked for again.
  if (!processMeasurementReceived(controller, copy)) return;
  Utilities::playAlert(1);
  // The chart and its patches are fetched after startMeasurement, because starting makes the
  // patches anew and an earlier reference to them would not hold.
  TestChartInfo* record = chart();
  if (!record || !scene_) return;
  const std::string mode = controller->mode();
  const int pages = model_ ? model_->numberOfPages() : 1;
  const int rows = record->getNumberOfRowsOnPage(currentPage_);
  const int r = scene_->selectedRow();
  const int c = scene_->selectedColumn();
  const QList<KvCT::Patch>& patches = record->getCorePatches();
  // The column counts from 0 and the selection from 1: a last column of 11 is reached when c is
  // 12. Without patches the value is -1.
  const int lastColumn = patches.isEmpty() ? -1 : patches.last().location().column();
  const bool scan = isScanMode(mode);
  const bool lastSpot = isSpotMode(mode) && r == rows && c == lastColumn + 1;
  // Before the last page, the last row of a scan or the last spot turns the page; anything earlier
  // moves the selection on. On the last page the same place completes the chart, provided it holds
  // a measured colour.
  if (currentPage_ < pages) {
    if (scan ? r >= rows : lastSpot) {
      turnToNextPage(currentPage_, pages);
    } else {
      advancePatchSelection();
    }
    return;
  }
  if ((scan ? r == rows : lastSpot) && record->hasMeasuredColor())
    completeChart(controller);
  else
    advancePatchSelection();
}

void ZaDav3MeasurementView::completeChart(DeviceController* controller) {
  // Relies on its caller having checked the chart and the scene.
  TestChartInfo* record = chart();
  bool number = false;
  // A serial number that does not read as an int is stored as 0.
  const int serial = QString::fromStdString(controller->serialNumber()).toInt(&number);
  record->setMeasurementDeviceSerialNumber(number ? serial : 0);
  // If finishing fails, the selection stays, the workflow step is not marked done and no
  // confirmation is asked for.
  if (!MeasurementCompletion::finish(model_, ui_._messageLabel)) return;
  // Nothing more is asked for: no row stays marked and Cancel has no run
  // to stop.
  scene_->clearSelection();
  updateCancelButton();
  emit sgWorkflowStepSetGreen(Step::Measurement, true);
  ui_._messageLabel->setText(tr("Measurement completed successfully. Double Click to view Patch Data."));
  emit sgLaunchConfirmationDialog(true);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && model_ &&
      !model_->isOpticalBrightenerPresent())
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
}
