#pragma once
// The workflow the program runs, its test chart's colour space and the step
// the workflow model shows: one state for the process. The workflow model
// sets it (WorkflowModel::setWorkflowType, its current step) and answers
// from it; the records, formats and pages below the workflow folder read it
// here, so that none of them includes the workflow model.

#include "core/Step.h"
#include "core/WorkflowKind.h"
#include "core/WorkflowSession.h"

namespace RunningWorkflow {

// The running kind (Unknown: none runs).
WorkflowKind kind();
// The test chart's colour space (0 RGB, 1 CMYK, 2-5 CMYK with 1-4 extra
// inks, -1 none).
int testChartColorSpace();
void set(WorkflowKind kind, int testChartColorSpace);

// The step the workflow model shows (Step::Unknown while there is none).
Step step();
void setStep(Step step);

inline WorkflowSession session() { return {kind(), step()}; }

} // namespace RunningWorkflow
