// Screen colours of a chart of 1,617 L*a*b* values on one screen: the first
// time, display transform included, and again from the values' caches.
#include "core/ColorValue.h"
#include "EngineBenchEnvironment.h"
#include "core/LabColorValue.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kChartValues = 1617;

std::vector<std::unique_ptr<KvCT::LabColorValue>> chartValues() {
  std::vector<std::unique_ptr<KvCT::LabColorValue>> values;
  values.reserve(kChartValues);
  // The factors 7, 13 and 17 share no divisor with 90, 120 and 120, so L runs through 5 to 94 and
  // a and b through -60 to 59 without gaps. For i = 1 the value is (12, -47, -43). The triples
  // repeat after 360 steps, the least common multiple of 90 and 120.
  for (int i = 0; i < kChartValues; ++i)
    values.push_back(std::make_unique<KvCT::LabColorValue>(5 + (i * 7) % 90, -60 + (i * 13) % 120,
                                                           -60 + (i * 17) % 120, KvCT::kDefaultIlluminant,
                                                           KvCT::kDefaultObserver));
  return values;
}

// A neutral mid grey must come out grey, or the figures measure a failure.
bool screenColoursWork() {
  KvCT::LabColorValue grey(50, 0, 0, KvCT::kDefaultIlluminant, KvCT::kDefaultObserver);
  const QColor shown = grey.displayRGB(0);
  return shown.red() > 100 && shown.red() < 140 && qAbs(shown.red() - shown.blue()) < 5;
}

void BM_FirstScreenColoursWithTransform(benchmark::State& state) {
  if (!screenColoursWork()) {
    // Skipping is followed by a return, so the loop below never runs and no time is reported for
    // values without a colour.
    state.SkipWithError("L*a*b* values get no screen colour");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto values = chartValues();
    // New values alone would still find the transform of the previous round, and only the first
    // round would include making it.
    KvCT::ColorValue::clearTransforms({KvCT::KvCS_Lab});
    state.ResumeTiming();
    for (auto& value : values)
      benchmark::DoNotOptimize(value->displayRGB(0).rgb());
    state.PauseTiming();
    // Emptied while the clock is stopped; otherwise the destructors would run at the end of the
    // body, inside the measured time.
    values.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstScreenColoursWithTransform)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

void BM_CachedScreenColours(benchmark::State& state) {
  auto values = chartValues();
  // Fills every cache before the clock starts, so the loop below measures repeated reads.
  for (auto& value : values)
    value->displayRGB(0);
  for (auto _ : state) {
    for (auto& value : values)
      benchmark::DoNotOptimize(value->displayRGB(0).rgb());
  }
}
BENCHMARK(BM_CachedScreenColours)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_core_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
