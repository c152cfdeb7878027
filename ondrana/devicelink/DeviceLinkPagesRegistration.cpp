#include "devicelink/DeviceLinkPagesRegistration.h"

#include "devicelink/LinkProfileInfo.h"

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
}
