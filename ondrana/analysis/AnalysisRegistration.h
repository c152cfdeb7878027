#pragma once
// What data analysis serves the rest of the program, filled once at start.

void registerAnalysisServices();
