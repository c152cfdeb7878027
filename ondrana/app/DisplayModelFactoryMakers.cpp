#include "app/DisplayModelFactoryMakers.h"

#include "app/DisplayModelFactory.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayWorkflowModel.h"
#include "displayprofile/DisplayIccProfileModel.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformitySelectModel.h"

void registerDisplayModelFactoryMakers() {
  // ---- The display run's models.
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
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::PatchSet,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayPatchSetModel(shared.profileOptions, shared.measurement);
                                       });
  // The measurement page's model, over the run's options and measurement
  // record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::Measurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayMeasurementModel(shared.profileOptions,
                                                                            shared.measurement);
                                       });
  // The display run's side of the workflow files, under the measurement
  // page's model; the workflow model reaches it for ".dwxf" and ".pjxf".
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::Workflow,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         auto* model = new DisplayWorkflowModel(shared.measurementModel,
                                                                                shared.profileOptions,
                                                                                shared.measurement);
                                         model->registerWithWorkflowModel();
                                         return model;
                                       });

  // ---- The display profile and display QA models.
  // The options page's model, over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileOptions,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileOptionsModel(shared.profileOptions,
                                                                               shared.measurement);
                                       });
  // The profile settings step's model over the same options.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileSettings,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileSettingsModel(shared.profileOptions);
                                       });
  // The profile page's model over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::IccProfile,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayIccProfileModel(shared.profileOptions,
                                                                           shared.measurement);
                                       });
  // The display QA measurement page's model, one for the process, over the
  // QA record and the display options.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAMeasurementModel(shared.qaReference,
                                                                              shared.profileOptions);
                                       });
  // The display QA reference model over the one QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAReference,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAReferenceModel(shared.qaReference, shared.profileOptions);
                                       });

  // The display QA trends model.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QATrends,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQATrendsModel(shared.qaReference);
                                       });

  // ---- The uniformity models.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::UniformityMeasurement,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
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
