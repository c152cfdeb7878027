#pragma once
// The light-box pages, registered with the main frame's page registry at
// program start.

void registerLightBoxPages();
