#pragma once
// What the device-link folder serves the rest of the program: its pages,
// models and services, registered once at start by registerProgramServices.

void registerDeviceLinkServices();
