#pragma once
// Where a record of core asks the program above it. Filled once by the
// program's start-up registration; a record whose hook is not set answers
// as if no workflow ran.

#include "core/WorkflowSession.h"

#include <functional>

namespace RecordHooks {

// The running workflow and its step, for the chart record's own upkeep of
// its selected measurement condition after a patch change (its queries take
// the session from their caller). Circle otherwise: core -> workflow -> core.
extern std::function<WorkflowSession()> runningSession;

// The hook's answer, or no workflow while it is not set.
inline WorkflowSession currentSession() { return runningSession ? runningSession() : WorkflowSession{}; }

}  // namespace RecordHooks
