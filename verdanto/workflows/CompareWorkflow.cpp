/*
 * Sets up the colour comparison as a workflow with one step, whose page, a CompareWidget, is
 * handed over with setWidget and fetched back by cast.
 */
#include "CompareWorkflow.h"

#include "CompareWidget.h"
#include "Localize.h"

CompareWorkflow::CompareWorkflow()
    : WorkFlowTracker(Localize::klCompareColours(), Localize::klCompare(), {Localize::klMeasureAndAddColours()},
                      QStringLiteral("Compare")) {
  setWidget(new CompareWidget());
}

CompareWidget* CompareWorkflow::page() const { return qobject_cast<CompareWidget*>(getPageWidget()); }
