#pragma once
// What the monitor-hardware folder serves the program: the monitor
// controller of each connected display, registered with the customisation
// at start by registerProgramServices.

class BaseDisplayController;
struct DisplayInfo;
class QWidget;

#include <string>

// The controller of one display: the first case that serves it.
BaseDisplayController* createDisplayHardwareController(const DisplayInfo& display, QWidget* window,
                                                       const std::string& deviceIdentifier);

void registerDisplayHardwareServices();
