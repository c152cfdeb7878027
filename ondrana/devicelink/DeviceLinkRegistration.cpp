#include "devicelink/DeviceLinkRegistration.h"

#include "devicelink/DeviceLinkPagesRegistration.h"
// Each part of the folder adds its own small block below.
void registerDeviceLinkServices() {
  // The workflow's profile, settings and link pages.
  registerDeviceLinkPages();
}
