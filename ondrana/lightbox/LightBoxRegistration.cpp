#include "LightBoxRegistration.h"

void registerLightBoxPages() {}
