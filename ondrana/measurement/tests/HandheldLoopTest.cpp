// The third-generation handheld's closed loop through the main frame: the
// engine's 917-patch set printed on the virtual press, the measurement step
// reached as the user reaches it, the instrument calibrated on the page and
// every row scanned with it (one from the right, one wrong row refused and
// scanned again), the step turned green with every reading the press's
// colour, and the profile of the readings predicting the press.
#include "HandheldLoopSupport.h"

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
