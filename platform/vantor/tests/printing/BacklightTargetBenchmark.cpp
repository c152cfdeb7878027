// The optimised second chart of a film from 400 first-chart patches read in
// a light box (the call blocks the profiling program's window), on the
// cores the process may run on (hold it to fewer with taskset), and beside
// other programs keeping cores busy.

#include "Binder.h"
#include "BusyCores.h"
#include "ExportedFunctions.h"
#include "VantorPrinting.h"
#include "targets/TargetGeneration.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

KvHandle benchColor(int32_t space, std::vector<double> v) {
  int64_t err = 0;
  return KvColorCreate(v.data(), static_cast<int32_t>(v.size()), space, 0, &err);
}

void buildSecondCharts(benchmark::State& state) {
  vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  std::vector<double> box;
  for (int band = 0; band < 36; ++band)
    box.push_back(40.0 + 60.0 * band / 35.0);
  std::vector<KvHandle> light{benchColor(KV_CS_SPECTRAL, box)}, targets, readings, corrections;
  for (const vantor::Cmyk& c : vantor::generateTarget(9, 300, 400)) {
    const double device[4] = {c[0] / 100, c[1] / 100, c[2] / 100, c[3] / 100};
    std::vector<double> t(36);
    korvel.call(VDT_FN(KvSimulatorFilmSpectrum), device, int64_t(4),
                int64_t(1), t.data());
    for (size_t k = 0; k < 36; ++k)
      t[k] *= box[k];
    targets.push_back(benchColor(KV_CS_CMYK, {c[0], c[1], c[2], c[3]}));
    readings.push_back(benchColor(KV_CS_SPECTRAL, t));
  }
  for (int i = 0; i < 100; ++i) {
    const double h = i * 137.5 * M_PI / 180;
    corrections.push_back(benchColor(KV_CS_LAB, {25.0 + 0.65 * i, 30 * std::cos(h), 30 * std::sin(h)}));
  }
  for (auto _ : state) {
    int32_t count = 0;
    int64_t status = 0;
    const KvHandle* made = KvOptimizedBacklightTargetCreate(
        17, corrections.data(), int32_t(corrections.size()), light.data(), 0, targets.data(), readings.data(), 0, 1,
        4, int32_t(targets.size()), 1, &count, 0, &status, 1.0);
    if (status != 0)
      state.SkipWithError("no second chart");
    KvReleaseChart(made, count);
  }
  for (auto* list : {&light, &targets, &readings, &corrections})
    for (KvHandle h : *list)
      KvColorRelease(h);
}
double least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

void BM_OptimizedBacklightTargets400(benchmark::State& state) { buildSecondCharts(state); }
BENCHMARK(BM_OptimizedBacklightTargets400)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(3))->ComputeStatistics("min", least);

// `busy` per cent of the cores kept busy by one spinning process each (200:
// two on every core).
void BM_OptimizedBacklightTargets400BesideBusyCores(benchmark::State& state) {
  const vantor::test::BusyCores busy(static_cast<int>(state.range(0)));
  buildSecondCharts(state);
}
BENCHMARK(BM_OptimizedBacklightTargets400BesideBusyCores)
    ->ArgName("busy")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(vdt::bench::iterations(3))
    ->ComputeStatistics("min", least);

} // namespace
