// One step change of the main frame: the page left hears of it, is taken
// out, and the next page with its title, buttons and help topic comes in.
// The engine and the instrument framework are the build's, as the program
// has its bundle's: without them the display options page lists no display
// and stops at its warning box.
#include "EngineBenchEnvironment.h"

#include "app/tests/MainFrameTestPages.h"

#include "charts/PrinterListUtil.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

namespace {

void switchBenchQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_MainFrameStepChange(benchmark::State& state) {
  // The help panel finds no pages here and says so at every step.
  qInstallMessageHandler(switchBenchQuiet);
  PrinterListUtil::setPrinters({});
  mainframetest::MainFrameTestWorld world;
  auto frame = world.makeFrame();
  frame->show();
  WorkflowModel::setWorkflowType(WorkflowKind::DisplayProfile, -1);
  WorkflowView* pane = frame->pages().workflowView.data();
  if (!pane) {
    state.SkipWithError("the frame made no workflow pane");
    return;
  }
  Step step = Step::DisplayProfileOptions;
  for (auto _ : state) {
    step = step == Step::DisplayProfileOptions ? Step::DisplayProfileSettings : Step::DisplayProfileOptions;
    // As a press on the pane's step button: its signal, wired to the frame.
    emit pane->sgWorkflowButtonPressed(step);
  }
  frame.reset();
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_MainFrameStepChange)->Unit(benchmark::kMicrosecond)->MinTime(vdt::bench::minTime(1.0));

} // namespace

int main(int argc, char** argv) {
  return enginebench::runEngineBenchmarks("ondrana_mainframe_switching_bench", argc, argv);
}
