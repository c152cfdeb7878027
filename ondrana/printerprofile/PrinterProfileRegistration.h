#pragma once
// What the printer profile pages serve other folders through their hooks,
// registered at program start.

void registerPrinterProfileServices();
