// What the define-chart page does whenever the user changes the grid: the
// chart patches rebuilt and the preview drawn, for a 60 × 60 chart.
#include "../../../tests/support/EngineBenchEnvironment.h"
#include "MeasurePrintChartWorkflow.h"
#include "WorkflowModel.h"

#include <QGraphicsScene>

#include <benchmark/benchmark.h>

namespace {

void BM_MeasureChartRebuildAndPreview60x60(benchmark::State& state) {
  static enginebench::EngineApplication application("ondrana_workflow_measure_chart_benchmarks");
  WorkflowModel::setWorkflowType(18, 1);
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(18));
  if (!workflow) {
    state.SkipWithError("no measure-chart workflow");
    return;
  }
  workflow->setNumberPatchRows(60);
  workflow->setNumberPatchColumns(60);
  QGraphicsScene scene;
  for (auto _ : state) {
    workflow->rebuildChartPatches();
    QRectF fit;
    workflow->drawChartPreview(&scene, QTransform(), fit);
    benchmark::DoNotOptimize(fit);
  }
  if (workflow->testChartInfo().getCorePatches().size() != 3600)
    state.SkipWithError("wrong number of patches");
  WorkFlow::createInstance(0);
}
BENCHMARK(BM_MeasureChartRebuildAndPreview60x60)->Unit(benchmark::kMillisecond);

} // namespace
