#include "DisplayProfileRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
  // The options page's model, over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileOptions,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileOptionsModel(shared.profileOptions,
                                                                               shared.measurement);
                                       });
}
