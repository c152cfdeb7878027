/*
 * Exercises how TestChartInfo stores patches, answers for them and derives its page layout.
 * Patches sit in lists by kind beside a full list: setting the core patches, image patches or spot
 * colours rebuilds the full list, the second chart's patches replace it, and getPatches picks a
 * list from the kind and the WorkflowSession passed in. The expectations recognise a list by its
 * patch indices, which chartPatches(n, first) counts upward from first, or from 1 when first is
 * left out. Product and WorkflowModel hold process-wide state, so the tests that change it put it
 * back before they end.
 */
#include "core/TestChartInfo.h"

#include "charts/tests/ChartTestSupport.h"

#include "core/LabColorValue.h"
#include "core/PatchVec.h"
#include "workflow/WorkflowModel.h"
#include "core/RunningWorkflow.h"
#include "core/Product.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// The ASSERT leaves this helper only, not the test that called it. A caller that must not go on
// after a failed reading has to ask HasFatalFailure() itself.
void measure(KvCT::Patch& patch, eIlluminationMode condition) {
  // The Lab values are arbitrary; the tests look at whether a reading exists and under which
  // condition, not at its colour.
  ASSERT_TRUE(patch.addMeasuredColor(condition, new KvCT::LabColorValue(50, 1, 2, KvCT::kDefaultIlluminant,
                                                                        KvCT::kDefaultObserver)));
}
} // namespace

// Without count attributes nothing is cut off: all ten patches land in the core list. The signal
// names the kind the caller passed, "All", and not the "Core" list that was filled.
TEST(TestChartPatches, AllOnAFreshChartBecomesCore) {
  TestChartInfo chart;
  QSignalSpy spy(&chart, &TestChartInfo::sgTestChartUpdated);
  chart.setPatches(chartPatches(10), "All");
  EXPECT_EQ(chart.getCorePatches().size(), 10);
  EXPECT_EQ(chart.collection().getStoredPatchCount("Core"), 10);
  EXPECT_EQ(chart.getNumberOfPatches(), 10);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.first().first().toString(), "All");
}

// The counts cut the list in order. Of 12 patches the first 6 become core, no image count is given
// so that list stays empty, the next 4 (7 to 10) become spot, and 11 and 12 are dropped from the
// full list as well.
TEST(TestChartPatches, AllIsCutByTheCountsReadFromTheAttributes) {
  TestChartInfo chart;
  // The counts must be in place before setPatches, because the cut happens while the patches are
  // being set.
  chart.setAttributes({{"numberCorePatches", "6"}, {"numberSpotPatches", "4"}}, WorkflowKind::PrinterProfilePro,
                      Step::PatchSet);
  chart.setPatches(chartPatches(12), "All");
  EXPECT_EQ(chartIndices(chart.getCorePatches()), (QList<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(chart.getImagePatches().isEmpty());
  EXPECT_EQ(chartIndices(chart.getSpotPatches()), (QList<int>{7, 8, 9, 10}));
  EXPECT_EQ(chart.getNumberOfPatches(), 10);
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Setting the second chart replaces the full list instead of extending it, so 1 to 3 give way to
// 100 and 101. The next setCorePatches rebuilds the full list without the second chart's patches.
TEST(TestChartPatches, SecondChartTakesOverTheFullListUntilCoreIsSet) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(3));
  chart.setSecondChartPatches(chartPatches(2, 100));
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{100, 101}));
  chart.setCorePatches(chartPatches(4));
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{1, 2, 3, 4}));
}

// Valid indices run from 0 to size - 1. Here -1, 3 (one past the end of three patches) and 17 on
// an empty spot list are ignored without touching any core patch.
TEST(TestChartPatches, RemovePatchOutsideTheListChangesNothing) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(3));
  chart.removePatch(-1, "Core");
  chart.removePatch(3, "Core");
  chart.removePatch(17, "Spot");
  EXPECT_EQ(chartIndices(chart.getCorePatches()), (QList<int>{1, 2, 3}));
  chart.removePatch(0, "Core");
  EXPECT_EQ(chartIndices(chart.getCorePatches()), (QList<int>{2, 3}));
  // The full list follows only on request.
  EXPECT_EQ(chart.getNumberOfPatches(), 3);
  // removePatch changes the kind's own list only, so the full list still counts 3 until this call
  // rebuilds it from the kinds.
  chart.updateAllPatches();
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{2, 3}));
  EXPECT_EQ(chartIndices(chart.allPatches()), (QList<int>{2, 3}));
}

TEST(TestChartPatches, CoreAndAllRequestsInReflectiveWorkflows) {
  const WorkflowSession printer{WorkflowKind::PrinterProfilePro, Step::Unknown};
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(2));
  chart.setImagePatches(chartPatches(1, 50));
  // Comparing addresses shows that "Core" hands out the full list itself and no copy, so a write
  // through the result lands in the full list. That is also why image patch 50 turns up in a
  // "Core" answer.
  EXPECT_EQ(&chart.getPatches("Core", printer), &chart.allPatches());
  EXPECT_EQ(chartIndices(chart.getPatches("Core", printer)), (QList<int>{1, 2, 50}));
  EXPECT_EQ(chartIndices(chart.getPatches("All", printer)), (QList<int>{1, 2, 50}));
  EXPECT_EQ(chartIndices(chart.getPatches("Image", printer)), (QList<int>{50}));
}

// The selected condition has to be one the patches were measured under. Setting patches moves it
// when it is not, and makes it -1 when there are no readings at all.
TEST(TestChartPatches, MeasuredColourAndSelectedCondition) {
  TestChartInfo chart;
  QList<KvCT::Patch> patches = chartPatches(3);
  EXPECT_FALSE(chart.hasMeasuredColor());
  // Condition 2 is chosen on an empty chart, while the patches set below hold M0 and M1 only. The
  // selection therefore has to drop to 0, which is M0.
  chart.setSelectedMeasurementCondition(2);
  for (KvCT::Patch& patch : patches) {
    measure(patch, eIlluminationM0);
    measure(patch, eIlluminationM1);
  }
  chart.setCorePatches(patches);
  EXPECT_TRUE(chart.hasMeasuredColor());
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 0);

  // One patch without a measurement makes the chart incomplete.
  patches << KvCT::Patch();
  // Three measured patches and a blank one: hasMeasuredColor wants a reading on every patch, so it
  // turns false while hasIncompleteMeasurements turns true.
  chart.setCorePatches(patches);
  EXPECT_FALSE(chart.hasMeasuredColor());
  EXPECT_TRUE(chart.hasIncompleteMeasurements());

  chart.setCorePatches(chartPatches(2));
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
}

// The copy constructor is no plain member copy: an ink limit of 150 arrives as 200 and the
// lightbox flag arrives cleared, while the title is taken over as it is.
TEST(TestChartPatches, CopyIsDeepAndRaisesTheInkLimit) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(2));
  chart.setInkLimit(150);
  chart.setViewingLightboxMeasurementsUsed(true);
  chart.setTitle("source");
  TestChartInfo copy(chart);
  EXPECT_EQ(copy.getInkLimit(), 200);
  EXPECT_FALSE(copy.getViewingLightboxMeasurementsUsed());
  EXPECT_EQ(copy.getTitle(), "source");
  // One write goes to the copy's core list and one to its full list, since either could still
  // share its patches with the source.
  copy.getCorePatches()[0].setPatchIndex(77);
  copy.allPatches()[1].setPatchIndex(78);
  EXPECT_EQ(chartIndices(chart.getCorePatches()), (QList<int>{1, 2}));
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{1, 2}));
  EXPECT_NE(copy.getPlusNColorInfo(), chart.getPlusNColorInfo());
}

// Several fields are first moved off their defaults, so that a reset that skipped them would show;
// the others are checked against the default alone. Patches go too, which takes the full list from
// 2 to 0.
TEST(TestChartPatches, ResetRestoresTheDefaults) {
  TestChartInfo chart;
  chart.setInkLimit(180);
  chart.setPageWidth(100);
  chart.setDimensionUnit(0);
  chart.setTestChartType(3);
  chart.setMeasurementState(3, WorkflowKind::PrinterProfilePro);
  chart.controlWedgeSelected = true;
  chart.setCorePatches(chartPatches(2));
  chart.reset();
  EXPECT_EQ(chart.getInkLimit(), 300);
  EXPECT_DOUBLE_EQ(chart.getPageWidth(), 50.0);
  EXPECT_DOUBLE_EQ(chart.getPageHeight(), 50.0);
  EXPECT_EQ(chart.getDimensionUnit(), 2);
  EXPECT_EQ(chart.getPaperFormat(), 16);
  EXPECT_EQ(chart.getPaperOrientation(), 1);
  EXPECT_EQ(chart.getDarkLightRatio(), 50);
  EXPECT_EQ(chart.getNumLinearSteps(), 28);
  EXPECT_EQ(chart.getNumberOfSecondaryPatchesToGenerate(), 100);
  EXPECT_EQ(chart.getControlWedgeType(), -1);
  EXPECT_EQ(chart.getTestChartType(), -1);
  EXPECT_EQ(chart.colorSpace, -1);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
  EXPECT_EQ(chart.getCalibrationStandard(), -1);
  EXPECT_EQ(chart.getAnchorCalibration(), -1);
  EXPECT_TRUE(chart.getUsePaperFormat());
  EXPECT_TRUE(chart.getUsePatchSettingDefaults());
  EXPECT_FALSE(chart.controlWedgeSelected);
  EXPECT_EQ(chart.getNumberOfPatches(), 0);
}

// A reset chart is measured with the M3 head while the main frame has seen
// it on the connected handheld.
TEST(TestChartPatches, ResetTakesTheHandheldsHead) {
  TestChartInfo chart;
  // The flag is read during reset(), so it has to be set first; the chart then reports device code
  // 2 instead of 0.
  Product::setM3HeadAttached(true);
  chart.reset();
  EXPECT_EQ(chart.measurementDeviceCode(), 2);
  // The flag belongs to Product and not to the chart. Clearing it checks the other answer and also
  // keeps later tests from seeing an attached head.
  Product::setM3HeadAttached(false);
  chart.reset();
  EXPECT_EQ(chart.measurementDeviceCode(), 0);
}

struct CalibrationCase {
  // Raw workflow number, turned into a WorkflowKind by the test.
  int workflowType;
  // Anchor expected once standard 3 has been set on a chart whose anchor was 1: 3 means it
  // followed the standard, 1 means it was kept.
  int anchorAfter;
};

class TestChartCalibration : public ::testing::TestWithParam<CalibrationCase> {};

TEST_P(TestChartCalibration, ReferenceWorkflowsKeepTheirAnchor) {
  TestChartInfo chart;
  // The anchor must start at something other than the standard set next, or following and keeping
  // would look the same.
  chart.setAnchorCalibration(1);
  chart.setCalibrationStandard(3, toWorkflowKind(GetParam().workflowType));
  EXPECT_EQ(chart.getCalibrationStandard(), 3);
  EXPECT_EQ(chart.getAnchorCalibration(), GetParam().anchorAfter);
}

// Workflows 7, 13 and 15 keep the anchor at 1; 5 and 8 pull it along to 3.
INSTANTIATE_TEST_SUITE_P(Types, TestChartCalibration,
                         ::testing::Values(CalibrationCase{5, 3}, CalibrationCase{7, 1}, CalibrationCase{13, 1},
                                           CalibrationCase{15, 1}, CalibrationCase{8, 3}));

// With no title set, getTitle answers with the file title, which is also written to the
// "TitleString" attribute. A title set later wins in getTitle but leaves the file base name alone.
TEST(TestChartPatches, TitlesFallBackOnEachOther) {
  TestChartInfo chart;
  chart.setFileTitle("file");
  EXPECT_EQ(chart.getTitle(), "file");
  EXPECT_EQ(chart.getAttributes().value("TitleString"), "file");
  chart.setTitle("title");
  EXPECT_EQ(chart.getTitle(), "title");
  EXPECT_EQ(chart.getFileBaseName(), "file");
}

// A page holds 6 x 8 = 48 patches, so 100 patches need 3 pages, with 4 patches left for the last.
// Pages are counted from 1. How those 4 are laid out depends on the measurement device.
TEST(TestChartPatches, PagesRowsAndColumns) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(100));
  chart.setNumberPatchRows(6);
  chart.setNumberPatchColumns(8);
  chart.setMeasurementDevice(3);
  EXPECT_EQ(chart.getNumberOfPages(), 3);
  EXPECT_EQ(chart.getNumberOfRowsOnPage(1), 6);
  // Filled row by row, 4 patches fit into one row of 8 columns, so the last page is shorter than
  // the others.
  EXPECT_EQ(chart.getNumberOfRowsOnPage(3), 1);
  chart.setMeasurementDevice(12);
  // With this device the last page reports its full 6 rows although only 4 patches are left for
  // it.
  EXPECT_EQ(chart.getNumberOfRowsOnPage(3), 6);
  // The earlier display colorimeter's chart has the pages of the generic
  // layout it prints with, as a handheld's; a code without an instrument
  // has none.
  chart.setMeasurementDevice(15);
  EXPECT_EQ(chart.getNumberOfRowsOnPage(1), 6);
  EXPECT_EQ(chart.getNumberOfRowsOnPage(3), 1);
  chart.setMeasurementDevice(17);
  EXPECT_EQ(chart.getNumberOfRowsOnPage(1), -1);
  chart.setMeasurementDevice(10);
  // Counted by columns, the 4 leftover patches fit into one column of 6 rows, while the full
  // second page has all 8.
  EXPECT_EQ(chart.getNumberOfColumnsOnPage(3), 1);
  EXPECT_EQ(chart.getNumberOfColumnsOnPage(2), 8);
  TestChartInfo empty;
  empty.setNumberPatchRows(6);
  empty.setNumberPatchColumns(8);
  EXPECT_EQ(empty.getNumberOfPages(), 0);
  // A row count of zero leaves no page size to divide by; the answer is then one page, even for a
  // chart without patches.
  empty.setNumberPatchRows(0);
  EXPECT_EQ(empty.getNumberOfPages(), 1);
}

// The two tables are not inverses of each other: chart type 19 gives engine chart 19, but engine
// chart 19 gives -1.
TEST(TestChartPatches, ChartTypeTablesAndGreyChartSignal) {
  EXPECT_EQ(chartTypeToEngineChart(13), 18);
  EXPECT_EQ(chartTypeToEngineChart(19), 19);
  EXPECT_EQ(engineChartToChartType(0), 4);
  EXPECT_EQ(engineChartToChartType(19), -1);
  TestChartInfo chart;
  QSignalSpy spy(&chart, &TestChartInfo::sgGrayChartTypeUpdated);
  // Each device change sends the signal, also when the grey chart type ends up where it was
  // before: devices 9, 8 and -1 send 0, 1 and 0.
  chart.setMeasurementDevice(9);
  chart.setMeasurementDevice(8);
  chart.setMeasurementDevice(-1);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).first().toInt(), 0);
  EXPECT_EQ(spy.at(1).first().toInt(), 1);
  EXPECT_EQ(spy.at(2).first().toInt(), 0);
  EXPECT_EQ(chart.measurementDeviceCode(), -1);
}

// The "Spot" patches follow the spot-colour sources: set replaces, add
// extends, clear drops them; the full list follows each time.
TEST(TestChartPatches, SpotPatchesFollowTheSpotColours) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(2));
  chart.setSpotColors(chartPatches(2, 50));
  EXPECT_EQ(chartIndices(chart.getSpotPatches()), (QList<int>{50, 51}));
  chart.addSpotColors(chartPatches(1, 60));
  EXPECT_EQ(chartIndices(chart.getSpotColors()), (QList<int>{50, 51, 60}));
  EXPECT_EQ(chartIndices(chart.getSpotPatches()), (QList<int>{50, 51, 60}));
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{1, 2, 50, 51, 60}));
  // Replacing drops the added 60 together with 50 and 51.
  chart.setSpotColors(chartPatches(1, 70));
  EXPECT_EQ(chartIndices(chart.getSpotPatches()), (QList<int>{70}));
  chart.clearSpotColors();
  EXPECT_TRUE(chart.getSpotColors().isEmpty());
  EXPECT_TRUE(chart.getSpotPatches().isEmpty());
  EXPECT_EQ(chartIndices(chart.getAllPatches()), (QList<int>{1, 2}));
}

TEST(TestChartPatches, FilmWorkflowsAnswerWithTheListOfTheirPage) {
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(3, 1));
  chart.setLightTablePatches(chartPatches(2, 20));
  chart.setSecondChartPatches(chartPatches(4, 40));
  // The second chart has just taken over the full list. Setting the same core patches again brings
  // back 1, 2, 3, while the second chart's own list keeps 40 to 43 for the step that asks for it.
  chart.setCorePatches(chartPatches(3, 1));
  // A session given as raw numbers, and the patch indices getPatches has to answer with.
  struct Case {
    int workflow;
    int step;
    QList<int> indices;
  };
  const QList<int> full{1, 2, 3};
  // The step alone does not decide. Step 71 means the light table in workflow 30 but the full list
  // in 29, and step 64 means the second chart in 29 but the full list in 30.
  const Case cases[] = {
      {30, 68, full},  {30, 69, full},         {30, 72, full},         {30, 71, {20, 21}},
      {30, 64, full},  {29, 59, full},         {29, 61, full},         {29, 60, {20, 21}},
      {29, 64, {40, 41, 42, 43}},              {29, 62, full},         {29, 71, full},
  };
  for (const Case& c : cases) {
    const WorkflowSession session{toWorkflowKind(c.workflow), toStep(c.step)};
    // The kind asked for does not matter there.
    for (const QString& kind : {KvCT::kPatchKindCore, KvCT::kPatchKindSpot})
      EXPECT_EQ(chartIndices(chart.getPatches(kind, session)), c.indices) << c.workflow << " " << c.step;
  }
  // A film step in a printer session has no effect: the kind asked for counts again, so "Spot" is
  // empty here, where a film session would have answered with one of its page's lists.
  const WorkflowSession printer{WorkflowKind::PrinterProfilePro, Step::TransmissiveMeasurement2};
  EXPECT_EQ(chartIndices(chart.getPatches(KvCT::kPatchKindCore, printer)), full);
  EXPECT_TRUE(chart.getPatches(KvCT::kPatchKindSpot, printer).isEmpty());
}

// One record asked for two workflows in turn: each answer is that of the
// session given; the process-wide kind plays no part.
TEST(TestChartPatches, OneRecordAnswersForEachSessionItIsGiven) {
  // The process-wide kind is set to a film workflow on purpose: if getPatches read it, the printer
  // session below would be answered with the light table's 20 and 21.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  TestChartInfo chart;
  chart.setCorePatches(chartPatches(3, 1));
  chart.setLightTablePatches(chartPatches(2, 20));
  const WorkflowSession lightSource{WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveLightSource};
  const WorkflowSession tableLight{WorkflowKind::PrinterTarvoTransmissiveProfile, Step::TarvoTransLightBox};
  const WorkflowSession printer{WorkflowKind::PrinterProfilePro, Step::Measurement};
  EXPECT_EQ(chartIndices(chart.getPatches(KvCT::kPatchKindCore, lightSource)), (QList<int>{20, 21}));
  EXPECT_EQ(chartIndices(chart.getPatches(KvCT::kPatchKindCore, printer)), (QList<int>{1, 2, 3}));
  EXPECT_EQ(chartIndices(chart.getPatches(KvCT::kPatchKindCore, tableLight)), (QList<int>{20, 21}));
  // The measured-state questions follow the same answer.
  QList<KvCT::Patch> lights = chart.getLightTablePatches();
  // The reading goes into a local copy, so the list has to be set again before the chart knows of
  // it.
  measure(lights[0], eIlluminationM2);
  chart.setLightTablePatches(lights);
  // One measured patch of two is enough here, unlike for hasMeasuredColor. The question is asked
  // of the list that "Core" means in the session, which is the light table for one and the
  // unmeasured full list for the other.
  EXPECT_TRUE(chart.hasMeasuredCorePatches(lightSource));
  EXPECT_FALSE(chart.hasMeasuredCorePatches(printer));
  EXPECT_EQ(chart.getMeasurementConditions(lightSource), (QList<int>{2}));
  EXPECT_TRUE(chart.getMeasurementConditions(printer).isEmpty());
  // Put back for the tests that run after this one in the same process.
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// After a patch change the record keeps its selected condition up for the
// session its owner serves at that moment; a copy follows the same owner,
// and a chart without one serves none.
TEST(TestChartPatches, TheSelectedConditionFollowsTheOwnersSession) {
  QList<KvCT::Patch> lights = chartPatches(2, 20);
  measure(lights[0], eIlluminationM2);
  WorkflowSession owner;
  TestChartInfo chart;
  // The chart keeps a callback and no session value. It captures owner by reference, so assigning
  // to owner below changes what the chart sees, and owner has to outlive the chart; being declared
  // first, it does.
  chart.setSessionSource([&owner] { return owner; });
  chart.setCorePatches(chartPatches(3, 1));
  chart.setLightTablePatches(lights);
  // A default session looks at the core patches, which hold no reading, so the measured light
  // table does not count yet.
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
  owner = {WorkflowKind::PrinterTransmissiveProfile, Step::TransmissiveLightSource};
  // The same patches are set again because the selection is worked out when patches change; now
  // the session points at the light table and its M2 reading gives 2.
  chart.setLightTablePatches(lights);
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), 2);
  TestChartInfo copy(chart);
  // Cleared first, so that the 2 expected below comes from the copy asking the owner and not from
  // a value copied along.
  copy.setSelectedMeasurementCondition(-1);
  copy.setLightTablePatches(lights);
  EXPECT_EQ(copy.getSelectedMeasurementCondition(), 2);
  TestChartInfo alone;
  alone.setCorePatches(chartPatches(3, 1));
  alone.setLightTablePatches(lights);
  EXPECT_EQ(alone.getSelectedMeasurementCondition(), -1);
  owner = {};
  chart.setCorePatches(chartPatches(3, 1));
  EXPECT_EQ(chart.getSelectedMeasurementCondition(), -1);
}

TEST(TestChartPatches, EveryFilmKindHasItsSetterAndCount) {
  TestChartInfo chart;
  QSignalSpy spy(&chart, &TestChartInfo::sgTestChartUpdated);
  // Each kind gets a different number of patches, 1 to 6, so a setter or count wired to the wrong
  // list gives a wrong number.
  chart.setReflectiveSpotPatches(chartPatches(1, 1));
  chart.setEmissiveSpotPatches(chartPatches(2, 1));
  chart.setReflectiveBackspotPatches(chartPatches(3, 1));
  chart.setViewingReflectiveSpotPatches(chartPatches(4, 1));
  chart.setViewingEmissiveSpotPatches(chartPatches(5, 1));
  chart.setSecondChartPatches(chartPatches(6, 1));
  EXPECT_EQ(chart.getNumberReflectiveSpotPatches(), 1);
  EXPECT_EQ(chart.getNumberEmissiveSpotPatches(), 2);
  EXPECT_EQ(chart.getNumberReflectiveBackspotPatches(), 3);
  EXPECT_EQ(chart.getNumberViewingReflectiveSpotPatches(), 4);
  EXPECT_EQ(chart.getNumberViewingEmissiveSpotPatches(), 5);
  EXPECT_EQ(chart.getNumberSecondChartPatches(), 6);
  ASSERT_EQ(spy.count(), 6);
  EXPECT_EQ(spy.at(2).first().toString(), "ReflectiveBackspot");
  // This rebuilds the full list from the core and image patches, so it drops from the second
  // chart's 6 to 2; the other film kinds do not enter it. Neither this call nor clearImagePatches
  // sends the update signal.
  chart.setImagePatches(chartPatches(2, 30));
  EXPECT_EQ(chart.getNumberOfPatches(), 2);
  chart.clearImagePatches();
  EXPECT_EQ(chart.getNumberOfPatches(), 0);
  EXPECT_EQ(spy.count(), 6);
}

TEST(TestChartPatches, MeasurementQueriesByConditionAndKind) {
  TestChartInfo chart;
  QList<KvCT::Patch> patches = chartPatches(2);
  measure(patches[0], static_cast<eIlluminationMode>(2));
  // hasAnyMeasuredColor is content with one measured patch, hasMeasuredColors wants them all. Both
  // judge the list passed in and not the chart's own patches, and an empty list counts as
  // unmeasured.
  EXPECT_TRUE(chart.hasAnyMeasuredColor(patches));
  EXPECT_FALSE(chart.hasMeasuredColors(patches));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chartPatches(2)));
  EXPECT_FALSE(chart.hasAnyMeasuredColor({}));
  measure(patches[1], static_cast<eIlluminationMode>(2));
  measure(patches[1], static_cast<eIlluminationMode>(0));
  chart.setCorePatches(patches);
  // Both patches now have an M2 reading but only the second has M0, so condition 2 holds for the
  // chart and condition 0 does not.
  EXPECT_TRUE(chart.hasMeasuredCorePatchesForCondition(2, {}));
  EXPECT_FALSE(chart.hasMeasuredCorePatchesForCondition(0, {}));
  // M0 readings count when the chart holds them, patch for patch.
  EXPECT_FALSE(chart.hasM0Measurements());
  measure(patches[0], static_cast<eIlluminationMode>(0));
  chart.setCorePatches(patches);
  EXPECT_TRUE(chart.hasM0Measurements());
  // Cleared readings leave the full list too.
  chart.clearChartMeasurements();
  EXPECT_FALSE(chart.hasM0Measurements());
  EXPECT_FALSE(chart.hasMeasuredCorePatchesForCondition(2, {}));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getAllPatches()));

  // The local patches kept their readings when the chart's were cleared, so they can serve again.
  // The second chart takes over the full list, which is why clearing the light table leaves
  // readings there and clearing the second chart removes them.
  chart.setLightTablePatches(patches);
  chart.setSecondChartPatches(patches);
  chart.clearMeasurements({KvCT::kPatchKindLightTable});
  EXPECT_TRUE(chart.hasAnyMeasuredColor(chart.getAllPatches()));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getLightTablePatches()));
  chart.clearMeasurements({KvCT::kPatchKindSecondChart});
  EXPECT_FALSE(chart.hasAnyMeasuredColor(chart.getAllPatches()));
  // Clearing takes the readings only; the patches stay.
  EXPECT_EQ(chart.getNumberOfPatches(), 2);
}

// Two charts laid out sharing one patch list (as print QA lays its wedge out
// in the chart measured): a reading written through any writable way into
// one chart's patches never reaches the other, whatever read-only questions
// were asked of either first.
struct SharedListWrite {
  // Used in the failure messages and, with spaces replaced, as the test's name.
  const char* name;
  // Plain function pointer, so the lambdas below must not capture anything.
  void (*write)(TestChartInfo& chart);
};

class TestChartSharedPatches : public ::testing::TestWithParam<SharedListWrite> {};

TEST_P(TestChartSharedPatches, AWriteIntoOneChartNeverReachesTheOther) {
  for (const bool intoLaidOut : {false, true}) {
    TestChartInfo wedge;
    wedge.setCorePatches(chartPatches(4));
    TestChartInfo measured;
    // QList copies share their data until one of them is written to, so both charts may start out
    // on the same patches. A write has to detach the list before it touches a patch.
    measured.setCorePatches(wedge.getCorePatches());
    TestChartInfo& written = intoLaidOut ? measured : wedge;
    TestChartInfo& other = intoLaidOut ? wedge : measured;
    for (TestChartInfo* chart : {&wedge, &measured}) {
      // The questions the pages ask before and while measuring.
      KvCT::PatchVec list(chart->getCorePatches());
      EXPECT_FALSE(list.hasAtLeastOneMeasuredColor({KvCT::KvCS_Lab}));
      EXPECT_FALSE(list.hasMeasurementCondition(eIlluminationM2));
      EXPECT_EQ(list.columnCount(), 0);
      EXPECT_FALSE(chart->hasMeasuredCorePatches({}));
    }
    GetParam().write(written);
    // A failed ASSERT in measure returns only from that helper, so the test has to stop here
    // itself.
    if (HasFatalFailure()) return;
    const std::string what = std::string(GetParam().name) + (intoLaidOut ? " (laid out)" : " (wedge)");
    // The chart's model list or its full list holds the reading (the kinds'
    // request for "Core" answers with the full list).
    EXPECT_TRUE(KvCT::PatchVec(written.getCorePatches()).hasAtLeastOneMeasuredColor({KvCT::KvCS_Lab}) ||
                KvCT::PatchVec(written.getPatches(KvCT::kPatchKindCore, {})).hasAtLeastOneMeasuredColor({KvCT::KvCS_Lab}))
        << what;
    // Both the core list and the full list of the other chart are checked, since the reading could
    // leak into either.
    for (const QList<KvCT::Patch>* list : {&other.getCorePatches(), &other.getPatches(KvCT::kPatchKindCore, {})})
      for (const KvCT::Patch& patch : *list) EXPECT_EQ(patch.measuredColorCount(), 0) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWritableWay, TestChartSharedPatches,
    ::testing::Values(
        SharedListWrite{"index", [](TestChartInfo& c) { measure(c.getCorePatches()[0], eIlluminationM2); }},
        SharedListWrite{"first", [](TestChartInfo& c) { measure(c.getCorePatches().first(), eIlluminationM2); }},
        SharedListWrite{"last", [](TestChartInfo& c) { measure(c.getCorePatches().last(), eIlluminationM2); }},
        SharedListWrite{"iteration",
                        [](TestChartInfo& c) {
                          // Iterating over the writable list by reference goes through the
                          // non-const begin(), which detaches the list before the first patch is
                          // handed out.
                          for (KvCT::Patch& patch : c.getCorePatches()) measure(patch, eIlluminationM2);
                        }},
        SharedListWrite{"kind", [](TestChartInfo& c) { measure(c.getPatches(KvCT::kPatchKindCore, {})[1], eIlluminationM2); }},
        SharedListWrite{"list index",
                        [](TestChartInfo& c) {
                          // The PatchVec is gone by the time the test looks, so the reading must
                          // have gone through it into the chart's own list.
                          KvCT::PatchVec list(c.getCorePatches());
                          measure(list[2], eIlluminationM2);
                        }},
        SharedListWrite{"list patches",
                        [](TestChartInfo& c) {
                          KvCT::PatchVec list(c.getCorePatches());
                          measure(list.patches()[3], eIlluminationM2);
                        }}),
    [](const ::testing::TestParamInfo<SharedListWrite>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "list index"
      // becomes "list_index". The names must also differ from one another.
      std::string name = info.param.name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });
