#pragma once
// A controller listener that hears the instruments through the step change
// alone (their coming and going): every other callback is empty here.

#include "instruments/DeviceController.h"

#include <map>
#include <string>
#include <vector>

namespace KorvelDevice {

class StepChangeListener : public IDeviceControllerListener {
 public:
  void deviceControllerDidReceiveMeasurement(DeviceController*,
                                             const std::vector<Measurement>&) override {}
  void deviceControllerDidBeginCalibration(DeviceController*) override {}
  void deviceControllerDidCalibrate(DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(DeviceController*, int) override {}
  void deviceControllerError(DeviceController*, int) override {}
  void deviceControllerAttributesChanged(DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(DeviceController*) override {}
};

}  // namespace KorvelDevice
