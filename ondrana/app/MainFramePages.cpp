#include "app/MainFramePages.h"

QObject* gMainFrame = nullptr;
DefinePatchChartView* gDefinePatchChartView = nullptr;
