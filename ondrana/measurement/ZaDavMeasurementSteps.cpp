// What the handheld generations share around a stored row or spot: the
// reference charts read from a Tessvane XML file, a row's readings in the
// order the order check found, going on after a stored reading, the question
// before measured data are thrown away, and the calibration settings.

#include "measurement/ZaDavBaseMeasurementView.h"

#include "measurement/MeasureReferenceChartWorkflow.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementModel.h"
#include "widgets/WidgetHooks.h"
#include "measurement/MeasurementOrder.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"

#include <QApplication>
#include <QLabel>

bool ZaDavBaseMeasurementView::referenceFromXml() {
  if (RunningWorkflow::kind() != WorkflowKind::MeasureReferenceChart)
    return false;
  MeasureReferenceChartWorkflow* workflow = MeasureReferenceChartWorkflow::getInstance();
  return workflow && workflow->importedFromTessvaneXml();
}

bool ZaDavBaseMeasurementView::storeRowReadings(const QList<KvCT::MeasuredColor>& colours, int order,
                                                int referenceCount, int rowIndex, int firstColumn) {
  for (const MeasurementOrder::Placement& at : MeasurementOrder::placements(order, colours.size(), referenceCount))
    if (!updatePatchWithMeasurement(colours[at.reading], currentPage_, rowIndex, firstColumn + at.column))
      return false;
  return true;
}

int ZaDavBaseMeasurementView::checkRowOrder(const QList<KvCT::MeasuredColor>& colours, int rowIndex, int firstColumn,
                                            int& referenceCount) {
  QList<QColor> references, measured;
  if (!getReferenceAndMeasuredQColors(colours, rowIndex, references, measured, firstColumn)) {
    signalMeasurementResult(2);
    return -1;
  }
  referenceCount = references.size();
  const int order = model_ ? model_->checkMeasurementOrder(references, measured) : 4;
  if (order == 4) {
    ui_._messageLabel->setText(
        tr("Error: Reference colors do not match measured values. Make sure you are scanning row %1 and try again ")
            .arg(rowToScan()));
    Utilities::playAlertSound();
  }
  return order;
}

void ZaDavBaseMeasurementView::refuseInvalidRow() {
  ui_._messageLabel->setText(tr("Invalid measurement: Please try scanning row %1 again.").arg(rowToScan()));
  Utilities::playAlertSound();
  signalMeasurementResult(2);
}

bool ZaDavBaseMeasurementView::advanceAfterReading(DeviceController* controller) {
  // Readings are stored into the chart's kinds; the full list the grid and
  // the measured-state queries read is taken again, and the page, whose
  // items pointed into the earlier one, drawn again.
  if (TestChartInfo* record = chart())
    record->refreshFullList();
  redrawPageKeepingSelection();
  Utilities::playAlert(1);
  TestChartInfo* record = chart();
  if (!record || !model_)
    return false;
  const std::string mode = controller ? controller->mode() : std::string();
  const int page = currentPage_;
  const int pages = model_->numberOfPages();
  const int row = scene_->selectedRow();
  const int column = scene_->selectedColumn();
  const int rows = record->getNumberOfRowsOnPage(page);
  const QList<KvCT::Patch>& patches = model_->patches();
  const int lastColumn = patches.isEmpty() ? -1 : patches.last().location().column();
  const bool spotDone = isSpotMode(mode) && row == rows && column == lastColumn + 1;
  const bool done = isScanMode(mode) ? row >= rows : spotDone;
  if (page < pages) {
    if (!done) {
      advancePatchSelection();
      return false;
    }
    turnToNextPage(page, pages);
    return false;
  }
  // A chart completes only when every patch holds a reading.
  if (!(isScanMode(mode) ? row == rows : spotDone) || !record->hasMeasuredColor()) {
    advancePatchSelection();
    return false;
  }
  bool isNumber = false;
  const int serial = QString::fromStdString(controller->serialNumber()).toInt(&isNumber, 10);
  record->setMeasurementDeviceSerialNumber(isNumber ? serial : 0);
  if (!MeasurementCompletion::finish(model_, ui_._messageLabel)) return false;
  // Nothing more is asked for: no row stays marked and Cancel has no run
  // to stop.
  scene_->clearSelection();
  updateCancelButton();
  emit sgWorkflowStepSetGreen(Step::Measurement, true);
  ui_._messageLabel->setText(tr("Measurement completed successfully. Double Click to view Patch Data."));
  emit sgLaunchConfirmationDialog(true);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && !model_->isOpticalBrightenerPresent())
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
  return true;
}

void ZaDavBaseMeasurementView::turnToNextPage(int completed, int pages) {
  on__pageForwardButton_clicked();
  // The next page starts at its first row or patch: the selection of the
  // page just finished would otherwise stay where it was whenever the next
  // page has that row too, and that row's reading would finish the page.
  if (scene_) scene_->selectFirst();
  // The message that the page is done stays over the prompt for it.
  ui_._messageLabel->setText(
      tr("Page %1 of %2 completed. Continue with test chart page %3").arg(completed).arg(pages).arg(completed + 1));
}

bool ZaDavBaseMeasurementView::confirmClearingMeasurements() {
  // The clicked radio has moved already; until the user lets the readings
  // go the buttons show the mode the data was measured in. The one
  // question over readings no file keeps: Yes keeps them and the mode.
  if (TestChartInfo* record = chart()) showMeasurementModeButtons(record->getMeasurementMode());
  if (!WidgetHooks::readingsMayGoForASetting()) return false;
  if (TestChartInfo* record = chart())
    record->clearChartMeasurements();
  // Clearing takes the full list again; the grid's items pointed into it.
  drawCurrentPage();
  if (scene_) scene_->selectFirst();
  onUpdateView();
  return true;
}

bool ZaDavBaseMeasurementView::precisionCalibrationWanted() {
  const QString key = QString::fromStdString(KorvelDevice::kKvDeviceZaDavAttributePrecisionCalibration());
  return OndranaSettings::instance()->value(key, true).toBool();
}

bool ZaDavBaseMeasurementView::lampRestoreWanted() {
  return OndranaSettings::instance()->value(QStringLiteral("SimulateLampRestore"), false).toBool();
}
