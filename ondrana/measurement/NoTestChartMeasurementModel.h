#pragma once
// The measurement model of the measure-chart workflows: a model over the
// workflow's own chart record (shared, not copied) with no chart generator
// behind it. A reference chart keeps the chart-reader geometry that came
// with its file; a print chart derives it from its grid.

#include "MeasurementModel.h"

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
  // the one derived from the chart record.
  bool chartGeometry(ChartReaderGeometry& geometry) override;

 private:
  int flag_;
};
