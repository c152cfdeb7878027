#pragma once
// The device-link workflow's pages, registered under their frame roles.
void registerDeviceLinkPages();
