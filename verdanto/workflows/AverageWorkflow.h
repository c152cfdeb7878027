#pragma once
// The averaging workflow of the main window: its name, navigation caption and
// sub-step names (Select, Compare, Average), with an AverageWidget as page.

#include "WorkFlowTracker.h"

class AverageWorkflow : public WorkFlowTracker {
 public:
  AverageWorkflow();
};
