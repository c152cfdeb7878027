// The measurement page's chart of 2,000 measured patches drawn again, as
// after a run or a load: the scene emptied, one sample per patch placed and
// the view fitted.
#include "core/tests/ChartBenchmarkSupport.h"
#include "widgets/ColorChart.h"
#include "core/DeviceColorValues.h"
#include "core/DisplayMeasurementInfo.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayMeasurementView.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/XYZColorValue.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPatches = 2000;

// The patches spread over the four roles as a run with spot and image
// colours leaves them.
void fillRun(DisplayMeasurementInfo& info) {
  const int perRole[4] = {1200, 600, 150, 50};
  int n = 0;
  for (int role = 0; role < 4; ++role) {
    QList<KvCT::Patch> patches;
    for (int i = 0; i < perRole[role]; ++i, ++n) {
      KvCT::Patch patch;
      patch.setPatchIndex(i);
      patch.addTargetColor(new KvCT::RgbColorValue(
          std::vector<double>{double((n * 37) % 256), double((n * 59) % 256), double((n * 83) % 256)}));
      auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
      measured->addColorValue(new KvCT::XYZColorValue(std::vector<double>{1.0 + n * 0.05, 2.0 + n * 0.04, 3.0}));
      patch.addMeasuredColor(measured);
      patches.append(patch);
    }
    info.setPatches(role, patches);
  }
}

void BM_MeasurementChart2000(benchmark::State& state) {
  patchtest::startChartBenchmark("ondrana_display_chart_benchmarks", WorkflowKind::DisplayProfile, 0);
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo info;
  fillRun(info);
  DisplayMeasurementModel model(&options, &info);
  DisplayMeasurementView view(&model, nullptr);
  view.resize(1053, 851);
  for (auto _ : state) {
    view.onUpdateView();
    benchmark::DoNotOptimize(view.chart()->items().size());
  }
  if (view.chart()->items().size() != kPatches)
    state.SkipWithError("the chart does not hold every patch");
}
BENCHMARK(BM_MeasurementChart2000)->Unit(benchmark::kMillisecond);

}  // namespace
