#pragma once
// What the chart-drawing benchmarks of the measurement pages start with: an
// offscreen application made once for the process in a home of its own, the
// engine of the build, and a current workflow of the kind.

#include "core/tests/PatchMakers.h"
#include "TestSupport.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"

#include <QApplication>

#include <cstdlib>

namespace patchtest {

// programName must live as long as the process (a string literal).
inline void startChartBenchmark(const char* programName, WorkflowKind workflowType, int colorSpace) {
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(programName), nullptr};
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  loadEngine();
  WorkFlow::createInstance(workflowType);
  WorkflowModel::setWorkflowType(workflowType, colorSpace);
}

}  // namespace patchtest
