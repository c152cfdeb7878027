#include "UniformityRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayUniformityMeasurementModel.h"

void registerUniformityPages() {
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityMeasurementModel(shared.uniformity);
                                       });
}
