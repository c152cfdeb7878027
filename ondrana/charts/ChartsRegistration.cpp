#include "charts/ChartsRegistration.h"

#include "workflow/ModelFactory.h"
#include "charts/TestChartModel.h"
#include "workflow/WorkFlow.h"
#include "core/CoreHooks.h"

void registerChartServices() {
  // The CxF documents ask for the running workflow and show through it.
  CoreHooks::requireWorkflow = [] { WorkFlow::getInstance(); };
  CoreHooks::showWorkflowError = &WorkFlow::showError;
  ModelFactory::registerCreator<TestChartModel>(ModelFactory::Model::TestChart, [](const ModelFactory::Shared& shared) {
    return new TestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });
}
