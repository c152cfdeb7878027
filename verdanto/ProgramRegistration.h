#pragma once
// The one start-up sequence that fills the extension points the main
// program's libraries leave to the libraries built above them. main runs it
// before the start-up; the start test runs the same sequence.

#include <QStringList>

// Fills every extension point from the registration of the library that
// owns the service.
void registerProgramServices();

// The extension points still empty, by name: after registerProgramServices
// none in a complete build.
QStringList unregisteredHooks();
