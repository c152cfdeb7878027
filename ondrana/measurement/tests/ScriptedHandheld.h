#pragma once
// A handheld controller whose instrument answers are set by the test: its
// mode, calibration status, modes, revision and features, with the commands
// the views send recorded. Put in the registry through the program's own
// controller maker, so the views find it as they find the real one.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/ZaDavDeviceController.h"

#include <string>
#include <vector>

namespace handheldtest {

template <class Controller>
class ScriptedHandheld : public Controller {
 public:
  std::string mode() override { return currentMode; }
  void setMode(const std::string& mode) override {
    sent.push_back("SetMode " + mode);
    currentMode = mode;
  }
  bool hasMode(const std::string& mode) override {
    for (const std::string& m : supported)
      if (m == mode) return true;
    return false;
  }
  int calibrationStatus() override { return calibration; }
  void calibrate() override { sent.push_back("Calibrate"); }
  int deviceError() override { return 0; }
  std::string serialNumber() override { return serial; }
  bool isSecondGenerationHardware(KorvelDevice::Device*) override { return secondGeneration; }
  bool hasUVLed() override { return uvLed; }
  bool hasLowResolution() override { return lowResolution; }
  void setIndicatorLed(int state) override { leds.push_back(state); }
  void offerPatchesPerLineAgain(int count) override { sent.push_back("PatchesPerLine again " + std::to_string(count)); }

  // The step the controller stands at, told to its listeners when asked.
  void stepTo(KorvelDevice::DeviceControllerStep step, bool tell = true) { this->setStep(step, tell); }
  // Where proceed goes: the scripted steps in order, then 999, a step no
  // view reacts to.
  KorvelDevice::DeviceControllerStep nextStep() override {
    ++proceeds;
    if (next.empty()) return 999;
    const KorvelDevice::DeviceControllerStep step = next.front();
    next.erase(next.begin());
    return step;
  }
  void performStep() override {
    performed.push_back(int(this->currentStep()));
    Controller::performStep();
  }

  std::string currentMode;
  std::vector<std::string> supported{KorvelDevice::kKvDeviceModeScanningReflectance(),
                                     KorvelDevice::kKvDeviceModeSpotReflectance(),
                                     KorvelDevice::kKvDeviceModeScanningM3Reflectance(),
                                     KorvelDevice::kKvDeviceModeSpotM3Reflectance()};
  int calibration = 0;
  std::string serial = "1234567";
  bool secondGeneration = true;
  bool uvLed = true;
  bool lowResolution = false;
  std::vector<std::string> sent;
  std::vector<int> leds;
  std::vector<KorvelDevice::DeviceControllerStep> next;
  std::vector<int> performed;
  int proceeds = 0;
};

using ScriptedGen2 = ScriptedHandheld<KorvelDevice::ZaDavGen2DeviceController>;
using ScriptedGen3 = ScriptedHandheld<KorvelDevice::ZaDav3DeviceController>;

// The registry makes the scripted controllers for the two handheld kinds.
inline KorvelDevice::DeviceController* makeScripted(const std::string& identifier) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav()) return new ScriptedGen2;
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav3()) return new ScriptedGen3;
  return KorvelDevice::DeviceController::createKnownController(identifier);
}

inline ScriptedGen2* scriptedGen2() {
  KorvelDevice::DeviceController::setControllerMaker(&makeScripted);
  return dynamic_cast<ScriptedGen2*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav()));
}

inline ScriptedGen3* scriptedGen3() {
  KorvelDevice::DeviceController::setControllerMaker(&makeScripted);
  return dynamic_cast<ScriptedGen3*>(
      KorvelDevice::DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav3()));
}

}  // namespace handheldtest
