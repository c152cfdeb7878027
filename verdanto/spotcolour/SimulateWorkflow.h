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

namespace vdt::spotcolour {
// Registers the conversion workflow at its place on the navigation bar (the
// window builds it only when the built-in colour books are bundled) and lets
// new custom colour books reach the open cover lists.
void registerSimulateWorkflow();
}  // namespace vdt::spotcolour
