// Print QA: recognising a measured 1,674-patch Japan Color proof chart
// (budget: 300 ms), and matching a measured 1,617-patch IT8.7/4 wedge
// against a 1,617-patch reference (budget: 200 ms).

#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"

#include <QGuiApplication>

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// The chart records draw their pictures: a GUI application first.
void ensureApplication() {
  // QGuiApplication keeps a reference to argc and uses argv for its whole lifetime, so the three
  // are static and outlive this call.
  static int argc = 1;
  static char name[] = "ondrana_printqa_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Built on the first call only; later calls find it there, as a process may hold one application
  // object. It is never deleted.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

// The type's targets, each with one Lab value under condition 2. L rises by 0.01 per patch, so
// patch 0 has 20 and patch 1673 has 36.73.
QList<KvCT::Patch> measured(int type) {
  QList<KvCT::Patch> patches = ReferenceQASettingsModel::controlWedgeTargets(type);
  for (int i = 0; i < patches.size(); ++i)
    patches[i].setMeasuredColor(eIlluminationMode(2), new KvCT::LabColorValue(20 + i * 0.01, 1, 2,
                                                                               KvCT::kDefaultIlluminant,
                                                                               KvCT::kDefaultObserver));
  return patches;
}

void BM_RecogniseProofChart1674(benchmark::State& state) {
  ensureApplication();
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setMeasurementDevice(7);
  chart.setCorePatches(measured(14));
  ReferenceQASettingsModel model(nullptr, nullptr, nullptr);
  for (auto _ : state) {
    // Recognition takes the chart as const and stores nothing on it, so each pass starts from the
    // same input.
    const int type = model.recognizeControlWedge(&chart, -1);
    if (type != 14) state.SkipWithError("the proof chart was not recognised");
    benchmark::DoNotOptimize(type);
  }
}
BENCHMARK(BM_RecogniseProofChart1674)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(10));

void BM_MatchIt874Against1617(benchmark::State& state) {
  ensureApplication();
  const QList<KvCT::Patch> reference = measured(4);
  const QList<KvCT::Patch> wedge = ReferenceQASettingsModel::controlWedgeTargets(4);
  for (auto _ : state) {
    // Matching writes measured values into its list, so each pass needs an unmeasured wedge. The
    // QList copy is shared until that first write, which puts the real copying inside the timed
    // matching.
    QList<KvCT::Patch> copy = wedge;
    const bool matched = ReferenceQASettingsModel::matchControlWedge(copy, reference, {});
    if (!matched) state.SkipWithError("the wedge was not matched");
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_MatchIt874Against1617)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(10));

}  // namespace
