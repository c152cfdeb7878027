#include "Customization.h"

#include "DeviceMatrixSelector.h"

DeviceMatrixSelector* Customization::createDeviceMatrixSelector() const { return new DeviceMatrixSelector(nullptr); }
