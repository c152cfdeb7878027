// One calibration call sequence of the hardware-calibration controller
// (every target, then the run's start) against the recording library,
// reached by the program's own lookup at each call.
#include "EngineBenchEnvironment.h"

#include "displayhardware/DisplayController.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayhardware/tests/RecordingCalibrator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_OneCalibrationCallSequence(benchmark::State& state) {
  // The cast holds because main() names the recording library in the environment before the
  // benchmarks run; it is not checked at run time.
  auto* recorder = static_cast<RecordingCalibrator*>(ColorCalibrator::getInstance());
  if (!recorder) {
    state.SkipWithError("no recording library");
    return;
  }
  DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
  options->setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration1);
  options->setColorSpace(8);
  // Custom white point and contrast make the controller work from explicit values, here a ratio of
  // 800.
  options->whitePointKind = DisplayProfileOptionsInfo::CustomUpVp;
  options->contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  options->contrastRatio = 800;
  // No instrument is attached, so the time is that of the calls and not of measurements.
  DisplayController controller(options, "NoSuchInstrument");
  int status = 0;
  for (auto _ : state) {
    // Emptied for each iteration, so the record stays one sequence long instead of growing with
    // the iteration count.
    recorder->clear();
    controller.setCurrentDisplay(status);
    controller.attachObservers();
    controller.startCalibration();
    benchmark::DoNotOptimize(recorder->calls.size());
  }
}
BENCHMARK(BM_OneCalibrationCallSequence)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("VDT_TEMPERON_LIBRARY", RECORDING_TEMPERON_LIBRARY, 1);
  return enginebench::runEngineBenchmarks("DisplayControllerBenchmark", argc, argv);
}
