#include "DisplayRegistration.h"

#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementModel.h"
#include "DisplayModelFactory.h"

void registerDisplayServices() {
  // The one test-patch model of the process, over the run's options and
  // measurement record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::MeasureTestPatches,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasureTestPatchesModel(shared.profileOptions,
                                                                                   shared.measurement);
                                       });
  // The one QA patch model, over the QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::MeasureQAPatches,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasureQAPatchesModel(shared.qaReference);
                                       });
  // The measurement page's model, over the run's options and measurement
  // record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::Measurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasurementModel(shared.profileOptions,
                                                                            shared.measurement);
                                       });
}
