// The printer profiling set made by the patch set page's model, closed
// through the press: 1,000 CMYK patches within 300 % ink laid out by the
// chart page for the third-generation handheld, printed on the virtual
// press, scanned row by row on the frame's measurement step and turned into
// a profile that predicts the press.
#include "measurement/tests/HandheldLoopSupport.h"

#include "patchsets/PatchSetModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"

#include <gtest/gtest.h>

#include <iostream>

namespace patchsetpressloop {

using namespace handheldloop;
using namespace pressloop;

using PatchSetPressLoop = HandheldMeasurementLoop;

TEST_F(PatchSetPressLoop, AThousandPatchesWithinThreeHundredPercentPrintedScannedAndProfiled) {
  ASSERT_EQ(WorkFlow::currentType(), 6);
  ASSERT_NE(measurement, nullptr);
  ASSERT_NE(chartModel, nullptr);
  auto* patchSet = frame->pages().patchSetModel.data();
  ASSERT_NE(patchSet, nullptr);
  TestChartInfo& chart = *measurement->testChartInfo();
  ASSERT_EQ(patchSet->testChartInfo(), &chart) << "the patch set works on the frame's chart record";

  // The chart for the standard-aperture "Za Dav 3", its set made by the
  // patch set model: 1,000 CMYK patches within 300 %.
  chart.setTitle(QStringLiteral("Patch set run"));
  chartModel->setMeasurementDevice(eZaDav3SA);
  ASSERT_EQ(chart.measurementDeviceCode(), eZaDav3SA);
  patchSet->setInkLimit(300);
  patchSet->setNumberOfPatches(1000);
  EXPECT_EQ(chart.colorSpace, 1);
  const QList<KvCT::Patch>& core = chart.getCorePatches();
  ASSERT_GE(core.size(), 900);
  ASSERT_LE(core.size(), 1000);
  for (const KvCT::Patch& patch : core) {
    const Inks inks = inksOf(patch);
    ASSERT_LE(inks[0] + inks[1] + inks[2] + inks[3], 300.0 + 1e-6);
  }
  const int patches = core.size();

  // Laid out by the chart page and the measurement model, printed.
  ASSERT_EQ(chartModel->createTestChart(0), patches);
  measurement->regenerateTestChart();
  measurement->updatePatchLayout();
  const int pages = chart.getNumberOfPages();
  ASSERT_GE(pages, 1);
  ASSERT_EQ(chart.getCorePatches().size(), patches) << "the layout keeps the set";
  printPages(chart.getTitle(), pages);
  if (HasFatalFailure()) return;

  // Scanned row by row on the measurement step as the user reaches it.
  int rowsScanned = 0;
  measureOnThePage(false, rowsScanned);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();

  double worst = 0;
  ASSERT_TRUE(worstAgainstPress(chart.getCorePatches(), worst)) << "a patch was left without a reading";
  EXPECT_LE(worst, 0.5);
  std::cout << patches << " patches in " << rowsScanned << " rows on " << pages << " pages against the press: max "
            << worst << " CIEDE2000" << std::endl;
  frame->hide();

  // The set holds few single-ink patches; the builder completes those ramps
  // from a first fit, which keeps the dark three-colour mixes within 2.0.
  expectProfilePredictsPress(chart, folder + "/Patch set run.icc", patchSet->getInkLimit());
}

} // namespace patchsetpressloop
