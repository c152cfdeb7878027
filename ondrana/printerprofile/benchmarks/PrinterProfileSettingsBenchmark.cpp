// The settings page's curve refresh: the 200-sample black curve of a custom
// curve laid down anew, as every point move and black setter asks.
#include "EngineBenchEnvironment.h"
#include "printerprofile/PrinterProfileSettingsModel.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

namespace {

// The signal is connected before the loop, and the lambda writes curvePoints by reference, so the
// count stays 0 if no curve is sent.
void BM_UpdateCustomBlackCurve(benchmark::State& state) {
  ProfileSettingsInfo settings;
  settings.setDefaults(true);
  TestChartInfo chart;
  REZInfo rez;
  PrinterProfileSettingsModel model(nullptr, &settings, &chart, &rez, nullptr);
  model.setBlackCurveType(8);
  int curvePoints = 0;
  QObject::connect(&model, &PrinterProfileSettingsModel::sgUpdateCurve,
                   [&](const QList<BlackCoordinate>& curve) { curvePoints = curve.size(); });
  // The start alternates 20, 21, 20 and so on, so no pass sets the value that the pass before it
  // left behind.
  int start = 20;
  for (auto _ : state) {
    settings.setBlackStart(start);
    start = start == 20 ? 21 : 20;
    model.updateCurve(0);
    benchmark::DoNotOptimize(curvePoints);
  }
  // Checked once after the timing. It tells a real refresh from a loop that timed calls without a
  // curve, and it sees the size of the last curve received.
  if (curvePoints != 200) state.SkipWithError("the curve has not 200 samples");
}
BENCHMARK(BM_UpdateCustomBlackCurve)->Unit(benchmark::kMicrosecond)->MinTime(vdt::bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_printerprofile_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
