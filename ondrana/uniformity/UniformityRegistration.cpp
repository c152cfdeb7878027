/*
 * Tells the display model factory how to make the three models of the uniformity workflow.
 * Registering builds nothing: a creator runs when the factory calls it, and takes the settings
 * from the Shared argument it is given then. Models made from the same Shared therefore work on
 * one settings object, which is how the choices of the selection page reach measurement and
 * results.
 */
#include "uniformity/UniformityRegistration.h"

#include "display/DisplayModelFactory.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformitySelectModel.h"

void registerUniformityPages() {
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         // No parent is passed here or in the creators below, so
                                         // the new object's lifetime is left to the code that
                                         // asked for it.
                                         return new DisplayUniformityMeasurementModel(shared.uniformity);
                                       });
  // The results model over the process-wide uniformity settings.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityResults,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformityResultsModel(shared.uniformity);
                                       });

  // The selection page's model over the process-wide uniformity settings.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformitySelect,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayUniformitySelectModel(shared.uniformity);
                                       });
}
