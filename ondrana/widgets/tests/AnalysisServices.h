#pragma once
// The data analysis's hooks of the comparison grid as the program's start
// fills them, emptied again at the end for the tests that check the grid
// without them.

#include "analysis/AnalysisRegistration.h"
#include "widgets/WidgetHooks.h"

struct AnalysisServices {
  AnalysisServices() { registerAnalysisServices(); }
  ~AnalysisServices() {
    WidgetHooks::compareIlluminationMode = nullptr;
    WidgetHooks::compareModelData = nullptr;
    WidgetHooks::selectAnalysisCondition = nullptr;
  }
};
