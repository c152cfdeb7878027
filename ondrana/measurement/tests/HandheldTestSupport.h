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
#include "measurement/MeasurementModel.h"
#include "measurement/MeasurementRegistration.h"
#include "widgets/WidgetHooks.h"
#include "workflow/WorkFlow.h"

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
    if (chartsWorkflow_) {
      WorkFlow::withCurrent([](WorkFlow* current) { delete current; });
      gMeasurementModel = nullptr;
      WidgetHooks::mayLetReadingsGo = {};
      chartsWorkflow_ = false;
    }
    Utilities::setSleeper({});
    Utilities::setSoundPlayer({});
    MessagePresenter::setAsker({});
    MessagePresenter::setPresenter(nullptr);
    instrtest::detachAndSettle();
  }
  static void pump() { instrtest::runUntilIdle(); }
  // The model's chart as a running workflow's, with the program's pages
  // registered: the one question over readings no file keeps speaks of it.
  void holdChartInAWorkflow(MeasurementModel& model) {
    registerMeasurementPages();
    gMeasurementModel = &model;
    WorkFlow::createInstance(WorkflowKind::PrinterProfilePro);
    chartsWorkflow_ = true;
  }
  // The one question's words over a chart read in part, for a setting.
  static QString settingQuestion() {
    return QStringLiteral("The chart is measured only in part: its readings are lost when you change this "
                          "setting.\nDo you want to keep the measurement and the setting as it was?");
  }

  std::vector<QString> boxes;
  std::vector<QString> questions;
  // Sounds ("beep") and pauses (milliseconds) in their order.
  std::vector<QString> sounds;
  bool answer = false;

 private:
  bool chartsWorkflow_ = false;
};

}  // namespace handheldtest
