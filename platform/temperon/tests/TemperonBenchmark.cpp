// The calibration computation from a full set of readings: the work between
// the last patch and writing the preset.
#include <benchmark/benchmark.h>

#include "Compute.h"
#include "VirtualMonitor.h"

namespace {

// The XYZ values come straight from the virtual monitor's model, without a window or a
// colorimeter. Black is the white patch at a drive of 0.
temperon::Readings readings() {
  VmAttach(0, "Calibrating Panel");
  auto at = [](double v, const int (&rgb)[3]) {
    double xyz[3] = {};
    VmModelXYZ(0, rgb[0] * v, rgb[1] * v, rgb[2] * v, 0, 0, xyz);
    return temperon::Vec3{xyz[0], xyz[1], xyz[2]};
  };
  temperon::Readings r;
  r.white = at(1, {255, 255, 255});
  r.black = at(0, {255, 255, 255});
  r.primaries = {at(1, {255, 0, 0}), at(1, {0, 255, 0}), at(1, {0, 0, 255})};
  for (size_t k = 0; k < temperon::kGreyLevels.size(); ++k) r.greys[k] = at(temperon::kGreyLevels[k] / 255.0, {255, 255, 255});
  return r;
}

// The readings are built once, outside the loop, so only compute is timed. DoNotOptimize keeps the
// unused result from being removed along with the work.
void CalibrationComputation(benchmark::State& state) {
  const temperon::Readings r = readings();
  temperon::Targets t;
  t.primaries = {{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}};
  t.white = {0.3127, 0.3290};
  t.luminance = 120;
  for (auto _ : state) benchmark::DoNotOptimize(temperon::compute(r, t));
}
BENCHMARK(CalibrationComputation)->Unit(benchmark::kMillisecond);

} // namespace
