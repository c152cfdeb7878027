#include "analysis/AnalysisRegistration.h"

#include "analysis/CriteriaWidgets.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "analysis/DetailDataMappers.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "widgets/WidgetHooks.h"

namespace {

// The frame makes both analysis models itself; each page is made over its
// own and gets the criteria widget of its role.
template <class Criteria>
PageRegistry::Creator analysisPage(const char* modelRole) {
  return [modelRole](MainFrame* frame) -> QObject* {
    auto* model = qobject_cast<DataAnalysisModel*>(frame ? frame->page(QString::fromLatin1(modelRole)) : nullptr);
    auto* view = new DataAnalysisView(model);
    view->setCriteriaSelector(new Criteria);
    return view;
  };
}

} // namespace

void registerAnalysisServices() {
  // The comparison grid shows each data set under its converter's condition.
  WidgetHooks::compareIlluminationMode = [](DataAnalysisModel* analysis, int role) {
    return analysis ? analysis->getLabConverter(role == 2 ? 2 : 1).measurementCondition() : 2;
  };
  WidgetHooks::selectAnalysisCondition = [](int dataSet, int condition) {
    if (DataAnalysisModel* analysis = DataAnalysisModel::instance())
      analysis->setSelectedMeasurementCondition(dataSet, condition);
  };
  PageRegistry::registerCreator(QStringLiteral("gQAReportView"), analysisPage<CriteriaPassFailWidget>("gQAReportModel"));
  PageRegistry::registerCreator(QStringLiteral("gDataCompareView"),
                                analysisPage<CriteriaSelectorWidget>("gDataCompareModel"));
}
