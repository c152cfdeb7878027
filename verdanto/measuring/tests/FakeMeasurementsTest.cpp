// Simulated measurements without an instrument: the chart counts as measured
// afterwards and the workflow can step on.
#include "HostFixture.h"

#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TheDeviceSelection.h"
#include "kvLabel.h"
#include "kvPopupMenu.h"
#include "kvPushButton.h"

#include <QPushButton>
#include <QTest>

using namespace hosttest;
using canvastest::makeChart;

namespace {

class FakeMeasurementsTest : public HostTest {};

TEST_F(FakeMeasurementsTest, WithoutAChartNothingHappens) {
  // The preference counts from 0, so 2 asks for three averaging passes, as the chart test below
  // confirms.
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 2);
  openHost();
  viewer()->fakeMeasurements();
  // Without a chart the call must leave the averaging choice alone; with one, it sets it to a
  // single pass.
  EXPECT_EQ(viewer()->NumberOfAveragingPasses()->ListIndex(), 2);
  EXPECT_EQ(fakes, 0);
}

TEST_F(FakeMeasurementsTest, AFilledChartLeavesTheStepCompleteInOnePass) {
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 2);
  openHost();
  auto printed = makeChart(8, 2, 2, 4, 1);
  host->setTarget(printed.chart);
  ASSERT_EQ(printed.chart->getNumberOfAveragingPasses(), 3);
  ASSERT_FALSE(host->MeasurementComplete());
  // Setting the target can cause updates and messages of its own. They are cleared here so that
  // the checks below see those of the simulation.
  updates = 0;
  viewerMessages.clear();
  viewer()->fakeMeasurements();
  // The simulation brings the chart and the stored preference from three passes down to one, so a
  // single filling is enough to complete the step.
  EXPECT_EQ(printed.chart->getNumberOfAveragingPasses(), 1);
  EXPECT_EQ(Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements")), 0);
  EXPECT_EQ(fakes, 1);
  EXPECT_GE(updates, 1);
  EXPECT_EQ(viewerMessages.front(), 0);
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_EQ(host->getTarget()->getMeasurementCount(), printed.chart->getPatchCount());
  EXPECT_TRUE(viewer()->SaveCxFButton()->isEnabled());
  EXPECT_FALSE(viewer()->fakeMeasurementButton()->isEnabled());
  // Every page's first patch takes the first simulated spectrum.
  const auto first = printed.chart->getPageAtIndex(0)->placedPatches().first()->getMeasuredSpectralValue();
  const auto second = printed.chart->getPageAtIndex(1)->placedPatches().first()->getMeasuredSpectralValue();
  // Both spectra must exist before their coordinates are read.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getCoordinates(), second->getCoordinates());
  // A second run gives the same values.
  const auto lab = printed.chart->getOriginalPatch(3)->getMeasuredValue()->getCoordinates();
  // Called directly, as the button is disabled once the chart is complete.
  viewer()->fakeMeasurements();
  EXPECT_EQ(printed.chart->getOriginalPatch(3)->getMeasuredValue()->getCoordinates(), lab);
}

TEST_F(FakeMeasurementsTest, PagesTakeTheConditionOfThePanel) {
  // The illumination is the condition with an M before it, while UVMode is "1" for condition 2
  // alone.
  const struct {
    int64_t condition;
    const char *mmode, *illumination, *uv;
  } cases[] = {{0, "0", "M0", "0"}, {1, "1", "M1", "0"}, {2, "2", "M2", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    openHost();
    auto printed = makeChart(8, 2, 2, 4, 1);
    // The name holds no condition such as "(M1)", which leaves the panel's setting to decide.
    printed.chart->setTestChartName(QStringLiteral("Unmarked"));
    host->setTarget(printed.chart);
    // Set after the target and right before the simulation, so this is the value in force while
    // the pages are filled.
    TheDeviceSelection::CurrentMMode = c.condition;
    viewer()->fakeMeasurements();
    for (int64_t p = 0; p < printed.chart->getPageCount(); ++p) {
      const auto d = printed.chart->getPageAtIndex(p)->getProperties();
      EXPECT_EQ(d.value(QStringLiteral("MMode")).toString(), QLatin1String(c.mmode));
      EXPECT_EQ(d.value(QStringLiteral("Illumination")).toString(), QLatin1String(c.illumination));
      EXPECT_EQ(d.value(QStringLiteral("UVMode")).toString(), QLatin1String(c.uv));
      EXPECT_EQ(d.value(QStringLiteral("Profile")).toString(), QStringLiteral("Simulation"));
    }
    // Drops this round's page, so that the next openHost starts with a new one.
    page.reset();
  }
}

TEST_F(FakeMeasurementsTest, OnlyAShiftClickOnTheStripNumberSimulates) {
  openHost();
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  page->show();
  auto* strip = viewer()->StripNumber();
  // The fixture's own shift state is set beside the modifier sent with the click, so both agree in
  // each half of the test.
  shift = false;
  QTest::mouseClick(strip, Qt::LeftButton);
  EXPECT_EQ(fakes, 0);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  shift = true;
  QTest::mouseClick(strip, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(fakes, 1);
  EXPECT_TRUE(printed.chart->MeasurementComplete());
}

TEST_F(FakeMeasurementsTest, TheDebugButtonsStayHidden) {
  openHost();
  // A widget whose window is not shown is invisible anyway, so the page has to be shown for the
  // next checks to mean something.
  page->show();
  EXPECT_FALSE(viewer()->fakeMeasurementButton()->isVisible());
  EXPECT_FALSE(viewer()->PB_DebugFindWorstPatch()->isVisible());
  EXPECT_EQ(viewer()->PB_DebugFindWorstPatch()->text(), QStringLiteral("Debug"));
  auto printed = makeChart(8, 1, 2, 4, 1);
  host->setTarget(printed.chart);
  // Hidden buttons still have working actions: finding the worst patch must measure nothing, while
  // the simulation fills the chart.
  viewer()->PB_DebugFindWorstPatch_Action();
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  viewer()->fakeMeasurementButton_Action();
  EXPECT_TRUE(printed.chart->MeasurementComplete());
}

} // namespace
