#include "measurement/MeasurementRegistration.h"

#include "analysis/DataAnalysisModel.h"
#include "measurement/DataSetView.h"
#include "app/MainFrame.h"
#include "measurement/MeasurementWidgetForm.h"
#include "app/PageRegistry.h"
#include "workflow/WorkFlow.h"
#include "core/CoreHooks.h"
#include "measurement/MeasurementModel.h"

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
  // The measured chart the documents' own printer builds carry.
  CoreHooks::measurementChart = &printerMeasurementChart;
  // The earlier CGATS dialect names its samples after that chart's layout.
  CoreHooks::layOutWorkflowMeasurements = &layOutWorkflowMeasurements;

  PageRegistry::registerCreator(QStringLiteral("_dataSetViewA"), dataSetPage(1));
  PageRegistry::registerCreator(QStringLiteral("_dataSetViewB"), dataSetPage(2));

  // The printer measurement page, and the workflows binding it to their
  // model at begin and finish.
  PageRegistry::registerCreator(QStringLiteral("gMeasurementWidgetForm"),
                                [](MainFrame*) -> QObject* { return new MeasurementWidgetForm; });
  WorkFlow::setMeasurementViewHost(
      [](MeasurementModel* model) {
        if (MeasurementWidgetForm* form = MeasurementWidgetForm::instance()) form->attachCurrentView(model);
      },
      [] {
        if (MeasurementWidgetForm* form = MeasurementWidgetForm::instance()) form->detachCurrentView();
      });
}
