// A scanner profile of 288 patches (an extended IT8.7 scan of the test
// data), built by the bundled engine as the profiling program builds it
// (budget: 500 ms).

#include "../tests/input/ScanBuild.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

void BM_ScannerProfile288(benchmark::State& state) {
  const auto labs = scantest::referenceLabs(2);
  const auto rgb = scantest::sampledFile(2, "8bit");
  const std::string path = "/tmp/vdt-scanner-benchmark-" + std::to_string(::getpid()) + ".icc";
  for (auto _ : state) {
    scantest::Build b = scantest::build(2, labs, rgb, path);
    if (!b.profile)
      state.SkipWithError("no profile");
    scantest::release(b);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ScannerProfile288)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(10));

} // namespace
