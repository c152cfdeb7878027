/*
 * Turns instrument readings into measured patches of a chart and reports each result as an
 * Outcome. A row scan goes from processRow(), which converts the readings and checks them against
 * their positions, to placeRow(), which picks one reading per patch and checks the count, and on
 * to storeRow(), which settles the order and writes the patches. A single spot goes from
 * processSpot() to storeSpot(). The chart carries the measured state between calls. Selected rows
 * and columns count from 1 and patch locations from 0, while pages count from 1 in both.
 */
#include "transmissive/LightBoxProcessing.h"

#include "instruments/DeviceErrorMessage.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/DeviceStatusControlBase.h"
#include "engine/Exception.h"
#include "settings/MessagePresenter.h"
#include "instruments/ZaDavDeviceController.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementOrder.h"
#include "core/Patch.h"
#include "core/PatchMeasurements.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "measurement/ZaDavBaseMeasurementView.h"
#include "instruments/MeasurementColorValues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>

namespace lightboxprocessing {

// The page's own texts: the light-box page shows every one of them.
QString text(const char* source) { return QCoreApplication::translate("BacklightMeasurementView", source); }

}  // namespace lightboxprocessing

using lightboxprocessing::text;

QString LightBoxProcessing::collectionForStepKind(int stepKind) {
  if (stepKind == 1)
    return KvCT::kPatchKindReflectiveSpot;
  if (stepKind == 2)
    return KvCT::kPatchKindEmissiveSpot;
  return KvCT::kPatchKindLightTable;
}

QString LightBoxProcessing::columnLabel(int columnIndex) { return ZaDavBaseMeasurementView::columnLabel(columnIndex); }

// On page 2 of a chart with 10 patch rows per page, selected row 3 gives 3 + 1 * 10 = 13. Page 1
// and anything below it return the row unchanged.
int LightBoxProcessing::absoluteRow(const TestChartInfo& chart, int selectedRow, int currentPage) {
  if (currentPage <= 1)
    return selectedRow;
  return selectedRow + (currentPage - 1) * chart.getNumberPatchRows();
}

// The patches may come in any order, so the whole list is searched and the smallest {row, column}
// pair wins. Pairs compare by row first: with {2, 1} and {1, 3} both unread, the result is {1, 3}.
std::pair<int, int> LightBoxProcessing::firstToMeasure(TestChartInfo& chart, const QString& collection, int page) {
  std::pair<int, int> first{0, 0};
  for (const KvCT::Patch& patch : chart.getCollectionPatches(collection)) {
    const KvCT::PatchLocation& at = patch.location();
    if (at.page() != page || patch.measuredColorCount() > 0)
      continue;
    const std::pair<int, int> place{at.row() + 1, at.column() + 1};
    // Places start at 1, so a row of 0 can only mean that none has been found yet.
    if (first.first == 0 || place < first)
      first = place;
  }
  return first.first == 0 ? std::pair<int, int>{1, 1} : first;
}

std::vector<double> LightBoxProcessing::parseScanPositions(const std::string& text) {
  std::vector<double> positions;
  const QStringList parts = QString::fromStdString(text).split(QLatin1Char(';'), Qt::KeepEmptyParts);
  positions.reserve(size_t(parts.size()));
  for (const QString& part : parts)
    positions.push_back(part.toDouble());
  return positions;
}

bool LightBoxProcessing::convertMeasurements(const Measurements& measurements,
                                             QList<KvCT::MeasuredColor>& measuredColors) {
  return ZaDavBaseMeasurementView::convertMeasurements(measurements, measuredColors);
}

int LightBoxProcessing::expectedRowPatchCount(TestChartInfo& chart, const QList<KvCT::Patch>& patches,
                                              int currentPage, int absoluteRow) {
  const QList<int> rowsPerPage = chart.layoutValues();
  const int pages = rowsPerPage.size();
  int total = 0;
  // The total stays 0 on every page but the last, and a row counted from 1 never equals 0, so
  // those rows expect all columns. The page counts must also agree before the layout is used.
  if (currentPage == pages && chart.getNumberPatchPages() == pages)
    for (const int rows : rowsPerPage)
      total += rows;
  const int columns = chart.getNumberPatchColumns();
  const int count = patches.size();
  // With 12 columns, pages of 10 and 8 rows and 210 patches, the total is 18 rows or 216 places.
  // Row 18 then lacks 216 - 210 = 6 patches and expects 12 - 6 = 6.
  const int missing = (absoluteRow == total && pages >= 1) ? columns * total - count : 0;
  return columns - missing;
}

bool LightBoxProcessing::referenceSpectrum(TestChartInfo& chart, const QString& collection,
                                           KvCT::ColorValue*& reference) {
  // The caller's pointer is written only on success, so it keeps its old value when false is
  // returned.
  KvCT::ColorValue* spectral = PatchMeasurements::firstSpectrum(chart.getCollectionPatches(collection));
  if (!spectral)
    return false;
  reference = spectral;
  return true;
}

bool LightBoxProcessing::referenceAndMeasuredColors(const QList<KvCT::Patch>& patches, int columns, int page, int row,
                                                    const QList<KvCT::MeasuredColor>& measuredColors,
                                                    QList<QColor>& references, QList<QColor>& measured) {
  KvCT::ColorValue* firstTarget = nullptr;
  // The first patch decides for the whole list whether target colours are used. Both the call's
  // result and the pointer are tested, and an empty list counts as having no targets.
  const bool targets = !patches.isEmpty() && patches.first().targetColor(firstTarget) && firstTarget;
  return ZaDavBaseMeasurementView::rowReferenceAndMeasuredColors(patches, targets, columns, page, row, 0,
                                                                 QColor(255, 255, 255, 0), measuredColors,
                                                                 references, measured);
}

LightBoxProcessing::Store LightBoxProcessing::storeMeasurement(TestChartInfo& chart, const QString& collection,
                                                               const KvCT::MeasuredColor& measured, int page, int row,
                                                               int column) {
  // Iterates by reference, so the reading lands in the chart's own patch and not in a copy. The
  // first patch at the place takes it and ends the search.
  for (KvCT::Patch& patch : chart.getCollectionPatches(collection)) {
    const KvCT::PatchLocation& at = patch.location();
    if (at.page() != page || at.row() != row || at.column() != column)
      continue;
    if (!patch.setMeasuredColor(measured)) {
      logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::updatePatchWithMeasurement(): "
                                                       "Failed to set MeasuredColor."));
      return Store::Failed;
    }
    return Store::Stored;
  }
  return Store::NoPatch;
}

// Each early return leaves the chart untouched. A failed conversion keeps kNoIndicator, so
// showOutcome() leaves the instrument's light alone; the two later checks report kFailed.
LightBoxProcessing::Outcome LightBoxProcessing::processRow(TestChartInfo& chart, const QString& collection,
                                                           const QString& referenceCollection,
                                                           const Measurements& measurements,
                                                           const std::vector<double>& positions, int selectedRow,
                                                           int currentPage, const OrderCheck& orderCheck,
                                                           double cellMm) {
  Outcome outcome;
  QList<KvCT::MeasuredColor> converted;
  if (!convertMeasurements(measurements, converted)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Error converting KvD measurements: convertMeasurements()"));
    return outcome;
  }
  // A reading and its position are matched by index alone, so unequal counts would put colours at
  // the wrong places on the row.
  if (positions.size() != size_t(converted.size())) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Error: Number of scan positions: %1 is different than "
                                                     "measurements: %2")
                                          .arg(positions.size())
                                          .arg(converted.size()));
    outcome.indicator = kFailed;
    return outcome;
  }
  KvCT::ColorValue* reference = nullptr;
  if (!referenceSpectrum(chart, referenceCollection, reference)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Error converting KvD measurements: convertMeasurements()"));
    outcome.indicator = kFailed;
    return outcome;
  }
  return placeRow(chart, collection, *reference, converted, positions, selectedRow, currentPage, orderCheck, cellMm);
}

// Starts from kFailed, so each early return already carries the failure. Two row numbers are in
// use: rowIndex from 0 within the page for patch lookups, and row counted over all pages for the
// count check and the messages.
LightBoxProcessing::Outcome LightBoxProcessing::placeRow(TestChartInfo& chart, const QString& collection,
                                                         KvCT::ColorValue& reference,
                                                         const QList<KvCT::MeasuredColor>& converted,
                                                         const std::vector<double>& positions, int selectedRow,
                                                         int currentPage, const OrderCheck& orderCheck, double cellMm) {
  Outcome outcome;
  outcome.indicator = kFailed;
  QList<KvCT::Patch>& patches = chart.getCollectionPatches(collection);
  const int rowIndex = selectedRow - 1;
  const int row = absoluteRow(chart, selectedRow, currentPage);
  const int patchCount = Utilities::patchCountOnRow(patches, 1, rowIndex);
  // The cast drops the fraction: a cellMm of 7.5 becomes a width of 7. A cellMm of 0 or less falls
  // back to the chart's patch width.
  const int width = int(cellMm > 0 ? cellMm : chart.getPatchSizeWidthValue());
  const std::vector<KvCT::MeasuredColor> samples(converted.begin(), converted.end());
  std::vector<KvCT::MeasuredColor> picked;
  if (!Utilities::selectMeasurementsByPosition(patchCount, width, positions, reference, samples, picked)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("Error calculating measuremetn using positions: "
                                                     "calculateMeasurementsPatchesFromPostion()"));
    return outcome;
  }
  const QList<KvCT::MeasuredColor> rowColours(picked.begin(), picked.end());

  // The count is checked before anything is stored, because storeRow() assigns readings to columns
  // by their index and one missing or extra reading could shift those after it. With 12 expected,
  // 10 readings ask for a slower scan and 14 just for another one.
  const int expected = expectedRowPatchCount(chart, patches, currentPage, row);
  const int got = rowColours.size();
  if (got != expected) {
    const char* source =
        got < expected
            ? "Error: Expected to find %1 patches but got %2. Please try scanning row number %3 at a slower speed."
            : "Error: Expected to find %1 patches but got %2. Please try scanning row number %3 again.";
    outcome.message = text(source).arg(expected).arg(got).arg(row);
    outcome.alert = true;
    return outcome;
  }

  return storeRow(chart, patches, collection, rowColours, selectedRow, currentPage, orderCheck, true);
}

LightBoxProcessing::Outcome LightBoxProcessing::storeRow(TestChartInfo& chart, const QList<KvCT::Patch>& targets,
                                                         const QString& collection,
                                                         const QList<KvCT::MeasuredColor>& rowColours, int selectedRow,
                                                         int currentPage, const OrderCheck& orderCheck,
                                                         bool unplacedFails) {
  Outcome outcome;
  outcome.indicator = kFailed;
  const int rowIndex = selectedRow - 1;
  const int row = absoluteRow(chart, selectedRow, currentPage);
  QList<QColor> references, measured;
  // The targets may come from another list than the collection written to. They serve for the
  // comparison here, while storeMeasurement() looks its patches up in the collection.
  if (!referenceAndMeasuredColors(targets, chart.getNumberOfColumnsOnPage(currentPage), currentPage, rowIndex,
                                  rowColours, references, measured))
    return outcome;

  try {
    // An empty check takes the row as scanned forward. Otherwise the returned order decides which
    // column each reading goes to, and kInvalid ends the row before a patch is changed.
    const int order = orderCheck ? orderCheck(references, measured) : int(MeasurementOrder::kForward);
    if (order == MeasurementOrder::kInvalid) {
      outcome.message =
          text("Error: Reference colors do not match measured values. Make sure you are scanning row %1 and try again ")
              .arg(row);
      outcome.alert = true;
      // Replaces the kFailed set at the start, so the instrument can tell a mismatched row from
      // other failures.
      outcome.indicator = kWrongRow;
      return outcome;
    }
    outcome.indicator = kSucceeded;
    const std::vector<MeasurementOrder::Placement> places =
        MeasurementOrder::placements(order, rowColours.size(), references.size());
    if (places.empty() && !rowColours.isEmpty())
      return outcome;
    for (const MeasurementOrder::Placement& at : places) {
      const Store stored = storeMeasurement(chart, collection, rowColours[at.reading], currentPage, rowIndex, at.column);
      // A patch that refuses its reading always ends the row. A place without a patch does so only
      // under unplacedFails, which placeRow() sets; otherwise that reading is skipped and the loop
      // goes on.
      if (stored == Store::Failed || (stored == Store::NoPatch && unplacedFails))
        return outcome;
    }
  } catch (Exception* error) {
    // The exception is thrown as a pointer, so it has to be freed here. The indicator is set again
    // because it may already stand at kSucceeded when the throw comes.
    delete error;
    outcome.message = text("Invalid measurement: Please try scanning row %1 again.").arg(row);
    outcome.alert = true;
    outcome.indicator = kFailed;
    return outcome;
  }
  // Reached only when the loop has run to its end; stored becomes true here and nowhere else in
  // this method.
  chart.refreshFullList();
  outcome.stored = true;
  return outcome;
}

LightBoxProcessing::Outcome LightBoxProcessing::processSpot(TestChartInfo& chart, const QString& collection,
                                                            const Measurements& measurements, int selectedRow,
                                                            int selectedColumn, int currentPage, const char* page) {
  Outcome outcome;
  outcome.indicator = kFailed;
  const int row = absoluteRow(chart, selectedRow, currentPage);
  // A spot is exactly one reading: none or several are refused with a message. columnLabel()
  // counts from 0, hence the - 1 on the selected column.
  if (measurements.size() != 1) {
    outcome.message = text("Invalid measurement: Expected to find %1 patches but got %2. Please try scanning row %3 "
                           "and column %4 again.")
                          .arg(1)
                          .arg(measurements.size())
                          .arg(row)
                          .arg(columnLabel(selectedColumn - 1));
    return outcome;
  }
  KvCT::MeasuredColor measured;
  if (!KorvelDevice::setMeasuredColorValues(measured, measurements.front())) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("%1::processMeasurementReceivedPerSpot. Error converting KvD "
                                                     "Measurements")
                                          .arg(QLatin1String(page)));
    return outcome;
  }
  return storeSpot(chart, collection, measured, selectedRow, selectedColumn, currentPage, page);
}

LightBoxProcessing::Outcome LightBoxProcessing::storeSpot(TestChartInfo& chart, const QString& collection,
                                                          const KvCT::MeasuredColor& measured, int selectedRow,
                                                          int selectedColumn, int currentPage, const char* page) {
  Outcome outcome;
  outcome.indicator = kFailed;
  const int row = absoluteRow(chart, selectedRow, currentPage);
  // storeMeasurement() takes row and column from 0 but the page from 1, so only the first two are
  // shifted: selection row 3, column 2 looks for location row 2, column 1.
  const Store stored = storeMeasurement(chart, collection, measured, currentPage, selectedRow - 1, selectedColumn - 1);
  if (stored == Store::NoPatch) {
    // Kept nowhere: a success here would lose the reading without a word.
    logMeasurementError(LOG_LOCATION, QStringLiteral("%1::processMeasurementReceivedPerSpot. No patch at row %2 "
                                                     "column %3 of %4")
                                          .arg(QLatin1String(page))
                                          .arg(row)
                                          .arg(columnLabel(selectedColumn - 1))
                                          .arg(collection));
    outcome.message = text("Invalid measurement: No patch of the chart lies at row %1 and column %2. Please select a "
                           "patch and measure again.")
                          .arg(row)
                          .arg(columnLabel(selectedColumn - 1));
    return outcome;
  }
  // Only logged: the outcome has no message, so showOutcome() leaves the label's text as it was
  // and just sets the failure indicator.
  if (stored == Store::Failed) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("%1::processMeasurementReceivedPerSpot. Updating patch into "
                                                     "measurement")
                                          .arg(QLatin1String(page)));
    return outcome;
  }
  chart.refreshFullList();
  outcome.indicator = kSucceeded;
  outcome.stored = true;
  return outcome;
}

bool LightBoxProcessing::isSpotMode(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeSpotReflectance() || mode == KorvelDevice::kKvDeviceModeSpotEmission() ||
         mode == KorvelDevice::kKvDeviceModeSpotM3Reflectance();
}

bool LightBoxProcessing::isScanMode(const std::string& mode) {
  return mode == KorvelDevice::kKvDeviceModeScanningReflectance() ||
         mode == KorvelDevice::kKvDeviceModeScanningEmission() ||
         mode == KorvelDevice::kKvDeviceModeScanningM3Reflectance();
}

QString LightBoxProcessing::hardwareErrorText(int code) {
  return hardwareDiagnosticMessage(code, QStringLiteral("ZaDav 3 PLUS"));
}

// dynamic_cast passes a null pointer through and gives null for a controller of another type, so
// callers need a single null test for both cases.
KorvelDevice::ZaDav3DeviceController* LightBoxProcessing::handheld() {
  return dynamic_cast<KorvelDevice::ZaDav3DeviceController*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
}

void LightBoxProcessing::showHandheldState(DeviceStatusControlBase* statusPanel, QWidget* calibrateButton) {
  KorvelDevice::ZaDav3DeviceController* controller = handheld();
  // The null test comes first, so currentStep() is asked only of an existing controller; its step
  // 0 counts as not connected.
  const bool connected = controller && int(controller->currentStep()) != 0;
  // The button is used without a null test and must exist, unlike the status panel, which may be
  // null.
  calibrateButton->setEnabled(connected);
  if (!statusPanel)
    return;
  if (connected)
    statusPanel->deviceAvailable(controller);
  else
    statusPanel->showDeviceNotFound();
}

// Each part is applied on its own: an empty message keeps the label's text, kNoIndicator keeps the
// light, and without a handheld the light is skipped while the alert still sounds.
void LightBoxProcessing::showOutcome(const Outcome& outcome, QLabel* message) {
  if (message && !outcome.message.isEmpty())
    message->setText(outcome.message);
  if (outcome.indicator != kNoIndicator)
    if (KorvelDevice::ZaDav3DeviceController* controller = handheld())
      controller->setIndicatorLed(outcome.indicator);
  if (outcome.alert)
    Utilities::playAlertSound();
}

bool LightBoxProcessing::showHardwareError(int code, DeviceStatusControlBase* panel, bool& shown, QObject* context,
                                           std::initializer_list<QWidget*> controls) {
  // The text doubles as the filter: a code without one is not handled here, and the caller gets
  // false with panel, flag and controls unchanged.
  const QString box = hardwareErrorText(code);
  if (box.isEmpty())
    return false;
  if (panel) {
    panel->deviceError(handheld(), code);
    panel->setTitle(text("Hardware error"));
  }
  if (!shown && context) {
    // Set before the box is queued, not when it opens, so a second error arriving in between does
    // not queue another. Without a context no box is queued and the flag stays as it is.
    shown = true;
    QMetaObject::invokeMethod(
        context,
        [box] {
          MessagePresenter::show(MessagePresenter::Kind::Critical, MessagePresenter::ownerWindow(),
                                 text("Hardware Error"), box);
        },
        Qt::QueuedConnection);
  }
  // Runs on every handled error, also when the box was already shown, so controls enabled again in
  // the meantime are disabled once more.
  for (QWidget* control : controls)
    control->setEnabled(false);
  return true;
}

QString LightBoxProcessing::tooFastText(int row) {
  return text("Device moves too fast for patch recognition. Please rescan row %1 at a slower speed.").arg(row);
}

QString LightBoxProcessing::rowReadErrorText(int row, int measurementCount, int columns) {
  QString source = text("Error reading patches from row %1.");
  // As many readings as columns or fewer gives the count, such as "Read 7 patches out of 12.";
  // more than that points to a scan that left the template.
  source += measurementCount <= columns ? text("Read %2 patches out of %3.")
                                        : text(" Please scan inside the light box template.");
  source += text("\nPlease scan row %1 again.");
  // Both %1 are the row; %2 and %3 are only in the first form.
  QString filled = source;
  // Plain replacement is used because the second form has no %2 or %3: a chain of arg() calls
  // would find no marker left for the last two values and warn.
  filled.replace(QStringLiteral("%1"), QString::number(row));
  filled.replace(QStringLiteral("%2"), QString::number(measurementCount));
  filled.replace(QStringLiteral("%3"), QString::number(columns));
  return filled;
}

bool LightBoxProcessing::readWhole(TestChartInfo& chart, const QString& collection) {
  const QList<KvCT::Patch>& patches = chart.getCollectionPatches(collection);
  // hasMeasuredColors() is asked only for a list with patches, so an empty collection never counts
  // as read.
  return !patches.isEmpty() && chart.hasMeasuredColors(patches);
}

// Follows from readWhole(): a chart without light-table patches keeps its template due.
bool LightBoxProcessing::templateDue(TestChartInfo& chart) { return !readWhole(chart, KvCT::kPatchKindLightTable); }

QString LightBoxProcessing::templateFirstText() {
  return text("Scan the light box's template first.");
}

QString LightBoxProcessing::completedText() {
  return text("Measurement completed successfully. Double Click to view Patch Data.");
}
