#include "UniformityRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayUniformityMeasurementModel.h"
#include "DisplayUniformityResultsModel.h"

void registerUniformityPages() {
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityMeasurementModel(shared.uniformity);
                                       });
  // The results model over the process-wide uniformity settings.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityResults,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityResultsModel(shared.uniformity);
                                       });
}
