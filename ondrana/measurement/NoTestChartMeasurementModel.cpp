#include "NoTestChartMeasurementModel.h"

#include "Logger.h"
#include "MeasurePrintChartWorkflow.h"
#include "TestChartInfo.h"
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
    MeasurementModel::chartGeometry(geometry);
  else
    geometry = storedChartGeometry();
  return true;
}

void NoTestChartMeasurementModel::regenerateTestChart() {
  MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance();
  if (!workflow) {
    logError(LOG_LOCATION, QStringLiteral("internal error: wrong workflow type."));
    return;
  }
  TestChartInfo* chart = testChartInfo();
  if (!chart || chart->getNumberOfPatches() > 0) return;
  workflow->rebuildChartPatches();
  if (&workflow->testChartInfo() != chart) *chart = workflow->testChartInfo();
}

bool NoTestChartMeasurementModel::updateView(bool force) {
  adjustMeasurementMode();
  if (force || WorkflowModel::workflowType() != 13) rebuildMeasurementGrid();
  emit sgUpdateView();
  return true;
}
