#include "DeviceLinkPagesRegistration.h"

#include "LinkProfileInfo.h"
#include "MainFrame.h"
#include "PageRegistry.h"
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
}
