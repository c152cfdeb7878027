#include "AnalysisRegistration.h"

#include "DataAnalysisModel.h"
#include "DetailDataMappers.h"
#include "WidgetHooks.h"

void registerAnalysisServices() {
  // The comparison grid shows each data set under its converter's condition.
  WidgetHooks::compareIlluminationMode = [](DataAnalysisModel* analysis, int role) {
    return analysis ? analysis->getLabConverter(role == 2 ? 2 : 1).measurementCondition() : 2;
  };
}
