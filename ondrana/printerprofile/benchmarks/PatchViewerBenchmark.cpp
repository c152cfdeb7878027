// Showing one measured patch in the viewer: a CMYK target and M0, M1 and M2
// spectra, converted to L*a*b*, LCh, XYZ, densities less the paper, curves
// and the achieved white point, as a double click on a chart patch does.
#include "EngineBenchEnvironment.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "printerprofile/PatchViewerWidget.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Builds a patch with one CMYK target and three spectra of 36 bands. The sine keeps the values
// between 0.09 and 0.81, and shift and condition move its phase, so patches and conditions differ.
KvCT::Patch measuredPatch(const std::vector<double>& cmyk, double shift) {
  KvCT::Patch patch;
  KvCT::ColorValue* target = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
  target->setCoordinates(cmyk);
  patch.addTargetColor(target);
  for (eIlluminationMode condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
    std::vector<double> values;
    for (int band = 0; band < 36; ++band)
      values.push_back(0.05 + 0.8 * (0.5 + 0.45 * std::sin(0.17 * band + shift + int(condition) * 0.3)));
    auto* measured = new KvCT::MeasuredColorValue(condition, &patch);
    measured->addColorValue(new KvCT::SpectralColorValue(values, eDeviceCalibrationStandard(0)));
    patch.addMeasuredColor(measured);
  }
  return patch;
}

// Chart, models and viewer are built before the loop, so only showPatch and reading one label are
// timed.
void BM_ShowPatchWithThreeSpectra(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  QList<KvCT::Patch> core;
  // Patch 0 carries no ink; the loop below never shows it.
  core << measuredPatch({0, 0, 0, 0}, 0.0);
  // The remainders keep the inks within 0 to 100 and spread them: patch 20 gets 20, 39 and 58.
  for (int i = 1; i < 400; ++i)
    core << measuredPatch({double(i % 101), double((i * 7) % 101), double((i * 13) % 101), 0}, 0.1 * i);
  chart.colorSpace = 1;
  chart.setCorePatches(core);
  LightingParametersModel lighting(&chart);
  PatchViewerWidget viewer(&lighting, 0);
  viewer.resize(400, 1000);
  viewer.show();
  viewer._checkBoxMinusPaper->setChecked(true);
  int i = 0;
  for (auto _ : state) {
    // Steps through patches 1 to 399 and then starts again at 1, so successive passes show
    // different patches.
    viewer.showPatch(core[1 + (i++ % (core.size() - 1))]);
    benchmark::DoNotOptimize(viewer._labelM2L_val->text());
  }
}
BENCHMARK(BM_ShowPatchWithThreeSpectra)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the benchmarks run, since they create a widget.
  enginebench::EngineApplication engine("ondrana_patchviewer_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
