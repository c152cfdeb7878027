#include "DisplayProfileRegistration.h"

#include "DisplayProfileOptionsInfo.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return DisplayProfileOptionsInfo::instance()->luminance > 250.0; };
}
