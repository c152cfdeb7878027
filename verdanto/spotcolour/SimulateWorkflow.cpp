#include "SimulateWorkflow.h"

#include "Localize.h"
#include "WorkflowList.h"

SimulateWorkflow::SimulateWorkflow()
    : WorkFlowTracker(Localize::klSpotColorConversion(), Localize::klConvert(),
                      {Localize::klSelect(), Localize::klConvert(), Localize::klReview()},
                      QStringLiteral("Spot_Color_Conversion")) {
  setWidget(new SimulationWidget);
}

namespace vdt::spotcolour {

void registerSimulateWorkflow() {
  WorkflowList::registerWorkflow(WorkflowList::Simulate, [] { return std::make_shared<SimulateWorkflow>(); });
}

}  // namespace vdt::spotcolour
