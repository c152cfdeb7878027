#pragma once
// The one place where the folders that serve others fill the program's
// extension points: page roles, the measurement-view host and the hooks.
// Program start calls it before the main frame is built, and so does every
// test that builds a main frame.

#include <QStringList>

void registerProgramServices();

// The hooks no folder has filled, by name ("WidgetHooks::highLuminanceTarget",
// "WorkFlow::setMeasurementViewHost", ...).
QStringList unfilledHooks();
