#pragma once
// The measurement model of the measure-chart workflows: a model over the
// workflow's own chart record (shared, not copied) with no chart generator
// behind it. A reference chart keeps the chart-reader geometry that came
// with its file; a print chart derives it from its grid.

#include "measurement/MeasurementModel.h"

class NoTestChartMeasurementModel : public MeasurementModel {
  Q_OBJECT
 public:
  // flag 0: a print chart defined as a grid; 1: a reference chart read
  // from a file.
  NoTestChartMeasurementModel(TestChartInfo* chart, int flag);

  bool referenceChart() const { return flag_ == 1; }
  // A print chart described as a plain grid has no colours of its own to
  // show beside the measurements; a reference chart has.
  bool measuredOnlyDisplay() const override { return !referenceChart(); }
  // Reference charts answer with the stored geometry; print charts with
  // the one derived from the chart record. Always true: the chart is the
  // workflow's own, whatever geometry it has.
  bool chartGeometry(ChartReaderGeometry& geometry) override;
  // The chart is the one the workflow describes: built from its grid when
  // the record has no patches yet, never laid out again otherwise. Logged
  // when the current workflow is not a measure-chart workflow.
  void regenerateTestChart() override;
  // These workflows show their loaded chart themselves.
  void notifyWorkflowLoaded() override {}
  // The chart is never identified by a barcode (the flag is still stored).
  bool useBarcode() override { return false; }
  // The chart's grid is the workflow's own: its patches keep their places
  // and only the measurement mode is made valid for the instrument.
  bool updateView(bool force) override;

  // Only reference charts carry device (ink) values, and only charts with
  // device values are checked for their strip order (0 otherwise).
  bool hasDeviceValues() override { return hasDeviceValuesFlag_; }
  int verifyMeasurementOrder(eIlluminationMode condition) override;
  int checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured) override;

  // Every condition of the first patch is written, whatever the M0-only
  // flag; a request for ink values makes the measurement one with device
  // values from then on. The workflow's last used file stays as it was.
  bool exportCgatsFiles(const QString& path, CGATSOptionsInfo& options) override;
  // The document read into the chart; afterwards a measure-chart workflow
  // offers its instruments again.
  virtual bool loadMeasurementFile(Cxf3MeasurementFile& document);

 private:
  int flag_;
  bool hasDeviceValuesFlag_;
};
