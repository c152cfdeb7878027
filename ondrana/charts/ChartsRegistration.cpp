#include "charts/ChartsRegistration.h"

#include "workflow/WorkFlow.h"
#include "core/CoreHooks.h"

void registerChartServices() {
  // The CxF documents ask for the running workflow and show through it.
  CoreHooks::requireWorkflow = [] { WorkFlow::getInstance(); };
  CoreHooks::showWorkflowError = &WorkFlow::showError;
}
