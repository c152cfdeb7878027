#pragma once
// The printer-profiling workflow of the main window: its name (under which
// other workflows find it), navigation caption, sub-step names and
// documentation topic, with a ProfileWidget as its page.

#include "WorkFlowTracker.h"

class ProfileWorkflow : public WorkFlowTracker {
 public:
  ProfileWorkflow();
};
