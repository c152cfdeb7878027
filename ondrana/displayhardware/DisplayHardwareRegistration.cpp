#include "DisplayHardwareRegistration.h"

#include "Customization.h"
#include "DisplayController.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelector.h"

BaseDisplayController* createDisplayHardwareController(const DisplayInfo& display, QWidget* window,
                                                       const std::string& deviceIdentifier) {
  (void)window;
  // Monitors that calibrate themselves in hardware come first.
  if (Customization::instance()->supportsHardwareCalibration(display.name))
    return new DisplayController(DisplayProfileOptionsInfo::instance(), deviceIdentifier);
  return nullptr;
}

void registerDisplayHardwareServices() { Customization::setDisplayControllerCreator(createDisplayHardwareController); }
