// The second-generation handheld measured through the main frame: the
// engine's 917-patch set laid out for it and printed on the virtual press,
// the measurement step reached as the user reaches it, calibrated on the
// page, every row scanned forward and then backward, step 8 green and every
// reading (M0, M1, M2) the press's colour.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ConfirmationMessage.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/PatchGridScene.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "measurement/ZaDavGen2MeasurementView.h"
#include "measurement/ZaDavMeasurementView.h"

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

  // The handheld put on the desk, the measurement step opened and the
  // instrument calibrated on the page; then every row due scanned where the
  // page asks for it until step 8 turns green. Every reading under the
  // conditions must be the press's colour.
  template <class View>
  void measureEveryRow(const char* instrument, int pages, std::initializer_list<int> conditions = {0, 1, 2},
                       std::vector<std::pair<int, int>>* selected = nullptr) {
    MeasurementWidgetForm* form = nullptr;
    auto* view = openMeasurementStep<View>(instrument, form);
    ASSERT_NE(view, nullptr);
    QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
    KorvelDevice::DeviceController* controller = view->deviceController();
    ASSERT_NE(controller, nullptr);
    pump();
    view->form().calibrateBtn->click();
    pump();
    ASSERT_EQ(controller->currentStep(), 4u) << view->form()._messageLabel->text().toStdString();

    int passes = 0;
    while (green.isEmpty() && passes < 200) {
      if (selected) selected->emplace_back(view->currentPage(), view->scene()->selectedRow());
      instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition),
                        int64_t(view->currentPage() - 1),
                        int64_t(view->scene()->selectedRow() - 1), 0);
      instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
      pump();
      ++passes;
    }
    ASSERT_EQ(green.count(), 1) << view->form()._messageLabel->text().toStdString();
    EXPECT_EQ(green.last().at(0).value<Step>(), Step::Measurement);
    EXPECT_EQ(view->currentPage(), pages);
    double worst = 0;
    ASSERT_TRUE(pressloop::worstAgainstPress(measurement->testChartInfo()->getCorePatches(), worst, conditions));
    EXPECT_LE(worst, 0.5);
    std::cout << instrument << ": " << pages << " pages in " << passes << " passes; readings against the press: max "
              << worst << " CIEDE2000" << std::endl;
  }
  // Patches tall enough that the engine's set needs two pages, the second
  // ending in a short row.
  int makeTwoPageChart(const QString& title, int device) {
    return makeChart(title, device, [](TestChartInfo& c) { c.setPatchSizeHeightPercent(kTallPatches); });
  }
  static constexpr double kTallPatches = 25;
};

}  // namespace olderhandheldloop

using olderhandheldloop::OlderHandheldPressLoop;

TEST_F(OlderHandheldPressLoop, SecondGenerationScansEveryRowTwiceThroughTheMainFrame) {
  ASSERT_NE(measurement, nullptr);
  const int pages = makeChart(QStringLiteral("Dual run"), eZaDav2);
  if (HasFailure()) return;
  printPages(QStringLiteral("Dual run"), pages);
  if (HasFatalFailure()) return;
  measureEveryRow<ZaDavGen2MeasurementView>("Za Dav 2", pages);
}

// Two printed pages, the second ending in a short row, scanned in dual
// passes by the second generation and in single passes by the first.
TEST_F(OlderHandheldPressLoop, SecondGenerationMeasuresATwoPageChartInDualPasses) {
  ASSERT_NE(measurement, nullptr);
  const int pages = makeTwoPageChart(QStringLiteral("Dual pages"), eZaDav2);
  ASSERT_EQ(pages, 2);
  ASSERT_EQ(measurement->testChartInfo()->getMeasurementMode(), 2);
  printPages(QStringLiteral("Dual pages"), pages);
  if (HasFatalFailure()) return;
  measureEveryRow<ZaDavGen2MeasurementView>("Za Dav 2", pages);
}

TEST_F(OlderHandheldPressLoop, FirstGenerationMeasuresATwoPageChartWithAShortLastRow) {
  ASSERT_NE(measurement, nullptr);
  const int pages = makeTwoPageChart(QStringLiteral("Single pages"), eZaDav);
  ASSERT_EQ(pages, 2);
  TestChartInfo& chart = *measurement->testChartInfo();
  // The last row is short: the instrument reads its patches, not the paper.
  ASSERT_GT(chart.getNumberPatchColumns(), 0);
  ASSERT_NE(chart.getCorePatches().size() % chart.getNumberPatchColumns(), 0);
  printPages(QStringLiteral("Single pages"), pages);
  if (HasFatalFailure()) return;
  // One condition only: M0.
  measureEveryRow<ZaDavMeasurementView>("Za Dav 1", pages, {0});
  EXPECT_EQ(chart.getMeasurementMode(), 1);
}

// The printer chart of 2,033 patches the chart page makes by default: two
// full pages and part of a third. Each page is scanned from its first row
// to its last, the page turned after its last row starting at its first,
// and the chart completes with every patch read.
TEST_F(OlderHandheldPressLoop, FirstGenerationScansTheDefaultChartPageByPageFromItsFirstRow) {
  ASSERT_NE(measurement, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  const int pages = makeChartOfType(QStringLiteral("Default chart"), eZaDav, 14, 2033, 2033);
  ASSERT_EQ(pages, 3);
  // The turn that went wrong: a full second page after a full first.
  ASSERT_EQ(chart.getNumberOfRowsOnPage(2), chart.getNumberOfRowsOnPage(1));
  std::vector<std::pair<int, int>> expected;  // page, row
  for (int page = 1; page <= pages; ++page)
    for (int row = 1; row <= chart.getNumberOfRowsOnPage(page); ++row) expected.emplace_back(page, row);
  printPages(QStringLiteral("Default chart"), pages);
  if (HasFatalFailure()) return;
  std::vector<std::pair<int, int>> selected;
  measureEveryRow<ZaDavMeasurementView>("Za Dav 1", pages, {0}, &selected);
  EXPECT_EQ(selected, expected);
  int read = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) read += patch.measuredColors().count() > 0 ? 1 : 0;
  EXPECT_EQ(read, 2033);
}
