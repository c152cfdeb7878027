// How the table chart page drives the scanning table: the start, the
// controller's steps, the three taught corners, the scanned rows, the end of
// a page, cancelling, the instrument's errors, calibration and availability.

#include "transmissive/Tarvo3TransmissiveMeasurementView.h"
#include "widgets/WidgetHooks.h"

#include "core/ColorValue.h"
#include "core/Product.h"
#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/KorvelDeviceObjects.h"
#include "transmissive/LightBoxProcessing.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "measurement/MeasurementCompletion.h"
#include "settings/MessagePresenterChoices.h"
#include "core/Patch.h"
#include "instruments/QeTarvoDeviceController.h"
#include "measurement/QeTarvoMeasurementView.h"
#include "measurement/TableRows.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"
#include "core/TestChartInfo.h"
#include "widgets/TitleWidget.h"
#include "transmissive/TransmissiveUtilities.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "instruments/MeasurementColorValues.h"
#include "settings/MessagePresenter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

using KorvelDevice::QeTarvo3DeviceController;
using KorvelDevice::QeTarvoDeviceController;

namespace tablechartsequence {

void restoreCursor() {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The first patch of the list at that place of the page (rows and columns
// from 0, pages from 1); null when none is there.
KvCT::Patch* patchAt(QList<KvCT::Patch>& patches, int page, int row, int column) {
  for (KvCT::Patch& patch : patches) {
    const KvCT::PatchLocation& location = patch.location();
    if (location.row() == row && location.column() == column && location.page() == page) return &patch;
  }
  return nullptr;
}

}  // namespace tablechartsequence

using namespace tablechartsequence;

// ---- Starting

void Tarvo3TransmissiveMeasurementView::on_measureButton_clicked() {
  startMeasurement(KorvelDevice::kKvDeviceIdentifierQeTarvo3());
}

void Tarvo3TransmissiveMeasurementView::startMeasurement(const std::string& deviceIdentifier) {
  auto* table = dynamic_cast<QeTarvo3DeviceController*>(DeviceController::controllerForDevice(deviceIdentifier));
  if (!table) {
    ui_._messageLabel->setText(tr("Error initializing device. Please restart."));
    return;
  }
  if (table->mode().empty()) {
    calibrationPending_ = true;
    table->calibrate();
    return;
  }
  if (!TransmissiveUtilities::instance()->checkInstrumentForTable(QString::fromStdString(table->tableName()))) return;
  if (calibrationPending_) {
    calibrationPending_ = false;
    ui_._messageLabel->setText(tr("Initializing device. Please wait..."));
    table->calibrate();
    return;
  }
  // A run from the chart's first page replaces its readings (the first row
  // clears the list): over readings no file keeps, the one question first,
  // and Stay starts nothing. The light box's list is none of the chart's.
  TestChartInfo* record = chart();
  if (currentPage_ == 1 && pageKind_ != 0 && record &&
      record->hasAnyMeasuredColor(record->getCollectionPatches(collectionName_)) && !WidgetHooks::readingsMayGo())
    return;
  if (table->currentStep() == 6 || table->currentStep() == 108) table->proceed();
  if (record) record->setMeasurementState(1, RunningWorkflow::kind());
  ui_._messageLabel->setText(tr("Initializing device. Please wait..."));
  ui_._pageForwardButton->setEnabled(false);
  ui_._pageBackButton->setEnabled(false);
  ui_.measureButton->setEnabled(false);
  ui_.cancelButton->setEnabled(false);
  emit sgMeasurementInProgress(true);
  stopRequested_ = false;
  freshRun_ = currentPage_ == 1;
  rowFailureText_.clear();
  kept_.clear();
  // The frame sits above this library: reached by name.
  if (WidgetHooks::closeDetailPage) WidgetHooks::closeDetailPage();
  patchScene_->setSelectionMode(PatchGridScene::kSelectRows);
  patchScene_->clearSelection();
  table->proceed();
}

// ---- The steps

void Tarvo3TransmissiveMeasurementView::setPatchDoubleClick(bool enabled) {
  patchScene_->setDoubleClickSelectsPatch(enabled);
}

void Tarvo3TransmissiveMeasurementView::hideCornerMarkers() { patchScene_->hideMarkers(); }

void Tarvo3TransmissiveMeasurementView::deviceControllerStepChanged(DeviceController* controller,
                                                                    DeviceControllerStep step) {
  auto* table = dynamic_cast<QeTarvo3DeviceController*>(controller);
  if (!table) return;
  TestChartInfo* record = chart();
  switch (step) {
    case 0:
      onDeviceBecameUnavailable();
      return;
    case 1: {
      onDeviceBecameAvailable(table);
      KorvelDevice::Device* device = table->device();
      if (device && !device->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeHeadSensorKey()).empty())
        table->setMode(KorvelDevice::kKvDeviceModeSpotEmission());
      return;
    }
    case 2:
      table->calibrate();
      return;
    case 4:
      onCornerPositionsSet(table);
      return;
    case 100:
      table->setMode(KorvelDevice::kKvDeviceModeSpotEmission());
      table->proceed();
      setPatchDoubleClick(false);
      return;
    // The markers pump the instrument run loop, where the next corner may
    // already arrive: the text goes first so that it never overwrites the
    // next corner's.
    case 101:
      // The user may give up the run while it waits for a corner.
      ui_.cancelButton->setEnabled(true);
      patchScene_->drawPage(model_, currentPage_, collectionName_);
      ui_._messageLabel->setText(
          tr("Set position 1: Move the arm of the QeTarvo 3 and place the crosshair over the center of the patch "
             "located at the TOP LEFT of the test chart. To record the patch position, click the measurement button "
             "on the ZaDav 3 PLUS."));
      patchScene_->showFirstCornerMarkers();
      return;
    case 102:
      ui_._messageLabel->setText(
          tr("Set position 2: Move the arm of the QeTarvo 3 and place the crosshair over the center of the patch "
             "located at the BOTTOM LEFT of the test chart. To record the patch position, click the measurement "
             "button on the ZaDav 3 PLUS."));
      patchScene_->showSecondCornerMarkers();
      return;
    case 103:
      ui_._messageLabel->setText(
          tr("Set position 3: Move the arm of the QeTarvo 3 and place the crosshair over the center of the patch "
             "located at the BOTTOM RIGHT of the test chart. To record the patch position, click the measurement "
             "button on the ZaDav 3 PLUS."));
      patchScene_->showThirdCornerMarkers();
      return;
    case 104:
      table->setChartLayout(record ? record->getNumberOfRowsOnPage(currentPage_) : 0,
                            record ? record->getNumberOfColumnsOnPage(currentPage_) : 0,
                            record && record->getLowTestChartResolution(),
                            record ? record->getMeasurementPerPatch() : 0, 0);
      return;
    case 105:
      table->setMode(KorvelDevice::kKvDeviceModeScanningEmission());
      table->setRecognition(KorvelDevice::kKvDeviceZaDavRecognitionPositionDark());
      table->setPatchesPerLine(record ? record->getNumberOfColumnsOnPage(currentPage_) : 0);
      setPatchDoubleClick(false);
      table->proceed();
      return;
    case 107:
      showReadyToMeasure(table);
      setPatchDoubleClick(true);
      return;
    case 108:
      finishPage(table);
      setPatchDoubleClick(true);
      return;
    default:
      setPatchDoubleClick(true);
      return;
  }
}

// ---- Corners

int Tarvo3TransmissiveMeasurementView::onCornerPositionsSet(QeTarvo3DeviceController* controller) {
  if (!controller) return 0;
  TestChartInfo* record = chart();
  const double gap = record && record->getUseLegacyTestChart() ? 1.0 : controller->patchGap();
  int status = 2;
  const bool ok =
      controller->checkCornerPositions(RunningWorkflow::kind(), status, record ? record->getPatchSizeWidthValue() : 0,
                                       record ? record->getPatchSizeHeightValue() : 0, gap);
  if (ok) {
    const bool read = MessagePresenter::askWithInformative(
        MessagePresenter::Kind::Information, nullptr, tr("QeTarvo 3 info"), tr("The corner patches have been located."),
        tr("If the corner patch locations are correct, click 'OK' to read all patches, or 'Cancel' to start over."),
        MessagePresenter::Buttons::OkCancel);
    // The box's own loop pumps the instrument's: the table may have gone or
    // moved on meanwhile, and then there is nothing left to read.
    if (read && controller->currentStep() != 4) {
      hideCornerMarkers();
      return 2;
    }
    if (!read) {
      restartAtReady(controller);
      return 2;
    }
    hideCornerMarkers();
    patchScene_->selectFirst();
    showMeasuringRow();
    controller->measure();
    ui_.cancelButton->setEnabled(true);
    setPatchDoubleClick(false);
    return 0;
  }
  QString informative;
  if (status == 1)
    informative = tr("Test chart appears to have incorrect dimensions. It may be in the wrong orientation.");
  else if (status == 0)
    informative = tr("Error detecting the corner positions of the test chart. Please make sure that the cross hairs on "
                     "the QeTarvo arm are positioned correctly on the corner patches.");
  const bool retry = MessagePresenter::askWithInformative(
      MessagePresenter::Kind::Warning, MessagePresenter::ownerWindow(), tr("Warning"),
      tr("Incorrect corner point selection. Press 'Retry' to try again or 'Cancel' to continue anyway."), informative,
      MessagePresenter::Buttons::RetryCancel);
  if (retry) {
    controller->resetToReady();
    controller->proceed();
    return 1;
  }
  restartAtReady(controller);
  setPatchDoubleClick(false);
  return 2;
}

void Tarvo3TransmissiveMeasurementView::restartAtReady(QeTarvo3DeviceController* controller) {
  controller->markCancelled();
  showReadyToMeasure(controller);
  hideCornerMarkers();
}

void Tarvo3TransmissiveMeasurementView::showReadyToMeasure(DeviceController* controller) {
  // After a failed row the table's cancellation ends here: its reason stays;
  // what a stop kept is said while it stands.
  const QString kept = keptText();
  ui_._messageLabel->setText(
      !rowFailureText_.isEmpty() ? rowFailureText_
      : !kept.isEmpty()          ? kept
                                 : tr("Press \"Measure\" to begin measuring. The QeTarvo will calibrate automatically."));
  rowFailureText_.clear();
  showIdleControls();
  if (controller) controller->proceed();
}

void Tarvo3TransmissiveMeasurementView::showIdleControls() {
  ui_._pageForwardButton->setEnabled(true);
  ui_._pageBackButton->setEnabled(true);
  ui_.cancelButton->setEnabled(false);
  ui_.measureButton->setEnabled(true);
  emit sgMeasurementInProgress(false);
}

void Tarvo3TransmissiveMeasurementView::showMeasuringRow() {
  // The row as the sheet on the table prints it: each page counts from 1.
  ui_._messageLabel->setText(tr("Measuring row %1 on page %2").arg(patchScene_->selectedRow()).arg(currentPage_));
}

// ---- Rows

void Tarvo3TransmissiveMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                              const Measurements& measurements) {
  auto* table = dynamic_cast<QeTarvoDeviceController*>(controller);
  if (!table || !model_) return;
  model_->startMeasurement();
  if (freshRun_) beginFreshRun();
  const int result = processMeasurementsReceived(measurements);
  if (result != 0) {
    stopRequested_ = true;
    stopMeasuring(table, true);
    return;
  }
  bool isNumber = false;
  const int serial = QString::fromStdString(table->serialNumber()).toInt(&isNumber, 10);
  TestChartInfo* record = chart();
  if (record) record->setMeasurementDeviceSerialNumber(isNumber ? serial : 0);
  patchScene_->invalidate(patchScene_->sceneRect());
  patchScene_->selectNext();
  if (stopRequested_) {
    stopMeasuring(table, false);
    return;
  }
  showMeasuringRow();
  // The table reads one row per measure command: the next row is asked for
  // here until the page's last (after which the controller sends nothing).
  if (table->currentStep() == 4) table->measure();
}

void Tarvo3TransmissiveMeasurementView::beginFreshRun() {
  // A run from the first page starts from none of the list's readings and
  // no white: a re-measure whose first row is not the white patch fails,
  // and no row of the earlier run is kept beside the new ones.
  freshRun_ = false;
  if (TestChartInfo* record = chart()) record->clearMeasurements({collectionName_});
  TransmissiveUtilities::instance()->clearWhiteReference();
}

void Tarvo3TransmissiveMeasurementView::stopMeasuring(QeTarvoDeviceController* controller, bool rowNotStored) {
  // The controller cancels the scan as soon as this row's callback returns.
  controller->requestStop();
  const int condition = controller->illuminationMode();
  TestChartInfo* record = chart();
  // The rows and pages read before stay, whether the row was not stored (it
  // was tried on copies) or the user cancelled, as on the printed chart's
  // table page: a page takes minutes to read again, and only the one
  // question lets readings go. The white patch stays with them. The page
  // is asked for again.
  // Read in place: a copy held over the refresh below would part the
  // chart's list from the patches the grid points into.
  static const QList<KvCT::Patch> none;
  const QList<KvCT::Patch>& patches = record ? record->getCollectionPatches(collectionName_) : none;
  if (patches.isEmpty() || patches.first().measuredColorCount() == 0)
    TransmissiveUtilities::instance()->clearWhiteReference();
  if (rowFailureText_.isEmpty()) {
    rowFailureText_ = rowNotStored ? TableRows::notStoredText(patches, currentPage_)
                                   : TableRows::cancelledText(patches, currentPage_);
    kept_.keep(rowFailureText_, patches, currentPage_);
  }
  ui_._messageLabel->setText(rowFailureText_);
  // No row is asked for any more: Measure reads the page from its start.
  patchScene_->clearSelection();
  if (model_) model_->setSelectedMeasurementCondition(condition);
  onUpdateView();
  stopRequested_ = false;
}

int Tarvo3TransmissiveMeasurementView::processMeasurementsReceived(const Measurements& measurements) {
  TestChartInfo* record = chart();
  if (!record) return 1;
  // The page's own list by name: the record's step-dependent answer would
  // file the light box's rows into the chart's list off its step.
  QList<KvCT::Patch>& patches = record->getCollectionPatches(collectionName_);
  std::vector<TableRows::Reading> readings;
  QString detail;
  if (TableRows::readRow(measurements, readings, &detail) != TableRows::Read::Whole) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Error "
                                                     "converting KvD Measurements: %1")
                                          .arg(detail));
    return 1;
  }
  TransmissiveUtilities* utilities = TransmissiveUtilities::instance();
  // The readings of the row against the white patch, in the order read: the
  // white patch starts the list, and a later patch counts only once this
  // page's own list began at it (the reference another list left, the bare
  // box of the light-box step, would mark the film against the box).
  bool listStarted = !patches.isEmpty() && patches.first().measuredColorCount() > 0;
  for (TableRows::Reading& reading : readings) {
    if (!patchAt(patches, currentPage_, reading.row, reading.column)) continue;
    const bool firstPatch = reading.row == 0 && reading.column == 0 && currentPage_ == 1;
    listStarted = listStarted || firstPatch;
    if (!listStarted) Utilities::playAlertSound();
    if (!listStarted || !utilities->readWhitePatch(reading.colour, firstPatch, patches) ||
        !utilities->whiteReference()) {
      rowFailureText_ =
          tr("White Patch Not Detected. You MUST begin measurement with the first patch of the test chart.");
      ui_._messageLabel->setText(rowFailureText_);
      return 1;
    }
    Utilities::markMeasurementEmissive(reading.colour, *utilities->whiteReference());
    // The white the later patches are marked against is the white patch as
    // it is filed, marked itself.
    if (firstPatch) utilities->readWhitePatch(reading.colour, true, patches);
  }
  // Tried on copies of the row's patches first: a row that fails is not
  // filed, and the rows and pages read before stay as they were.
  QList<KvCT::Patch> tried;
  QList<int> indices;
  if (!TableRows::tryRow(patches, currentPage_, readings, tried, indices)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. Error "
                                                     "Adding MeasureColor into patch"));
    return 1;
  }
  if (RunningWorkflow::kind() != WorkflowKind::MeasureChart)
    for (KvCT::Patch& patch : tried)
      if (getTarget2MeasurementDeltaE(patch) < 0) {
        logMeasurementError(LOG_LOCATION, QStringLiteral("QeTarvoMeasurementView::processMeasurementsReceived. "
                                                         "Error calling getTarget2MeasurementDeltaE()"));
        return 1;
      }
  for (int i = 0; i < tried.size(); ++i) patches[indices[i]] = tried[i];
  return 0;
}

double Tarvo3TransmissiveMeasurementView::getTarget2MeasurementDeltaE(KvCT::Patch& patch) {
  // The printed chart's table page checks its rows the same way.
  return QeTarvoMeasurementView::getTarget2MeasurementDeltaE(patch);
}

// ---- The end of a page and cancelling

void Tarvo3TransmissiveMeasurementView::finishPage(DeviceController* controller) {
  const int pages = model_ ? model_->pageCount(collectionName_) : 0;
  if (currentPage_ < pages) {
    ui_._messageLabel->setText(
        tr("Please place page %1 on the QeTarvo table and press \"Measure\" to continue...").arg(currentPage_ + 1));
    on__pageForwardButton_clicked();
  } else if (MeasurementCompletion::finish(model_, ui_._messageLabel)) {
    model_->setSelectedMeasurementCondition(controller ? controller->illuminationMode() : 0);
    patchScene_->clearSelection();
    ui_._messageLabel->setText(tr("Measurement completed successfully. Double Click to view Patch Data."));
  } else {
    patchScene_->clearSelection();
  }
  showIdleControls();
}

void Tarvo3TransmissiveMeasurementView::on_cancelButton_clicked() {
  // While the corners are being taught no row is under way to stop: the run
  // goes back to ready at once, the foil lets the film go, and the page can
  // be left.
  QeTarvo3DeviceController* table = tableController();
  const int step = table ? int(table->currentStep()) : 0;
  if (step >= 101 && step <= 103) {
    table->setElectrostaticFoil(false);
    restartAtReady(table);
    return;
  }
  ui_._messageLabel->setText(tr("Canceling measurements. Please wait..."));
  stopRequested_ = true;
  ui_.cancelButton->setEnabled(false);
}

void Tarvo3TransmissiveMeasurementView::onCancelMeasurement() {
  if (QeTarvo3DeviceController* table = tableController()) table->resetToReady();
}

// ---- Errors

void Tarvo3TransmissiveMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  restoreCursor();
  emit sgMeasurementInProgress(false);
  if (!controller) return;
  if (controller->currentStep() == 2) {
    ui_.deviceInfoWidget->setEnabled(true);
    return;
  }
  if (code == 1)
    lastErrorText_ = tr("The ZaDav 3 PLUS is not in the QeTarvo 3 Table.");
  else if (code == 27)
    lastErrorText_ = tr("Error: An internal error has occurred");
  else
    lastErrorText_ = deviceErrorMessage(code);
  // A failed measurement ends it: the user can start again.
  ui_.measureButton->setEnabled(deviceConnected_);
  ui_.cancelButton->setEnabled(false);
  ui_._pageForwardButton->setEnabled(canGoForward());
  ui_._pageBackButton->setEnabled(currentPage_ > 1);
  if (code == 1) {
    updateStatusBanner();
    ui_.measureButton->setEnabled(true);
    ui_._messageLabel->setText(lastErrorText_);
    Utilities::playAlertSound();
    Utilities::showMessageWithDontAsk(lastErrorText_, Product::resourcePrefix() +
                                                          QStringLiteral("RedX.png"),
                                      QString());
    return;
  }
  if (!handleHardwareError(code)) {
    Utilities::playAlertSound();
    ui_.deviceInfoWidget->setEnabled(true);
  }
}

bool Tarvo3TransmissiveMeasurementView::handleHardwareError(int code) {
  const QString text = LightBoxProcessing::hardwareErrorText(code);
  if (text.isEmpty()) return false;
  if (!hardwareErrorShown_) {
    // Set first: the box's loop may deliver the same failure again.
    hardwareErrorShown_ = true;
    MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                           tr("Hardware Error"), text);
  }
  ui_.deviceInfoWidget->setEnabled(false);
  return true;
}

// ---- Calibration

void Tarvo3TransmissiveMeasurementView::deviceControllerDidBeginCalibration(DeviceController*) {
  setStatusText(tr("%1 connected. Device calibrating..."));
  ui_.deviceInfoWidget->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Tarvo3TransmissiveMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool, int code) {
  if (code == 0 && controller) controller->proceed();
  ui_.deviceInfoWidget->setEnabled(true);
  restoreCursor();
  onUpdateView();
  if (code != 0) setStatusText(tr("%1 connected. Calibration failed. Please retry."));
}

void Tarvo3TransmissiveMeasurementView::onCalibrateDevice() {
  QeTarvo3DeviceController* table = tableController();
  if (!table && !calibrationPending_) return;
  calibrationPending_ = false;
  if (table) table->calibrate();
}

void Tarvo3TransmissiveMeasurementView::startCalibration() {
  if (QeTarvo3DeviceController* table = tableController()) table->calibrate();
}

// ---- Other reports of the instrument

void Tarvo3TransmissiveMeasurementView::deviceControllerModeChanged(DeviceController*, const std::string&) {
  emit sgMeasurementInProgress(false);
}

void Tarvo3TransmissiveMeasurementView::deviceControllerCalibrationStatusChanged(DeviceController*, int) {}
void Tarvo3TransmissiveMeasurementView::deviceControllerAttributesChanged(DeviceController*,
                                                                          const std::map<std::string, std::string>&) {}
void Tarvo3TransmissiveMeasurementView::deviceControllerDidUpdate(DeviceController*) {}

// ---- Availability

void Tarvo3TransmissiveMeasurementView::onDeviceBecameUnavailable() {
  deviceStatus_.setDeviceOnline(false);
  ui_.deviceInfoWidget->setEnabled(false);
  deviceConnected_ = false;
  hardwareErrorShown_ = false;
  ui_.cancelButton->setEnabled(false);
  ui_.measureButton->setEnabled(false);
  ui_.checkBoxShowDeviceStatus->setEnabled(true);
  restoreCursor();
  onUpdateView();
}

void Tarvo3TransmissiveMeasurementView::onDeviceBecameAvailable(DeviceController* controller) {
  deviceConnected_ = true;
  ui_.checkBoxShowDeviceStatus->setEnabled(false);
  if (dynamic_cast<QeTarvo3DeviceController*>(controller)) {
    deviceStatus_.setDeviceOnline(true);
    ui_.deviceInfoWidget->setEnabled(true);
    ui_.cancelButton->setEnabled(false);
    ui_.measureButton->setEnabled(true);
    if (ui_.stackedWidget->currentWidget() == ui_.reconnectPage) onUpdateView();
    setDesiredDevice();
  }
}

void Tarvo3TransmissiveMeasurementView::setDesiredDevice() {
  QeTarvo3DeviceController* table = tableController();
  TestChartInfo* record = chart();
  if (table && record) table->setDesiredInstrumentKind(record->measurementDeviceCode());
}
