// The second-generation handheld measured through the main frame: the
// engine's 917-patch set laid out for it and printed on the virtual press,
// the measurement step reached as the user reaches it, calibrated on the
// page, every row scanned forward and then backward, step 8 green and every
// reading (M0, M1, M2) the press's colour.
#include "PressLoopSupport.h"

#include "ConfirmationMessage.h"
#include "MeasurementWidgetForm.h"
#include "PatchGridScene.h"
#include "TestChartInfo.h"
#include "Utilities.h"
#include "ZaDavGen2MeasurementView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <iostream>

namespace olderhandheldloop {

class OlderHandheldPressLoop : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    Utilities::setSoundPlayer([] {});
    Utilities::setSleeper([](unsigned) {});
    ConfirmationMessage::setRunner([](ConfirmationMessage&) { return int(QMessageBox::Ok); });
  }
  void TearDown() override {
    ConfirmationMessage::setRunner(nullptr);
    Utilities::setSleeper({});
    Utilities::setSoundPlayer({});
    pressloop::PressLoopTest::TearDown();
  }
};

}  // namespace olderhandheldloop

using olderhandheldloop::OlderHandheldPressLoop;

TEST_F(OlderHandheldPressLoop, SecondGenerationScansEveryRowTwiceThroughTheMainFrame) {
  ASSERT_NE(measurement, nullptr);
  const int pages = makeChart(QStringLiteral("Dual run"), eZaDav2);
  if (HasFailure()) return;
  printPages(QStringLiteral("Dual run"), pages);
  if (HasFatalFailure()) return;

  MeasurementWidgetForm* form = nullptr;
  auto* view = openMeasurementStep<ZaDavGen2MeasurementView>("Za Dav 2", form);
  ASSERT_NE(view, nullptr);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  KorvelDevice::DeviceController* controller = view->deviceController();
  ASSERT_NE(controller, nullptr);
  pump();
  view->form().calibrateBtn->click();
  pump();
  ASSERT_EQ(controller->currentStep(), 4u) << view->form()._messageLabel->text().toStdString();

  // Each row forward, then backward once the page asks for it.
  int passes = 0;
  while (green.isEmpty() && passes < 200) {
    instrtest::kvCall<void(int64_t, int64_t, int64_t)>("KvSimulatorSetHandheldPosition",
                                                       int64_t(view->currentPage() - 1),
                                                       int64_t(view->scene()->selectedRow() - 1), 0);
    instrtest::kvCall<void(const char*)>("KvSimulatorTriggerReading", "Za Dav");
    pump();
    ++passes;
  }
  ASSERT_EQ(green.count(), 1) << view->form()._messageLabel->text().toStdString();
  EXPECT_EQ(green.last().at(0).toInt(), 8);
  EXPECT_EQ(view->currentPage(), pages);
  double worst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(measurement->testChartInfo()->getCorePatches(), worst));
  EXPECT_LE(worst, 0.5);
  std::cout << pages << " pages in " << passes << " passes; readings against the press: max " << worst
            << " CIEDE2000" << std::endl;
}
