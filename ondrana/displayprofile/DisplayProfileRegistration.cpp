/*
 * Gives the widgets a test that reads the luminance anew at each call.
 */
#include "displayprofile/DisplayProfileRegistration.h"

#include "core/DisplayProfileOptionsInfo.h"
#include "widgets/WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
}
