// The test-patch loop on the real engine: one reading through the model
// (stored, answered with the next colour), and the measurement log of a run
// of 1,000 patches written to the display and measurement logs.
#include "EngineBenchEnvironment.h"

#include "core/DeviceColorValues.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "core/DisplayMeasurementInfo.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "display/DisplayTimings.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <benchmark/benchmark.h>

namespace {


void BM_OneReadingThroughTheLoop(benchmark::State& state) {
  DisplayTimings::setCurrent(DisplayTimings{0, 0, 0, 0, 0});
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, 0);
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  DisplayMeasureTestPatchesModel model(&options, &record);
  if (!model.onPageShown()) {
    state.SkipWithError("no first pass");
    return;
  }
  double level = 0;
  for (auto _ : state) {
    // The pass is never completed: a fresh object gives the first pass again.
    if (model.index() == model.currentList().size() - 1) {
      state.PauseTiming();
      options.releaseDisplayProfileObject();
      model.loadNextTargets();
      state.ResumeTiming();
    }
    KvCT::MeasuredColorValue reading(eIlluminationEmissive, nullptr);
    level = level > 100 ? 1 : level + 1;
    reading.addColorValue(new KvCT::XYZColorValue(level * 0.95, level, level * 1.09));
    if (model.processMeasurement(reading) != PreCalStatus_MeasurePatch) {
      state.SkipWithError("the loop stopped");
      return;
    }
    benchmark::DoNotOptimize(model.currentPatchColor());
  }
  options.releaseDisplayProfileObject();
}
BENCHMARK(BM_OneReadingThroughTheLoop)->Unit(benchmark::kMicrosecond);

void BM_MeasurementLogOf1000Patches(benchmark::State& state) {
  DisplayProfileOptionsInfo options;
  DisplayMeasurementInfo record;
  for (int type = 0; type < 4; ++type) {
    QList<KvCT::Patch> set;
    for (int i = 0; i < 250; ++i) {
      const double v = (i * 7 + type * 13) % 256;
      KvCT::Patch patch;
      patch.addTargetColor(new KvCT::RgbColorValue(v, 255 - v, (v * 3)));
      patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(v * 0.4 + 0.2, v * 0.45 + 0.2, v * 0.3 + 0.2));
      set.append(patch);
    }
    record.setPatches(type, set);
  }
  DisplayMeasureTestPatchesModel model(&options, &record);
  for (auto _ : state) {
    QString rgbXyz, yxy;
    model.measurementLogTexts(rgbXyz, yxy);
    logDisplayInfo(rgbXyz);
    logMeasurementInfo(yxy);
    benchmark::DoNotOptimize(yxy);
  }
}
BENCHMARK(BM_MeasurementLogOf1000Patches)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return enginebench::runEngineBenchmarks("TestPatchLoopBenchmark", argc, argv); }
