/*
 * Drives the measurement page for a table reader whose charts are read by spot or by scan, either
 * in the plain conditions or in M3. The mode stored in the chart record is the shared state: the
 * radio buttons are set from it, and it decides which device mode the controller gets. The
 * controller reports numbered steps; the page answers some itself, by setting a mode, prompting
 * for a corner or letting the table proceed, and passes the rest to the base class. Dropped files
 * restart those steps and send the desired instrument kind again.
 */
#include "measurement/QeTarvo3MeasurementView.h"

#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControls.h"
#include "core/FolderUtils.h"
#include "instruments/KorvelDeviceObjects.h"
#include "widgets/KvShrinkWidget.h"
#include "widgets/M3MismatchDialog.h"
#include "instruments/QeTarvoDeviceController.h"
#include "core/TestChartInfo.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "core/RunningWorkflow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextStream>

namespace KorvelDevice {

QeTarvo3MeasurementView::QeTarvo3MeasurementView(MeasurementModel* model)
    : QeTarvoMeasurementView(model, new QeTarvo3DeviceStatusControl(model)) {
  setupModeControls();
}

QeTarvoDeviceController* QeTarvo3MeasurementView::tableController() const { return thirdController(); }

// Null when no controller is registered for this device or when it is of another class, so callers
// test the result before using it.
QeTarvo3DeviceController* QeTarvo3MeasurementView::thirdController() const {
  return dynamic_cast<QeTarvo3DeviceController*>(DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierQeTarvo3()));
}

void QeTarvo3MeasurementView::attachToController() {
  QeTarvoMeasurementView::attachToController();
  // Each delivery only restarts the controller, so one connection is enough.
  connect(M3MismatchDialog::instance(), &M3MismatchDialog::sgCancelMeasurement, this,
          &QeTarvo3MeasurementView::onCancelMeasurement, Qt::UniqueConnection);
}

// ---- Modes

int QeTarvo3MeasurementView::selectModeButtons() {
  // Without a chart the mode counts as 0, which checks the single scan button just as mode 1 does.
  // The stored mode is returned unchanged, so callers can hand it straight to setMeasurementMode.
  TestChartInfo* record = chart();
  const int mode = record ? record->getMeasurementMode() : 0;
  switch (mode) {
    case 2: ui_.dualScan->setChecked(true); break;
    case 3: ui_.spotMode->setChecked(true); break;
    case 4: ui_.dualSpotMode->setChecked(true); break;
    case 5: ui_.spotModeM3->setChecked(true); break;
    case 6: ui_.scanModeM3->setChecked(true); break;
    default: ui_.singleScan->setChecked(true); break;
  }
  // A legacy chart shows its plain modes but locks them. With mode 2, all four plain buttons are
  // visible and disabled, with dual scan checked. With mode 5 or 6 the plain buttons disappear and
  // the two M3 buttons take their place, legacy or not.
  const bool legacy = record && record->getUseLegacyTestChart();
  const bool m3 = mode == 5 || mode == 6;
  for (QRadioButton* plain : {ui_.spotMode, ui_.singleScan, ui_.dualSpotMode, ui_.dualScan})
    plain->setEnabled(!legacy);
  ui_.spotMode->setVisible(!m3);
  ui_.singleScan->setVisible(!m3);
  ui_.dualSpotMode->setVisible(!m3 && legacy);
  ui_.dualScan->setVisible(!m3 && legacy);
  ui_.spotModeM3->setVisible(m3);
  ui_.scanModeM3->setVisible(m3);
  return mode;
}

void QeTarvo3MeasurementView::setupModeControls() {
  TestChartInfo* record = chart();
  ui_.calibrateButton->hide();
  // The M3 spot button is tested first and gives 5; otherwise selectedScanMode decides. Averaging
  // is offered for 3 and 5 alone, and a missing record does not rule it out.
  const int scan = ui_.spotModeM3->isChecked() ? 5 : selectedScanMode();
  setAveragingVisible(RunningWorkflow::kind() != WorkflowKind::PrinterProfileEasy &&
                      (!record || record->measurementDeviceCode() != 10) && (scan == 3 || scan == 5));
  ui_.lblLowResolutionTestChart->hide();
  ui_.lowResolutionTestChartCheckBox->hide();
  ui_.lblBarcode->hide();
  ui_.barcodeCheckBox->hide();
  ui_.spotMode->setText(tr("Spot (M0,M1,M2 and REZ)"));
  ui_.singleScan->setText(tr("Single scan (M0,M1,M2 and REZ)"));
  ui_.numberOfMeasurementPerPatch->setLowerLimit(1);
  ui_.numberOfMeasurementPerPatch->setUpperLimit(5);
  if (record) ui_.numberOfMeasurementPerPatch->setData(static_cast<float>(record->getMeasurementPerPatch()));
}

// Keeps mode and readings per patch consistent in the record: spot modes need at least 1, the
// others store 0. Mode 3 with a count of 0 becomes 1, while a count of 3 stays. Going to mode 6
// stores 0, so a later return to spot starts at 1 and not at the earlier 3. Without a chart
// nothing changes, not even the averaging controls.
void QeTarvo3MeasurementView::setMeasurementMode(int mode) {
  TestChartInfo* record = chart();
  if (!record) return;
  const bool spot = mode == 3 || mode == 4 || mode == 5;
  if (spot) {
    if (record->getMeasurementPerPatch() <= 0) record->setMeasurementPerPatch(1);
  } else {
    record->setMeasurementPerPatch(0);
  }
  setAveragingVisible(spot);
  record->setMeasurementMode(mode);
}

void QeTarvo3MeasurementView::on_spotModeM3_clicked() { chooseMeasurementMode(5); }
void QeTarvo3MeasurementView::on_scanModeM3_clicked() { chooseMeasurementMode(6); }

// Modes 1 and 3 match, as do 5 and 6; 3 and 5 do not, although both are spot modes.
bool QeTarvo3MeasurementView::readsTheSameConditions(int mode, int other) const {
  // Every plain mode of this table reads M0, M1 and M2; the M3 modes M3.
  const auto m3 = [](int m) { return m == 5 || m == 6; };
  return m3(mode) == m3(other);
}

// Lets the step handler ask for a plain spot or scanning mode without knowing about M3. For a
// chart in mode 5 or 6 those two are swapped for their M3 counterparts; any other mode string, or
// any other chart, passes through unchanged.
std::string QeTarvo3MeasurementView::modeForChart(const std::string& mode) const {
  TestChartInfo* record = chart();
  const int chartMode = record ? record->getMeasurementMode() : 0;
  if (chartMode != 5 && chartMode != 6) return mode;
  if (mode == KorvelDevice::kKvDeviceModeSpotReflectance()) return KorvelDevice::kKvDeviceModeSpotM3Reflectance();
  if (mode == KorvelDevice::kKvDeviceModeScanningReflectance()) return KorvelDevice::kKvDeviceModeScanningM3Reflectance();
  return mode;
}

// A missing controller, a missing device and an empty attribute all count as no sensor.
bool QeTarvo3MeasurementView::hasHeadSensor(DeviceController* controller) const {
  Device* device = controller ? controller->device() : nullptr;
  return device && !device->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey()).empty();
}

float QeTarvo3MeasurementView::legacyGapSize() {
  float gap = 0.9f;
  QFile file(QDir(FolderUtils::instance()->productDataFolder()).filePath(QStringLiteral("tarvoLegacyGapSize.txt")));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return gap;
  QTextStream in(&file);
  while (!in.atEnd()) gap = in.readLine().toFloat();  // not a number: 0
  return gap;
}

// ---- Showing and refreshing

void QeTarvo3MeasurementView::showEvent(QShowEvent* event) {
  MeasurementViewBase::showEvent(event);
  const int mode = selectModeButtons();
  ui_.lblLowResolutionTestChart->hide();
  ui_.lowResolutionTestChartCheckBox->hide();
  ui_.lblBarcode->hide();
  ui_.barcodeCheckBox->hide();
  // The mode goes back as it was read; the call matters for its side effects, which bring the
  // readings per patch and the averaging controls in line with the mode.
  setMeasurementMode(mode);
}

void QeTarvo3MeasurementView::onUpdateView() {
  MeasurementViewBase::onUpdateView();
  const int mode = selectModeButtons();
  // Must come before the count is shown below, because it can change the record's count, for
  // example from 0 to 1 in a spot mode.
  setMeasurementMode(mode);
  if (TestChartInfo* record = chart())
    ui_.numberOfMeasurementPerPatch->setData(static_cast<float>(record->getMeasurementPerPatch()));
}

void QeTarvo3MeasurementView::on_measureButton_clicked() { startMeasuring(KorvelDevice::kKvDeviceIdentifierQeTarvo3()); }

// The instrument kind is sent after the restart, so the restarted steps work with the kind named
// by the chart now loaded.
void QeTarvo3MeasurementView::restartAfterDrop() {
  if (QeTarvo3DeviceController* table = thirdController()) {
    table->restartSteps();
    setDesiredDevice();
  }
}

void QeTarvo3MeasurementView::onProfileDropped(QString profileName) {
  QeTarvoMeasurementView::onProfileDropped(profileName);
  restartAfterDrop();
}

void QeTarvo3MeasurementView::onMeasurementDropped(QString fileName) {
  QeTarvoMeasurementView::onMeasurementDropped(fileName);
  restartAfterDrop();
}

void QeTarvo3MeasurementView::afterAFileLoaded(bool averaged) {
  // A single file's load sets the table up on its own way out.
  if (averaged) restartAfterDrop();
}

// Does nothing unless both the table and a chart are present, so it can be called at any point.
void QeTarvo3MeasurementView::setDesiredDevice() {
  QeTarvo3DeviceController* table = thirdController();
  TestChartInfo* record = chart();
  if (table && record) table->setDesiredInstrumentKind(record->profileDevice());
}

void QeTarvo3MeasurementView::onCancelMeasurement() {
  if (QeTarvo3DeviceController* table = thirdController()) table->resetToReady();
}

void QeTarvo3MeasurementView::showDeviceReady(DeviceController* controller) {
  QeTarvoMeasurementView::showDeviceReady(controller);
  setDesiredDevice();
}

// ---- Steps

void QeTarvo3MeasurementView::deviceControllerError(DeviceController* controller, int code) {
  if (code == 4) return;  // "Device failed to change mode": the table goes on
  QeTarvoMeasurementView::deviceControllerError(controller, code);
}

void QeTarvo3MeasurementView::deviceControllerStepChanged(DeviceController* controller, DeviceControllerStep step) {
  // Steps from a controller of another class are ignored altogether, including those the base
  // class could handle.
  auto* table = dynamic_cast<QeTarvo3DeviceController*>(controller);
  if (!table) return;
  TestChartInfo* record = chart();
  switch (step) {
    case 1:
      showDeviceReady(controller);
      // With a head sensor the table is put into scanning mode as soon as it is ready, in the M3
      // variant when the chart's mode is 5 or 6.
      if (hasHeadSensor(controller)) controller->setMode(modeForChart(KorvelDevice::kKvDeviceModeScanningReflectance()));
      return;
    case 4:
      // The corner check takes a fixed gap of 1.0 for a legacy chart, while startReadingRows uses
      // legacyGapSize for the same chart.
      checkCorners(table, record && record->getUseLegacyTestChart() ? 1.0 : table->patchGap());
      return;
    case 6:
      setPatchDoubleClick(true);
      if (statusPanel()) statusPanel()->deviceAvailable(controller);
      return;
    case 100:
      // The corners are taken as spot readings, so the mode is set before the table proceeds to
      // them. Double-clicking a patch, enabled at step 6, is switched off from here on.
      controller->setMode(modeForChart(KorvelDevice::kKvDeviceModeSpotReflectance()));
      controller->proceed();
      setPatchDoubleClick(false);
      return;
    case 101:
      // Three corners are recorded in the order top left, bottom left, bottom right. Step 104 has
      // no case here and goes to handleCommonStep.
      showCornerStep(1, tr("Set position 1: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the TOP LEFT of the test chart. To record the patch position, click "
                           "the measurement button on the ZaDav 3 PLUS."));
      return;
    case 102:
      showCornerStep(2, tr("Set position 2: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the BOTTOM LEFT of the test chart. To record the patch position, "
                           "click the measurement button on the ZaDav 3 PLUS."));
      return;
    case 103:
      showCornerStep(3, tr("Set position 3: Move the arm of the QeTarvo and place the crosshair over the center of "
                           "the patch located at the BOTTOM RIGHT of the test chart. To record the patch position, "
                           "click the measurement button on the ZaDav 3 PLUS."));
      return;
    case 105:
      // Mode, recognition and patches per line are all set before proceed, since the table moves
      // on with what it has been given. The patch count is that of the current page, or 0 without
      // a chart.
      controller->setMode(modeForChart(KorvelDevice::kKvDeviceModeScanningReflectance()));
      controller->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPositionDark());
      table->setPatchesPerLine(record ? record->getNumberOfColumnsOnPage(currentPage()) : 0);
      setPatchDoubleClick(false);
      controller->proceed();
      return;
    default:
      handleCommonStep(controller, step);
  }
}

// The gap has to reach the controller before the base class starts the rows. A controller of
// another class gets no gap, but its rows are started all the same.
void QeTarvo3MeasurementView::startReadingRows(QeTarvoDeviceController* controller) {
  TestChartInfo* record = chart();
  const float gap = record && record->getUseLegacyTestChart() ? legacyGapSize()
                                                               : static_cast<float>(controller->patchGap());
  if (auto* third = dynamic_cast<QeTarvo3DeviceController*>(controller)) third->setScanChartGapSize(gap);
  QeTarvoMeasurementView::startReadingRows(controller);
}

} // namespace KorvelDevice
