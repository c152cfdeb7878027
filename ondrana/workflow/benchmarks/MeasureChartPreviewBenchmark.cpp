// What the define-chart page does whenever the user changes the grid: the
// chart patches rebuilt and the preview drawn, for a 60 × 60 chart.
#include "app/ProgramRegistration.h"
#include "../../../tests/support/EngineBenchEnvironment.h"
#include "measurement/MeasurePrintChartWorkflow.h"
#include "workflow/WorkflowModel.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

namespace {

void BM_MeasureChartRebuildAndPreview60x60(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureChart));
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
    // The page returns to the event loop after each redraw, where the scene
    // polishes its new items; counted here as well.
    QCoreApplication::processEvents();
  }
  if (workflow->testChartInfo().getCorePatches().size() != 3600)
    state.SkipWithError("wrong number of patches");
  WorkFlow::createInstance(WorkflowKind::Unknown);
}
BENCHMARK(BM_MeasureChartRebuildAndPreview60x60)->Unit(benchmark::kMillisecond);

// The two halves on their own, to tell where the time goes.
void BM_MeasureChartHalves60x60(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureChart, 1);
  registerProgramServices();  // the measure-chart workflows stand with their pages
  auto* workflow = qobject_cast<MeasurePrintChartWorkflow*>(WorkFlow::createInstance(WorkflowKind::MeasureChart));
  if (!workflow) {
    state.SkipWithError("no measure-chart workflow");
    return;
  }
  workflow->setNumberPatchRows(60);
  workflow->setNumberPatchColumns(60);
  workflow->rebuildChartPatches();
  QGraphicsScene scene;
  const bool preview = state.range(0) != 0;
  for (auto _ : state) {
    if (preview) {
      QRectF fit;
      workflow->drawChartPreview(&scene, QTransform(), fit);
      benchmark::DoNotOptimize(fit);
      QCoreApplication::processEvents();
    } else {
      workflow->rebuildChartPatches();
    }
  }
  WorkFlow::createInstance(WorkflowKind::Unknown);
}
BENCHMARK(BM_MeasureChartHalves60x60)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  return enginebench::runEngineBenchmarks("ondrana_workflow_measure_chart_benchmarks", argc, argv);
}
