#include "devicelink/DeviceLinkPagesRegistration.h"

#include "devicelink/LinkProfileInfo.h"
#include "app/MainFrame.h"
#include "app/PageRegistry.h"
#include "devicelink/LinkProfileModel.h"
#include "devicelink/LinkProfileSettingsView.h"
#include "devicelink/LinkProfileView.h"
#include "devicelink/SelectProfilesView.h"

#include <mutex>

// At file scope: Q_INIT_RESOURCE names the resource files' initialisers,
// which must not end up inside a namespace.
static void initDeviceLinkPageImages() {
  Q_INIT_RESOURCE(LinkPageImages);
  Q_INIT_RESOURCE(ProfileSettingsImages);
  Q_INIT_RESOURCE(AssetIcons);
  Q_INIT_RESOURCE(LandingImages);
  Q_INIT_RESOURCE(AnalysisImages);
}

void loadDeviceLinkPageImages() {
  static std::once_flag once;
  std::call_once(once, initDeviceLinkPageImages);
}

void registerDeviceLinkPages() {
  // The link page's drop signal carries a whole record, also queued.
  qRegisterMetaType<LinkProfileInfo>("LinkProfileInfo");
  // The source page first, then the destination page; each follows the
  // other's gamut.
  PageRegistry::registerCreator(QStringLiteral("gSourceProfilesView"),
                                [](MainFrame*) -> QObject* { return new SelectProfilesView(true); });
  PageRegistry::registerCreator(QStringLiteral("gDestinationProfilesView"), [](MainFrame* frame) -> QObject* {
    auto* destination = new SelectProfilesView(false);
    if (auto* source = frame ? frame->pageAs<SelectProfilesView>(QStringLiteral("gSourceProfilesView")) : nullptr) {
      source->setOtherPage(destination);
      destination->setOtherPage(source);
    }
    return destination;
  });
  // The settings page, made once without a parent.
  PageRegistry::registerCreator(QStringLiteral("gLinkProfileSettingsView"),
                                [](MainFrame*) -> QObject* { return new LinkProfileSettingsView(nullptr); });
  // The link page over the frame's link model (no model, no page).
  PageRegistry::registerCreator(QStringLiteral("gLinkProfileView"), [](MainFrame* frame) -> QObject* {
    auto* model = frame ? frame->pageAs<LinkProfileModel>(QStringLiteral("_linkProfileModel")) : nullptr;
    return model ? new LinkProfileView(model, nullptr) : nullptr;
  });
}
