#pragma once
// Makes the printer profile models known to the model factory. The program
// start calls it once.

void registerPrinterProfileServices();
