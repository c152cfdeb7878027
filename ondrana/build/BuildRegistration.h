#pragma once
// What the builds serve the program: the printer-profile build the printer
// and link documents' own saveProfile runs. Called once at start by
// registerProgramServices.

void registerBuildServices();
