// Speed of one row of the first film chart on its measurement page: twelve
// emission samples from the simulated PLUS handheld converted, taken
// relative to the white patch, stored in the chart's row and the page drawn
// again.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceCenter.h"
#include "widgets/PatchGridScene.h"
#include "core/tests/PatchMakers.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "settings/Utilities.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "instruments/ZaDavDeviceStatusControls.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kColumns = 12;
constexpr int kRows = 9;

template <typename Signature, typename... Args>
auto kv(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto kv(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

void settle() {
  for (int i = 0; i < 5; ++i) {
    kv(VDT_FN(KvSimulatorRunUntilIdle));
    QCoreApplication::processEvents();
  }
}

void BM_FilmChartRowMeasuredAndStored(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "film-measurement-benchmarks";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's thread storage is gone before statics go.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  vdt::binder::korvelDevice().reset();
  KorvelDevice::DeviceCenter::sharedInstance();
  patchtest::loadEngine();
  Utilities::setSoundPlayer([] {});
  Utilities::setSleeper([](unsigned) {});
  kv(VDT_FN(KvSimulatorSetNoise), 0.0);
  kv(VDT_FN(KvSimulatorAttach), "Za Dav 3 LA");
  settle();

  WorkflowModel workflow{nullptr, nullptr, nullptr};
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 0);
  WorkFlow::createInstance(WorkflowKind::PrinterTransmissiveProfile);
  workflow.setCurrentStep(Step::TransmissiveMeasurement1);
  TestChartInfo chart;
  chart.colorSpace = 0;
  chart.setMeasurementDevice(1);
  chart.setMediaType(0);
  chart.setNumberPatchRows(kRows);
  chart.setNumberPatchColumns(kColumns);
  chart.setPatches(TestChartWrapper::createBlankPatches(0, kRows, kColumns), KvCT::kPatchKindCore);
  TransmissiveMeasurementModel model(nullptr, &chart);
  TransmissiveMeasurementView view(new ZaDav3DeviceStatusControl(nullptr), &model);
  view.resize(1100, 800);
  view.show();
  settle();
  view.findChild<QPushButton*>(QStringLiteral("calibratePage1Btn"))->click();
  settle();
  view.findChild<QPushButton*>(QStringLiteral("continueScanLightSourceBtn"))->click();
  KorvelDevice::ZaDav3DeviceController* controller = TransmissiveMeasurementView::currentDeviceController();
  if (!controller || controller->calibrationStatus() != 1) {
    state.SkipWithError("the handheld is not ready");
    return;
  }
  std::vector<KorvelDevice::Measurement> row;
  for (int i = 0; i < kColumns; ++i)
    row.push_back(patchtest::makeMeasurement("Emissive", {{"Spectral", patchtest::flatSpectrum(1.0 - 0.05 * i), ""}}));
  // The first row holds the white patch.
  view.deviceControllerDidReceiveMeasurement(controller, row);
  if (!view.whiteReference()) {
    state.SkipWithError("no white patch");
    return;
  }
  for (auto _ : state) {
    view.scene()->selectRow(2);
    view.deviceControllerDidReceiveMeasurement(controller, row);
  }
  if (view.scene()->selectedRow() != 3)
    state.SkipWithError("the row was not stored");
}
BENCHMARK(BM_FilmChartRowMeasuredAndStored)->Unit(benchmark::kMillisecond);

}  // namespace
