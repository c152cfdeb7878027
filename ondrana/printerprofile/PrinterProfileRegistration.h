#pragma once
// The printer profile pages' models and pages, registered with the model
// factory and the main frame's page registry at program start.

void registerPrinterProfileServices();
