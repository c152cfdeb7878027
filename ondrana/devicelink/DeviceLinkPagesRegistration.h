#pragma once
// The device-link workflow's pages, registered under their frame roles.
void registerDeviceLinkPages();
// The pictures the link pages show, from their folders' resource files;
// once per process, before a page is made.
void loadDeviceLinkPageImages();
