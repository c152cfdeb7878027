#include "display/DisplayRegistration.h"

#include "settings/DeviceSettings.h"
#include "displayhardware/DisplayDDCPageView.h"
#include "display/DisplayMeasureQAPatchesModel.h"
#include "display/DisplayMeasureTestPatchesModel.h"
#include "display/DisplayMeasurementModel.h"
#include "display/DisplayDeviceFactory.h"
#include "display/DisplayModelFactory.h"
#include "display/DisplayPatchSetModel.h"
#include "display/DisplayWorkflowModel.h"

#include <QPointer>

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
  // The dispilot page over its model, bound to the monitor controller of
  // the measured display each time the run asks for it.
  DisplayDeviceFactory::setDispilotPageCreator([](DisplayModelFactory* models) -> BaseDeviceView* {
    if (!models)
      return nullptr;
    return new DisplayDDCPageView(models->ddcPageModel(),
                                  DeviceSettings::instance()->defaultDisplayDeviceIdentifier());
  });
}
