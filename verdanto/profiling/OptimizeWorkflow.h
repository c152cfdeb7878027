#pragma once
// The profile optimisation workflow of the main window: its name, navigation
// caption, sub-step names and documentation topic, with an OptimizeWidget as
// its page.

#include "WorkFlowTracker.h"

class OptimizeWorkflow : public WorkFlowTracker {
 public:
  OptimizeWorkflow();
};
