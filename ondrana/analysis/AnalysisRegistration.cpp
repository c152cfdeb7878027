#include "analysis/AnalysisRegistration.h"

#include "analysis/DataAnalysisModel.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/CoreHooks.h"
#include "widgets/WidgetHooks.h"

void registerAnalysisServices() {
  // The print-QA reference selects its conditions in the analysis's sets.
  CoreHooks::dataAnalysis = []() -> DataAnalysisDocumentModel* { return DataAnalysisModel::instance(); };
  // The comparison grid shows each data set under its converter's condition.
  WidgetHooks::compareIlluminationMode = [](DataAnalysisModel* analysis, int role) {
    return analysis ? analysis->getLabConverter(role == 2 ? 2 : 1).measurementCondition() : 2;
  };
  WidgetHooks::compareModelData = [](QAbstractItemModel* model) {
    return QVariant::fromValue(qobject_cast<MeasurementDetailModel*>(model));
  };
  WidgetHooks::selectAnalysisCondition = [](int dataSet, int condition) {
    if (DataAnalysisModel* analysis = DataAnalysisModel::instance())
      analysis->setSelectedMeasurementCondition(dataSet, condition);
  };
}
