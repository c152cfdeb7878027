#include "instruments/BrioDeviceController.h"

#include "instruments/ControllerSupport.h"

namespace KorvelDevice {

BrioDeviceController::BrioDeviceController() : DeviceController(KorvelDevice::kKvDeviceIdentifierColorBrio()) {}

BrioDeviceController::BrioDeviceController(const std::string& identifier) : DeviceController(identifier) {}

BrioDeviceController::~BrioDeviceController() = default;

int BrioDeviceController::calibrationStatus() {
  Device* dev = device();
  if (!dev)
    return 0;
  const auto status = dev->calibrationStatus();
  return status >= -1 && status <= 1 ? static_cast<int>(status) : 0;
}

void BrioDeviceController::selectMode(const std::string& mode) {
  setStep(200, false);
  if (isAvailable())
    setMode(mode);
}

void BrioDeviceController::restartSteps() { setStep(isAvailable() ? 1 : 0, true); }

bool BrioDeviceController::byButton(const Command& command) const {
  // Plain texts of this instrument, not framework constants.
  return command.argumentForKey("source") == "hardware";
}

void BrioDeviceController::enableAutoCalibrationOnButtonPress() {
  Device* dev = device();
  if (!dev || dev->stringAttributeForKey("AutoCalibratesOnButtonPress") != "false")
    return;
  Command command = detail::setAttributeCommand("AutoCalibratesOnButtonPress", "true");
  dev->sendCommand(command);
}

DeviceControllerStep BrioDeviceController::nextStep() {
  Device* dev = device();
  if (!dev)
    return 0;
  switch (currentStep()) {
    case 1:
      return dev->calibrationStatus() == 1 ? 200 : 2;
    case 2:
      return 200;
    case 3:
    case 4:
    case 6:
    case 7:
      return 1;
    case 200: {
      if (dev->calibrationStatus() != 1)
        return 2;
      const std::string mode = dev->mode();
      if (mode == KorvelDevice::kKvDeviceModeSpotEmission() || mode == KorvelDevice::kKvDeviceModeSpotReflectance() ||
          mode == KorvelDevice::kKvDeviceModeSpotAmbientLight())
        return 3;
      if (mode == KorvelDevice::kKvDeviceModeScanningReflectance() || mode == KorvelDevice::kKvDeviceModeScanningReflectanceDual())
        return 4;
      return 7;
    }
    default:
      throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "nextStep undefined");
  }
}

void BrioDeviceController::willPerformStep() {}

void BrioDeviceController::performStep() {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerStepChanged(this, currentStep());
}

void BrioDeviceController::deviceBecameAvailable() {
  const DeviceControllerStep step = currentStep();
  if (step != 0 && step != 6) {
    setStep(step, true);
  } else {
    setStep(1, true);
    enableAutoCalibrationOnButtonPress();
  }
  setReady(true);
}

void BrioDeviceController::notifyListenerAvailable(IDeviceControllerListener* listener) {
  setStep(1, false);
  listener->deviceControllerStepChanged(this, 1);
  enableAutoCalibrationOnButtonPress();
  setReady(true);
}

void BrioDeviceController::deviceBecameUnavailable() {
  setStep(0, true);
  setReady(false);
}

void BrioDeviceController::notifyListenerUnavailable(IDeviceControllerListener* listener) {
  notifyListenerAtStepZero(listener);
  setReady(false);
}

void BrioDeviceController::didBeginCalibration(const Command&) { notifyCalibrationBegun(); }

void BrioDeviceController::didCalibrate(const Command& command, int code) {
  notifyCalibrated(byButton(command), code);
}

void BrioDeviceController::didBeginMeasurement(const Command& command) {
  notifyMeasurementBegun<BrioDeviceControllerListener>(byButton(command));
}

void BrioDeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int code) {
  if (!acceptMeasurements(measurements, code))
    return;
  if (currentStep() != 3 && currentStep() != 4)
    return;
  notifyMeasurements(measurements);
}

void BrioDeviceController::didSetMode(const Command&, int code) {
  if (code == 7) {
    // A refused mode is no error: the sequence starts again.
    setStep(isAvailable() ? 1 : 0, true);
    return;
  }
  if (code != 0) {
    failWith(code);
    return;
  }
  for (IDeviceControllerListener* l : listeners())
    if (Device* dev = device())
      l->deviceControllerModeChanged(this, dev->mode());
  proceed();
}

void BrioDeviceController::calibrationStatusChanged(int status) {
  if (status == 0)
    setStep(2, true);
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerCalibrationStatusChanged(this, status);
}

void BrioDeviceController::modeChanged(const std::string& mode) {
  for (IDeviceControllerListener* l : listeners())
    l->deviceControllerModeChanged(this, mode);
}

void BrioDeviceController::modesChanged(const std::vector<std::string>& modes) {
  Device* dev = device();
  if (modes.empty() && dev && dev->calibrationStatus() != 1)
    setStep(2, true);
}

} // namespace KorvelDevice
