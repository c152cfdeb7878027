// What the handheld delivers turned into measured patches: dispatch by the
// device mode, single spots, the checks of a scanned row, the writing of a
// reading into its patch, the row and column numbering of the messages.
#include "measurement/ZaDavBaseMeasurementView.h"

#include "core/ColorValue.h"
#include "core/LabColorValue.h"
#include "core/Logger.h"
#include "core/MeasuredColor.h"
#include "core/MeasuredColorValue.h"
#include "measurement/MeasurementModel.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "widgets/PatchGridScene.h"
#include "core/DeviceColorValues.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/RunningWorkflow.h"
#include "instruments/MeasurementColorValues.h"

#include <QLabel>

#include <cmath>

namespace handheldprocessing {

// L* of a reading: its own L*a*b*, else its spectrum converted.
bool lightness(KvCT::MeasuredColorValue* value, double& lightness) {
  // On false the output is left unset, so callers must not use it.
  if (!value) return false;
  KvCT::ColorValue* lab = nullptr;
  // The reading's own L*a*b* value is preferred; an empty coordinate list counts as missing and
  // falls through to the conversion. L* is the first coordinate.
  if (value->colorValue(KvCT::KvCS_Lab, lab) && lab && !lab->coordinates().empty()) {
    lightness = lab->coordinates()[0];
    return true;
  }
  KvCT::LabColorValue converted;
  if (!value->convertToDefaultLab(converted) || converted.coordinates().empty()) return false;
  lightness = converted.coordinates()[0];
  return true;
}

}  // namespace handheldprocessing

// Numbers rows through the whole chart. With 20 rows a page, row 5 on page 3 is 5 + 2 * 20 = 45.
// On the first page, or without a chart, it is the scene's own row, and 0 without a scene.
int ZaDavBaseMeasurementView::currentRowNumber() const {
  const int row = scene_ ? scene_->selectedRow() : 0;
  TestChartInfo* record = chart();
  if (currentPage_ <= 1 || !record) return row;
  return row + (currentPage_ - 1) * record->getNumberPatchRows();
}

// The row as the user sees it, counted within its page, unlike currentRowNumber: "7" on a chart of
// one page, "7 on page 2" on a longer one.
QString ZaDavBaseMeasurementView::rowToScan() const {
  const int row = scene_ ? scene_->selectedRow() : 0;
  TestChartInfo* record = chart();
  if (!record || (currentPage_ <= 1 && record->getNumberPatchPages() <= 1)) return QString::number(row);
  return tr("%1 on page %2").arg(row).arg(currentPage_);
}

QString ZaDavBaseMeasurementView::columnLabel(int columnIndex) {
  // The remainder of a negative number is negative in C++, so 26 is added and the remainder taken
  // again to keep the letter between A and Z.
  const QChar letter(QLatin1Char('A').unicode() + (columnIndex % 26 + 26) % 26);
  if (columnIndex < 26) return QString(letter);
  // After Z a number goes in front of the letter: index 25 is "Z", 26 is "2A" and 53 is "3B".
  return QString::number(columnIndex / 26 + 1) + letter;
}

// Hands a delivery to the row or the spot handler by the device's current mode, not by the number
// of readings. A mode that is neither returns false and stores nothing. The row handler is
// virtual, which is how a page puts in its own dual-pass handling.
bool ZaDavBaseMeasurementView::processMeasurementReceived(DeviceController* controller,
                                                          const Measurements& measurements) {
  const std::string mode = controller ? controller->mode() : std::string();
  emit sgMeasurementInProgress(false);
  if (isScanMode(mode)) return processMeasurementsReceivedPerRow(measurements);
  if (isSpotMode(mode)) return processMeasurementReceivedPerSpot(measurements);
  return false;
}

// Stores exactly one reading in the selected patch. Every refusal signals 2 and returns false, so
// the caller does not move on to the next patch.
bool ZaDavBaseMeasurementView::processMeasurementReceivedPerSpot(const Measurements& measurements) {
  emit sgMeasurementInProgress(false);
  // The scene counts rows and columns from 1, the patches from 0; without a scene both are -1.
  const int row = scene_ ? scene_->selectedRow() - 1 : -1;
  const int column = scene_ ? scene_->selectedColumn() - 1 : -1;
  if (measurements.size() != 1) {
    ui_._messageLabel->setText(
        tr("Invalid measurement: Expected to find %1 patches but got %2. Please try scanning row %3 and column %4 "
           "again.")
            .arg(1)
            .arg(measurements.size())
            .arg(rowToScan())
            .arg(columnLabel(column)));
    signalMeasurementResult(2);
    return false;
  }
  KvCT::MeasuredColor measured;
  if (!KorvelDevice::setMeasuredColorValues(measured, measurements.front())) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::processMeasurementReceivedPerSpot. "
                                                     "Error converting KvD Measurements"));
    signalMeasurementResult(2);
    return false;
  }
  // The only step that touches the chart. It comes last, so a reading that failed the count or the
  // conversion leaves the old value in place.
  if (!updatePatchWithMeasurement(measured, currentPage_, row, column)) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::processMeasurementReceivedPerSpot. "
                                                     "Updating patch into measurement"));
    signalMeasurementResult(2);
    return false;
  }
  signalMeasurementResult(1);
  return true;
}

// Without a chart there is nothing to file and the result is still true; only a refusal by the
// chart itself, reported through the last argument, gives false.
bool ZaDavBaseMeasurementView::updatePatchWithMeasurement(const KvCT::MeasuredColor& measured, int page,
                                                          int rowIndex, int columnIndex) {
  TestChartInfo* record = chart();
  if (!record) return true;
  bool refused = false;
  record->fileReading(page, rowIndex, columnIndex, measured, RunningWorkflow::session(), &refused);
  if (refused) {
    logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::updatePatchWithMeasurement(): "
                                                     "Failed to set MeasuredColor."));
    return false;
  }
  return true;
}

// Counts the chart's patches on one row of the current page; rowIndex starts at 0. A row with 7
// patches on a chart of 10 columns gives 7. A row for which no patch is found gives the full 10,
// and without a chart the result is 0.
int ZaDavBaseMeasurementView::expectedRowPatchCount(int rowIndex) const {
  TestChartInfo* record = chart();
  if (!record) return 0;
  int count = 0;
  for (const KvCT::Patch& patch : static_cast<const QList<KvCT::Patch>&>(record->getCorePatches())) {
    const KvCT::PatchLocation& at = patch.location();
    // The comparison adds 1 for each patch on the row and 0 for the others.
    count += at.page() == currentPage_ && at.row() == rowIndex;
  }
  return count > 0 ? count : record->getNumberPatchColumns();
}

// Accepts a strip only if its number of readings equals the patches on the selected row. Extra
// readings, such as a reference patch, must be removed before the call. On a refusal the message
// and sound are given here, so callers just return.
bool ZaDavBaseMeasurementView::checkRowPatchCount(const Measurements& measurements) {
  TestChartInfo* record = chart();
  // A scan with no row waiting for it (the chart read whole, or no row
  // chosen) is not used: nothing on the page changes.
  if (!scene_ || scene_->selectedRow() < 1) {
    ui_._messageLabel->setText(tr("No row is waiting to be scanned: the scan was not used. Click the row you "
                                  "want to measure, then scan it."));
    Utilities::playAlertSound();
    return false;
  }
  // The chart's full width only chooses the wording of the message below; acceptance rests on the
  // row's own count.
  const int columns = record ? record->getNumberPatchColumns() : 0;
  // The patches the chart has on that row: a short row anywhere, not only
  // the chart's last, and its empty places wherever the layout left them.
  const int expected = expectedRowPatchCount(scene_ ? scene_->selectedRow() - 1 : 0);
  const int got = int(measurements.size());
  if (got == expected) return true;
  const QString text =
      got < columns
          ? tr("Error: Expected to find %1 patches but got %2. Please try scanning row number %3 at a slower speed.")
          : tr("Error: Expected to find %1 patches but got %2. Please try scanning row number %3 again.");
  ui_._messageLabel->setText(text.arg(expected).arg(got).arg(rowToScan()));
  Utilities::playAlertSound();
  return false;
}

// Appends to measuredColors without clearing it, so callers pass an empty list. The first failure
// stops the loop and leaves the list incomplete, so it must not be used after false.
bool ZaDavBaseMeasurementView::convertMeasurements(const Measurements& measurements,
                                                   QList<KvCT::MeasuredColor>& measuredColors) {
  for (const KorvelDevice::Measurement& measurement : measurements) {
    measuredColors.append(KvCT::MeasuredColor());
    if (!KorvelDevice::setMeasuredColorValues(measuredColors.last(), measurement)) {
      logMeasurementError(LOG_LOCATION,
                          QStringLiteral("ZaDavBaseMeasurementView::convertMeasurements. Error converting KvD "
                                         "Measurements"));
      return false;
    }
  }
  return true;
}

bool ZaDavBaseMeasurementView::getReferenceAndMeasuredQColors(const QList<KvCT::MeasuredColor>& measuredColors,
                                                              int rowIndex, QList<QColor>& referenceColors,
                                                              QList<QColor>& measuredQColors, int firstColumn) {
  TestChartInfo* record = chart();
  // An empty list that outlives the call, since patches is a reference and needs something to
  // refer to when there is no chart.
  static const QList<KvCT::Patch> none;
  const QList<KvCT::Patch>& patches =
      record ? static_cast<const QList<KvCT::Patch>&>(record->getCorePatches()) : none;
  // Targets are compared only when the page has target colours and a chart; otherwise
  // defaultReferenceColor stands in for each place on the row.
  return rowReferenceAndMeasuredColors(patches, hasTargetColors() && record,
                                       record ? record->getNumberPatchColumns() : 0, currentPage_, rowIndex,
                                       firstColumn, defaultReferenceColor(), measuredColors, referenceColors,
                                       measuredQColors);
}

// Builds the two colour lists for the row check from its arguments alone, without reading the
// page's state. Both lists are appended to and may be partly filled on failure. Reading i belongs
// to column firstColumn + i, so the readings must be in column order.
bool ZaDavBaseMeasurementView::rowReferenceAndMeasuredColors(const QList<KvCT::Patch>& patches, bool targets,
                                                             int columns, int page, int row, int firstColumn,
                                                             const QColor& missingReference,
                                                             const QList<KvCT::MeasuredColor>& measuredColors,
                                                             QList<QColor>& referenceColors,
                                                             QList<QColor>& measuredQColors) {
  for (int i = 0; i < measuredColors.size(); ++i) {
    KvCT::MeasuredColorValue* value = nullptr;
    // Only the first measured condition of a reading is used, so a dual reading adds one colour,
    // not three.
    if (!measuredColors[i].measuredColorByIndex(0, value) || !value) {
      logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::getReferenceAndMeasuredQColors. "
                                                       "Could not find any measured color values"));
      return false;
    }
    KvCT::RgbColorValue rgb;
    if (!value->convertToSrgb(rgb)) {
      logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::getReferenceAndMeasuredQColors. "
                                                       "Could not convert spectrals to srgb"));
      return false;
    }
    measuredQColors.append(QColor(rgb));
    const KvCT::Patch* patch = nullptr;
    if (targets)
      for (const KvCT::Patch& candidate : patches) {
        const KvCT::PatchLocation& at = candidate.location();
        if (at.page() == page && at.row() == row && at.column() == firstColumn + i) {
          patch = &candidate;
          break;
        }
      }
    if (patch) {
      KvCT::ColorValue* target = nullptr;
      KvCT::RgbColorValue targetRgb;
      if (!patch->targetColor(target) || !target || !target->convertToSrgb(targetRgb)) {
        logMeasurementError(LOG_LOCATION, QStringLiteral("ZaDavBaseMeasurementView::getReferenceAndMeasuredQColors. "
                                                         "Could not convert target to srgb"));
        return false;
      }
      referenceColors.append(QColor(targetRgb));
    } else if (firstColumn + i < columns) {
      // Past the last column nothing is added, so the lists can differ in length: 12 readings on
      // 10 columns without targets give 12 measured colours and 10 references.
      referenceColors.append(missingReference);
    }
  }
  return true;
}

// Compares the lightness of two conditions of the same patch, as a sign that both were read from
// the same place. With fewer than two conditions there is nothing to compare and the reading
// passes.
bool ZaDavBaseMeasurementView::isM0M2LightnessConsistent(const KvCT::MeasuredColor& measured) {
  if (measured.count() < 2) return true;
  KvCT::MeasuredColorValue* first = nullptr;
  KvCT::MeasuredColorValue* second = nullptr;
  if (!measured.measuredColorValue(eIlluminationM0, first) || !first ||
      !measured.measuredColorValue(eIlluminationM2, second) || !second) {
    // If either named condition is missing, both pointers are cleared and the first two conditions
    // are taken instead, so a named one is never paired with one found by index.
    first = second = nullptr;
    if (!measured.measuredColorByIndex(0, first) || !measured.measuredColorByIndex(1, second)) return false;
  }
  double l1 = 0, l2 = 0;
  // A lightness that cannot be determined counts as inconsistent, not as a pass.
  if (!handheldprocessing::lightness(first, l1) || !handheldprocessing::lightness(second, l2)) return false;
  // The limit itself is excluded: L* 52.0 against 46.5 differs by 5.5 and passes, while a
  // difference of exactly 7.0 does not.
  return std::fabs(l1 - l2) < 7.0;
}
