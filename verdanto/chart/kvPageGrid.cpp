/*
 * Keeps one chart page as a grid of shared patches and routes measurements into them. Cells start
 * empty; setPatches and setRowPatches fill them through setCell, which also appends each placed
 * patch to sourcePatches. Clearing, storing by id and simulation walk that list, while position
 * and row calls go through Grid, so patches must be placed before measurements arrive. Both hold
 * the same patch objects, so a value stored by one route is seen by the other. The measuring
 * conditions are plain text fields, written by key or by the simulation and read back as a
 * dictionary.
 */
#include "kvPageGrid.h"

#include "ChartSupport.h"
#include "Extensions.h"
#include "KvDeltaE.h"
#include "KvDeviceHelper.h"
#include "Vantor.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {
const QColor kPageWhite(255, 255, 255);

// Lab-only instruments pass no spectra: an empty spectral list stands for
// "no spectrum" at every position; any other length must match.
KvColorRefPtr spectrumAt(const QVector<KvColorRefPtr>& spectra, int64_t index) {
  if (spectra.isEmpty())
    return nullptr;
  return spectra.at(int(index));
}
} // namespace

kvPageGrid::kvPageGrid(int64_t rows, int64_t columns, int64_t pageIndex, int64_t firstRowNumber) {
  // Negative sides count as 0. Each side is tested against the int limit before the product, so r
  // * c is only formed from values small enough not to overflow int64_t.
  const int64_t r = std::max<int64_t>(rows, 0);
  const int64_t c = std::max<int64_t>(columns, 0);
  // Qt's containers count in int: a larger side would wrap to a negative size.
  if (r > std::numeric_limits<int>::max() || c > std::numeric_limits<int>::max() ||
      r * c > std::numeric_limits<int>::max())
    Vantor::outOfRange("kvPageGrid: more rows or columns than a page can have");
  // The outer vector is the row and the inner one the column; every cell starts as a null pointer.
  Grid = QVector<QVector<kvMeasuredPatchPtr>>(int(r), QVector<kvMeasuredPatchPtr>(int(c)));
  this->rows = r;
  this->columns = c;
  PageIdx = pageIndex;
  this->firstRowNumber = firstRowNumber;
  Timestamp = QDateTime::currentDateTimeUtc();
}

void kvPageGrid::clearMeasurements() {
  for (const kvMeasuredPatchPtr& patch : sourcePatches)
    patch->ClearMeasurement();
}

// Finds the patch, then steps one cell to the right, wrapping to the start of the next row. The
// result is -1 for an unknown id, for the last cell and when the following cell is empty.
int64_t kvPageGrid::GetNextPatchID(int64_t id) const {
  for (int64_t c = 0; c < columns; ++c) {
    for (int64_t r = 0; r < rows; ++r) {
      const kvMeasuredPatchPtr& patch = Grid.at(int(r)).at(int(c));
      if (!patch || patch->getIndex() != id)
        continue;
      // On a page of 2 rows and 3 columns, (0,2) gives nc = 3 and wraps to (1,0); (1,2) wraps to
      // row 2, which is past the page.
      int64_t nr = r, nc = c + 1;
      if (nc >= columns) {
        nc = 0;
        ++nr;
      }
      if (nr >= rows)
        return -1;
      const kvMeasuredPatchPtr& next = Grid.at(int(nr)).at(int(nc));
      return next ? next->getIndex() : -1;
    }
  }
  return -1;
}

// Null stands for both an empty cell and a position outside the page.
kvMeasuredPatchPtr kvPageGrid::getPatchAtGridPosition(int64_t row, int64_t column) const {
  if (row < 0 || row >= rows || column < 0 || column >= columns)
    return nullptr;
  return Grid.at(int(row)).at(int(column));
}

Extensions::Dictionary kvPageGrid::getProperties() const {
  Extensions::Dictionary d;
  // The Z in the format is literal text, so the time has to be converted to UTC first. Setting
  // these properties on another page does not carry the time over, as condition() has no Timestamp
  // entry.
  d.setValue(QStringLiteral("Timestamp"), Timestamp.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")));
  d.setValue(QStringLiteral("Device"), Device);
  d.setValue(QStringLiteral("Geometry"), Geometry);
  d.setValue(QStringLiteral("Illuminant"), Illuminant);
  d.setValue(QStringLiteral("Illumination"), Illumination);
  d.setValue(QStringLiteral("IlluminationMode"), IlluminationMode);
  d.setValue(QStringLiteral("Mode"), Mode);
  d.setValue(QStringLiteral("Observer"), Observer);
  d.setValue(QStringLiteral("Profile"), Profile);
  d.setValue(QStringLiteral("Range"), Range);
  d.setValue(QStringLiteral("UVMode"), UVMode);
  d.setValue(QStringLiteral("MMode"), MMode);
  return d;
}

// The returned vector is a copy, but its pointers lead to the page's own patches. It is empty
// outside the page and also on a page without columns.
QVector<kvMeasuredPatchPtr> kvPageGrid::getRowAtIndex(int64_t row) const {
  if (row < 0 || row >= rows)
    return {};
  return Grid.at(int(row));
}

bool kvPageGrid::setMeasurementForPatchAtID(int64_t id, const KvColorRefPtr& lab, const QColor& display,
                                            const KvColorRefPtr& spectrum) {
  // Only the first placed patch with this id is updated; false means that no placed patch has it.
  for (const kvMeasuredPatchPtr& patch : sourcePatches) {
    if (patch->getIndex() == id) {
      patch->setMeasuredValue(lab, display, spectrum);
      return true;
    }
  }
  return false;
}

kvPageGrid::MeasurementCodes kvPageGrid::setMeasurementsByPosition(const QVector<KvColorRefPtr>& labValues,
                                                                   const QVector<KvColorRefPtr>& spectralValues,
                                                                   const QVector<int64_t>& rowIndices,
                                                                   const QVector<int64_t>& columnIndices) {
  // Both index lists are checked in full before the first store, so a refused call leaves the
  // patches unchanged. Rows are tested first and decide the code when both are out of range.
  for (int64_t r : rowIndices)
    if (r > rows - 1)
      return RowOutOfRange;
  for (int64_t c : columnIndices)
    if (c > columns - 1)
      return ColumnMismatch;
  // Lists that do not run in parallel are refused before anything is stored.
  const int n = rowIndices.size();
  if (columnIndices.size() < n || labValues.size() < n || (!spectralValues.isEmpty() && spectralValues.size() < n))
    Vantor::outOfRange("kvPageGrid.setMeasurementsByPosition: lists shorter than the row indices");
  for (int k = 0; k < n; ++k) {
    // Values aimed at an empty cell are dropped and the call still reports Success.
    const kvMeasuredPatchPtr patch = getPatchAtGridPosition(rowIndices.at(k), columnIndices.at(k));
    if (!patch)
      continue;
    const KvColorRefPtr& lab = labValues.at(k);
    patch->setMeasuredValue(lab, ChartSupport::displayColour(lab), spectrumAt(spectralValues, k));
  }
  return Success;
}

// A scan needs one value for each cell of the row, empty cells included. With identifyRow, the
// summed ΔE 2000 picks the reading direction and a limit per cell then confirms the row; without
// it, values are stored in the order given.
kvPageGrid::MeasurementCodes kvPageGrid::setMeasurementsForRowAtIndex(const QVector<KvColorRefPtr>& labValues,
                                                                      const QVector<KvColorRefPtr>& spectralValues,
                                                                      int64_t rowIndex, bool testOnly,
                                                                      bool identifyRow) {
  const QVector<kvMeasuredPatchPtr> cells = getRowAtIndex(rowIndex);
  if (cells.isEmpty())
    return RowOutOfRange;
  const int n = labValues.size();
  if (n != cells.size())
    return ColumnMismatch;
  if (!spectralValues.isEmpty() && spectralValues.size() != n)
    Vantor::outOfRange("kvPageGrid.setMeasurementsForRowAtIndex: spectra and Lab values differ in number");

  QVector<KvColorRefPtr> lab = labValues;
  QVector<KvColorRefPtr> spectra = spectralValues;
  if (identifyRow) {
    QVector<KvColorRefPtr> reversedLab(n), reversedSpectra(spectralValues.size());
    for (int k = 0; k < n; ++k)
      reversedLab[k] = labValues.at(n - 1 - k);
    // The count is 0 or n here, so an empty spectral list stays empty and a full one is turned
    // round in step with the Lab values.
    const int m = spectralValues.size();
    for (int k = 0; k < m; ++k)
      reversedSpectra[k] = spectralValues.at(m - 1 - k);

    // Blank and empty cells and missing readings add nothing to the totals.
    double forward = 0, reverse = 0;
    for (int k = 0; k < n; ++k) {
      const kvMeasuredPatchPtr& patch = cells.at(k);
      if (!patch || patch->getIsBlank())
        continue;
      const KvColorRefPtr reference = patch->getAnticipatedMeasurementLab();
      if (labValues.at(k))
        forward += KvDeltaE::DeltaE2000(labValues.at(k), reference, 1, 1, 1);
      if (reversedLab.at(k))
        reverse += KvDeltaE::DeltaE2000(reversedLab.at(k), reference, 1, 1, 1);
    }
    // Equal totals (a symmetric row, a row of one cell) take the reversed order.
    if (!(reverse > forward)) {
      // Totals of 30 forward and 12 reverse lead here; 12 and 30 keep the given order. Lab values
      // and spectra must change together, or a patch would get its neighbour's spectrum.
      lab = reversedLab;
      spectra = reversedSpectra;
    }
    // The totals only choose a direction; here a single cell above the threshold rejects the whole
    // row, while one exactly at it passes.
    for (int j = 0; j < n; ++j) {
      const kvMeasuredPatchPtr& patch = cells.at(j);
      if (!lab.at(j) || !patch || patch->getIsBlank())
        continue;
      const double de = KvDeltaE::DeltaE2000(lab.at(j), patch->getAnticipatedMeasurementLab(), 1, 1, 1);
      if (de > KvDeviceHelper::WrongRowDeThreshold)
        return WrongRow;
    }
  }
  // This exit comes after the checks, so a test run returns the same code as a real one.
  if (testOnly)
    return Success;
  // Blank patches were left out of the comparison but do receive their measurement.
  for (int i = 0; i < n; ++i) {
    const kvMeasuredPatchPtr& patch = cells.at(i);
    if (!patch)
      continue;
    patch->setMeasuredValue(lab.at(i), ChartSupport::displayColour(lab.at(i)), spectrumAt(spectra, i));
  }
  return Success;
}

// Fills a column from top to bottom and returns the start index for the next one. With 3 rows and
// startIndex 6 it takes patches 6, 7 and 8 and returns 9, even if the list ends earlier and the
// remaining cells are left empty.
int64_t kvPageGrid::setPatches(const QVector<kvMeasuredPatchPtr>& patches, int64_t column, int64_t startIndex) {
  if (column < 0 || column >= columns)
    Vantor::outOfRange("kvPageGrid.setPatches: column outside the page");
  int64_t index = startIndex;
  for (int64_t r = 0; r < rows; ++r, ++index)
    setCell(patches, r, column, index);
  return index;
}

int64_t kvPageGrid::setRowPatches(const QVector<kvMeasuredPatchPtr>& patches, int64_t row, int64_t startIndex) {
  if (row < 0 || row >= rows)
    Vantor::outOfRange("kvPageGrid.setRowPatches: row outside the page");
  int64_t index = startIndex;
  for (int64_t c = 0; c < columns; ++c, ++index)
    setCell(patches, row, c, index);
  return index;
}

// Keeps grid and placement list in step; an index outside the list empties the cell. Fill each
// cell once: the list only grows, and a patch replaced in the grid would remain in it.
void kvPageGrid::setCell(const QVector<kvMeasuredPatchPtr>& patches, int64_t row, int64_t column, int64_t index) {
  if (index >= 0 && index < patches.size()) {
    Grid[int(row)][int(column)] = patches.at(int(index));
    sourcePatches.append(patches.at(int(index)));
  } else {
    Grid[int(row)][int(column)].reset();
  }
}

QString* kvPageGrid::condition(const QString& key) {
  struct Entry {
    const char* name;
    QString kvPageGrid::*field;
  };
  // Member pointers, not addresses, let one static table serve all pages. A new condition needs
  // its field, an entry here and a line in getProperties.
  static const Entry entries[] = {
      {"Device", &kvPageGrid::Device},
      {"Geometry", &kvPageGrid::Geometry},
      {"Illuminant", &kvPageGrid::Illuminant},
      {"Illumination", &kvPageGrid::Illumination},
      {"IlluminationMode", &kvPageGrid::IlluminationMode},
      {"Mode", &kvPageGrid::Mode},
      {"Observer", &kvPageGrid::Observer},
      {"Profile", &kvPageGrid::Profile},
      {"Range", &kvPageGrid::Range},
      {"UVMode", &kvPageGrid::UVMode},
      {"MMode", &kvPageGrid::MMode},
  };
  for (const Entry& e : entries)
    if (key.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
      return &(this->*(e.field));
  return nullptr;
}

// An empty value keeps the earlier condition and an unknown key is ignored, so this call cannot
// clear a field.
void kvPageGrid::setProperty(const QString& key, const QString& value) {
  if (value.isEmpty())
    return;
  if (QString* field = condition(key))
    *field = value;
}

void kvPageGrid::setProperty(const Extensions::Dictionary& conditions) {
  for (int i = 0; i < conditions.count(); ++i)
    setProperty(conditions.keyAt(i), Extensions::ValueText(conditions.valueAt(i)));
}

void kvPageGrid::FakeAllMeasurements(const QString& device, int64_t measurementCondition, const QString& uvMode) {
  const QString resources = Extensions::GetResourceFolder();
  if (resources.isEmpty())
    Vantor::missing("kvPageGrid.FakeAllMeasurements: no resources folder");
  QFile file(resources + QStringLiteral("/SpectralSimulate.txt"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    Vantor::missing("kvPageGrid.FakeAllMeasurements: SpectralSimulate.txt cannot be read");
  QTextStream in(&file);
  // Blank patches use up no line. With 100 lines in the file, the 101st simulated patch gets the
  // first line again.
  for (const kvMeasuredPatchPtr& patch : sourcePatches) {
    if (!patch || patch->getIsBlank())
      continue;
    // Past its end the file is read again from its first line: every
    // simulated patch then has a spectrum, and the chart saves and reads
    // back like a measured one whatever its number of patches.
    if (in.atEnd())
      in.seek(0);
    const QString line = in.atEnd() ? QString() : in.readLine();
    QVector<double> values;
    for (const QString& field : line.split(QLatin1Char(' ')))
      values << Extensions::LeadingNumber(field);
    // A single value (an empty line) gives no spectrum, as in a CxF3 file.
    if (values.size() < 2)
      values.clear();
    auto spectrum = std::make_shared<KvColorRef>(values, Vantor::kvColorSpaceSpectral);
    const KvColorRefPtr reference = patch->getAnticipatedMeasurementLab();
    if (!reference)
      Vantor::missing("kvPageGrid.FakeAllMeasurements: a patch without reference colour");
    // The measurement gets its own colour object, because a patch keeps the objects it is given
    // and would otherwise share one between reference and measurement.
    auto lab = std::make_shared<KvColorRef>(reference->getCoordinates(), Vantor::kvColorSpaceLab);
    const QColor display = ChartSupport::displayColour(lab->Copy());
    patch->setMeasuredValue(lab, display, spectrum);
  }
  // These are direct assignments, so an empty device or uvMode does overwrite the old text, unlike
  // in setProperty. A measurementCondition of 1 gives Illumination "M1" and MMode "1".
  Timestamp = QDateTime::currentDateTimeUtc();
  Device = device;
  Geometry = QStringLiteral("45:0");
  Illuminant = QStringLiteral("D50");
  Illumination = QStringLiteral("M") + QString::number(measurementCondition);
  IlluminationMode = QStringLiteral("1");
  Mode = QStringLiteral("Reflectance");
  Observer = QStringLiteral("2");
  Profile = QStringLiteral("Simulation");
  Range = QStringLiteral("380,730");
  UVMode = uvMode;
  MMode = QString::number(measurementCondition);
}
