#pragma once
// Shared helpers of the controller and panel tests: a listener that records
// what its controller tells it, and a fixture that starts the simulated
// framework and checks that every framework object is given back.

#include "instruments/DeviceCenter.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "settings/MessagePresenter.h"
#include "settings/SettingsRegistration.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace convtest {

using KorvelDevice::DeviceController;
using KorvelDevice::DeviceControllerStep;
using KorvelDevice::Measurement;

// Records every base callback; the extra callbacks of the instrument kinds'
// own listener interfaces are recorded by the subclasses below.
template <class Interface>
class Recorder : public Interface {
 public:
  void deviceControllerStepChanged(DeviceController*, DeviceControllerStep step) override {
    steps.push_back(step);
    if (onStep)
      onStep(step);
  }
  void deviceControllerDidReceiveMeasurement(DeviceController*, const std::vector<Measurement>& m) override {
    readings.push_back(m.size());
    if (!m.empty() && m.back().representationCount() > 0)
      lastRow = m.back().representationAtIndex(0).intAttributeForKey("Row");
    if (onReading)
      onReading(m);
  }
  void deviceControllerDidBeginCalibration(DeviceController*) override { ++calibrationsBegun; }
  void deviceControllerDidCalibrate(DeviceController*, bool byButton, int code) override {
    calibrations.emplace_back(byButton, code);
  }
  void deviceControllerModeChanged(DeviceController*, const std::string& mode) override { modes.push_back(mode); }
  void deviceControllerCalibrationStatusChanged(DeviceController*, int status) override { statuses.push_back(status); }
  void deviceControllerError(DeviceController*, int code) override { errors.push_back(code); }
  void deviceControllerAttributesChanged(DeviceController*, const std::map<std::string, std::string>& c) override {
    attributeChanges.push_back(c);
  }
  void deviceControllerDidUpdate(DeviceController*) override { ++updates; }

  DeviceControllerStep lastStep() const { return steps.empty() ? 9999u : steps.back(); }

  std::vector<DeviceControllerStep> steps;
  std::vector<size_t> readings;
  int lastRow = -1;
  int calibrationsBegun = 0;
  std::vector<std::pair<bool, int>> calibrations;
  std::vector<std::string> modes;
  std::vector<int> statuses;
  std::vector<int> errors;
  std::vector<std::map<std::string, std::string>> attributeChanges;
  int updates = 0;
  std::function<void(DeviceControllerStep)> onStep;
  std::function<void(const std::vector<Measurement>&)> onReading;
};

using PlainRecorder = Recorder<KorvelDevice::IDeviceControllerListener>;

// Starts an empty simulated framework; attach instruments with attach().
// At the end the controller is gone, the instruments are detached and the
// framework holds exactly what it held before the test.
class SimulatedInstruments : public ::testing::Test {
 protected:
  void SetUp() override {
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    baseline_ = instrtest::emptyFrameworkObjects();
    // The controllers' notices reach the message boxes as at the start.
    registerSettingsServices();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + QStringLiteral("|") + text);
    });
  }
  void TearDown() override {
    MessagePresenter::setPresenter(nullptr);
    instrtest::detachAndSettle();
    EXPECT_EQ(instrtest::liveObjects(), baseline_) << "framework objects left behind";
  }

  // Makes the controller, registers it with the device centre and lets the
  // attached instruments' events arrive. The test deletes it (before
  // TearDown) through the returned owner.
  template <class C, class... Args>
  std::unique_ptr<C> make(Args&&... args) {
    auto controller = std::make_unique<C>(std::forward<Args>(args)...);
    controller->registerObservers();
    instrtest::runUntilIdle();
    return controller;
  }

  static void pump() { instrtest::runUntilIdle(); }

  std::vector<QString> boxes;

 private:
  int64_t baseline_ = 0;
};

} // namespace convtest
