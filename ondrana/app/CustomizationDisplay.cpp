/*
 * Makes a new display technology selector on each call and keeps no pointer to it.
 */
#include "app/Customization.h"

#include "display/DeviceMatrixSelector.h"

DeviceMatrixSelector* Customization::createDeviceMatrixSelector() const { return new DeviceMatrixSelector(nullptr); }
