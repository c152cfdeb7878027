#pragma once
// What the settings folder serves the folders below it: the warning box
// core's log files show when their folder cannot be made, and the colour
// values' editable starting profiles and display profiles
// (core/ProfilePaths.h) from the program's profile folder. Called once at
// start by registerProgramServices.

void registerSettingsServices();
