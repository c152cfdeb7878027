/*
 * Passes the base class its localized texts and three step names, then installs the page widget.
 */
#include "SimulateWorkflow.h"

#include "Localize.h"

SimulateWorkflow::SimulateWorkflow()
    : WorkFlowTracker(Localize::klSpotColorConversion(), Localize::klConvert(),
                      {Localize::klSelect(), Localize::klConvert(), Localize::klReview()},
                      QStringLiteral("Spot_Color_Conversion")) {
  setWidget(new SimulationWidget);
}
