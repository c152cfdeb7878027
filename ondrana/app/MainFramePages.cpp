#include "app/MainFramePages.h"

QObject* gMainFrame = nullptr;
WorkflowView* gWorkflowView = nullptr;
DefinePatchChartView* gDefinePatchChartView = nullptr;
