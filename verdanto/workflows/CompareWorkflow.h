#pragma once
// The main window's colour comparison: its names, its one step and its page.

#include "WorkFlowTracker.h"

class CompareWidget;

class CompareWorkflow : public WorkFlowTracker {
 public:
  CompareWorkflow();
  CompareWidget* page() const;
  bool takesSpotReadings() const override { return true; }
};
