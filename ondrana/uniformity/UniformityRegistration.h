#pragma once
// What the uniformity folder serves the rest of the program: the display
// model factory's maker of the uniformity measurement model. Called once at
// start by registerProgramServices.

void registerUniformityPages();
