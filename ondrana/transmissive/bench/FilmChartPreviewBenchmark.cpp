// One preview update of the first film chart page: the chart pages written
// by the engine, read back and the current page shown, as the page runs it
// after every paper, ink or patch change.
#include "transmissive/TransmissiveTestChartView.h"

#include "formats/cxf3/CxfWrapper.h"
#include "core/tests/PatchMakers.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

void BM_FilmChartPreviewUpdate(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_transmissive_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 0);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  patchtest::loadEngine();
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  WorkflowModel steps(nullptr, nullptr, nullptr);
  steps.setCurrentStep(Step::TransmissiveTestChart1);
  TestChartWrapper wrapper;
  TestChartInfo chart;
  chart.colorSpace = 1;
  chart.setTestChartType(14);
  chart.setInkLimit(400);
  TransmissiveTestChartModel model(&wrapper, CxfWrapper::instance(), &chart);
  if (wrapper.generatePatchSet(14, 50, int(state.range(0)), chart) <= 0) {
    state.SkipWithError("no chart");
    return;
  }
  model.setMeasurementDevice(1);
  model.setPaperFormat(2);
  TransmissiveTestChartView page(&model);
  page.resize(1400, 900);
  // A hidden page leaves its preview alone: the one measured is shown.
  page.show();
  for (auto _ : state) page.onUpdateColorPatchesView();
  state.counters["previewPages"] = chart.getNumberPatchPages();
}
BENCHMARK(BM_FilmChartPreviewUpdate)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
