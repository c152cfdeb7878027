// The compact spectrophotometer's patch-set and measurement models.
#include "printing/BrioChartGenerator.h"
#include "printing/BrioMeasurementModel.h"
#include "printing/BrioPatchSetModel.h"

#include "core/Logger.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "core/RunningWorkflow.h"

namespace briomodels {

// The first chart's record values by chart colour space.
struct FirstChartDefaults {
  int testChartType;
  int inkLimit;
};

FirstChartDefaults defaultsFor(int colorSpace) {
  switch (colorSpace) {
    case 0: return {0, 300};
    case 1: return {4, 400};
  }
  logError(LOG_LOCATION, QStringLiteral("Unhandled colorspace for brio test chart"));
  // An unknown colour space still yields values to write, so the caller needs no failure path.
  return {-1, 0};
}

}  // namespace briomodels

// ---- The patch set

void BrioPatchSetModel::updateWorkflowType(bool reset) {
  // Written even without a reset, and ahead of resetToDefaults(), because generatePatches() picks
  // the engine chart by the record's colour space.
  testChartInfo()->colorSpace = RunningWorkflow::testChartColorSpace();
  if (!reset) return;
  resetToDefaults();
  testChartInfo()->loadPlusNColorDefaults();
}

int BrioPatchSetModel::getMinimumNumberOfPatches() { return 50; }

int BrioPatchSetModel::generatePatches() {
  TestChartInfo* chart = testChartInfo();
  QList<KvCT::Patch> made;
  if (chart->colorSpace == 0)
    BrioChartGenerator::generateRgbTestChart(made);
  else
    BrioChartGenerator::generateCmykTestChart(made);
  // Stored before the layout, since createTestChart() is handed the record and not the list.
  // Without a wrapper the patches are stored all the same and the result is 0.
  chart->setCorePatches(made);
  return chartWrapper() ? chartWrapper()->createTestChart(*chart, 0) : 0;
}

void BrioPatchSetModel::applyColorSpaceDefaults() {
  // The defaults follow the running workflow's colour space, while generatePatches() follows the
  // record's; updateWorkflowType() brings the two into line.
  const briomodels::FirstChartDefaults defaults = briomodels::defaultsFor(RunningWorkflow::testChartColorSpace());
  TestChartInfo* chart = testChartInfo();
  chart->setColorCorrectionPatchCount(0);
  chart->setTestChartType(defaults.testChartType);
  chart->setInkLimit(defaults.inkLimit);
}

void BrioPatchSetModel::initializePatchSet(int) {
  TestChartInfo* chart = testChartInfo();
  // The reset would put the ink limit the defaults just set back to the
  // record's own; the chart keeps it.
  const int inkLimit = chart->getInkLimit();
  resetTestChartInfo();
  chart->setInkLimit(inkLimit);
  // Device and patch order are set after the reset and before generatePatches(), which passes the
  // record on to be laid out.
  chart->setMeasurementDevice(kDeviceCode);
  chart->setScramblePatches(false);
  chart->clearPatches();
  generatePatches();
  // Sent last, when the new patches are already in the record for the views to read.
  emit sgUpdateColorPatchesView();
}

// ---- The measurement model

BrioMeasurementModel::BrioMeasurementModel(TestChartWrapper* chartWrapper, TestChartInfo* chart)
    : MeasurementModel(chartWrapper, chart) {}

bool BrioMeasurementModel::finalizeMeasurement() {
  // The base class does the finishing for every device, and its result is returned unchanged; the
  // device only decides whether the phase ends.
  const bool finished = MeasurementModel::finalizeMeasurement();
  // A measurement the base could not finish is no measured first chart.
  if (finished && testChartInfo() && testChartInfo()->getMeasurementDevice() == BrioPatchSetModel::kDeviceCode)
    firstChartPhase_ = false;
  return finished;
}

QList<KvCT::Patch>& BrioMeasurementModel::patches() {
  if (firstChartPhase_ || !testChartInfo()) return MeasurementModel::patches();
  // A copy, so the generator, which takes a non-const reference, is not given the record's own
  // list.
  QList<KvCT::Patch> first = testChartInfo()->getCorePatches();
  // The generator leaves its output list alone when it fails early. Emptying it here means that
  // such a failure gives an empty list and not the chart of the previous call.
  secondChart_.clear();
  if (testChartInfo()->colorSpace == 0)
    BrioChartGenerator::generateOptimizedRgbTestChart(first, secondChart_);
  else
    BrioChartGenerator::generateOptimizedCmykTestChart(first, secondChart_);
  return secondChart_;
}
