#include "MainFrame.h"

void MainFrame::createPrinterViews(ModelFactory*, DisplayQAReferenceInfo*) {}
void MainFrame::createDisplayViews(DisplayModelFactory*) {}
void MainFrame::createLinkProfileViews(ModelFactory*) {}
void MainFrame::createScannerViews() {}
void MainFrame::openLogStreams() {}
