#pragma once
// One printed page of a measured test chart: a grid of rows × columns of
// patches (shared with the chart's patch list), the page's place in the
// chart and the conditions it was measured under. Measurements reach the
// patches through the page by patch id, by position or by scanned row.

#include "Dictionary.h"
#include "kvMeasuredPatch.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class kvPageGrid {
 public:
  enum MeasurementCodes { Success = 0, RowOutOfRange = 1, ColumnMismatch = 2, WrongRow = 3 };

  kvPageGrid(int64_t rows, int64_t columns, int64_t pageIndex, int64_t firstRowNumber);

  void clearMeasurements();
  // Fills every non-blank patch with its reference as measurement and a
  // spectrum from the resource "SpectralSimulate.txt", then sets the
  // simulation's conditions.
  void FakeAllMeasurements(const QString& device, int64_t measurementCondition, const QString& uvMode);
  int64_t getColumnCount() const { return columns; }
  int64_t getDisplayRowNumberOfRowAtIndex(int64_t rowNumber) const { return rowNumber + firstRowNumber - 1; }
  int64_t GetNextPatchID(int64_t id) const;
  int64_t getPageIndex() const { return PageIdx; }
  kvMeasuredPatchPtr getPatchAtGridPosition(int64_t row, int64_t column) const;
  Extensions::Dictionary getProperties() const;
  QVector<kvMeasuredPatchPtr> getRowAtIndex(int64_t row) const;
  int64_t getRowCount() const { return rows; }
  bool setMeasurementForPatchAtID(int64_t id, const KvColorRefPtr& lab, const QColor& display,
                                  const KvColorRefPtr& spectrum);
  MeasurementCodes setMeasurementsByPosition(const QVector<KvColorRefPtr>& labValues,
                                             const QVector<KvColorRefPtr>& spectralValues,
                                             const QVector<int64_t>& rowIndices,
                                             const QVector<int64_t>& columnIndices);
  // A scanned row: checked against the row at rowIndex (direction and, with
  // identifyRow, wrong-row detection by ΔE 2000 against the threshold), then
  // stored unless testOnly. Nothing is stored unless the result is Success.
  MeasurementCodes setMeasurementsForRowAtIndex(const QVector<KvColorRefPtr>& labValues,
                                                const QVector<KvColorRefPtr>& spectralValues, int64_t rowIndex,
                                                bool testOnly, bool identifyRow);
  int64_t setPatches(const QVector<kvMeasuredPatchPtr>& patches, int64_t column, int64_t startIndex);
  // The same along a row, for the layouts printed row after row.
  int64_t setRowPatches(const QVector<kvMeasuredPatchPtr>& patches, int64_t row, int64_t startIndex);
  void setProperty(const Extensions::Dictionary& conditions);
  void setProperty(const QString& key, const QString& value);

  // The placed patches in placement order.
  const QVector<kvMeasuredPatchPtr>& placedPatches() const { return sourcePatches; }
  QDateTime timestamp() const { return Timestamp; }

 private:
  QString* condition(const QString& key);
  void setCell(const QVector<kvMeasuredPatchPtr>& patches, int64_t row, int64_t column, int64_t index);

  int64_t columns = 0;
  QString Device;
  int64_t firstRowNumber = 0;
  QString Geometry;
  QVector<QVector<kvMeasuredPatchPtr>> Grid;
  QString Illuminant;
  QString Illumination;
  QString IlluminationMode;
  QString MMode;
  QString Mode;
  QString Observer;
  int64_t PageIdx = 0;
  QString Profile;
  QString Range;
  int64_t rows = 0;
  QVector<kvMeasuredPatchPtr> sourcePatches;
  QDateTime Timestamp;
  QString UVMode;
};
using kvPageGridPtr = std::shared_ptr<kvPageGrid>;
