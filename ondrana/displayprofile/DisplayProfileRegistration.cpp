#include "DisplayProfileRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayQAReferenceModel.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };

  // The display QA reference model over the one QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAReference,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAReferenceModel(shared.qaReference, shared.profileOptions);
                                       });
}
