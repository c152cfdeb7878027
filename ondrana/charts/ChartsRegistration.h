#pragma once
// Makes what the test chart folder serves known to the program: the model
// behind the printer test chart pages, the printer test chart page, the
// test chart page of the basic printer workflow and the control wedge page
// of the printer QA workflow. The program start calls it once.

void registerChartServices();
