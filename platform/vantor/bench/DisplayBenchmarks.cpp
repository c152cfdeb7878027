// Speed of a display calibration's end: the 343-patch second pass of the
// large plan handed to the profile object, the build and the save.
// Run the release build: build/run/platform/vantor/vantor_display_benchmarks

#include "VantorProfiling.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An additive panel with a gamma of its own per channel, in cd/m2.
std::vector<double> panelXyz(const double* rgb) {
  const double m[3][3] = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
  const double d[3] = {std::pow(rgb[0] / 255, 2.35), std::pow(rgb[1] / 255, 2.2), std::pow(rgb[2] / 255, 2.05)};
  std::vector<double> xyz(3);
  for (int i = 0; i < 3; ++i)
    xyz[i] = 0.2 * (m[i][0] + m[i][1] + m[i][2]) + 179.8 * (m[i][0] * d[0] + m[i][1] * d[1] + m[i][2] * d[2]);
  return xyz;
}

void measurePass(KvHandle object) {
  int32_t count = 0;
  int64_t err = 0;
  const KvHandle* targets = KvDisplayProfileObjectGetNextTarget(object, &count, &err);
  std::vector<KvHandle> xyz;
  for (int32_t i = 0; i < count; ++i) {
    double rgb[3];
    KvColorGetCoordinates(targets[i], rgb, &err);
    const auto v = panelXyz(rgb);
    xyz.push_back(KvColorCreate(v.data(), 3, KV_CS_XYZ, 0, &err));
  }
  KvDiplayProfileObjectSetPatches(object, targets, xyz.data(), count);
  KvReleaseChart(xyz.data(), count);
}

void BM_DisplayLargePlanSecondPassBuildAndSave(benchmark::State& state) {
  int64_t err = 0;
  const KvHandle params = KvProfileDisplayParamsCreate(&err);
  KvProfileDisplayParamsSetNumInitialPatchSet(params, 27, &err);
  KvProfileDisplayParamsSetNumIterativeGridPoints(params, 7, &err);
  KvProfileDisplayParamsSetContrastRatio(params, &err, 300);
  KvProfileDisplayParamsSetProfileType(params, static_cast<int32_t>(state.range(0)), &err);
  char folder[] = "/tmp/vantor-display-bench-XXXXXX";  // private to this run
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(folder) + "/display.icc";
  const KvHandle file = KvUniStringCreate(path.c_str());
  const std::string text(200000, 'x');  // a run's CxF3 text is of this size
  const KvHandle cxf = KvUniStringCreate(text.c_str());
  for (auto _ : state) {
    state.PauseTiming();
    const KvHandle object = KvDisplayProfileObjectRefCreate(params, &err);
    measurePass(object);
    state.ResumeTiming();
    measurePass(object);
    benchmark::DoNotOptimize(KvDiplayProfileObjectBuildProfile(object));
    benchmark::DoNotOptimize(KvDisplayProfileObjectSaveProfile(object, cxf, file));
    state.PauseTiming();
    KvDisplayProfileObjectRefRelease(object);
    state.ResumeTiming();
  }
  std::remove(path.c_str());
  rmdir(folder);
  KvUniStringRelease(file);
  KvUniStringRelease(cxf);
  KvProfileDisplayParamsRelease(params);
}
// 1: matrix and TRC, 0: A2B0 / B2A0 tables, 2: both.
BENCHMARK(BM_DisplayLargePlanSecondPassBuildAndSave)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
