/*
 * Hands the tracker its captions, then installs the page; the four step names follow
 * ProfileWidget's page indexes 0 to 3.
 */
#include "ProfileWorkflow.h"

#include "Localize.h"
#include "ProfileWidget.h"

ProfileWorkflow::ProfileWorkflow()
    : WorkFlowTracker(Localize::klProfiling(), Localize::klProfile(),
                      {Localize::klSelectChart(), Localize::klMeasure(), Localize::klBuild(), Localize::klReview()},
                      QStringLiteral("Building_Profiles")) {
  setWidget(new ProfileWidget);
}
