#include "displayhardware/DisplayHardwareRegistration.h"
#include "display/DisplayControllers.h"

#include "displayhardware/AppleDisplayController.h"
#include "core/Product.h"
#include "displayhardware/DisplayController.h"
#include "display/PreCalModels.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "displayhardware/QuillonDisplayController.h"

namespace displaycontrollers {

// A display whose backlight the system sets, with the brightness arithmetic
// at hand, is brought to its luminance by backlight; null otherwise.
BaseDisplayController* backlightController(const DisplayInfo& display, const std::string& deviceIdentifier) {
  PreCalBrightnessModel* brightness = PreCalBrightnessModel::atHand();
  if (!brightness || !display.isAppleDisplay)
    return nullptr;
  logDisplayInfo("Apple Display - will try DPL");
  return new AppleDisplayController(DisplayProfileOptionsInfo::instance(), brightness, deviceIdentifier);
}

// Any other display is adjusted over DDC/CI where its monitor allows.
BaseDisplayController* ddcController(const std::string& deviceIdentifier) {
  logDisplayInfo("NOT an Apple Display - will try Quillon DDC");
  return new QuillonDisplayController(DisplayProfileOptionsInfo::instance(), deviceIdentifier);
}

}  // namespace displaycontrollers

BaseDisplayController* createDisplayHardwareController(const DisplayInfo& display, QWidget* window,
                                                       const std::string& deviceIdentifier) {
  (void)window;
  // Monitors that calibrate themselves in hardware come first.
  if (Product::supportsHardwareCalibration(display.name))
    return new DisplayController(DisplayProfileOptionsInfo::instance(), deviceIdentifier);
  if (BaseDisplayController* controller = displaycontrollers::backlightController(display, deviceIdentifier))
    return controller;
  return displaycontrollers::ddcController(deviceIdentifier);
}

// Every connected display gets one controller over the display options and
// the default display instrument, the kinds tried in order.
void registerDisplayHardwareServices() { DisplayControllers::setCreator(createDisplayHardwareController); }
