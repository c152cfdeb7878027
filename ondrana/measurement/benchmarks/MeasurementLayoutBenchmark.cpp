// Placing every patch of a 2,989-patch CMYK chart in the reading order of a
// handheld, a scanning table and a chart reader, as a view update does after
// each load.
#include "core/DeviceColorValues.h"
#include "measurement/MeasurementModel.h"
#include "core/TestChartInfo.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kPatches = 2989;

TestChartInfo chartFor(int device, int rows, int columns, int pages) {
  TestChartInfo chart;
  chart.setMeasurementDevice(device);
  chart.setNumberPatchRows(rows);
  chart.setNumberPatchColumns(columns);
  chart.setNumberPatchPages(pages);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < kPatches; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(
        KvCT::CmykColorValue(std::vector<double>{double(i % 11) * 10, double(i / 11 % 11) * 10, double(i / 121 % 5) * 25, 0}));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

void BM_ArrangePatches(benchmark::State& state) {
  const int device = int(state.range(0));
  const int rows = 30, columns = 25;
  const int pages = (kPatches + rows * columns - 1) / (rows * columns);
  TestChartInfo chart = chartFor(device, rows, columns, pages);
  MeasurementModel model(nullptr, &chart);
  for (auto _ : state) {
    model.arrangePatches(pages, rows, columns);
    benchmark::DoNotOptimize(chart.getCorePatches().last().location().row());
  }
  state.SetLabel(device <= 4 ? "handheld" : device <= 9 ? "scanning table" : "chart reader");
}

}  // namespace

BENCHMARK(BM_ArrangePatches)->Arg(3)->Arg(8)->Arg(11)->Unit(benchmark::kMillisecond);
