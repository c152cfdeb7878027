#include "NoTestChartMeasurementModel.h"

NoTestChartMeasurementModel::NoTestChartMeasurementModel(TestChartInfo* chart, int flag)
    : MeasurementModel(nullptr, chart), flag_(flag) {}

bool NoTestChartMeasurementModel::chartGeometry(ChartReaderGeometry& geometry) {
  if (!referenceChart())
    return MeasurementModel::chartGeometry(geometry);
  geometry = storedChartGeometry();
  return geometry.NumberOfRows != 0 && geometry.NumberOfColumns != 0;
}
