#pragma once
// The main window's spot-colour conversion workflow: "Select" a colour book,
// "Convert" it to a CMYK printer profile, "Review" and export the result. Its
// page is a SimulationWidget.

#include "SimulationWidget.h"
#include "WorkFlowTracker.h"

class SimulateWorkflow : public WorkFlowTracker {
 public:
  SimulateWorkflow();
};
