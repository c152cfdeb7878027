#include "DisplayProfileRegistration.h"

#include "DisplayProfileOptionsInfo.h"
#include "WidgetHooks.h"

void registerDisplayProfileServices() {
  WidgetHooks::highLuminanceTarget = [] { return sharedDisplayProfileOptions()->luminance > 250.0; };
}
