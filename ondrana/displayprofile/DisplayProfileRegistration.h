#pragma once
// What the display profile folder serves the rest of the program: the
// widgets' question whether the display options aim above 250 cd/m2, and the
// display QA measurement model and page.
// Called once at start by registerProgramServices.

void registerDisplayProfileServices();
