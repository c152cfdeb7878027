// The patch-set editor's table refilled from a 2,033-patch CMYK set, as
// after loading the profiling kind's default set: the handler alone, and
// with the events that follow it.
#include "formats/cxf3/CxfWrapper.h"
#include "core/DeviceColorValues.h"
#include "patchsets/PatchSetEditorModel.h"
#include "patchsets/PatchSetEditorView.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
void fillCmykRows(PatchSetEditorModel& model, int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    const double cmyk[4] = {double(i % 101), double(i * 7 % 101), double(i * 13 % 101), double(i * 29 % 101)};
    KvCT::CmykColorValue value(cmyk, 4);
    KvCT::Patch patch;
    patch.setTargetColor(&value);
    patches << patch;
  }
  model.testChartInfo().setCorePatches(patches);
}

void BM_EditorRefillOf2033CmykRows(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::PatchSetEditor, 1);
  PatchSetEditorModel model(CxfWrapper::instance());
  PatchSetEditorView view(&model);
  view.resize(1091, 688);
  view.show();
  fillCmykRows(model, 2033);
  for (auto _ : state) {
    view.onUpdateView();
    benchmark::DoNotOptimize(view.form().tableWidget->rowCount());
  }
  if (view.form().tableWidget->rowCount() != 2033) state.SkipWithError("rows missing");
}
BENCHMARK(BM_EditorRefillOf2033CmykRows)->Unit(benchmark::kMillisecond);

// The refill as a click meets it: the handler, then what the event loop does
// after it before the next click is answered (deferred deletions, layout,
// the repaint).
void BM_EditorRefillOf2033CmykRowsWithTheEventsAfter(benchmark::State& state) {
  WorkflowModel::setWorkflowType(WorkflowKind::PatchSetEditor, 1);
  PatchSetEditorModel model(CxfWrapper::instance());
  PatchSetEditorView view(&model);
  view.resize(1091, 688);
  view.show();
  fillCmykRows(model, 2033);
  for (auto _ : state) {
    view.onUpdateView();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(view.form().tableWidget->rowCount());
  }
  if (view.form().tableWidget->rowCount() != 2033) state.SkipWithError("rows missing");
}
BENCHMARK(BM_EditorRefillOf2033CmykRowsWithTheEventsAfter)->Unit(benchmark::kMillisecond);
}  // namespace

// The application lives in main: kept in a function's static it went among
// the exit-time destructors, after Qt's own exit-time state.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  int qtArgc = 1;
  char name[] = "patch_set_editor_benchmark";
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
