#pragma once
// The monitor controllers of the listed displays, registered with the
// customisation at start.

class BaseDisplayController;
struct DisplayInfo;
class QWidget;

#include <string>

// The controller of one display: the first case that serves it.
BaseDisplayController* createDisplayHardwareController(const DisplayInfo& display, QWidget* window,
                                                       const std::string& deviceIdentifier);
void registerDisplayHardwareServices();
