#pragma once
// The main window's verification workflow: its names and its page.

#include "WorkFlowTracker.h"

class VerifyWidget;

class VerifyWorkflow : public WorkFlowTracker {
 public:
  VerifyWorkflow();
  VerifyWidget* page() const;
};
