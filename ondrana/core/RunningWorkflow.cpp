#include "core/RunningWorkflow.h"

namespace {

// Kinds and steps cross queued connections as themselves.
[[maybe_unused]] const int kindMetaType = qRegisterMetaType<WorkflowKind>("WorkflowKind");
[[maybe_unused]] const int stepMetaType = qRegisterMetaType<Step>("Step");

WorkflowKind currentKind = WorkflowKind::Unknown;
int currentColorSpace = -1;
Step currentStep = Step::Unknown;

} // namespace

namespace RunningWorkflow {

WorkflowKind kind() { return currentKind; }
int testChartColorSpace() { return currentColorSpace; }

void set(WorkflowKind kind, int testChartColorSpace) {
  currentKind = kind;
  currentColorSpace = testChartColorSpace;
}

Step step() { return currentStep; }
void setStep(Step step) { currentStep = step; }

} // namespace RunningWorkflow
