#pragma once
// The scanner profiling pages and models, registered with the main frame's
// page registry at program start.

void registerScannerPages();
