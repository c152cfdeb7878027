// Speed of the CxF3 streams on a large chart: 2,989 patches with CMYK
// targets and M0 and M2 spectra (36 samples), written to text and read back
// with every colour handed out.
// Run the Release build: build/bench/platform/vantor/vantor_cxf3_benchmarks

#include "VantorProfiling.h"

#include <benchmark/benchmark.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPatches = 2989;

struct Chart {
  Chart() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ink(0, 100), reflectance(0.02, 0.95);
    int64_t err = 0;
    for (int i = 0; i < kPatches; ++i) {
      const double cmyk[4] = {ink(rng), ink(rng), ink(rng), ink(rng)};
      targets.push_back(KvColorCreate(cmyk, 4, KV_CS_CMYK, 0, &err));
      double s0[36], s2[36];
      for (int w = 0; w < 36; ++w) {
        s2[w] = reflectance(rng);
        s0[w] = s2[w] * (w < 8 ? 1.08 : 1.0);
      }
      m0.push_back(KvColorCreate(s0, 36, KV_CS_SPECTRAL, 0, &err));
      m2.push_back(KvColorCreate(s2, 36, KV_CS_SPECTRAL, 0, &err));
    }
  }
  ~Chart() {
    KvReleaseChart(targets.data(), kPatches);
    KvReleaseChart(m0.data(), kPatches);
    KvReleaseChart(m2.data(), kPatches);
  }
  std::vector<KvHandle> targets, m0, m2;
};

// Opens a stream, adds the chart and writes it; the text stays the stream's,
// so only its length comes back (or, for the reading benchmark, a copy).
size_t writeChart(const Chart& chart, std::string* copy = nullptr) {
  int64_t err = 0;
  KvHandle s = KvCxf3OpenStream(&err);
  KvHandle message = 0;
  KvCxf3AddUvInclUvExclData(s, kPatches, chart.targets.data(), chart.m0.data(), chart.m2.data(), 0, 0, &message,
                            &err);
  const char* text = nullptr;
  int64_t length = 0;
  KvCxf3WriteStream(s, &text, &length, &err);
  if (copy)
    copy->assign(text, static_cast<size_t>(length));
  KvCxf3CloseStream(s, &err);
  if (err != 0 || length <= 0)
    throw std::runtime_error("writing the chart failed");
  return static_cast<size_t>(length);
}

void BM_Cxf3WriteChart(benchmark::State& state) {
  const Chart chart;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = writeChart(chart);
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Cxf3WriteChart)->Unit(benchmark::kMillisecond);

void BM_Cxf3ReadChart(benchmark::State& state) {
  std::string text;
  writeChart(Chart(), &text);
  for (auto _ : state) {
    int64_t err = 0;
    KvHandle s = KvCxf3OpenStream(&err);
    KvCxf3ReadStream(s, text.c_str(), &err);
    for (const char* group : {"Target", "UVMeasurement", "VISMeasurement"}) {
      KvHandle g = KvUniStringCreate(group);
      const KvHandle* colors = nullptr;
      int32_t count = 0;
      KvCxf3GetColors(s, g, &colors, &count, &err);
      if (err != 0 || count != kPatches)
        state.SkipWithError("reading the chart failed");
      KvReleaseChart(colors, count);
      KvUniStringRelease(g);
    }
    KvCxf3CloseStream(s, &err);
  }
}
BENCHMARK(BM_Cxf3ReadChart)->Unit(benchmark::kMillisecond);

}  // namespace
