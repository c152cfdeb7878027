#include "DisplayProfileRegistration.h"

#include "Binder.h"
#include "Customization.h"
#include "DisplayIccProfileModel.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileOptionsModel.h"
#include "DisplayProfileOptionsView.h"
#include "DisplayProfileSettingsModel.h"
#include "DisplayProfileSettingsView.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "VantorSDKWrapper.h"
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
  // The profile settings step's model over the same options, and its page
  // over the model the frame made just before (no model, no page).
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::ProfileSettings,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayProfileSettingsModel(shared.profileOptions);
                                       });
  PageRegistry::registerCreator(QStringLiteral("_displayProfileSettingsView"), [](MainFrame* frame) -> QObject* {
    auto* model =
        frame ? frame->pageAs<DisplayProfileSettingsModel>(QStringLiteral("_displayProfileSettingsModel")) : nullptr;
    if (!model)
      return nullptr;
    auto* view = new DisplayProfileSettingsView(model, nullptr);
    view->setObjectName(QStringLiteral("_displayProfileSettingsView"));
    return view;
  });
  // The profile page's model over the run's options and measurement store.
  DisplayModelFactory::registerCreator(DisplayModelFactory::Model::IccProfile,
                                       [](const DisplayModelFactory::Shared& shared) -> QObject* {
                                         return new DisplayIccProfileModel(shared.profileOptions,
                                                                           shared.measurement);
                                       });
  // The connected displays as the engine lists them. Without an engine
  // (a broken installation) there are none, rather than a failed start.
  Customization::setDisplayListProvider([] {
    if (!vdt::binder::vantor().available())
      return QList<DisplayInfo>{};
    return VantorSDKWrapper::instance()->displayList();
  });
}
