#pragma once
// Makes what the test chart folder serves known to the program: the model
// behind the printer test chart pages. The program start calls it once.

void registerChartServices();
