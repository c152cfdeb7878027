#pragma once
// The display colorimeter: picks the correction matrix of the display's
// technology, sets the matching screen measure mode, flashes its indicator
// before each reading and measures.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"

#include <string>
#include <vector>

namespace KorvelDevice {

class QeD3DeviceControllerListener : public IDeviceControllerListener {
 public:
  // The internal keys of the correction matrices stored in the colorimeter.
  virtual void deviceControllerDidReceiveCalibrations(DeviceController* controller,
                                                      const std::vector<std::string>& keys) = 0;
  virtual void deviceControllerDidDisconnect(DeviceController* controller) = 0;
};

class QeD3DeviceController : public DeviceController {
 public:
  // Steps: 0 no colorimeter, 1 ready, 3 measuring, 6 failed.
  QeD3DeviceController();
  ~QeD3DeviceController() override;

  void restartSteps();
  void requestCalibrations();
  void addCalibrationFile();
  std::string calibrationInternalKey();
  bool selectCalibration(const std::string& key, bool withScreenMode);
  void setScreenMeasureMode(const std::string& key);
  bool supportsAIOMode();
  virtual bool isSupportedProduct();

  void setLed(const std::string& config, const std::string& offTime, const std::string& onTime,
              const std::string& repetition);
  void flashLedOnce();
  void flashLedTwice();
  void setPulseMode();
  void setFlashMode();
  // Two slow flashes: a run with the instrument is over.
  void setFinishedFlashMode() { flashLedTwice(); }
  void setLedOff();

  // Flashes the indicator; the reading follows its confirmation.
  void measure() override;

 protected:
  void didCalibrate(const Command& command, int code) override;
  void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int code) override;
  void didFinishCommand(const Command& command, int code) override;
  void deviceBecameAvailable() override;
  void notifyListenerAvailable(IDeviceControllerListener* listener) override;
  void deviceBecameUnavailable() override;
  void notifyListenerUnavailable(IDeviceControllerListener* listener) override;
  void modeChanged(const std::string& mode) override;
  void willPerformStep() override;
  DeviceControllerStep nextStep() override;
  void performStep() override;
  bool handleResponse(const CommandResponse& response) override;

 private:
  bool measureAfterScreenMode_ = false;
  bool screenModeAfterCalibration_ = false;
  bool measureAfterLed_ = false;
};

// The earlier colorimeter: nothing is implemented for it. Without its
// availability hooks it cannot be made, and the registry never asks for it.
class QeDisplayDeviceController : public DeviceController {
 public:
  bool isImplemented() override { return false; }
  void didCalibrate(const Command&, int) override {}
  void didMeasure(const Command&, const std::vector<Measurement>&, int) override {}
  void deviceBecameAvailable() override {}
  void deviceBecameUnavailable() override {}
  void willPerformStep() override {}
  DeviceControllerStep nextStep() override { return 0; }
  void performStep() override {}

 protected:
  QeDisplayDeviceController() : DeviceController(KorvelDevice::kKvDeviceIdentifierQeDisplay()) {}
};

} // namespace KorvelDevice
