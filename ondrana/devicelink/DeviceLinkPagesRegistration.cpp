#include "DeviceLinkPagesRegistration.h"

#include "LinkProfileInfo.h"
#include "MainFrame.h"
#include "PageRegistry.h"
#include "LinkProfileModel.h"
#include "LinkProfileSettingsView.h"
#include "LinkProfileView.h"
#include "SelectProfilesView.h"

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
