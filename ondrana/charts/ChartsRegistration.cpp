#include "charts/ChartsRegistration.h"

#include "app/MainFrame.h"
#include "charts/ControlWedgeView.h"
#include "charts/EasyModePrinterSelectView.h"
#include "workflow/ModelFactory.h"
#include "patchsets/PatchSetModel.h"
#include "app/PageRegistry.h"
#include "printing/ReferenceQASettingsModel.h"
#include "charts/TestChartModel.h"
#include "charts/TestChartView.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "core/CoreHooks.h"

void registerChartServices() {
  // The chart record keeps its selected condition up for the page shown.
  CoreHooks::runningSession = [] { return WorkflowModel::session(); };
  // The CxF documents ask for the running workflow and show through it.
  CoreHooks::requireWorkflow = [] { WorkFlow::getInstance(); };
  CoreHooks::showWorkflowError = &WorkFlow::showError;
  ModelFactory::registerCreator<TestChartModel>(ModelFactory::Model::TestChart, [](const ModelFactory::Shared& shared) {
    return new TestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });
  // The printer test chart page, over the process-wide chart model.
  PageRegistry::registerCreator(QStringLiteral("_testChartView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")) : nullptr;
    if (!model) return nullptr;
    return new TestChartView(model);
  });
  // The control wedge page of the printer QA workflow, over the same chart
  // model and the process-wide print-QA settings.
  PageRegistry::registerCreator(QStringLiteral("_controlWedgeView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")) : nullptr;
    if (!model) return nullptr;
    return new ControlWedgeView(model, frame->pageAs<ReferenceQASettingsModel>(QStringLiteral("gReferenceQASettingsModel")));
  });
  // The test chart page of the basic printer workflow, over the workflow,
  // the printer patch set and the same chart model.
  PageRegistry::registerCreator(QStringLiteral("_easyModePrinterSelectView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<TestChartModel>(QStringLiteral("gTestChartModel")) : nullptr;
    if (!model) return nullptr;
    return new EasyModePrinterSelectView(frame->pageAs<WorkflowModel>(QStringLiteral("gWorkflowModel")),
                                         frame->pageAs<PatchSetModel>(QStringLiteral("gPatchSetModel")), model);
  });
}
