// Speed of one emission row of the light box: 150 instrument samples of a
// 12-patch row converted, placed on the patches by their positions and
// stored; and of one refresh of the light-box page.

#include "transmissive/BacklightMeasurementView.h"
#include "transmissive/LightBoxProcessing.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>

#include "settings/tests/PatchDataSupport.h"
#include "core/tests/PatchMakers.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kColumns = 12;
constexpr int kSamples = 150;
constexpr double kPatchWidth = 20.0;

TestChartInfo& lightTable() {
  static TestChartInfo chart;
  static bool made = false;
  if (!made) {
    made = true;
    chart.setDimensionUnit(2);
    chart.setPatchSizeWidthValue(kPatchWidth);
    chart.setNumberPatchRows(9);
    chart.setNumberPatchColumns(kColumns);
    chart.setNumberPatchPages(1);
    chart.setLayoutValues({9});
    chart.setPatches(TestChartWrapper::createBlankPatches(0, 9, kColumns), KvCT::kPatchKindLightTable);
    QList<KvCT::Patch> spot = TestChartWrapper::createBlankPatches(0, 1, 1);
    patchdata::addMeasurement(spot[0], patchdata::flatSpectrum(1.0));
    chart.setPatches(spot, KvCT::kPatchKindEmissiveSpot);
  }
  return chart;
}

void BM_EmissionRowConvertedPlacedAndStored(benchmark::State& state) {
  patchtest::loadEngine();
  patchtest::loadFramework();
  TestChartInfo& chart = lightTable();
  // Samples evenly over the row, from the first patch's centre to past the last.
  LightBoxProcessing::Measurements scan;
  std::vector<double> positions;
  const double step = (kColumns * kPatchWidth) / kSamples;
  for (int j = 0; j < kSamples; ++j) {
    positions.push_back(j * step / 1000.0);
    scan.push_back(patchtest::makeMeasurement("Emissive", {{"Spectral", patchtest::flatSpectrum(1.0 + 0.001 * j), ""}}));
  }
  for (auto _ : state) {
    const LightBoxProcessing::Outcome outcome = LightBoxProcessing::processRow(
        chart, KvCT::kPatchKindLightTable, KvCT::kPatchKindEmissiveSpot, scan, positions, 5, 1, {});
    if (!outcome.stored)
      state.SkipWithError("the row was not stored");
  }
}
BENCHMARK(BM_EmissionRowConvertedPlacedAndStored)->Unit(benchmark::kMillisecond);

// The page over a light box whose three steps are all measured, refreshed.
void BM_LightBoxPageRefresh(benchmark::State& state) {
  patchtest::loadEngine();
  TestChartInfo& chart = lightTable();
  chart.setPatches(TestChartWrapper::createBlankPatches(0, 1, 1), KvCT::kPatchKindReflectiveSpot);
  for (const QString& kind : {KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot})
    for (KvCT::Patch& patch : chart.getCollectionPatches(kind))
      patchdata::addMeasurement(patch, patchdata::flatSpectrum(1.0));
  TransmissiveMeasurementModel model(nullptr, &chart);
  BacklightMeasurementView view(new ZaDav3DeviceStatusControl(nullptr), &model);
  view.resize(1100, 800);
  for (auto _ : state)
    view.onUpdateView();
}
BENCHMARK(BM_LightBoxPageRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

// The application on main's stack, gone before the process's exit-time
// destructors: kept in a function's static it outlived Qt's own exit-time
// state, and the page's windows still open then crashed the program's end.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int appArgc = 1;
  char name[] = "lightbox-benchmarks";
  char* appArgv[] = {name, nullptr};
  QApplication application(appArgc, appArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
