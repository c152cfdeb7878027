#include "core/RunningWorkflow.h"

namespace {

// Kinds and steps cross queued connections as themselves.
[[maybe_unused]] const int kindMetaType = qRegisterMetaType<WorkflowKind>("WorkflowKind");
[[maybe_unused]] const int stepMetaType = qRegisterMetaType<Step>("Step");

int currentType = 0;
int currentColorSpace = -1;
Step currentStep = Step::Unknown;

} // namespace

namespace RunningWorkflow {

int type() { return currentType; }
int testChartColorSpace() { return currentColorSpace; }

void set(int type, int testChartColorSpace) {
  currentType = type;
  currentColorSpace = testChartColorSpace;
}

Step step() { return currentStep; }
void setStep(Step step) { currentStep = step; }

} // namespace RunningWorkflow
