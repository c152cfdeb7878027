#include "charts/ChartsRegistration.h"

#include "workflow/ModelFactory.h"
#include "charts/TestChartModel.h"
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
}
