/*
 * Adapts the base measurement model to a chart record that the workflow owns, taking a few
 * decisions before the base class does the work. The constructor's flag fixes whether the reader
 * geometry is stored or derived; it also sets the start value for device values, which an export
 * asking for ink values can switch on later. Laying out an empty chart and refreshing the
 * instrument choices go through the running MeasurePrintChartWorkflow: without one the first logs
 * an error, the second is skipped.
 */
#include "measurement/NoTestChartMeasurementModel.h"

#include "core/Logger.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "core/TestChartInfo.h"
#include "formats/cgats/CGATSOptionsInfo.h"
#include "core/RunningWorkflow.h"
#include "core/WorkflowSettings.h"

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
  // The workflow fills its own record, so a model over a different object takes a copy; when both
  // are one object there is nothing to copy.
  if (&workflow->testChartInfo() != chart) *chart = workflow->testChartInfo();
}

bool NoTestChartMeasurementModel::updateView(bool force) {
  adjustMeasurementMode();
  // Under PrinterQA the grid is rebuilt only when forced; the mode adjustment and the signal
  // happen either way.
  if (force || RunningWorkflow::kind() != WorkflowKind::PrinterQA) rebuildMeasurementGrid();
  emit sgUpdateView();
  return true;
}

bool NoTestChartMeasurementModel::exportCgatsFiles(const QString& path, CGATSOptionsInfo& options) {
  TestChartInfo* chart = testChartInfo();
  if (!chart || !chart->hasMeasuredColor() || patches().isEmpty() || patches().first().measuredColorCount() == 0) {
    logError(LOG_LOCATION, QStringLiteral("No measurement patches available: %1").arg(path));
    return false;
  }
  if (options.writeInkColorValues) hasDeviceValuesFlag_ = true;
  const bool m0Only = options.writeM0Only;
  // The options belong to the caller, so the flag is cleared just for the base export and put back
  // afterwards, whether or not the export succeeded.
  options.writeM0Only = false;
  const WorkflowKind type = RunningWorkflow::kind();
  const QString lastUsed = WorkflowSettings::instance()->lastUsedFile(type);
  const bool written = MeasurementModel::exportCgatsFiles(path, options);
  WorkflowSettings::instance()->setLastUsedFile(type, lastUsed);
  options.writeM0Only = m0Only;
  return written;
}

bool NoTestChartMeasurementModel::loadMeasurementFile(Cxf3MeasurementFile& document) {
  QString unused;
  const bool loaded = deSerializeAndUpdate(document, unused);
  if (loaded) {
    if (MeasurePrintChartWorkflow* workflow = MeasurePrintChartWorkflow::getInstance()) workflow->updateDeviceChoices();
  }
  return loaded;
}
