// The third-generation handheld's closed loop through the main frame: the
// engine's 917-patch set printed on the virtual press, the measurement step
// reached as the user reaches it, the instrument calibrated on the page and
// every row scanned with it (one from the right, one wrong row refused and
// scanned again), the step turned green with every reading the press's
// colour, and the profile of the readings predicting the press.
#include "measurement/tests/HandheldLoopSupport.h"
#include "ExportedFunctions.h"

using namespace handheldloop;
using namespace pressloop;

TEST_F(HandheldMeasurementLoop, EveryRowScannedOnThePageAndTheProfilePredictsThePress) {
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(chartModel, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  // The standard-aperture instrument for the simulated "Za Dav 3".
  const int pages = makeChart(QStringLiteral("Handheld run"), eZaDav3SA);
  if (HasFailure()) return;
  printPages(QStringLiteral("Handheld run"), pages);
  if (HasFatalFailure()) return;

  // Every row; the second from the right, the third first a wrong row.
  int rowsScanned = 0;
  measureOnThePage(true, rowsScanned);
  if (HasFatalFailure()) return;
  EXPECT_EQ(confirmations, 1);
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  // Every reading the press's colour, the reversed row in its own columns.
  double worst = 0;
  ASSERT_TRUE(worstAgainstPress(chart.getCorePatches(), worst)) << "a patch was left without a reading";
  EXPECT_LE(worst, 0.5);
  std::cout << rowsScanned << " rows scanned on " << pages << " pages against the press: max " << worst
            << " CIEDE2000" << std::endl;
  frame->hide();

  expectProfilePredictsPress(chart, folder + "/Handheld run.icc");
}

// The printer chart of 2,033 patches the chart page makes by default (two
// full pages and part of a third) scanned by the simulated user on its own,
// as a person at the screen scans it: the user takes the rows of the print
// one after the other, also a row that needs nothing new of the instrument,
// the page following each row, and the chart completes.
TEST_F(HandheldMeasurementLoop, TheDefaultChartScannedByTheUserAloneCompletes) {
  ASSERT_NE(measurement, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  const int pages = makeChartOfType(QStringLiteral("Default chart"), eZaDav3SA, 14, 2033, 2033);
  ASSERT_EQ(pages, 3);
  printPages(QStringLiteral("Default chart"), pages);
  if (HasFatalFailure()) return;
  MeasurementWidgetForm* form = nullptr;
  auto* view = openMeasurementStep<ZaDav3MeasurementView>("Za Dav 3", form);
  ASSERT_NE(view, nullptr);
  QSignalSpy green(form, &MeasurementWidgetForm::sgWorkflowStepSetGreen);
  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), true);
  pump();
  view->form().calibrateBtn->click();
  QStringList prompts;
  for (int second = 0; second < 400 && green.isEmpty(); ++second) {
    instrtest::runSimulatorFor(1000);
    const QString prompt = view->form()._messageLabel->text();
    if (prompts.isEmpty() || prompts.last() != prompt) prompts << prompt;
  }
  instrtest::kvCall(VDT_FN(KvSimulatorSetAutoScan), false);
  ASSERT_EQ(green.count(), 1) << prompts.join(QLatin1Char('\n')).toStdString();
  int read = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) read += patch.measuredColors().count() > 0 ? 1 : 0;
  EXPECT_EQ(read, 2033);
}
