/*
 * Places the readings of a scanned row, tries them on copies of patches and words what a stopped
 * run kept. readRow fills the list that tryRow then matches to the page by row and column. Both
 * write to their output arguments alone, so the caller can drop a failed row without undoing
 * anything. KeptRows compares the places of read patches at the stop with those of now to decide
 * whether its text still holds.
 */
#include "measurement/TableRows.h"

#include "instruments/KorvelDeviceObjects.h"
#include "instruments/MeasurementColorValues.h"
#include "measurement/MeasurementCompletion.h"

#include <QCoreApplication>

#include <exception>

namespace TableRows {

Read readRow(const std::vector<KorvelDevice::Measurement>& measurements, std::vector<Reading>& readings,
             QString* detail) {
  // Earlier contents are dropped; from here readings[i] belongs to measurements[i].
  readings.assign(measurements.size(), Reading());
  // Every reading must carry its spectrum and place before any is used: the
  // instrument library reports a missing one by throwing.
  for (size_t i = 0; i < measurements.size(); ++i) {
    try {
      const KorvelDevice::MeasurementRep spectral = measurements[i].representationForColorspace("Spectral");
      readings[i].row = spectral.intAttributeForKey("Row");
      readings[i].column = spectral.intAttributeForKey("Column");
    } catch (const std::exception& error) {
      if (detail) *detail = QString::fromUtf8(error.what());
      return Read::NoSpectrum;
    }
  }
  for (size_t i = 0; i < measurements.size(); ++i)
    if (!KorvelDevice::setMeasuredColorValues(readings[i].colour, measurements[i])) {
      // The index in this text counts from 0, so the first reading of the row is reading 0.
      if (detail) *detail = QStringLiteral("reading %1 of the row does not convert").arg(i);
      return Read::NotConverted;
    }
  return Read::Whole;
}

bool tryRow(const QList<KvCT::Patch>& patches, int page, const std::vector<Reading>& readings,
            QList<KvCT::Patch>& tried, QList<int>& indices) {
  tried.clear();
  indices.clear();
  for (const Reading& reading : readings) {
    // The first patch with the same page, row and column takes the reading. Without a match
    // nothing is added, so `tried` can be shorter than `readings`, while `tried` and `indices`
    // grow in step.
    for (int i = 0; i < patches.size(); ++i) {
      const KvCT::PatchLocation& at = patches[i].location();
      if (at.page() != page || at.row() != reading.row || at.column() != reading.column) continue;
      tried << patches[i];
      indices << i;
      // On false the failing copy is already in both lists, so the caller must use neither.
      if (!tried.last().setMeasuredColor(reading.colour)) return false;
      break;
    }
  }
  return true;
}

QString keptText(const QString& lead, const QList<KvCT::Patch>& patches, int page) {
  const int rows = MeasurementCompletion::rowsRead(patches);
  QString kept;
  if (rows == 0)
    kept = QCoreApplication::translate("TableRows", "No row was measured yet; press \"Measure\" to measure page %1 again.")
               .arg(page);
  else if (rows == 1)
    kept = QCoreApplication::translate("TableRows",
                                       "The row measured so far is kept; press \"Measure\" to measure page %1 again.")
               .arg(page);
  else
    kept = QCoreApplication::translate(
               "TableRows", "The %1 rows measured so far are kept; press \"Measure\" to measure page %2 again.")
               .arg(rows)
               .arg(page);
  return lead + QLatin1Char(' ') + kept;
}

QString cancelledText(const QList<KvCT::Patch>& patches, int page) {
  return keptText(QCoreApplication::translate("TableRows", "Measuring cancelled."), patches, page);
}

QString notStoredText(const QList<KvCT::Patch>& patches, int page) {
  return keptText(QCoreApplication::translate("TableRows", "Measuring stopped: the row was not stored."), patches,
                  page);
}

namespace {
// The places of the patches holding a reading.
QList<int> readPlaces(const QList<KvCT::Patch>& patches) {
  QList<int> places;
  // Places come in ascending order, so two lists are equal exactly when the same patches hold
  // readings.
  for (int i = 0; i < patches.size(); ++i)
    if (patches[i].measuredColorCount() > 0) places << i;
  return places;
}
}  // namespace

void KeptRows::keep(const QString& text, const QList<KvCT::Patch>& patches, int page) {
  text_ = text;
  page_ = page;
  read_ = readPlaces(patches);
}

void KeptRows::clear() {
  text_.clear();
  read_.clear();
  page_ = 0;
}

QString KeptRows::text(const QList<KvCT::Patch>& patches, int page) const {
  // With places 0, 1, 2 kept, a first reading on patch 3 makes the list 0, 1, 2, 3 and the text is
  // withheld. Reading patch 2 again leaves the list, and so the text, as it was.
  if (text_.isEmpty() || page != page_ || readPlaces(patches) != read_) return QString();
  return text_;
}

}  // namespace TableRows
