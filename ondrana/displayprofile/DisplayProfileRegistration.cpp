#include "displayprofile/DisplayProfileRegistration.h"

#include "displayprofile/DisplayIccProfileModel.h"
#include "display/DisplayModelFactory.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayprofile/DisplayProfileOptionsModel.h"
#include "displayprofile/DisplayProfileSettingsModel.h"
#include "displayprofile/DisplayQAMeasurementModel.h"
#include "displayprofile/DisplayQAReferenceModel.h"
#include "displayprofile/DisplayQATrendsModel.h"
#include "widgets/WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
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
}
