#pragma once
// The model of the printer workflows' measurement page. It owns no data of
// its own beyond the chart-reader geometry: it works on a test-chart record
// that it does not own (the record outlives it).

#include "ChartReaderGeometry.h"
#include "Patch.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

class TestChartInfo;
class TestChartWrapper;


class MeasurementModel : public QObject {
  Q_OBJECT
 public:
  explicit MeasurementModel(QObject* parent = nullptr);
  // Over the chart generator (null when there is none) and the chart record.
  MeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart);
  ~MeasurementModel() override;

  TestChartInfo* testChartInfo() const { return chart_; }
  void setTestChartInfo(TestChartInfo* chart) { chart_ = chart; }

  // ---- Entering a workflow kind
  // Set once a workflow kind was entered; the measurement pages read it
  // after a workflow change.
  bool workflowEntered() const { return workflowEntered_; }
 public slots:
  void markWorkflowEntered() { workflowEntered_ = true; }
  // With true the chart record's measurement calibration becomes none (-1)
  // and sgSetMeasurementCalibration(-1) is emitted; false changes nothing.
  void resetMeasurementCalibration(bool reset);
 signals:
  // The chart record's measurement calibration standard changed.
  void sgSetMeasurementCalibration(int standard);

 public:
  // The chart's "Core" patches.
  virtual QList<KvCT::Patch>& patches();
  // True when the first core patch holds at least one device value: a full
  // chart rather than measurements only; false without patches.
  virtual bool hasDeviceValues();
  // Whether the chart grid shows only the measured colours of the patches:
  // never for a chart the program generated.
  virtual bool measuredOnlyDisplay() const { return false; }

  // ---- Patch layout: page (from 1), row and column of every "Core" patch
  // in the reading order of the chart's instrument (handhelds in strips of
  // the chart's columns, scanning tables in strips of whole rows, chart
  // readers column by column per sheet, code 16 column-wise pages).
  void arrangePatches(int pages, int rows, int columns);
  // The core patches stored strip-interleaved: patch k belongs to strip
  // k mod strips at position k div strips; strip s is row s mod rows per
  // page of page 1 + s div rows per page.
  static void arrangePatchesInStrips(TestChartInfo& chart, int pages, int strips, int perStrip);
  // Per sheet the patches are stored column by column; the last sheet keeps
  // only the columns its patches fill.
  void arrangeChartReaderPatches(int pages, int rows, int columns);

  // ---- Chart-reader geometry
  // For chart readers (device codes 11 to 14) with patches of at least
  // 6 × 6 mm: the geometry derived from the chart. The stored geometry is
  // not changed.
  virtual bool computeChartReaderGeometry(ChartReaderGeometry& geometry);
  // The geometry of the current chart: the stored one in print QA (13) and
  // for reference charts (19), else derived from the chart and stored. True
  // when the stored geometry has rows and columns.
  virtual bool chartGeometry(ChartReaderGeometry& geometry);
  // The chart generator's geometry of the chart it laid out; false when it
  // has none.
  bool generatedChartGeometry(ChartReaderGeometry& geometry);
  virtual void setChartReaderGeometry(const ChartReaderGeometry& geometry) { geometry_ = geometry; }
  const ChartReaderGeometry& storedChartGeometry() const { return geometry_; }
  // Adds the geometry keys for chart-reader charts (nothing, and true, for
  // any other instrument); false when the chart has no geometry.
  virtual bool addChartGeometryAttributes(QMap<QString, QString>& attributes);
  // Takes the geometry keys from a file's attributes; keys that are absent
  // read as zero.
  void setChartGeometry(const QMap<QString, QString>& attributes);

  // ---- Measurement grid: per page (from 1), rows × columns of the index of
  // the "Core" patch placed there, -1 for an empty cell.
  // Unless not forced while the workflow type is 13 (print QA keeps its
  // wedge grid), rebuilds the grid from the chart's pages, rows and columns;
  // then emits sgUpdateView. A geometry beyond the chart record's limits
  // gives an empty grid and an error line.
  virtual void refresh(bool force);
  const QList<QVector<QVector<int>>>& measurementGrid() const { return grid_; }

  // After a workflow file was opened: emits sgTestChartInfoUpdated, then
  // sgWorkflowLoaded, so that the pages show the loaded chart.
  void notifyWorkflowLoaded();

 signals:
  // The chart record changed.
  void sgTestChartInfoUpdated();
  // The measurement views redraw from the model.
  void sgUpdateView();
  // A workflow file was opened and its chart is in the record.
  void sgWorkflowLoaded();

 private:
  void rebuildMeasurementGrid();
  static void arrangeColumnWisePages(TestChartInfo& chart, int pages, int rows, int columns);
  static void placeInStrips(TestChartInfo& chart, int pages, int strips, int perStrip);
  static void placeChartReaderPatches(TestChartInfo& chart, int pages, int rows, int columns);

  TestChartWrapper* chartWrapper_ = nullptr;
  TestChartInfo* chart_ = nullptr;
  ChartReaderGeometry geometry_;
  bool workflowEntered_ = false;
  QList<QVector<QVector<int>>> grid_;
};

// The process-wide printer measurement model that the main frame made; null
// until then.
extern MeasurementModel* gMeasurementModel;

// The chart of that model; null while there is no model.
TestChartInfo* printerMeasurementChart();
