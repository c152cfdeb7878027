#pragma once
// The workflow that runs and the page it shows, as one value. Records that
// answer differently by page (the chart record's patch lists in the
// transmissive workflows) are handed one; they never read the workflow model.

#include "core/Step.h"
#include "core/WorkflowKind.h"

struct WorkflowSession {
  WorkflowKind kind = WorkflowKind::Unknown;
  Step step = Step::Unknown;
};
