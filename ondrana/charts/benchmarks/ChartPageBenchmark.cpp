// A patch-size slider change on the largest standard chart: the chart laid
// out again by the generator and its page 1 rendered at preview size.
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {
QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "chart_page_benchmark";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QGuiApplication> app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  return *app;
}

void BM_SliderChangeOn2989PatchChart(benchmark::State& state) {
  application();
  TestChartWrapper wrapper;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setTestChartType(9);
  if (wrapper.generatePatchSet(9, 50, 0, chart) != 2989) {
    state.SkipWithError("no chart");
    return;
  }
  int step = 0;
  for (auto _ : state) {
    chart.setPatchSizeWidthPercent(double(step++ % 100));
    const QPixmap page = wrapper.createTestChartImage(chart, 1, 800, 1130);
    benchmark::DoNotOptimize(page.cacheKey());
  }
}
BENCHMARK(BM_SliderChangeOn2989PatchChart)->Unit(benchmark::kMillisecond);
}  // namespace
