#pragma once
// Registers the pages of the measurement folder with the main frame's page
// registry; the program calls it once at start.

void registerMeasurementPages();
