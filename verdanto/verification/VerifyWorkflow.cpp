/*
 * Hands the base tracker its titles and five step names, then installs a VerifyWidget, which
 * page() returns cast back, or null if the page is another type.
 */
#include "VerifyWorkflow.h"

#include "Localize.h"
#include "VerifyWidget.h"

VerifyWorkflow::VerifyWorkflow()
    : WorkFlowTracker(Localize::klPrinterVerification(), Localize::klVerify(),
                      {Localize::klReference(), Localize::klMeasure(), Localize::klReview(), Localize::klPrint(),
                       Localize::klStandardize()},
                      QStringLiteral("Verifying")) {
  setWidget(new VerifyWidget());
}

VerifyWidget* VerifyWorkflow::page() const { return qobject_cast<VerifyWidget*>(getPageWidget()); }
