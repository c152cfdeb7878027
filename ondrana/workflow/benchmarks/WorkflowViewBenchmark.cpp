// A workflow-kind switch of the pane as the main frame makes it on every
// start of a workflow: reset, container, layout and the rebuilt step order.
#include "../../../tests/support/SanitizerDefaults.h"
#include "../../../tests/support/TestSupport.h"
#include "workflow/WorkflowModel.h"
#include "workflow/WorkflowView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

QApplication& workflowViewBenchApplication() {
  static std::unique_ptr<QApplication> application = [] {
    vdt::test::isolateHome();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char* argv[] = {const_cast<char*>("ondrana_workflow_view_benchmarks"), nullptr};
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *application;
}

// Alternates between a printer and a display kind, so that every switch
// changes the container and the steps shown.
void BM_WorkflowKindSwitch(benchmark::State& state) {
  workflowViewBenchApplication();
  WorkflowView view;
  view.resize(1500, 170);
  view.show();
  using K = WorkflowKind;
  const WorkflowKind kinds[] = {K::PrinterProfilePro, K::DisplayProfile, K::PrinterQA,
                                K::DisplayQA,         K::PrinterTransmissiveProfile, K::DeviceLinkProfile};
  int next = 0;
  for (auto _ : state) {
    const WorkflowKind kind = kinds[next++ % 6];
    WorkflowModel::setWorkflowType(kind, 1);
    view.onWorkFlowTypeChanged(kind, 1);
    if (view.stepOrder().isEmpty())
      state.SkipWithError("no steps after the switch");
  }
}
BENCHMARK(BM_WorkflowKindSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
