#pragma once
// The third-generation handheld's run through the frame's measurement step:
// the page's beeps and pauses stubbed, the order check at its shipped
// tolerance, confirmations answered, and the simulated user scanning the row
// the page selects.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ConfirmationMessage.h"
#include "instruments/DeviceIdentifiers.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "core/WorkflowSettings.h"
#include "measurement/ZaDav3MeasurementView.h"
#include "instruments/ZaDavDeviceController.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <iostream>

namespace handheldloop {

// What the simulated user's next reading does (the simulator's scripts).
enum : int64_t { kReadNormal = 0, kReadWrongRow = 1, kReadReversed = 2 };

class HandheldMeasurementLoop : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    Utilities::setSoundPlayer([this] { ++beeps; });
    Utilities::setSleeper([](unsigned) {});
    ConfirmationMessage::setRunner([this](ConfirmationMessage&) {
      ++confirmations;
      return int(QMessageBox::Ok);
    });
  }
  void TearDown() override {
    ConfirmationMessage::setRunner(nullptr);
    Utilities::setSleeper({});
    Utilities::setSoundPlayer({});
    pressloop::PressLoopTest::TearDown();
  }
  // The simulated user scans the row the page selects, as scripted.
  void scan(ZaDav3MeasurementView* view, int64_t behaviour) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition),
                      int64_t(view->currentPage() - 1),
                      int64_t(view->scene()->selectedRow() - 1), 0);
    if (behaviour != kReadNormal)
      instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Za Dav 3", behaviour,
                        0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    pump();
  }
  // The instrument on the page's calibration step calibrated from its
  // button: ready to scan the first row.
  void calibrateFromPage(ZaDav3MeasurementView* view) {
    MeasurementForm& ui = view->form();
    KorvelDevice::DeviceController* controller = view->deviceController();
    ASSERT_NE(controller, nullptr);
    pump();
    ASSERT_EQ(controller->currentStep(), 2u);
    EXPECT_EQ(ui.stackedWidget->currentIndex(), int(MeasurementViewBase::kCalibrationPage));
    ui.calibrateBtn->click();
    pump();
    ASSERT_EQ(controller->currentStep(), 4u) << ui._messageLabel->text().toStdString();
    EXPECT_EQ(ui.calibrateButton->text(), QStringLiteral("Re-Calibrate"));
    ASSERT_EQ(view->scene()->selectedRow(), 1);
    EXPECT_EQ(ui._messageLabel->text(), QStringLiteral("Measuring row 1 on page 1"));
  }
  // Every row the page selects scanned until the step turns green, each
  // reading accepted; withMistakes reads the second row from the right and
  // the third first as a wrong row, which the page refuses and keeps due.
  void scanEveryRow(ZaDav3MeasurementView* view, QSignalSpy& green, bool withMistakes, int& rowsScanned) {
    MeasurementForm& ui = view->form();
    KorvelDevice::DeviceController* controller = view->deviceController();
    rowsScanned = 0;
    bool wrongRowSeen = false;
    while (green.isEmpty() && rowsScanned < 200) {
      const int page = view->currentPage();
      const int row = view->scene()->selectedRow();
      ASSERT_GE(row, 1) << "no row selected after " << rowsScanned << " rows";
      if (withMistakes && rowsScanned == 2 && !wrongRowSeen) {
        scan(view, kReadWrongRow);
        wrongRowSeen = true;
        EXPECT_TRUE(ui._messageLabel->text().startsWith(
            QStringLiteral("Error: Reference colors do not match measured values. Make sure you are scanning row 3")))
            << ui._messageLabel->text().toStdString();
        EXPECT_EQ(led(controller), KorvelDevice::kKvDeviceZaDavIndicatorLedMeasureWrongRow());
        EXPECT_EQ(view->scene()->selectedRow(), row);
        EXPECT_EQ(view->currentPage(), page);
        continue;
      }
      scan(view, withMistakes && rowsScanned == 1 ? kReadReversed : kReadNormal);
      ++rowsScanned;
      ASSERT_EQ(led(controller), KorvelDevice::kKvDeviceZaDavIndicatorLedMeasureSucceeded())
          << "page " << page << " row " << row << ": " << ui._messageLabel->text().toStdString();
    }
    EXPECT_EQ(wrongRowSeen, withMistakes);
    ASSERT_EQ(green.count(), 1);
    EXPECT_EQ(green.last().at(0).toInt(), 8);
    EXPECT_TRUE(green.last().at(1).toBool());
    EXPECT_EQ(ui._messageLabel->text(),
              QStringLiteral("Measurement completed successfully. Double Click to view Patch Data."));
  }
  // The instrument put on the desk uncalibrated, the measurement step
  // reached as the user does, calibrated from the page and every row
  // scanned until the step turns green.
  void measureOnThePage(bool withMistakes, int& rowsScanned) {
    MeasurementWidgetForm* form = nullptr;
    auto* view = openMeasurementStep<ZaDav3MeasurementView>("Za Dav 3", form);
    ASSERT_NE(view, nullptr);
    QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
    calibrateFromPage(view);
    if (HasFatalFailure()) return;
    scanEveryRow(view, green, withMistakes, rowsScanned);
  }
  std::string led(KorvelDevice::DeviceController* controller) {
    KorvelDevice::Device* device = controller ? controller->device() : nullptr;
    return device ? device->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeIndicatorLed()) : "";
  }
  int beeps = 0;
  int confirmations = 0;
};

}  // namespace handheldloop
