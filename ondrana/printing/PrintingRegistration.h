#pragma once
// What the print-QA folder serves the rest of the program: the reference
// patches the data-analysis grid lays out in Printer QA. Called once at start
// by registerProgramServices.

void registerPrintingServices();
