// The film chart page's readings: the substrate's back spot, chart rows
// scanned in emission through the light box and chart patches measured as
// emission spots, each relative to the chart's white patch; the page's and
// the chart's completion, the instrument's errors and the CSV logs. Rows are
// stored by the light-box processing's one body.
#include "transmissive/TransmissiveMeasurementView.h"

#include "instruments/DeviceErrorMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementCompletion.h"
#include "measurement/MeasurementOrder.h"
#include "measurement/MeasurementWidgetForm.h"
#include "settings/MessagePresenter.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "widgets/TransmissiveMeasurementsStatusWidget.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "ui_TransmissiveMeasurementForm.h"
#include "core/Step.h"

#include <QApplication>

#include <limits>

namespace filmmeasureprocessing {

const char* const kPageName = "ZaDavBaseMeasurementView";

int currentStep() { return toNumber(RunningWorkflow::step()); }

}  // namespace filmmeasureprocessing

using filmmeasureprocessing::kPageName;

void TransmissiveMeasurementView::clearWhiteReference() { whiteReference_.reset(); }

void TransmissiveMeasurementView::takeWhiteFrom(KvCT::Patch& source) {
  KvCT::MeasuredColorValue* value = nullptr;
  KvCT::ColorValue* color = nullptr;
  KvCT::SpectralColorValue* spectral = nullptr;
  if (findMeasuredColorValueOfTypes(&source, {KvCT::KvCS_Spectral}, value) && value &&
      value->colorValue(KvCT::KvCS_Spectral, color) && color && color->toSpectral(spectral) && spectral)
    whiteReference_ = std::make_unique<KvCT::SpectralColorValue>(*spectral);
}

QString TransmissiveMeasurementView::collectionOfPhase() const {
  if (chartPhase_ == BackSpot)
    return KvCT::kPatchKindReflectiveBackspot;
  if (chartPhase_ == SecondChart)
    return KvCT::kPatchKindSecondChart;
  return KvCT::kPatchKindCore;
}

void TransmissiveMeasurementView::deviceControllerDidReceiveMeasurement(DeviceController* controller,
                                                                        const Measurements& measurements) {
  lastErrorText_.clear();
  if (dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(controller))
    processMeasurements(controller, measurements);
  showWhetherTheBackCanBeRead();
}

void TransmissiveMeasurementView::indicate(int state) {
  LightBoxProcessing::Outcome outcome;
  outcome.indicator = state;
  LightBoxProcessing::showOutcome(outcome, nullptr);
}

void TransmissiveMeasurementView::applyOutcome(const LightBoxProcessing::Outcome& outcome) {
  LightBoxProcessing::showOutcome(outcome, ui_->_messageLabel);
  // A row read anew over a chart read before: until it completes again, the
  // chart holds rows of two reads, and leaving speaks of it as read in part.
  if (outcome.stored && measuringAgain_) {
    MeasurementWidgetForm::followChartReadAgain(chart(), chartCollection());
    readAgainAt_.reset();
  }
}

bool TransmissiveMeasurementView::patchTestHolds(int rowsOnPage) const {
  TestChartInfo* record = chart();
  if (!record)
    return false;
  const QList<KvCT::Patch>& patches = record->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session());
  return !patches.isEmpty() && scene_->selectedRow() == rowsOnPage &&
         scene_->selectedColumn() == patches.last().location().column() + 1;
}

TransmissiveMeasurementView::Place TransmissiveMeasurementView::selectedPlace() const {
  return {currentPage_, scene_->selectedRow(), scene_->selectedColumn()};
}

void TransmissiveMeasurementView::processMeasurements(DeviceController* controller, const Measurements& measurements) {
  TestChartInfo* record = chart();
  // The reading is of the place selected as its scan began; without a begin
  // heard, of the place selected now.
  const Place place = scanBegunAt_.value_or(selectedPlace());
  scanBegunAt_.reset();
  if (!controller || !record)
    return;
  if (const QString waits = sheetWaitText(); !waits.isEmpty()) {
    refuseScanNotDue(waits);
    return;
  }
  if (filmRowsSetUpDue_ && isScanMode(controller->mode())) {
    refuseScanNotSetUp();
    return;
  }
  // A chart's scan with no row asked for (a new print's "Set Up Chart"
  // before its Continue) is of no row: taken, it would be stored nowhere and
  // the user would go on, rows ahead of the row the page then asks for.
  if (chartPhase_ != BackSpot && place.row < 1) {
    refuseScanNotAsked();
    return;
  }
  const Measurements readings = measurements;
  if (model_)
    model_->startMeasurement();
  // The scene's patches point into the record's list; a store into a list
  // that shares its patches moves them, and the page is then drawn again,
  // its selection kept.
  const QString shown = chartPhase_ == BackSpot ? QString(KvCT::kPatchKindReflectiveBackspot) : chartCollection();
  const KvCT::Patch* before = firstPatchOf(shown);
  const bool processed = processMeasurement(controller, readings, place);
  if (firstPatchOf(shown) != before)
    drawPage(shown);
  if (!processed) {
    showRowReadError(place.row, int(readings.size()), record->getNumberOfColumnsOnPage(place.page));
    return;
  }
  const std::string mode = controller->mode();
  Utilities::playAlert(0);
  if (!backSpotDone_ && mode == KorvelDevice::kKvDeviceModeSpotReflectance())
    backSpotDone_ = true;

  // The user selected another row or patch while the hand was drawing the
  // instrument along this one: the reading is stored where it was taken,
  // and the page goes on where the user selected (its cursor put back there
  // when the page was drawn again).
  const Place now = selectedPlace();
  if (chartPhase_ != BackSpot && LightBoxProcessing::isElsewhere(place, now, isScanMode(mode))) {
    scene_->update();
    if (isScanMode(mode))
      scene_->selectRow(now.row);
    else
      scene_->selectPatch(now.row, now.column);
    onColorPatchSelected(now.row, now.column);
    return;
  }

  const int pages = chartPageCount();
  const int rows = record->getNumberOfRowsOnPage(currentPage_);
  const bool scan = isScanMode(mode);
  const bool spot = isSpotMode(mode);
  // The back spot is one patch on no chart page: it never ends a page.
  const bool charting = chartPhase_ != BackSpot;
  // A chart is complete once every patch holds a reading: its last row
  // reached with rows left unread asks for the first of them. A read again
  // (every patch holds a reading of before) completes at its last row.
  const bool whole = charting && LightBoxProcessing::readWhole(*record, chartCollection());
  if (whole && !measuringAgain_) {
    completeChart(controller);
    return;
  }
  if (charting && currentPage_ < pages) {
    if ((scan && scene_->selectedRow() >= rows) || (spot && patchTestHolds(rows))) {
      const int done = currentPage_;
      on__pageForwardButton_clicked();
      // After the step: the next page's row prompt would replace the text.
      ui_->_messageLabel->setText(
          tr("Page %1 of %2 completed. Continue with test chart page %3").arg(done).arg(pages).arg(done + 1));
      return;
    }
  } else if (charting && ((scan && scene_->selectedRow() == rows) || (spot && patchTestHolds(rows)))) {
    if (whole)
      completeChart(controller);
    else
      selectTheFirstUnread();
    return;
  }

  scene_->selectNext();
  if (chartPhase_ == BackSpot)
    takeOverBackSpot();
}

void TransmissiveMeasurementView::selectTheFirstUnread() {
  TestChartInfo* record = chart();
  if (!record)
    return;
  // The first page holding a patch without a reading, and on it the first.
  int page = 0;
  for (const KvCT::Patch& patch : record->getCollectionPatches(chartCollection()))
    if (patch.measuredColorCount() == 0 && (page == 0 || patch.location().page() < page))
      page = patch.location().page();
  if (page < 1)
    return;
  if (page != currentPage_) {
    currentPage_ = page;
    drawPage(chartCollection());
    setPageButtons();
    if (statusPanel_)
      statusPanel_->setPageProgress(currentPage_, chartPageCount());
  }
  scene_->update();
  selectFirstToMeasure(chartCollection());
}

const KvCT::Patch* TransmissiveMeasurementView::firstPatchOf(const QString& collection) const {
  TestChartInfo* record = chart();
  if (!record)
    return nullptr;
  const QList<KvCT::Patch>& patches = record->getPatches(collection, RunningWorkflow::session());
  return patches.isEmpty() ? nullptr : &patches.constFirst();
}

void TransmissiveMeasurementView::takeOverBackSpot() {
  TestChartInfo* record = chart();
  logCollection(KvCT::kPatchKindReflectiveBackspot, QStringLiteral("BackspotMeasurementSpot.csv"));
  ui_->reflectiveBackSpotMeasureStatus->setDone(true);
  if (!record->hasMeasuredColors(record->getCorePatches()))
    ui_->emissiveScanMeasureStatus->setCurrent();
  scene_->setSelectionMode(scanMode_ ? PatchGridScene::kSelectRows : 3);
  scene_->selectFirst();
  chartPhase_ = FirstChart;
  updateModeButtons(scanMode_ ? KorvelDevice::kKvDeviceModeScanningEmission()
                              : KorvelDevice::kKvDeviceModeSpotEmission());
  restartSteps();
  drawPage(KvCT::kPatchKindCore);
}

void TransmissiveMeasurementView::completeChart(DeviceController* controller) {
  TestChartInfo* record = chart();
  bool whole = false;
  const int serial = QString::fromStdString(controller->serialNumber()).toInt(&whole);
  record->setMeasurementDeviceSerialNumber(whole ? serial : 0);
  // Finishing the record can move the shown list's patches as a store does.
  const KvCT::Patch* before = firstPatchOf(chartCollection());
  const bool finished = MeasurementCompletion::finish(model_, ui_->_messageLabel);
  if (firstPatchOf(chartCollection()) != before)
    drawPage(chartCollection());
  scene_->selectFirst();
  // An unfinished chart stays the current one, its step open; the selection
  // above wrote its row prompt over the message.
  if (!finished) {
    ui_->_messageLabel->setText(MeasurementCompletion::failedText());
    return;
  }
  measuringAgain_ = false;
  readAgainAt_.reset();
  MeasurementWidgetForm::followChartReadAgain(nullptr);
  ui_->_messageLabel->setText(LightBoxProcessing::completedText());
  ui_->emissiveScanMeasureStatus->setDone(true);
  if (chartPhase_ == SecondChart)
    logCollection(KvCT::kPatchKindSecondChart, QStringLiteral("SecondChartMeasurements.csv"));
  else
    logCollection(KvCT::kPatchKindCore, QStringLiteral("FirstChartMeasurements.csv"));
  // The first chart stays the one shown and stored into while its step is
  // current: a row scanned again must not land in the second chart's list.
  if (toStep(filmmeasureprocessing::currentStep()) != Step::TransmissiveMeasurement1)
    chartPhase_ = SecondChart;
}

void TransmissiveMeasurementView::logCollection(const QString& collection, const QString& fileName) {
  TestChartInfo* record = chart();
  if (!record)
    return;
  QString name = fileName;
  Utilities::writeMeasurementLog(record->getCollectionPatches(collection), name, true);
}

bool TransmissiveMeasurementView::processMeasurement(DeviceController* controller, const Measurements& measurements,
                                                     const Place& place) {
  const std::string mode = controller->mode();
  emit sgMeasurementInProgress(false);
  if (isScanMode(mode))
    return processMeasurementReceivedPerRow(measurements, place);
  if (isSpotMode(mode))
    return chartPhase_ != BackSpot ? processChartSpotMeasurement(measurements, place)
                                   : processMeasurementReceivedPerSpot(measurements, place);
  return false;
}

bool TransmissiveMeasurementView::convertReadings(const Measurements& measurements,
                                                  QList<KvCT::MeasuredColor>& converted) {
  // A result without readings has no white or chart colour to take.
  if (measurements.empty() || !LightBoxProcessing::convertMeasurements(measurements, converted)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Error converting KvD measurements: convertMeasurements()"));
    return false;
  }
  return true;
}

bool TransmissiveMeasurementView::processMeasurementReceivedPerRow(const Measurements& measurements,
                                                                   const Place& place) {
  KorvelDevice::ZaDav3DeviceController* controller = currentDeviceController();
  TestChartInfo* record = chart();
  if (!controller || !record) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Unable to get ZaDav3 device controller"));
    return false;
  }
  QList<KvCT::MeasuredColor> converted;
  if (!convertReadings(measurements, converted) || !checkWhitePatch(converted.first(), place))
    return false;
  // Every sample is one patch of the row.
  QList<KvCT::MeasuredColor> rowColours;
  for (const KvCT::MeasuredColor& colour : converted) {
    rowColours.append(colour);
    Utilities::markMeasurementEmissive(rowColours.last(), *whiteReference_);
  }
  // The samples come in the order the row was scanned: a row scanned from
  // the right is turned in every scan mode. The light through the film is no
  // print of the targets, so an emission scan takes the direction only.
  LightBoxProcessing::OrderCheck orderCheck;
  const bool emission = controller->mode() == KorvelDevice::kKvDeviceModeScanningEmission();
  if (model_)
    orderCheck = [this, emission](const QList<QColor>& references, const QList<QColor>& measured) {
      if (!emission) return model_->checkMeasurementOrder(references, measured);
      if (references.size() != measured.size()) return int(MeasurementOrder::kForward);
      return MeasurementOrder::check(references, measured, std::numeric_limits<double>::infinity());
    };
  currentCollectionKey_ = collectionOfPhase();
  // Samples beyond the row's last patch find no patch and are dropped.
  const LightBoxProcessing::Outcome outcome =
      LightBoxProcessing::storeRow(*record, record->getPatches(KvCT::kPatchKindCore, RunningWorkflow::session()), currentCollectionKey_,
                                   rowColours, place.row, place.page, orderCheck, false);
  applyOutcome(outcome);
  return outcome.stored;
}

bool TransmissiveMeasurementView::processMeasurementReceivedPerSpot(const Measurements& measurements,
                                                                    const Place& place) {
  emit sgMeasurementInProgress(false);
  TestChartInfo* record = chart();
  if (!record)
    return false;
  currentCollectionKey_ = collectionOfPhase();
  const LightBoxProcessing::Outcome outcome =
      LightBoxProcessing::processSpot(*record, currentCollectionKey_, measurements, place.row, place.column,
                                      place.page, kPageName);
  applyOutcome(outcome);
  return outcome.stored;
}

bool TransmissiveMeasurementView::processChartSpotMeasurement(const Measurements& measurements, const Place& place) {
  emit sgMeasurementInProgress(false);
  TestChartInfo* record = chart();
  if (!currentDeviceController() || !record) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Unable to get ZaDav3 device controller"));
    return false;
  }
  QList<KvCT::MeasuredColor> converted;
  if (!convertReadings(measurements, converted) || !checkWhitePatch(converted.first(), place))
    return false;
  KvCT::MeasuredColor colour = converted.first();
  Utilities::markMeasurementEmissive(colour, *whiteReference_);
  currentCollectionKey_ = collectionOfPhase();
  const LightBoxProcessing::Outcome outcome = LightBoxProcessing::storeSpot(
      *record, currentCollectionKey_, colour, place.row, place.column, place.page, kPageName);
  applyOutcome(outcome);
  return outcome.stored;
}

void TransmissiveMeasurementView::refuseScanNotSetUp() {
  emit sgMeasurementInProgress(false);
  ui_->_messageLabel->setText(tr("This scan was made before the instrument was set up for the film's rows and "
                                 "was not stored. Please scan row %1 again.")
                                  .arg(absoluteRow()));
  indicate(LightBoxProcessing::kFailed);
  Utilities::playAlertSound();
}

void TransmissiveMeasurementView::refuseScanNotAsked() {
  emit sgMeasurementInProgress(false);
  TestChartInfo* record = chart();
  const int row = record ? LightBoxProcessing::absoluteRow(
                               *record, LightBoxProcessing::firstToMeasure(*record, chartCollection(), currentPage_).first,
                               currentPage_)
                         : 1;
  if (ui_->stackedWidget->currentWidget() == ui_->scanLightSourcePage) {
    ui_->scanNotTakenLabel->setText(
        tr("This scan was made before \"Continue\" and was not stored. Click \"Continue\", then scan row %1.")
            .arg(row));
    ui_->scanNotTakenLabel->show();
  } else {
    ui_->_messageLabel->setText(
        tr("This scan was made while no row was asked for and was not stored. Please scan row %1.").arg(row));
  }
  scanNotAskedRefused_ = true;
  indicate(LightBoxProcessing::kFailed);
  Utilities::playAlertSound();
}

void TransmissiveMeasurementView::refuseScanNotDue(const QString& waitText) {
  emit sgMeasurementInProgress(false);
  scene_->clearSelection();
  ui_->_messageLabel->setText(waitText);
  indicate(LightBoxProcessing::kFailed);
  Utilities::playAlertSound();
}

void TransmissiveMeasurementView::showWhitePatchText() {
  ui_->_messageLabel->setText(
      scanMode_ ? tr("White Patch Not Detected. You MUST begin measurement with the first row of the test chart.")
                : tr("White Patch Not Detected. You MUST begin measurement with the first patch of the test chart."));
}

bool TransmissiveMeasurementView::checkWhitePatch(const KvCT::MeasuredColor& first, const Place& place) {
  TestChartInfo* record = chart();
  const bool onWhite = toStep(filmmeasureprocessing::currentStep()) == Step::TransmissiveMeasurement1 &&
                       place.page == 1 && place.row == 1 && (scanMode_ || place.column == 1);
  KvCT::Patch measuredWhite;
  KvCT::Patch* source = nullptr;
  if (onWhite) {
    if (measuredWhite.setMeasuredColor(first))
      source = &measuredWhite;
  } else if (record && !record->getCorePatches().isEmpty()) {
    // The white is the first chart's white patch as the record holds it,
    // however the reading came there: scanned on this page, loaded from a
    // chart file, or opened with a workflow (whose entry forgot the white).
    source = &record->getCorePatches().first();
  }
  if (source)
    takeWhiteFrom(*source);
  // No white to measure against: nothing of the result can be taken.
  if (!whiteReference_) {
    showWhitePatchText();
    indicate(LightBoxProcessing::kFailed);
    Utilities::playAlertSound();
    return false;
  }
  return true;
}

void TransmissiveMeasurementView::showRowReadError(int row, int received, int columns) {
  if (!whiteReference_) {
    showWhitePatchText();
    return;
  }
  ui_->_messageLabel->setText(LightBoxProcessing::rowReadErrorText(row, received, columns));
}

// ---- The instrument's errors

QString TransmissiveMeasurementView::scanErrorMessage(int code, int row) {
  switch (code) {
    case 20:
      return tr("Error: The scan was started before the light source was ready. Press the scan button and wait 2 "
                "seconds before reading the row. Please scan row %1 again")
          .arg(row);
    case 25:
      return tr("Error reading strip. Make sure the printed target matches the number of columns expected to be "
                "measured. Please rescan row %1 again.")
          .arg(row);
    case 27:
      return tr("Error: An internal error has occurred. Please rescan row %1 again.").arg(row);
    case 63:
      return tr("Error: Device not moved enough on ruler during scan. Please scan row %1 again.").arg(row);
    case 64:
      return tr("Device moves too fast for patch recognition. Please rescan row %1 at a slower speed.").arg(row);
    case 66:
      return tr("Error: Incomplete measurement. Please rescan row %1 at a slower speed.").arg(row);
    case 67:
      return tr("Error: Device did not move during scan. Please scan row %1 again.").arg(row);
    default:
      return deviceErrorMessage(code);
  }
}

QString TransmissiveMeasurementView::hardwareErrorText(int code) { return LightBoxProcessing::hardwareErrorText(code); }

void TransmissiveMeasurementView::deviceControllerError(DeviceController* controller, int code) {
  emit sgMeasurementInProgress(false);
  // The scan failed: no reading of it is to come.
  scanBegunAt_.reset();
  if (controller && controller->currentStep() == 2) {
    if (statusPanel_)
      statusPanel_->deviceError(controller, code);
  } else {
    lastErrorText_ = scanErrorMessage(code, absoluteRow());
    ui_->_messageLabel->setText(lastErrorText_);
    if (showHardwareError(code, controller))
      return;
    Utilities::playAlertSound();
  }
  ui_->_pageForwardButton->setEnabled(true);
  ui_->_pageBackButton->setEnabled(true);
  ui_->deviceInfoWidget->setEnabled(true);
  ui_->calibrateButton->setEnabled(instrumentConnected_);
  showWhetherTheBackCanBeRead();
}

bool TransmissiveMeasurementView::showHardwareError(int code, DeviceController*) {
  return LightBoxProcessing::showHardwareError(code, statusPanel_, hardwareErrorShown_, this,
                                               {ui_->_pageForwardButton, ui_->_pageBackButton, ui_->deviceInfoWidget,
                                                ui_->calibrateButton});
}

// ---- "Measure Again"

void TransmissiveMeasurementView::onReMeasureBackSpot() {
  chartPhase_ = BackSpot;
  backSpotDone_ = false;
  applyMeasurementMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  showPage(ui_->backSpotMeasurePage);
}

void TransmissiveMeasurementView::onReMeasureScanChart() {
  chartPhase_ =
      toStep(filmmeasureprocessing::currentStep()) == Step::TransmissiveMeasurement1 ? FirstChart : SecondChart;
  measuringAgain_ = true;
  readAgainAt_.reset();
  // Read again from the chart's first row: the page it completed on is its
  // last.
  currentPage_ = 1;
  applyMeasurementMode(KorvelDevice::kKvDeviceModeScanningEmission());
  showPage(ui_->scanLightSourcePage);
}
