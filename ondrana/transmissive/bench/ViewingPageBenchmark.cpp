// One refresh of the viewing light-box page with both viewing readings of
// the record measured, as the page runs it after every reading.
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"

#include "printerprofile/LightingParametersModel.h"
#include "core/MeasuredColorValue.h"
#include "core/tests/PatchMakers.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>

#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

QList<KvCT::Patch> viewingReading(eIlluminationMode condition, double level) {
  KvCT::Patch patch;
  std::vector<double> values(36);
  for (int band = 0; band < 36; ++band) values[band] = level * (0.6 + 0.4 * band / 35.0);
  patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(values, KvCT::SpectralRange(36, 380.0, 10.0),
                                                                 kCalibrationStandardKvGA));
  return {patch};
}

void BM_ViewingPageRefresh(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_lightbox_viewing_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 0);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  patchtest::loadEngine();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  TestChartInfo chart;
  chart.setViewingReflectiveSpotPatches(viewingReading(eIlluminationM0, 0.8));
  chart.setViewingEmissiveSpotPatches(viewingReading(eIlluminationEmissive, 900.0));
  LightingParametersModel lighting(&chart);
  ZaDav3DeviceStatusControl panel(nullptr);
  TransmissiveViewingBacklightMeasurementView page(&panel, &lighting);
  chart.setViewingLightboxMeasurementsUsed(true);
  page.resize(1200, 800);
  for (auto _ : state) page.onUpdateView();
}
BENCHMARK(BM_ViewingPageRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
