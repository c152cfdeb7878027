#include "DeviceLinkRegistration.h"

// Each part of the folder adds its own small block below.
void registerDeviceLinkServices() {
}
