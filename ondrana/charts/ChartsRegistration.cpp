#include "ChartsRegistration.h"

#include "ModelFactory.h"
#include "TestChartModel.h"

void registerChartServices() {
  ModelFactory::registerCreator<TestChartModel>(ModelFactory::Model::TestChart, [](const ModelFactory::Shared& shared) {
    return new TestChartModel(shared.chartWrapper, shared.cxf, shared.testChart);
  });
}
