#include "NoTestChartMeasurementModel.h"

#include "WorkflowModel.h"

NoTestChartMeasurementModel::NoTestChartMeasurementModel(TestChartInfo* chart, int flag)
    : MeasurementModel(nullptr, chart), flag_(flag), hasDeviceValuesFlag_(flag == 1) {}

int NoTestChartMeasurementModel::verifyMeasurementOrder(eIlluminationMode condition) {
  return hasDeviceValuesFlag_ ? MeasurementModel::verifyMeasurementOrder(condition) : 0;
}

int NoTestChartMeasurementModel::checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured) {
  return hasDeviceValuesFlag_ ? MeasurementModel::checkMeasurementOrder(targets, measured) : 0;
}

bool NoTestChartMeasurementModel::chartGeometry(ChartReaderGeometry& geometry) {
  if (!referenceChart())
    return MeasurementModel::chartGeometry(geometry);
  geometry = storedChartGeometry();
  return geometry.NumberOfRows != 0 && geometry.NumberOfColumns != 0;
}

bool NoTestChartMeasurementModel::updateView(bool force) {
  adjustMeasurementMode();
  if (force || WorkflowModel::workflowType() != 13) rebuildMeasurementGrid();
  emit sgUpdateView();
  return true;
}
