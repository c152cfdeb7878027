#pragma once
// What the monitor-hardware folder serves the program: the monitor
// controller of each connected display. Called once at start by
// registerProgramServices.

void registerDisplayHardwareServices();
