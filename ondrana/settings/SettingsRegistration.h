#pragma once
// What the settings folder serves the rest of the program: the warning box
// core's log files show when their folder cannot be made. Called once at
// start by registerProgramServices.

void registerSettingsServices();
