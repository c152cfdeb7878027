#pragma once
// What the display folder serves the program: its page-model makers and
// the main frame's display pages. Called once at start by
// registerProgramServices.

void registerDisplayServices();
