#pragma once
// What a measuring page hands out: the chart it holds (with its measurements),
// or none.

#include "kvChartMeasurementGrid.h"

class MeasuredTestChartProvider {
 public:
  virtual ~MeasuredTestChartProvider() = default;
  virtual kvChartMeasurementGridPtr getTarget() = 0;
};
