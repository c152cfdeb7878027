// Preview time of a chart page: page 1 of the 2,989-patch chart at
// 800 x 1,130 pixels, as the chart page shows it (budget 40 ms).

#include "VantorPrinting.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ChartPagePreview2989(benchmark::State& state) {
  int64_t err = 0;
  int32_t count = 0;
  const KvHandle* colours = KvChartCreate(9, 0, &count, &err);
  const KvHandle chart = KvTestChartGeneratorCreate(colours, count, &err);
  KvReleaseChart(colours, count);
  KvTestChartGeneratorSetInstrumentLayoutType(chart, static_cast<int32_t>(state.range(0)), &err);
  KvTestChartGeneratorSetDSCABarcode(chart, 1, &err);
  if (err != 0) {
    state.SkipWithError("no chart");
    return;
  }
  std::vector<uint8_t> pixels(800 * 1130 * 4);
  for (auto _ : state) {
    const KvHandle page = KvTestChartHBITMAPCreate(chart, 1, 800, 1130, &err);
    KvTestChartHBITMAPGetPixels(page, pixels.data(), static_cast<int64_t>(pixels.size()), &err);
    KvTestChartHBITMAPRelease(page);
  }
  if (err != 0)
    state.SkipWithError("no page");
  KvTestChartGeneratorRelease(chart);
}
// A handheld's tall grid and a chart reader's pages.
BENCHMARK(BM_ChartPagePreview2989)->Arg(4)->Arg(13)->Unit(benchmark::kMillisecond);

} // namespace
