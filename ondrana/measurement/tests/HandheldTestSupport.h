#pragma once
// The simulated instrument framework for the handheld pages: the process's
// shared controllers (made by the registry on first request) stay alive, so
// the framework's own objects are not counted; boxes and questions are
// recorded, pauses and sounds taken without waiting.

#include "instruments/DeviceCenter.h"
#include "ExportedFunctions.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "settings/MessagePresenter.h"
#include "settings/Utilities.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace handheldtest {

class SimulatedHandheld : public ::testing::Test {
 protected:
  void SetUp() override {
    instrtest::useSimulator("");
    KorvelDevice::DeviceCenter::sharedInstance();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + QStringLiteral("|") + text);
    });
    MessagePresenter::setAsker([this](QWidget*, const QString& title, const QString& text) {
      questions.push_back(title + QStringLiteral("|") + text);
      return answer;
    });
    Utilities::setSoundPlayer([this] { sounds.push_back(QStringLiteral("beep")); });
    Utilities::setSleeper([this](unsigned ms) { sounds.push_back(QString::number(ms)); });
  }
  void TearDown() override {
    Utilities::setSleeper({});
    Utilities::setSoundPlayer({});
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter(nullptr);
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }

  std::vector<QString> boxes;
  std::vector<QString> questions;
  // Sounds ("beep") and pauses (milliseconds) in their order.
  std::vector<QString> sounds;
  bool answer = false;
};

}  // namespace handheldtest
