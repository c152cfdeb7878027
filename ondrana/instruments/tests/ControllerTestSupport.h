/*
 * Test doubles that turn callbacks into data: the controller appends a line of text for most hooks
 * it gets, and the listener keeps the step numbers, error codes and update count it is told. Tests
 * drive the base class through its public methods and then compare these records. The two doubles
 * meet where the controller sends a step number to its listeners, so a listener's steps show what
 * was announced and in which order. Records only grow, so a test interested in one action compares
 * counts taken before and after it.
 */
#pragma once
// A controller and a listener that record what the base tells them.

#include "instruments/DeviceController.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace instrtest {

using KorvelDevice::Command;
using KorvelDevice::CommandResponse;
using KorvelDevice::DeviceController;
using KorvelDevice::DeviceControllerStep;
using KorvelDevice::IDeviceControllerListener;
using KorvelDevice::Measurement;

class RecordingController : public DeviceController {
 public:
  explicit RecordingController(const std::string& identifier) : DeviceController(identifier) {}

  void didBeginCalibration(const Command&) override { calls.push_back("didBeginCalibration"); }
  void didCalibrate(const Command&, int code) override { calls.push_back("didCalibrate " + std::to_string(code)); }
  void didBeginMeasurement(const Command&) override { calls.push_back("didBeginMeasurement"); }
  void didMeasure(const Command&, const std::vector<Measurement>& m, int code) override {
    calls.push_back("didMeasure " + std::to_string(m.size()) + " " + std::to_string(code));
  }
  void didSetMode(const Command&, int code) override { calls.push_back("didSetMode " + std::to_string(code)); }
  void didFinishCommand(const Command& command, int code) override {
    calls.push_back("didFinishCommand " + command.name() + " " + std::to_string(code));
  }
  void didCancelMeasurement(const Command&) override { calls.push_back("didCancelMeasurement"); }
  void didPrescan(const Command&, int code) override { calls.push_back("didPrescan " + std::to_string(code)); }
  // Claims a response whose command name equals handledName exactly; while handledName is empty it
  // claims none. A claimed response does not go on to didFinishCommand.
  bool handleResponse(const CommandResponse& response) override {
    return handledName.empty() ? false : response.command().name() == handledName;
  }
  void deviceBecameAvailable() override { calls.push_back("available"); }
  void deviceBecameUnavailable() override { calls.push_back("unavailable"); }
  // Availability travels to listeners as a step: 1 for available here, 0 for unavailable below. A
  // listener's first entry therefore tells which state it joined in.
  void notifyListenerAvailable(IDeviceControllerListener* l) override { l->deviceControllerStepChanged(this, 1); }
  void notifyListenerUnavailable(IDeviceControllerListener* l) override { l->deviceControllerStepChanged(this, 0); }
  void attributesChanged(const std::map<std::string, std::string>& changes) override { attributeChangesSeen.push_back(changes); }
  void modeChanged(const std::string& mode) override { calls.push_back("modeChanged " + mode); }
  void calibrationStatusChanged(int status) override {
    calls.push_back("calibrationStatusChanged " + std::to_string(status));
  }
  void willPerformStep() override { calls.push_back("willPerformStep"); }
  DeviceControllerStep nextStep() override {
    // Answers the following step without moving there; the base does the move. From step 5 it
    // answers 6.
    calls.push_back("nextStep");
    return currentStep() + 1;
  }
  void performStep() override {
    calls.push_back("performStep " + std::to_string(currentStep()));
    // A listener's callback may add, remove or even destroy listeners while this loop is running,
    // and the listener tests do so through onStep.
    for (IDeviceControllerListener* l : listeners())
      l->deviceControllerStepChanged(this, currentStep());
  }

  // Calls of the hooks that start with the text.
  size_t count(const std::string& prefix) const {
    size_t n = 0;
    // rfind with start 0 can match only at the beginning, so counting "available" leaves out
    // "unavailable", while "didCalibrate" takes in "didCalibrate 5".
    for (const std::string& c : calls)
      n += c.rfind(prefix, 0) == 0;
    return n;
  }

  std::string handledName;
  std::vector<std::string> calls;
  std::vector<std::map<std::string, std::string>> attributeChangesSeen;
};

class RecordingListener : public IDeviceControllerListener {
 public:
  void deviceControllerStepChanged(DeviceController*, DeviceControllerStep step) override {
    steps.push_back(int(step));
    // Runs after the step is stored, so the callback already finds it in steps. The check is
    // needed because calling an empty std::function throws.
    if (onStep)
      onStep();
  }
  // The callbacks with empty bodies leave no trace; a test that relies on one has to give it a
  // record first.
  void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<Measurement>&) override {}
  void deviceControllerDidBeginCalibration(DeviceController*) override {}
  void deviceControllerDidCalibrate(DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(DeviceController*, int) override {}
  void deviceControllerError(DeviceController*, int code) override { errors.push_back(code); }
  void deviceControllerAttributesChanged(DeviceController*, const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(DeviceController*) override { ++updates; }

  std::function<void()> onStep;
  std::vector<int> steps;
  std::vector<int> errors;
  int updates = 0;
};

} // namespace instrtest
