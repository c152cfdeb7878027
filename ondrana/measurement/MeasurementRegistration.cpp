#include "MeasurementRegistration.h"

#include "DataAnalysisModel.h"
#include "DataSetView.h"
#include "MainFrame.h"
#include "PageRegistry.h"

namespace {

// Both data set pages show the comparison model's data sets.
PageRegistry::Creator dataSetPage(int role) {
  return [role](MainFrame* frame) -> QObject* {
    auto* model = qobject_cast<DataAnalysisModel*>(frame ? frame->page(QStringLiteral("gDataCompareModel")) : nullptr);
    if (!model) return nullptr;
    return new DataSetView(model, role);
  };
}

}  // namespace

void registerMeasurementPages() {
  PageRegistry::registerCreator(QStringLiteral("_dataSetViewA"), dataSetPage(1));
  PageRegistry::registerCreator(QStringLiteral("_dataSetViewB"), dataSetPage(2));
}
