/*
 * Passes the texts to the base constructor, then installs a new AverageWidget as the page.
 */
#include "AverageWorkflow.h"

#include "AverageWidget.h"
#include "Localize.h"

AverageWorkflow::AverageWorkflow()
    : WorkFlowTracker(Localize::klAveraging(), Localize::klAverage(),
                      {Localize::klSelect(), Localize::klCompare(), Localize::klAverage()}, QStringLiteral("Averaging")) {
  setWidget(new AverageWidget);
}
