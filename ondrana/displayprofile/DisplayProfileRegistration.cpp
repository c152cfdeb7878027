#include "DisplayProfileRegistration.h"

#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileOptionsView.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
  // The options page's model, over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileOptions,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileOptionsModel(shared.profileOptions,
                                                                               shared.measurement);
                                       });
  // The options page over the model the frame has just made; without one
  // there is no page. Its display choice reaches the run's uniformity
  // settings.
  PageRegistry::registerCreator(QStringLiteral("_displayProfileOptionsView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<DisplayProfileOptionsModel>(QStringLiteral("gDisplayProfileOptionsModel"))
                        : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayProfileOptionsView(model, nullptr);
    if (DisplayModelFactory* factory = frame->displayModelFactory())
      view->setUniformitySettings(factory->uniformityInfo());
    return view;
  });
}
