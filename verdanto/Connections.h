#pragma once
// Connects the subsystems that only know each other through hooks: the
// profile pop-ups to the engine bindings, the main window's instrument
// buttons to the instrument framework bindings, and the About box to the
// versions of both libraries. main calls it once before the start-up runs.

namespace Connections {

// The engine bindings as the profile pop-ups' source, and the pop-ups'
// refresh after an imported profile.
void installProfileHooks();
// The instrument bindings behind the window's device services, and the
// window's button pictures and the calibration pictures after a model change.
void installDeviceHooks();
// The library versions the About box shows.
void installVersionHooks();

void installAll();

}  // namespace Connections
