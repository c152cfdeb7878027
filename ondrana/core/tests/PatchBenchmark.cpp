// Speed of turning a chart reader's answer into measured colours, and of
// handing a located chart's targets to the engine.

#include "Binder.h"
#include "core/ColorValue.h"
#include "core/MeasuredColor.h"
#include "core/tests/PatchMakers.h"
#include "core/PatchVec.h"
#include "instruments/MeasurementColorValues.h"


#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace KvCT;

namespace {

constexpr int kChartPatches = 1617;

void loadLibraries() {
  patchtest::loadEngine();
  patchtest::loadFramework();
}

// A reader's answer: per patch M0, M1 and M2, each as L*a*b* and spectrum.
std::vector<KorvelDevice::Measurement> readerAnswer() {
  const std::string conditions[] = {KorvelDevice::kKvDeviceIlluminationM0(), KorvelDevice::kKvDeviceIlluminationM1(),
                                    KorvelDevice::kKvDeviceIlluminationM2()};
  std::vector<KorvelDevice::Measurement> answer;
  answer.reserve(kChartPatches);
  for (int i = 0; i < kChartPatches; ++i) {
    std::vector<patchtest::RepresentationFields> reps;
    for (const std::string& condition : conditions) {
      const double level = 0.05 + 0.9 * (i % 97) / 97.0;
      reps.push_back({"Lab", {level * 100, double(i % 13) - 6, double(i % 7) - 3}, condition});
      reps.push_back({"Spectral", patchtest::flatSpectrum(level), condition});
    }
    answer.push_back(patchtest::makeMeasurement("Reflective", reps));
  }
  return answer;
}

void BM_SetMeasuredColorValuesOfAReaderAnswer(benchmark::State& state) {
  loadLibraries();
  const std::vector<KorvelDevice::Measurement> answer = readerAnswer();
  for (auto _ : state) {
    std::vector<MeasuredColor> colors(answer.size());
    for (size_t i = 0; i < answer.size(); ++i)
      if (!KorvelDevice::setMeasuredColorValues(colors[i], answer[i]))
        state.SkipWithError("a reading was refused");
    benchmark::DoNotOptimize(colors.data());
    state.PauseTiming();
    colors.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetMeasuredColorValuesOfAReaderAnswer)->Unit(benchmark::kMillisecond);

void BM_TargetsOfALocatedChart(benchmark::State& state) {
  loadLibraries();
  QList<Patch> patches;
  PatchVec vec(patches);
  vec.newPatches(kChartPatches);
  for (int i = 0; i < kChartPatches; ++i) {
    ColorValue* target = ColorValue::colorValueFactory(KvCS_Lab);
    target->setCoordinates({double(i % 100), double(i % 11), -double(i % 9)});
    patches[i].addTargetColor(target);
    patches[i].location().setPage(1);
    patches[i].location().setRow(i / 49 + 1);
    patches[i].location().setColumn(i % 49 + 1);
    patches[i].location().setSampleId(i);
    patches[i].location().setSampleName(QStringLiteral("P%1").arg(i));
  }
  for (auto _ : state) {
    std::vector<_KvColor*> handles;
    if (!vec.kvTargets(handles))
      state.SkipWithError("kvTargets failed");
    benchmark::DoNotOptimize(handles.data());
  }
}
BENCHMARK(BM_TargetsOfALocatedChart)->Unit(benchmark::kMillisecond);

}  // namespace
