#include "DisplayHardwareRegistration.h"

#include "AppleDisplayController.h"
#include "Customization.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "QuillonDisplayController.h"
#include "VantorSDKWrapper.h"

void registerDisplayHardwareServices() {
  // Every connected display gets a controller over the display options and
  // the default display instrument; a monitor adjusted over DDC/CI is the
  // one left when no other kind of controller serves it.
  Customization::setDisplayControllerCreator(
      [](const DisplayInfo& display, QWidget*, const std::string& deviceIdentifier) -> BaseDisplayController* {
        DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
        // A display whose backlight the system sets, with the brightness
        // arithmetic at hand, is brought to its luminance by backlight.
        if (PreCalBrightnessModel* brightness = DisplayModelFactory::brightnessModelAtHand();
            brightness && display.isAppleDisplay) {
          logDisplayInfo("Apple Display - will try DPL");
          return new AppleDisplayController(options, brightness, deviceIdentifier);
        }
        logDisplayInfo("NOT an Apple Display - will try Quillon DDC");
        return new QuillonDisplayController(options, deviceIdentifier);
      });
}
