/*
 * Hands the captions and the five sub-step names to the base first, since the page can be set only
 * on a constructed tracker.
 */
#include "OptimizeWorkflow.h"

#include "Localize.h"
#include "OptimizeWidget.h"

OptimizeWorkflow::OptimizeWorkflow()
    : WorkFlowTracker(Localize::klProfileOptimization(), Localize::klOptimize(),
                      {Localize::klProfile(), Localize::klChart(), Localize::klMeasure(), Localize::klRebuild(),
                       Localize::klReview()},
                      QStringLiteral("Optimizing")) {
  setWidget(new OptimizeWidget);
}
