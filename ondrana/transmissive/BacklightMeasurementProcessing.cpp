// The light-box page's readings: an emission scan held until its positions
// come, spots and rows handed to the light-box processing, its outcome shown
// on the page and the instrument, the step moved on, the end recognised and
// the CSV logs written.
#include "transmissive/BacklightMeasurementView.h"

#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "measurement/MeasurementCompletion.h"
#include "settings/MessagePresenter.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "ui_BacklightMeasurementForm.h"

#include <QApplication>

void BacklightMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                     const Measurements& measurements) {
  pendingMessage_.clear();
  if (!dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller))
    return;
  if (controller->mode() == KorvelDevice::ZaDav3DeviceController::kEmissionScanMode) {
    if (!asksForTemplateRow()) {
      refuseScanNotAsked();
      return;
    }
    if (!LightBoxProcessing::isTooFast(measurements.size())) {
      // The row is placed once its positions arrive. A user who scans the
      // next row at once (as Continue is clicked, say) can have its reading
      // come before the positions of the one before: each waits its turn,
      // and each row's positions go with their own scan.
      heldScans_.push_back(measurements);
      return;
    }
    scanBegunAt_.reset();
    ui_->_messageLabel->setText(LightBoxProcessing::tooFastText(absoluteRow()));
    indicate(LightBoxProcessing::kFailed);
    Utilities::playAlertSound();
    return;
  }
  processMeasurements(controller, measurements);
}

void BacklightMeasurementView::deviceControllerAttributesChanged(DeviceController* controller,
                                                                 const std::map<std::string, std::string>& changes) {
  if (!dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller))
    return;
  const auto positions = changes.find("EmissionScanPositions");
  if (positions == changes.end())
    return;
  scanPositions_ = LightBoxProcessing::parseScanPositions(positions->second);
  if (scanPositions_.empty())
    return;
  // The instrument keeps the positions of its last scan only: scans taken
  // in quick succession come with one word of positions. The template's
  // rows are scanned alike, so an earlier scan of as many samples is placed
  // by them, in its turn; one that is not placed leaves the rows after it
  // unplaced too, and they are scanned again from the row asked for.
  while (!heldScans_.empty()) {
    const Measurements held = std::move(heldScans_.front());
    heldScans_.pop_front();
    const bool last = heldScans_.empty();
    if (!last && held.size() != scanPositions_.size()) {
      refuseScansUnplaced();
      return;
    }
    if (!processMeasurements(controller, held) && !last) {
      refuseScansUnplaced();
      return;
    }
  }
}

void BacklightMeasurementView::refuseScansUnplaced() {
  heldScans_.clear();
  scanBegunAt_.reset();
  emit sgMeasurementInProgress(false);
  ui_->_messageLabel->setText(
      tr("This scan came before the instrument told where the scan before it was taken, and was not stored. Please "
         "scan row %1 again.")
          .arg(absoluteRow()));
  indicate(LightBoxProcessing::kFailed);
  Utilities::playAlertSound();
}

bool BacklightMeasurementView::asksForTemplateRow() const {
  TestChartInfo* record = chart();
  if (stepKind_ != 3 || !record)
    return false;
  return measuringAgain_ || !record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindLightTable));
}

void BacklightMeasurementView::refuseScanNotAsked() {
  // The template is read whole: a scan now is of something else (the film
  // taped on it, a row of a chart left for this page), and nothing of it is
  // stored. The instrument tells the user it was not taken.
  scanBegunAt_.reset();
  heldScans_.clear();
  emit sgMeasurementInProgress(false);
  ui_->_messageLabel->setText(
      tr("The light box is measured: this scan was not stored. Click \"Measure Again\" to measure it again."));
  indicate(LightBoxProcessing::kFailed);
  Utilities::playAlertSound();
}

void BacklightMeasurementView::indicate(int state) {
  LightBoxProcessing::Outcome outcome;
  outcome.indicator = state;
  LightBoxProcessing::showOutcome(outcome, nullptr);
}

void BacklightMeasurementView::applyOutcome(const LightBoxProcessing::Outcome& outcome) {
  LightBoxProcessing::showOutcome(outcome, ui_->_messageLabel);
}

BacklightMeasurementView::Place BacklightMeasurementView::selectedPlace() const {
  return {currentPage_, scene_->selectedRow(), scene_->selectedColumn()};
}

bool BacklightMeasurementView::processMeasurements(DeviceController* controller, const Measurements& measurements) {
  // The reading is of the place selected as its scan began; without a begin
  // heard, of the place selected now.
  const Place place = scanBegunAt_.value_or(selectedPlace());
  scanBegunAt_.reset();
  const Measurements readings = measurements;
  if (model_)
    model_->startMeasurement();
  const bool processed = processMeasurement(controller, readings, place);
  const std::string mode = controller->mode();
  TestChartInfo* record = chart();
  const Place now = selectedPlace();
  if (processed && LightBoxProcessing::isElsewhere(place, now, isScanMode(mode))) {
    // The user selected another row or patch while the hand was drawing
    // the instrument along this one: the reading is stored where it was
    // taken, and the page goes on where the user selected.
    Utilities::playAlert(0);
    scene_->update(sceneArea());
    onColorPatchSelected(now.row, now.column);
    return true;
  }
  if (processed) {
    Utilities::playAlert(0);
    if (isMeasurementComplete(mode)) {
      completeMeasurement(controller);
      return true;
    }
    scene_->update(sceneArea());
    scene_->selectNext();
  } else {
    const int row = place.row;
    const int columns = record ? record->getNumberOfColumnsOnPage(place.page) : 0;
    ui_->_messageLabel->setText(LightBoxProcessing::rowReadErrorText(row, int(readings.size()), columns));
  }
  if (!record)
    return processed;
  if (mode == KorvelDevice::kKvDeviceModeSpotReflectance()) {
    logCollection(KvCT::kPatchKindReflectiveSpot, QStringLiteral("BacklightReflectiveSpot.csv"));
    ui_->reflectiveSpotMeasureStatus->setDone(true);
    if (!record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindEmissiveSpot)))
      enterLightOnSpotStep();
  } else if (mode == KorvelDevice::kKvDeviceModeSpotEmission()) {
    logCollection(KvCT::kPatchKindEmissiveSpot, QStringLiteral("BacklightEmissiveSpot.csv"));
    ui_->emissiveSpotMeasureStatus->setDone(true);
    if (!record->hasMeasuredColors(record->getCollectionPatches(KvCT::kPatchKindLightTable)))
      enterLightScanStep();
  } else if (!isSpotMode(mode) && !isScanMode(mode)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("BacklightMeasurementView::processMeasurements. Device is in "
                                                     "wrong mode: %1")
                                          .arg(QString::fromStdString(mode)));
  }
  return processed;
}

bool BacklightMeasurementView::isMeasurementComplete(const std::string& mode) {
  TestChartInfo* record = chart();
  if (!record)
    return false;
  const bool lastRow = scene_->selectedRow() == record->getNumberOfRowsOnPage(currentPage_);
  if (isScanMode(mode))
    return lastRow;
  if (!isSpotMode(mode))
    return false;
  // A spot reading of the template itself: complete with its last patch.
  const QList<KvCT::Patch>& table = record->getCollectionPatches(KvCT::kPatchKindLightTable);
  return lastRow && !table.isEmpty() && scene_->selectedColumn() == table.last().location().column() + 1;
}

void BacklightMeasurementView::completeMeasurement(DeviceController* controller) {
  TestChartInfo* record = chart();
  bool whole = false;
  const int serial = QString::fromStdString(controller->serialNumber()).toInt(&whole);
  if (record)
    record->setMeasurementDeviceSerialNumber(whole ? serial : 0);
  if (!MeasurementCompletion::finish(model_, ui_->_messageLabel))
    return;
  measuringAgain_ = false;
  scene_->selectFirst();
  ui_->_messageLabel->setText(LightBoxProcessing::completedText());
  ui_->emissiveScanMeasureStatus->setDone(true);
  if (RunningWorkflow::kind() == WorkflowKind::PrinterProfileREZ && model_ &&
      !model_->isOpticalBrightenerPresent())
    MessagePresenter::show(MessagePresenter::Kind::Information, MessagePresenter::ownerWindow(),
                           tr("No optical brighteners detected"), tr("REZ is not necessary for this paper."));
  logCollection(KvCT::kPatchKindLightTable, QStringLiteral("BacklightMeasurements.csv"));
}

void BacklightMeasurementView::logCollection(const QString& collection, const QString& fileName) {
  TestChartInfo* record = chart();
  if (!record)
    return;
  QString name = fileName;
  Utilities::writeMeasurementLog(record->getCollectionPatches(collection), name, true);
}

bool BacklightMeasurementView::processMeasurement(DeviceController* controller, const Measurements& measurements,
                                                  const Place& place) {
  const std::string mode = controller->mode();
  emit sgMeasurementInProgress(false);
  if (isScanMode(mode))
    return processMeasurementReceivedPerRow(measurements, place);
  if (isSpotMode(mode))
    return processMeasurementReceivedPerSpot(measurements, place);
  return false;
}

bool BacklightMeasurementView::processMeasurementReceivedPerRow(const Measurements& measurements, const Place& place) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  TestChartInfo* record = chart();
  if (!controller || !record) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Unable to get ZaDav3 device controller"));
    return false;
  }
  LightBoxProcessing::OrderCheck orderCheck;
  if (controller->mode() != KorvelDevice::kKvDeviceModeScanningEmission() && model_)
    orderCheck = [this](const QList<QColor>& references, const QList<QColor>& measured) {
      return model_->checkMeasurementOrder(references, measured);
    };
  currentCollectionKey_ = LightBoxProcessing::collectionForStepKind(stepKind_);
  const LightBoxProcessing::Outcome outcome =
      LightBoxProcessing::processRow(*record, currentCollectionKey_, KvCT::kPatchKindEmissiveSpot, measurements,
                                     scanPositions_, place.row, place.page, orderCheck, templateCellMm_);
  applyOutcome(outcome);
  return outcome.stored;
}

bool BacklightMeasurementView::processMeasurementReceivedPerSpot(const Measurements& measurements, const Place& place) {
  emit sgMeasurementInProgress(false);
  TestChartInfo* record = chart();
  if (!record)
    return false;
  currentCollectionKey_ = LightBoxProcessing::collectionForStepKind(stepKind_);
  const LightBoxProcessing::Outcome outcome =
      LightBoxProcessing::processSpot(*record, currentCollectionKey_, measurements, place.row, place.column,
                                      place.page);
  applyOutcome(outcome);
  return outcome.stored;
}
