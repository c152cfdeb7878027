// Drawing the largest patch set the page allows, 6,000 CMYK patches, as the
// page's grid does on every refresh; the display colours are worked out
// once beforehand, as the set's own refresh leaves them. The drawings follow
// each other without the event loop in between, as two in one handler do.
#include "widgets/ColorChartView.h"
#include "EngineBenchEnvironment.h"
#include "patchsets/PatchSetModel.h"
#include "patchsets/PatchSetView.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {

void BM_ShowCollectionOfSixThousandPatches(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.colorSpace = 1;
  QList<KvCT::Patch> core;
  for (int i = 0; i < 6000; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    target->setCoordinates({double(i % 101), double((i * 7) % 101), double((i * 13) % 101), double((i * 3) % 61)});
    patch.addTargetColor(target);
    patch.createAllRGB();
    core << patch;
  }
  chart.setCorePatches(core);
  PatchSetModel model(nullptr, nullptr, &chart);
  PatchSetView page(&model);
  page.resize(1215, 947);
  page.show();
  for (auto _ : state) {
    page.showCollection(page.generatedPatches(), QStringLiteral("Core"));
    benchmark::DoNotOptimize(page.generatedPatches()->scene());
  }
}
BENCHMARK(BM_ShowCollectionOfSixThousandPatches)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_patchsetpage_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
