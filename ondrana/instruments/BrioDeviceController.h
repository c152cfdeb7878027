#pragma once
// The compact spectrophotometer: its own step table (a step 7 for a mode it
// cannot measure in), auto-calibration on its button and a restart when it
// refuses a mode.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"

#include <string>
#include <vector>

namespace KorvelDevice {

class BrioDeviceControllerListener : public IDeviceControllerListener {
 public:
  virtual void deviceControllerDidBeginMeasurement(DeviceController* controller, bool byButton) = 0;
};

class BrioDeviceController : public DeviceController {
 public:
  // Steps: 0 no instrument; 1 connected; 2 calibration needed; 3 spot;
  // 4 scanning; 6 error; 7 a mode it cannot measure in; 200 mode selected.
  BrioDeviceController();
  explicit BrioDeviceController(const std::string& identifier);
  ~BrioDeviceController() override;

  int calibrationStatus() override;
  void selectMode(const std::string& mode);
  void restartSteps();

 protected:
  void didBeginCalibration(const Command& command) override;
  void didCalibrate(const Command& command, int code) override;
  void didBeginMeasurement(const Command& command) override;
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void didSetMode(const Command& command, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void deviceBecameUnavailable() override;
  void notifyListenerUnavailable(IDeviceControllerListener* listener) override;
  void calibrationStatusChanged(int status) override;
  void modeChanged(const std::string& mode) override;
  void modesChanged(const std::vector<std::string>& modes) override;
  void willPerformStep() override;
  DeviceControllerStep nextStep() override;
  void performStep() override;

 private:
  void enableAutoCalibrationOnButtonPress();
  bool byButton(const Command& command) const;
};

} // namespace KorvelDevice
