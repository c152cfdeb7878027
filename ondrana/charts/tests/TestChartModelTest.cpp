/*
 * Tests the helpers for page sizes and rounding, then TestChartModel over a real TestChartWrapper
 * and TestChartInfo. The model takes instrument, mode and unit from the record and the workflow
 * from the static WorkflowModel, and turns the generator's centimetres into the shown unit. Rule
 * tests run tables of those inputs, layout tests build charts and count the model's signals, and
 * file tests save, load and remove files in temporary folders. Limits from the generator mean
 * something only once a chart has been created.
 */
#include "charts/TestChartModel.h"
#include "widgets/SelectMeasurementConditionDialog.h"

#include "charts/tests/ChartTestSupport.h"
#include "core/TestChartInfo.h"
#include "formats/cgats/CGATSWrapper.h"
#include "app/ProgramRegistration.h"
#include "formats/cxf3/CxfWrapper.h"
#include "instruments/DeviceSDKWrapper.h"
#include "app/ModelFactory.h"
#include "widgets/TestChartWrapper.h"
#include "TestSupport.h"
#include "workflow/WorkflowModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <functional>
#include <memory>
#include <stdexcept>

TEST(TestChartModel, MinimumPageSizesAreTheInchFiguresTimes254) {
  struct Case {
    int device;
    double inches;
  };
  const Case cases[] = {{0, 2.0}, {1, 4.7}, {2, 5.6}, {4, 2.0},  {6, 3.0},  {7, 3.0},
                        {8, 4.4}, {9, 5.2}, {11, 5.0}, {12, 5.0}, {13, 5.0}, {14, 5.0}};
  QMap<int, double> sizes = createMinimumPageSizeMap();
  QList<int> keys;
  for (const Case& c : cases) {
    keys << c.device;
    // Bit for bit the product, not the decimal millimetre figure.
    EXPECT_EQ(sizes.value(c.device), c.inches * 25.4) << c.device;
    // Dividing back may leave an error in the last bits; rounding to three decimals recovers the
    // inch figure exactly.
    EXPECT_EQ(roundToDecimals(sizes.value(c.device) / 25.4, 3), c.inches) << c.device;
  }
  // A QMap lists its keys in ascending order, as the table does, so this also shows that the map
  // has no further entries.
  EXPECT_EQ(sizes.keys(), keys);
  EXPECT_NE(sizes.value(2), 142.24);
  // 5.6 * 25.4 lands one double below the literal 142.24. Writing the millimetre figure into the
  // map would therefore change the value.
  EXPECT_EQ(std::nextafter(sizes.value(2), 200.0), 142.24);
  for (const int missing : {3, 5, 10, 15, 18, -1})
    EXPECT_FALSE(sizes.contains(missing)) << missing;
  // Each call builds its own map.
  sizes[0] = 1;
  EXPECT_EQ(createMinimumPageSizeMap().value(0), 2.0 * 25.4);
}

TEST(TestChartModel, RoundingGoesUpFromAHalf) {
  struct Case {
    double value;
    double decimals;
    double expected;
  };
  // Halves go up, not away from zero: 1.25 gives 1.3, but -1.25 gives -1.2. A value a hair below
  // the half still goes up, so 0.049999999999995 gives 0.1, while 0.0499 gives 0.0.
  const Case cases[] = {{1.25, 1, 1.3},    {1.24, 1, 1.2},       {-1.25, 1, -1.2},   {-1.26, 1, -1.3},
                        {3.0, 1, 3.0},     {2.5, 0, 3},          {-2.5, 0, -2},      {1.0005, 3, 1.001},
                        {0.049999999999995, 1, 0.1}, {0.0499, 1, 0.0}, {12.7, 1, 12.7}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(roundToDecimals(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

// ---- The page model over a real generator wrapper and record

namespace {
constexpr double kEngine = -10;  // what the generator's -1 cm becomes without a chart

// The model is built from pointers to the wrapper and the record, so both are declared before it:
// they exist when it is constructed and outlive it.
struct ModelFixture : ::testing::Test {
  void SetUp() override {
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
    chart.setDimensionUnit(2);
  }
  // The workflow type is static and would otherwise leak into later tests of the same process.
  void TearDown() override { WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1); }
  // Sets the inputs the rules read, for one row of a table, so that no row inherits from the one
  // before. It writes to the record directly, because the model's own setMeasurementDevice() would
  // also pick the scan mode and recompute percentages. Unit 2 is millimetres, unit 0 inches.
  void setUp(int device, int workflow, bool legacy, int mode, int unit = 2) {
    WorkflowModel::setWorkflowType(toWorkflowKind(workflow), 1);
    chart.setMeasurementDevice(device);
    chart.setUseLegacyTestChart(legacy);
    chart.setMeasurementMode(mode);
    chart.setDimensionUnit(unit);
  }
  TestChartWrapper wrapper;
  TestChartInfo chart;
  TestChartModel model{&wrapper, CxfWrapper::instance(), &chart};
};

using TestChartModelRules = ModelFixture;
using TestChartModelLayout = ModelFixture;
using TestChartModelFiles = ModelFixture;
}  // namespace

TEST_F(TestChartModelRules, DefaultPatchSizesFollowTheInstrument) {
  struct Case {
    int device, workflow;
    bool legacy;
    int mode;
    double width, height;
  };
  // Device 1 shows the part of the workflow: 40 wide in 29, 16 in 6. Device 4 shows the legacy
  // flag, 10 against 8, and device 6 the mode: 8 by 7.5 in mode 2, 7 by 7 in mode 1. Where kEngine
  // stands the model has no figure of its own and passes on the generator's.
  const Case cases[] = {
      {0, 6, false, 1, 8, 7},         {1, 29, false, 1, 40, kEngine}, {1, 6, false, 1, 16, kEngine},
      {2, 6, false, 1, 20, kEngine},  {9, 6, false, 1, 20, kEngine},  {3, 6, false, 1, 10, kEngine},
      {4, 6, true, 1, 10, kEngine},   {4, 6, false, 1, 8, kEngine},   {5, 6, false, 1, 7.5, 7},
      {6, 6, false, 2, 8, 7.5},       {6, 6, false, 1, 7, 7},         {7, 6, true, 1, 6, 7},
      {7, 6, false, 1, 8, 7.5},       {8, 6, false, 1, 16, kEngine},  {11, 6, false, 1, kEngine, kEngine},
      {14, 13, true, 2, kEngine, kEngine}};
  for (const Case& c : cases) {
    setUp(c.device, c.workflow, c.legacy, c.mode);
    EXPECT_EQ(model.getDefaultPatchWidth(), c.width) << c.device << " in " << c.workflow;
    EXPECT_EQ(model.getDefaultPatchHeight(), c.height) << c.device << " in " << c.workflow;
  }
}

TEST_F(TestChartModelRules, ScanningMinimumsWarnBelowTheInstrumentsSmallestPatch) {
  struct Case {
    int device, workflow;
    bool legacy;
    int mode;
    double width, height;  // 0: no warning for that device
  };
  // These minimums are separate from the default sizes: device 0 defaults to a width of 8 but
  // warns below 7, or below 6 in workflow 13. Width and height are also independent, as device 3
  // has a limit for the width alone.
  const Case cases[] = {{0, 6, false, 1, 7, 7},   {0, 13, false, 1, 6, 7},  {1, 6, false, 1, 16, 16},
                        {8, 6, false, 1, 16, 16}, {2, 6, false, 1, 20, 16}, {9, 6, false, 1, 20, 16},
                        {3, 6, false, 1, 10, 0},  {4, 6, true, 1, 10, 8},   {4, 6, false, 1, 7, 8},
                        {5, 6, false, 1, 6, 7},   {6, 6, false, 2, 8, 7.5}, {6, 6, false, 1, 6, 7},
                        {7, 6, false, 1, 7.5, 7}, {7, 13, false, 1, 6, 7},  {11, 6, false, 1, 0, 0},
                        {12, 6, false, 1, 0, 0}};
  for (const Case& c : cases) {
    setUp(c.device, c.workflow, c.legacy, c.mode);
    const auto check = [&](bool width, double expected) {
      // No real minimum has this value, so finding it unchanged shows that the call wrote nothing.
      double minimum = -99;
      const auto test = [&](double value) {
        return width ? model.checkPatchWidthForScanning(value, minimum)
                     : model.checkPatchHeightForScanning(value, minimum);
      };
      if (expected == 0) {
        // 0.1 lies below the smallest limit in the table, so a missing warning means there is no
        // rule, not that the patch was large enough.
        EXPECT_FALSE(test(0.1)) << c.device;
        EXPECT_EQ(minimum, -99) << c.device;
        return;
      }
      // With a minimum of 7, a patch of 6.9 warns and reports 7, and 7 itself passes. 6.96 passes
      // too, because it rounds to 7.0.
      EXPECT_TRUE(test(expected - 0.1)) << c.device << (width ? " width" : " height");
      EXPECT_EQ(minimum, expected) << c.device;
      EXPECT_FALSE(test(expected)) << c.device;
      // Lengths are compared after the page's rounding to one decimal.
      EXPECT_FALSE(test(expected - 0.04)) << c.device;
    };
    check(true, c.width);
    check(false, c.height);
  }
}

TEST_F(TestChartModelRules, InInchesTheMinimumIsShownToThreeDecimals) {
  // The 6 mm minimum of device 6 in single scans is 0.23622 inches, shown as 0.236. Rounding the
  // input to three decimals as well lets 0.2355 through, since it becomes 0.236, while 0.235 stays
  // below.
  setUp(6, 6, false, 1, 0);
  double minimum = 0;
  EXPECT_FALSE(model.checkPatchWidthForScanning(0.236, minimum));
  EXPECT_EQ(minimum, 0.236);
  EXPECT_TRUE(model.checkPatchWidthForScanning(0.235, minimum));
  EXPECT_FALSE(model.checkPatchWidthForScanning(0.2355, minimum));
}

TEST_F(TestChartModelRules, DualScansGetAnAllowanceOnTwoInstruments) {
  struct Case {
    int device, workflow;
    bool legacy;
    int mode, unit;
    double width, height;
  };
  // The allowance is 2 mm by 0.5 mm, divided by 25.4 when inches are shown. Device 6 gets it in
  // mode 2 but not in workflow 13; device 7 gets it for legacy charts, in both workflows. Other
  // rows get 0.
  const Case cases[] = {{6, 6, false, 2, 2, 2, 0.5},     {6, 6, false, 2, 0, 2 / 25.4, 0.5 / 25.4},
                        {6, 13, false, 2, 2, 0, 0},      {6, 6, false, 1, 2, 0, 0},
                        {7, 6, true, 2, 2, 2, 0.5},      {7, 6, false, 2, 2, 0, 0},
                        {7, 13, true, 2, 2, 2, 0.5},     {0, 6, true, 2, 2, 0, 0},
                        {4, 6, false, 2, 2, 0, 0}};
  for (const Case& c : cases) {
    setUp(c.device, c.workflow, c.legacy, c.mode, c.unit);
    EXPECT_EQ(model.getPatchWidthScanExtra(), c.width) << c.device << " in " << c.workflow;
    EXPECT_EQ(model.getPatchHeightScanExtra(), c.height) << c.device << " in " << c.workflow;
  }
}

TEST_F(TestChartModelRules, PaperNarrowerThanFourOrSixInchesIsTooSmall) {
  struct Case {
    int device, unit;
    double width;
    bool tooSmall;
  };
  // Devices 0, 4, 6 and 7 need four inches, 1, 2, 8 and 9 need six, and the rest have no limit. In
  // millimetres that is 101.6 and 152.4. The width is not rounded to one decimal first: 101.59
  // would become 101.6 and pass, yet it counts as too small.
  const Case cases[] = {{0, 0, 4.0, false},    {0, 0, 3.999, true},  {4, 2, 101.6, false}, {6, 2, 101.59, true},
                        {7, 1, 3.99, true},    {1, 0, 6.0, false},   {2, 0, 5.999, true},  {8, 2, 152.4, false},
                        {9, 2, 152.39, true},  {3, 0, 0.5, false},   {11, 0, 1.0, false},  {-1, 2, 1.0, false}};
  for (const Case& c : cases) {
    setUp(c.device, 6, false, 1, c.unit);
    EXPECT_EQ(model.isPaperTooSmallForScanning(c.width), c.tooSmall) << c.device << " at " << c.width;
  }
}

TEST_F(TestChartModelRules, ThePaperSizeChoosesTheOrientation) {
  struct Case {
    int device, paper, orientation;
  };
  // A4 (2) and Letter (16) are compact sizes, A3 (3) is not.
  const Case cases[] = {{3, 2, 1},  {3, 3, 0}, {4, 16, 1}, {4, 3, 0}, {0, 3, 1},  {1, 2, 1},  {2, 3, 1},
                        {6, 16, 1}, {7, 3, 1}, {8, 3, 1},  {9, 2, 1}, {5, 2, 0},  {11, 2, 0}, {14, 3, 0}};
  for (const Case& c : cases) {
    setUp(c.device, 6, false, 1);
    // Starts from the opposite orientation, so a model that changed nothing would fail.
    chart.setPaperOrientation(1 - c.orientation);
    QSignalSpy views(&model, &TestChartModel::sgUpdateView);
    model.selectPaperFormat(c.paper);
    EXPECT_EQ(chart.getPaperOrientation(), c.orientation) << c.device << " on " << c.paper;
    EXPECT_EQ(chart.getPaperFormat(), c.paper);
    // Selecting a format changes the record but does not ask for a view update.
    EXPECT_EQ(views.count(), 0);
  }
  // Choosing a listed size marks the record as on standard paper; 0 is custom.
  setUp(0, 6, false, 1);
  model.setPaperFormat(0);
  EXPECT_FALSE(chart.getUsePaperFormat());
  model.setPaperFormat(3);
  EXPECT_TRUE(chart.getUsePaperFormat());
}

TEST_F(TestChartModelRules, MinimumPaperAndLimitsInTheShownUnit) {
  // Devices 3 and 15 have no entry in createMinimumPageSizeMap() and get 127 mm, which is five
  // inches.
  const QMap<int, double> expected = {{0, 50.8},   {1, 119.38}, {2, 142.24}, {3, 127.0}, {4, 50.8},
                                      {6, 76.2},   {7, 76.2},   {8, 111.76}, {9, 132.08}, {11, 127.0},
                                      {14, 127.0}, {15, 127.0}};
  for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
    setUp(it.key(), 6, false, 1);
    EXPECT_NEAR(model.getMinimumPageSize(), it.value(), 1e-9) << it.key();
  }
  // 1270 mm is 50 inches, so this limit is a whole number in both units. The margin limit is 100
  // mm, which shows as 3.937 inches.
  EXPECT_EQ(model.getMaximumPageSize(), 1270);
  EXPECT_EQ(model.getMaximumPrintMargin(), 100);
  chart.setDimensionUnit(0);
  EXPECT_EQ(model.getMaximumPageSize(), 50);
  EXPECT_DOUBLE_EQ(model.getMaximumPrintMargin(), 3.937007874015748);
  // Page sizes are shown cut to one decimal.
  chart.setDimensionUnit(2);
  // Rounding would turn 210.87 into 210.9; cutting gives 210.8.
  model.setCustomPageSize(210.87, 297.04, false);
  EXPECT_FALSE(chart.getUsePaperFormat());
  EXPECT_DOUBLE_EQ(model.getPageWidth(), 210.8);
  EXPECT_DOUBLE_EQ(model.getPageHeight(), 297.0);
}

TEST_F(TestChartModelLayout, PercentagesAreNotClampedAndTheHeaderIsTruncated) {
  makeChart(chart, 300);
  // The generator needs a laid out chart before its limits differ from one another.
  ASSERT_EQ(model.createTestChart(0), 300);
  const double minW = model.getMinimumPatchWidth(), maxW = model.getMaximumPatchWidth();
  const double minH = model.getMinimumPatchHeight(), maxH = model.getMaximumPatchHeight();
  const double minHeader = model.getMinimumHeaderLength(), maxHeader = model.getMaximumHeaderLength();
  // The percentages below divide by these spans, so an empty span ends the test here.
  ASSERT_LT(minW, maxW);
  ASSERT_LT(minH, maxH);
  ASSERT_LT(minHeader, maxHeader);
  // The generator answers in centimetres, the model in millimetres.
  EXPECT_DOUBLE_EQ(minW, wrapper.getMinimalPatchWidth() * 10);

  // Half a span above the maximum is stored as 150 per cent and not cut to 100.
  model.updatePatchWidthPercent(maxW + (maxW - minW) / 2);
  EXPECT_DOUBLE_EQ(chart.getPatchSizeWidthPercent(), 150);
  // A negative width is the exception and gives 0.
  model.updatePatchWidthPercent(-0.5);
  EXPECT_EQ(chart.getPatchSizeWidthPercent(), 0);
  model.updatePatchHeightPercent(minH + (maxH - minH) / 4);
  EXPECT_DOUBLE_EQ(chart.getPatchSizeHeightPercent(), 25);
  // A tenth of the span below the minimum is stored as -10.
  model.updatePatchHeightPercent(minH - (maxH - minH) / 10);
  EXPECT_DOUBLE_EQ(chart.getPatchSizeHeightPercent(), -10);
  // 40.9 per cent loses its fraction and is stored as 40.
  model.updateHeaderLengthPercent(minHeader + (maxHeader - minHeader) * 0.409);
  EXPECT_EQ(chart.getHeaderEdgeSizePercent(), 40);

  // An explicit size leaves the defaults.
  chart.setUsePatchSettingDefaults(true);
  QSignalSpy redraws(&model, &TestChartModel::sgUpdateColorPatchesView);
  // The minimum width is 0 per cent of the span. Setting it also drops the default patch settings
  // and asks for one redraw.
  model.setPatchWidth(minW);
  EXPECT_FALSE(chart.getUsePatchSettingDefaults());
  EXPECT_EQ(chart.getPatchSizeWidthPercent(), 0);
  EXPECT_EQ(redraws.count(), 1);
  // While the hold is on, a change still reaches the record but sends no redraw, so the count
  // below stays at 1.
  model.setColorPatchUpdateHold(true);
  model.setHeaderLength(maxHeader);
  EXPECT_EQ(chart.getHeaderEdgeSizePercent(), 100);
  EXPECT_EQ(redraws.count(), 1);
}

TEST_F(TestChartModelLayout, EqualLimitsKeepTheStoredPercentage) {
  // Without a chart the generator answers -1 cm for both limits.
  chart.setPatchSizeWidthPercent(37.5);
  chart.setPatchSizeHeightPercent(12.5);
  chart.setHeaderEdgeSizePercent(20);
  // With both limits at -10 mm the span is zero and no percentage can be worked out from it, so
  // the stored values are left as they were.
  model.updatePatchWidthPercent(5);
  model.updatePatchHeightPercent(5);
  model.updateHeaderLengthPercent(5);
  EXPECT_EQ(chart.getPatchSizeWidthPercent(), 37.5);
  EXPECT_EQ(chart.getPatchSizeHeightPercent(), 12.5);
  EXPECT_EQ(chart.getHeaderEdgeSizePercent(), 20);
}

TEST_F(TestChartModelLayout, PagesStayWithinTheChart) {
  chart.setNumberPatchPages(3);
  QSignalSpy redraws(&model, &TestChartModel::sgUpdateColorPatchesView);
  // Pages below 1 end up at 1, and both calls ask for a redraw although the page does not change.
  for (const int page : {0, -4}) {
    model.setCurrentPage(page);
    EXPECT_EQ(model.getCurrentPage(), 1);
  }
  EXPECT_FALSE(model.hasPreviousPage());
  model.previousPage();
  // The two redraws come from the loop; going back from the first page adds none.
  EXPECT_EQ(redraws.count(), 2);
  model.setCurrentPage(3);
  EXPECT_FALSE(model.hasNextPage());
  model.nextPage();
  EXPECT_EQ(model.getCurrentPage(), 3);
  // The third redraw belongs to setCurrentPage(3). Going forward from the last page adds none.
  EXPECT_EQ(redraws.count(), 3);
  model.previousPage();
  EXPECT_EQ(model.getCurrentPage(), 2);
  EXPECT_TRUE(model.hasNextPage());

  // Regenerated with fewer pages: the page asked for is drawn, then the
  // preview falls back to the first.
  makeChart(chart, 300);
  model.setCurrentPage(3);
  const QPixmap image = model.getPageImage(1, 200, 280);
  EXPECT_FALSE(image.isNull());
  ASSERT_LT(chart.getNumberPatchPages(), 3);
  EXPECT_EQ(model.getCurrentPage(), 1);
}

TEST_F(TestChartModelLayout, OptionsThatChangeOthers) {
  chart.setBarCodeEnabled(true);
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  // Tight margins and the bar code exclude each other here: turning the margins on turns the bar
  // code off, with a single view update for both.
  model.setTightMarginsEnabled(true);
  EXPECT_TRUE(chart.getTightMarginsEnabled());
  EXPECT_FALSE(chart.getBarCodeEnabled());
  EXPECT_EQ(views.count(), 1);

  chart.setPrinterName(QStringLiteral("Press"));
  // A null string is ignored, while an empty string that is not null clears the name. QString
  // treats the two as equal in comparisons, so the model has to tell them apart by isNull().
  model.setPrinterName(QString());
  EXPECT_EQ(chart.getPrinterName(), "Press");
  model.setPrinterName(QLatin1String(""));
  EXPECT_TRUE(chart.getPrinterName().isEmpty());

  // A chart reader's bar-code chart counts as saved once asked.
  chart.setMeasurementDevice(13);
  chart.setBarCodeEnabled(true);
  model.onCheckForSaved();
  EXPECT_TRUE(model.isChartSaved());
  // A new workflow forgets both that the chart was saved and that an instrument was adopted.
  model.resetForWorkflow();
  EXPECT_FALSE(model.isChartSaved());
  EXPECT_FALSE(model.deviceAdopted());
}

TEST_F(TestChartModelLayout, TheInstrumentSetsItsModeAndRecomputesThePatchPercentages) {
  makeChart(chart, 300);
  // With the default patch settings on, a change of instrument recomputes the percentages from
  // that instrument's default size.
  chart.setUsePatchSettingDefaults(true);
  QSignalSpy views(&model, &TestChartModel::sgUpdateView);
  model.setMeasurementDevice(4);
  EXPECT_EQ(chart.getMeasurementDevice(), 4);
  EXPECT_EQ(chart.getMeasurementMode(), DeviceSDKWrapper::defaultScanMode(MeasurementDevice(4)));
  // The default width of device 4 is 8 mm, placed between the generator's limits. They are read
  // after the switch, so that the same limits apply on both sides of the comparison.
  const double expected = (8 - model.getMinimumPatchWidth()) / (model.getMaximumPatchWidth() - model.getMinimumPatchWidth()) * 100;
  EXPECT_DOUBLE_EQ(chart.getPatchSizeWidthPercent(), expected);
  EXPECT_EQ(views.count(), 1);
  // In print QA the second-generation table scans single.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  model.setMeasurementDevice(6);
  EXPECT_EQ(chart.getMeasurementMode(), 1);
}

TEST_F(TestChartModelLayout, BasicProfilingStartsOnDefaultPaperWithoutMargins) {
  makeChart(chart, 300);
  // Both values differ from what the workflow asks for, so the checks below see them being
  // changed.
  chart.setPrintMarginTop(12);
  chart.setUsePatchSettingDefaults(false);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileEasy, 1);
  model.prepareForWorkflow();
  EXPECT_TRUE(chart.getUsePatchSettingDefaults());
  EXPECT_TRUE(chart.getUsePaperFormat());
  EXPECT_EQ(chart.getPrintMarginTop(), 0);
  EXPECT_EQ(chart.getDimensionUnit(), TestChartModel::defaultDimensionUnit());
  EXPECT_EQ(chart.getPaperFormat(), TestChartModel::defaultPaperFormat());
  EXPECT_EQ(chart.colorSpace, 1);
}

TEST_F(TestChartModelFiles, ASavedChartFileReadsBackIntoAFreshRecord) {
  QTemporaryDir dir;
  makeChart(chart, 300, 13);
  chart.setTestChartType(1);
  chart.setBarCodeEnabled(true);
  ASSERT_EQ(model.createTestChart(0), 300);
  const QString path = dir.filePath(QStringLiteral("Chart A.txf"));
  // The filter text chooses the format to write, and the file name without its suffix becomes the
  // title.
  ASSERT_TRUE(model.saveTestChart(path, QStringLiteral("Test chart files (*.txf)")));
  EXPECT_TRUE(model.isChartSaved());
  EXPECT_EQ(chart.getTitle(), "Chart A");
  EXPECT_TRUE(mainLogHas(QStringLiteral("Saved Test Chart: ") + path));

  TestChartInfo fresh;
  // The second model shares the wrapper but has its own record, so what it holds afterwards came
  // from the file.
  TestChartModel reader(&wrapper, CxfWrapper::instance(), &fresh);
  QSignalSpy updated(&reader, &TestChartModel::sgTestChartInfoUpdated);
  QSignalSpy animations(&reader, &TestChartModel::sgAnimateUpdate);
  ASSERT_EQ(reader.loadTestChartFile(path), TestChartModel::Loaded);
  // Comparing the whole attribute map means that an attribute lost in writing or reading shows up
  // here.
  EXPECT_EQ(fresh.getAttributes(), chart.getAttributes());
  EXPECT_EQ(fresh.getNumberCorePatches(), 300);
  EXPECT_EQ(fresh.getTitle(), "Chart A");
  // A chart reader's bar-code chart read from a file counts as saved.
  EXPECT_TRUE(reader.isChartSaved());
  EXPECT_EQ(updated.count(), 1);
  // A load that succeeds sends this signal twice; the refusal in the REZ test sends none.
  EXPECT_EQ(animations.count(), 2);
  EXPECT_TRUE(mainLogHas(QStringLiteral("Done Calling _cxfWrapper->deSerializeFromCxf on Chart A")));
}

TEST_F(TestChartModelFiles, AFullDiskFailsTheSaveAndLeavesTheEarlierFile) {
  QTemporaryDir dir;
  makeChart(chart, 300, 13);
  ASSERT_EQ(model.createTestChart(0), 300);
  const QString path = dir.filePath(QStringLiteral("Chart A.txf"));
  // Known content in place of an earlier chart, to show whether a failed save touches it.
  vdt::test::writeFile(path, "earlier chart");
  const QString title = chart.getTitle();
  // Starts as true, so that the check below rests on the answer of the call.
  bool saved = true;
  {
    // No file may grow past a few hundred bytes: a disk that fills up.
    vdt::test::FileSizeLimit full(512);
    // The limit ends with this block, before the file is read back and the log is searched.
    saved = model.saveTestChart(path, QStringLiteral("Test chart files (*.txf)"));
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(vdt::test::readFile(path), QByteArray("earlier chart"));
  // One entry in the folder: the failed save left no partial or temporary file beside the old one.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Chart A.txf")});
  // Saving takes the title from the file name, so a failure has to put the earlier title back.
  EXPECT_EQ(chart.getTitle(), title);
  EXPECT_FALSE(mainLogHas(QStringLiteral("Saved Test Chart: ") + path));
}

// The full disk the test above stands up: a write refused only when the file
// is closed fails writeFile, and the process's handling of the signal such
// a write raises is what it was once the limit goes.
TEST(FullDiskSupport, AWriteRefusedOnCloseFailsAndTheSignalsHandlerComesBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // std::signal() reveals the current handler only by replacing it, so the default goes in for a
  // moment and the old handler is put back on the next line.
  void (*const before)(int) = std::signal(SIGXFSZ, SIG_DFL);
  std::signal(SIGXFSZ, before);
  {
    vdt::test::FileSizeLimit full(16);
    // Shorter than the file's buffer: written whole, refused on close.
    EXPECT_THROW(vdt::test::writeFile(dir.filePath(QStringLiteral("chart.txf")), QByteArray(512, 'x')),
                 std::runtime_error);
  }
  // Returns the handler that was in force when the limit ended and installs the same one again, so
  // the check itself changes nothing.
  EXPECT_EQ(std::signal(SIGXFSZ, before), before);
}

TEST_F(TestChartModelFiles, UnreadableOrForeignChartsLeaveTheRecordAlone) {
  QTemporaryDir dir;
  makeChart(chart, 30, 6);
  chart.setPrinterName(QStringLiteral("Press"));
  // A snapshot of the attributes, compared after the failed loads.
  const QMap<QString, QString> before = chart.getAttributes();
  QSignalSpy updated(&model, &TestChartModel::sgTestChartInfoUpdated);

  const QString missing = dir.filePath(QStringLiteral("none.txf"));
  EXPECT_EQ(model.loadTestChartFile(missing), TestChartModel::NotLoaded);
  EXPECT_TRUE(mainLogHas(QStringLiteral("Unable to load file: ") + missing));

  struct Case {
    const char* name;
    QByteArray content;
  };
  // A chart in another text format, XML that breaks off after its root element, and a file with no
  // content.
  const Case cases[] = {{"foreign.txf", "CGATS.17\nORIGINATOR \"x\"\n"},
                        {"cut.txf", "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"},
                        {"empty.txf", ""}};
  for (const Case& c : cases) {
    QFile file(dir.filePath(QLatin1String(c.name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    // Closing flushes the content to disk before the model opens the file by name.
    file.close();
    EXPECT_EQ(model.loadTestChartFile(file.fileName()), TestChartModel::NotLoaded) << c.name;
  }
  EXPECT_EQ(chart.getAttributes(), before);
  EXPECT_EQ(chart.getNumberCorePatches(), 30);
  // A load that fails must not announce new chart data either.
  EXPECT_EQ(updated.count(), 0);

  // A profile without chart data.
  EXPECT_EQ(model.loadTestChartFromProfile(dir.filePath(QStringLiteral("foreign.txf"))), TestChartModel::NotLoaded);
  EXPECT_EQ(chart.getAttributes(), before);
}

TEST_F(TestChartModelFiles, TheREZWorkflowRefusesChartsOfOtherInstruments) {
  QTemporaryDir dir;
  const QString reader = dir.filePath(QStringLiteral("M3.txf"));
  const QString handheld = dir.filePath(QStringLiteral("Handheld.txf"));
  makeChart(chart, 30, 2);
  // The suffix in the filter is recognised in capitals too.
  ASSERT_TRUE(model.saveTestChart(reader, QStringLiteral("(*.TXF)")));
  chart.setMeasurementDevice(1);
  ASSERT_TRUE(model.saveTestChart(handheld, QStringLiteral("(*.txf)")));

  // Switched after both files are written, so the REZ rule applies to the loads and not to the
  // saves.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfileREZ, 1);
  TestChartInfo target;
  // Ten patches here against thirty in the files, so the count tells whether a load replaced the
  // record.
  makeChart(target, 10, 0);
  TestChartModel rez(&wrapper, CxfWrapper::instance(), &target);
  QSignalSpy animations(&rez, &TestChartModel::sgAnimateUpdate);
  EXPECT_EQ(rez.loadTestChartFile(reader), TestChartModel::RefusedForREZ);
  EXPECT_EQ(target.getNumberCorePatches(), 10);
  // The refusal comes before the model sends its first animation signal.
  EXPECT_EQ(animations.count(), 0);
  EXPECT_EQ(rez.loadTestChartFile(handheld), TestChartModel::Loaded);
  EXPECT_EQ(target.getMeasurementDevice(), 1);
  EXPECT_EQ(target.getNumberCorePatches(), 30);
}

TEST_F(TestChartModelFiles, ChartsOfDiscontinuedInstrumentsMoveToTheCurrentHandheld) {
  QTemporaryDir dir;
  // The dot inside the name stays: only the last suffix is dropped, so the warning speaks of
  // Old.chart.
  const QString path = dir.filePath(QStringLiteral("Old.chart.txf"));
  makeChart(chart, 30, 4);
  ASSERT_TRUE(model.saveTestChart(path, QStringLiteral("Test chart files (*.txf)")));
  // This program writes no discontinued instrument; older files name it.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray text = file.readAll();
  file.close();
  // The name has to occur exactly once, or the replacement would change more than the instrument.
  ASSERT_EQ(text.count("ZaDav 2"), 1);
  text.replace("ZaDav 2", "QeTarvo");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  file.close();
  TestChartInfo fresh;
  TestChartModel reader(&wrapper, CxfWrapper::instance(), &fresh);
  QSignalSpy warnings(&reader, &TestChartModel::sgDisplayDiscontinuedWarning);
  ASSERT_EQ(reader.loadTestChartFile(path), TestChartModel::Loaded);
  ASSERT_EQ(warnings.count(), 1);
  EXPECT_EQ(warnings.first().first().toString(),
            "The file \"Old.chart\" was created by the QeTarvo device, which is no longer supported in Ondrana. "
            "The measurement data will be reformatted for the ZaDav 3 device.");
  // The chart now belongs to device 0, the handheld named in the warning.
  EXPECT_EQ(fresh.getMeasurementDevice(), 0);
}

TEST_F(TestChartModelFiles, AFailedSaveRestoresTheTitles) {
  QTemporaryDir dir;
  makeChart(chart, 30);
  // Both titles are set to different texts, since a save writes to them and a failure has to
  // restore both.
  chart.setTitle(QStringLiteral("Custom"));
  chart.setDefaultName(QStringLiteral("Default"));
  // The folder does not exist, so opening the file for writing fails.
  const QString path = dir.filePath(QStringLiteral("no folder/Chart B.txf"));
  EXPECT_FALSE(model.saveTestChart(path, QStringLiteral("Test chart files (*.txf)")));
  EXPECT_EQ(chart.customTitle(), "Custom");
  EXPECT_EQ(chart.defaultTitle(), "Default");
  EXPECT_TRUE(mainLogHas(QStringLiteral("Could not save file, error opening file. filename: ") + path));
  EXPECT_FALSE(mainLogHas(QStringLiteral("Saved Test Chart: ") + path));

  EXPECT_FALSE(model.saveTestChart(QString(), QStringLiteral("(*.txf)")));
  EXPECT_TRUE(mainLogHas(QStringLiteral("Empty test chart path")));
  // Another filter writes nothing and counts as saved.
  const QString other = dir.filePath(QStringLiteral("Chart C.png"));
  // The title is still taken from the path, although no file is written.
  EXPECT_TRUE(model.saveTestChart(other, QStringLiteral("Images (*.png)")));
  EXPECT_FALSE(QFileInfo::exists(other));
  EXPECT_EQ(chart.getTitle(), "Chart C");
}

// A save that fails says why, in the words the page's box shows; one that
// goes through, or is cancelled, says nothing.
TEST_F(TestChartModelFiles, AFailedSaveSaysWhy) {
  QTemporaryDir dir;
  const QString txf = QStringLiteral("Test chart files (*.txf)");
  const QString noFolder = dir.filePath(QStringLiteral("no folder/Chart B.txf"));
  const QString full = dir.filePath(QStringLiteral("Chart F.txf"));
  // The saves are stored as functions and run inside the loop, after the chart has been filled
  // again. They capture by reference and so act on the model and the record as they are then.
  const struct {
    const char* name;
    std::function<bool()> save;
    QString why;
  } cases[] = {
      {"no name", [&] { return model.saveTestChart(QString(), txf); }, QStringLiteral("No file name was given.")},
      {"no folder", [&] { return model.saveTestChart(noFolder, txf); },
       QDir::toNativeSeparators(noFolder) + QStringLiteral(" could not be opened for writing: ")},
      {"full disk",
       [&] {
         // Lives as long as the save, so the good saves of the loop are not limited.
         vdt::test::FileSizeLimit limit(512);
         return model.saveTestChart(full, txf);
       },
       QDir::toNativeSeparators(full) + QStringLiteral(" could not be written: ")},
      {"no patches",
       [&] {
         // Takes the patches away just before saving; makeChart() puts them back in each round.
         chart.setCorePatches({});
         return model.saveTestChart(full, txf);
       },
       QStringLiteral("The chart could not be written as CxF: ")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeChart(chart, 30);
    // A good save goes first. It has to clear the reason left by the round before, so the text
    // read below belongs to the save that fails.
    ASSERT_TRUE(model.saveTestChart(dir.filePath(QStringLiteral("Chart A.txf")), txf));
    EXPECT_TRUE(model.saveFailure().isEmpty());
    EXPECT_FALSE(c.save());
    EXPECT_TRUE(model.saveFailure().startsWith(c.why)) << model.saveFailure().toStdString();
    // After the words, the system's own reason.
    if (c.why.endsWith(QLatin1String(": "))) EXPECT_GT(model.saveFailure().size(), c.why.size());
  }
}

TEST_F(TestChartModelFiles, RemovingChartFilesCutsOnlyTheFileName) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("v1.2")));
  // Opening for writing is enough to create an empty file.
  const auto touch = [&](const QString& name) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  };
  touch(QStringLiteral("v1.txt"));  // what cutting at the folder's dot would reach
  touch(QStringLiteral("v1.2/Chart.tif"));
  touch(QStringLiteral("v1.2/Chart.txt"));
  // The path is changed by the call: it comes back without the suffix, and files with that base
  // name and the suffixes .tif and .txt are gone.
  QString path = dir.filePath(QStringLiteral("v1.2/Chart.tif"));
  EXPECT_TRUE(model.removeTestChartFiles(path));
  EXPECT_EQ(path, dir.filePath(QStringLiteral("v1.2/Chart")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("v1.2/Chart.tif"))));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("v1.2/Chart.txt"))));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("v1.txt"))));

  // The file name is cut at its first dot, so Chart.a.tif leads to Chart. Its files were removed
  // above, and with nothing to remove the answer is false.
  QString again = dir.filePath(QStringLiteral("v1.2/Chart.a.tif"));
  EXPECT_FALSE(model.removeTestChartFiles(again));
  EXPECT_EQ(again, dir.filePath(QStringLiteral("v1.2/Chart")));
  // An empty path counts as success.
  QString empty;
  EXPECT_TRUE(model.removeTestChartFiles(empty));
}

TEST_F(TestChartModelFiles, PageFilesNeedCorePatches) {
  QTemporaryDir dir;
  // The answer is the number of pages written, which is 0 for a record without patches.
  EXPECT_EQ(model.saveTestChartImages(dir.filePath(QStringLiteral("Chart.tif")), 0), 0);
  makeChart(chart, 300);
  ASSERT_EQ(model.createTestChart(0), 300);
  EXPECT_GE(model.saveTestChartImages(dir.filePath(QStringLiteral("Chart.tif")), 0), 1);
}

TEST(TestChartModelRegistration, TheProgramsFactoryMakesTheModelOverItsRecord) {
  registerProgramServices();
  TestChartWrapper wrapper;
  ModelFactory factory(&wrapper, CxfWrapper::instance());
  std::unique_ptr<TestChartModel> model(factory.createTestChartModel());
  ASSERT_TRUE(model);
  EXPECT_EQ(model->testChartInfo(), &factory.testChartInfo());
  EXPECT_EQ(model->testChartWrapper(), &wrapper);
  // A model without a parent belongs to the caller, here the unique_ptr.
  EXPECT_EQ(model->parent(), nullptr);
  // The frame reaches these by name.
  EXPECT_TRUE(model->setProperty("secondStatusFlag", true));
  // setProperty() answers true only for a declared property. A renamed one would merely become a
  // dynamic property and answer false. The name secondStatusFlag is read back through
  // deviceAdopted().
  EXPECT_TRUE(model->deviceAdopted());
  EXPECT_TRUE(model->setProperty("colorPatchUpdateHold", true));
  EXPECT_TRUE(model->colorPatchUpdateHold());
}

TEST_F(TestChartModelFiles, ACGATSFilterWritesTheChartAsCGATS) {
  QTemporaryDir dir;
  makeChart(chart, 30);
  const QString path = dir.filePath(QStringLiteral("Chart D.txt"));
  // The filter text leads to the CGATS writer; the title is taken from the file name as for a txf
  // file.
  ASSERT_TRUE(model.saveTestChart(path, QStringLiteral("Ondrana CGATS (*.txt)")));
  EXPECT_EQ(chart.getTitle(), "Chart D");
  TestChartInfo fresh;
  CGATSWrapper reader;
  // The loader answers 0 on success.
  ASSERT_EQ(reader.load(path, fresh, WorkflowModel::session(), &SelectMeasurementConditionDialog::askForCgatsLoad), 0);
  EXPECT_EQ(fresh.getNumberCorePatches(), 30);
  // A dialect that cannot be written keeps the new titles and fails.
  EXPECT_FALSE(model.saveTestChart(dir.filePath(QStringLiteral("no folder/Chart E.txt")),
                                   QStringLiteral("Gravenor5 CGATS (*.txt)")));
  // Unlike a failed txf save, which puts the earlier titles back.
  EXPECT_EQ(chart.getTitle(), "Chart E");
  EXPECT_FALSE(mainLogHas(QStringLiteral("Saved Test Chart: ") + dir.filePath(QStringLiteral("no folder"))));
}
