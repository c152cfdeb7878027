#include "DisplayProfileRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayQAReferenceModel.h"
#include "DisplayQATrendsModel.h"
#include "DisplayQATrendsView.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };

  // The display QA reference model over the one QA record.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QAReference,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQAReferenceModel(shared.qaReference, shared.profileOptions);
                                       });

  // The display QA trends model and page.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::QATrends,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayQATrendsModel(shared.qaReference);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayQATrendsView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayQATrendsModel>(QStringLiteral("_displayQATrendsModel")) : nullptr;
    return model ? new DisplayQATrendsView(model) : nullptr;
  });
}
