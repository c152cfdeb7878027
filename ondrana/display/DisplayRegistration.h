#pragma once
// What the display measurement folder serves the rest of the program: the
// makers of its page models in the display model factory. Called once at
// start by registerProgramServices.

void registerDisplayServices();
