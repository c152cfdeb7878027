/*
 * Checks the wrapper that turns a chart description into a laid-out chart and then answers for its
 * sizes, page images and files. Most tests fill a TestChartInfo, pass it to createTestChart, which
 * returns the number of patches laid out, and then query the same wrapper; queries made without a
 * layout report failure values. The workflow type is static state that influences the layout, so
 * tests that change it set it back to Unknown at the end. Several failure checks read the main log
 * as well as the returned value.
 */
#include "widgets/TestChartWrapper.h"

#include "charts/tests/ChartTestSupport.h"
#include "core/PaperSizes.h"
#include "core/TestChartInfo.h"
#include "settings/Utilities.h"
#include "workflow/WorkflowModel.h"
#include "TestPictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdio>
#include <string>

namespace {

// The patch grid a printed page describes in its TIFF description.
bool printedGrid(const QString& path, int& rows, int& columns) {
  // The name is encoded the way Qt encodes file names for the system, so a temporary folder with
  // non-ASCII characters still opens.
  TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
  if (!tiff)
    return false;
  // The library keeps ownership of this text, so it must be parsed before TIFFClose and not freed.
  // Both numbers have to match: "patch-grid/1 rows=5 columns=8" gives 5 and 8, while a description
  // without columns returns false and may already have changed rows.
  const char* text = nullptr;
  const bool described = TIFFGetField(tiff, TIFFTAG_IMAGEDESCRIPTION, &text) && text &&
                         std::sscanf(text, "patch-grid/1 rows=%d columns=%d", &rows, &columns) == 2;
  TIFFClose(tiff);
  return described;
}

} // namespace

TEST(TestChartWrapper, WithoutChartPatchesThereIsNoGenerator) {
  TestChartWrapper wrapper;
  TestChartInfo chart;
  makeChart(chart, 30);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 30);
  EXPECT_TRUE(wrapper.hasGenerator());
  // Creating again from an emptied chart must also drop the earlier generator. If the old layout
  // survived, the queries below would answer for the 30 patches that are gone.
  chart.clearCorePatches();
  EXPECT_EQ(wrapper.createTestChart(chart, 0), 0);
  EXPECT_FALSE(wrapper.hasGenerator());
  // Page and strip counts return -1 without a log line, so the log length must stay the same. The
  // row count returns the same -1 but does log, hence the different check after it.
  const int before = mainLogLines().size();
  EXPECT_EQ(wrapper.getNumberOfPages(), -1);
  EXPECT_EQ(wrapper.getStripCount(), -1);
  EXPECT_EQ(mainLogLines().size(), before);
  EXPECT_EQ(wrapper.getNumberPatchRows(), -1);
  EXPECT_TRUE(mainLogLines().last().endsWith("Test chart not initialized: 47"));
  EXPECT_EQ(wrapper.saveChartBitmaps(QStringLiteral("/tmp/none.tif"), 0), 0);
  EXPECT_TRUE(wrapper.createPageImage(100, 100).isNull());
}

TEST(TestChartWrapper, LengthsReachTheEngineInCentimetres) {
  TestChartWrapper wrapper;
  TestChartInfo chart;
  makeChart(chart, 300);
  // With the paper format off, the explicit width and height count. They are given in millimetres
  // and come back divided by ten: 210 becomes 21.0, and the 12.7 margin becomes 1.27.
  chart.setUsePaperFormat(false);
  chart.setPageWidth(210);
  chart.setPageHeight(297);
  chart.setPaperOrientation(0);
  chart.setPrintMarginTop(12.7);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 300);
  EXPECT_EQ(wrapper.getDimensionsUnit(), 1);
  EXPECT_DOUBLE_EQ(wrapper.getAbsolutePaperWidth(), 21.0);
  EXPECT_DOUBLE_EQ(wrapper.getAbsolutePaperHeight(), 29.7);
  EXPECT_DOUBLE_EQ(wrapper.getPrintMarginTop(), 1.27);
  EXPECT_EQ(wrapper.getPaperOrientation(), 0);
  EXPECT_GT(wrapper.getNumberPatchRows(), 0);
  EXPECT_GT(wrapper.getNumberPatchColumns(), 0);
  EXPECT_GE(wrapper.getNumberOfPages(), 1);

  // Letter landscape through the page format.
  chart.setUsePaperFormat(true);
  // Format 16 now overrides the 210 by 297 still stored in the chart. Letter is 8.5 by 11 inches,
  // and landscape puts the long edge first: 11 × 2.54 = 27.94 cm wide and 8.5 × 2.54 = 21.59 cm
  // high.
  chart.setPaperFormat(16);
  chart.setPaperOrientation(1);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 300);
  EXPECT_NEAR(wrapper.getAbsolutePaperWidth(), 27.94, 1e-9);
  EXPECT_NEAR(wrapper.getAbsolutePaperHeight(), 21.59, 1e-9);
  EXPECT_EQ(wrapper.getPaperOrientation(), 1);
}

TEST(TestChartWrapper, PageImagesWriteTheLayoutBack) {
  TestChartWrapper wrapper;
  TestChartInfo chart;
  makeChart(chart, 1379);
  // Drawing the image also lays the chart out and stores the result in the chart description. The
  // wrapper answers in centimetres and the chart keeps millimetres, hence the factor of ten below.
  const QPixmap page = wrapper.createTestChartImage(chart, 1, 800, 1130);
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(page.size(), QSize(800, 1130));
  EXPECT_EQ(chart.getNumberPatchPages(), wrapper.getNumberOfPages());
  EXPECT_EQ(chart.getNumberPatchRows(), wrapper.getNumberPatchRows());
  EXPECT_EQ(chart.getNumberPatchColumns(), wrapper.getNumberPatchColumns());
  EXPECT_DOUBLE_EQ(chart.getPatchSizeWidthValue(), wrapper.getPatchWidthAbsolute() * 10);
  EXPECT_DOUBLE_EQ(chart.getPageHeight(), wrapper.getAbsolutePaperHeight() * 10);
  // The product is the capacity of all pages, which may exceed 1379 because the last page need not
  // be full.
  EXPECT_GE(chart.getNumberPatchPages() * chart.getNumberPatchRows() * chart.getNumberPatchColumns(), 1379);
  // Ink on the page: some pixel is far from paper white.
  const QImage image = page.toImage();
  // Looking at every seventh pixel in both directions limits an 800 by 1130 page to 115 × 162 =
  // 18630 samples, and the loops stop at the first dark one.
  bool inked = false;
  for (int y = 0; y < image.height() && !inked; y += 7)
    for (int x = 0; x < image.width() && !inked; x += 7)
      inked = qGray(image.pixel(x, y)) < 128;
  EXPECT_TRUE(inked);
  image.save(vdt::test::picturePath(QStringLiteral("p77-chart-page.png")));
  // A further image can be drawn from the existing layout without creating the chart again, and
  // lastPageImage() then follows the newest size.
  EXPECT_FALSE(wrapper.createPageImage(400, 565).isNull());
  EXPECT_EQ(wrapper.lastPageImage().size(), QSize(400, 565));
}

TEST(TestChartWrapper, FilmPrintStepsLayOutTheLightBoxTemplate) {
  WorkflowModel model(nullptr, nullptr, nullptr);
  TestChartInfo chart;
  makeChart(chart, 40);
  chart.setLightTablePatches(cmykPatches(12));
  TestChartWrapper wrapper;
  struct Case {
    int workflow, step, chartIndex, count;
  };
  // The chart has 40 ordinary patches and 12 light table patches, so the count tells which set was
  // laid out. Workflow and step must match as a pair: 29 with 59 or 30 with 69 gives 12, but 6
  // with 59 or 30 with 68 gives 40. Chart index 2 also falls back to the 40.
  const Case cases[] = {{29, 59, 0, 12}, {29, 59, 1, 12}, {30, 69, 0, 12}, {29, 59, 2, 40},
                        {6, 59, 0, 40 + 12 * 0}, {30, 68, 0, 40}};
  for (const Case& c : cases) {
    // The wrapper is not handed the model, so it learns the workflow and step from shared state.
    // Both must be set before createTestChart.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    model.setCurrentStep(toStep(c.step));
    EXPECT_EQ(wrapper.createTestChart(chart, c.chartIndex), c.count) << c.workflow << " " << c.step;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// The engine keeps its own table of the light box's template grids by its
// paper codes: the template printed for each paper the program has a grid
// for describes the grid the film chart model records for that paper (the
// program's table asked rows first, as the model asks it).
TEST(TestChartWrapper, EachPapersTemplatePrintsTheGridTheProgramRecords) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  WorkflowModel model(nullptr, nullptr, nullptr);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  model.setCurrentStep(Step::TransmissiveTestChart1);
  int papers = 0;
  for (const PageFormat& format : PageFormats::all()) {
    int rows = 0, columns = 0;
    // Papers without a template grid are skipped, so the loop alone would pass if the lookup
    // failed for all of them. The count of 8 after the loop rules that out.
    if (!lightTemplateNumberOfColumnsAndRows(format.identifier, rows, columns))
      continue;
    ++papers;
    SCOPED_TRACE(format.name.toStdString());
    TestChartInfo chart;
    makeChart(chart, 40);
    chart.setPaperFormat(format.identifier);
    chart.setPaperOrientation(1);
    // The patches fill the grid exactly, so the returned count and the single page saved below
    // both follow from rows times columns.
    chart.setLightTablePatches(cmykPatches(rows * columns));
    TestChartWrapper wrapper;
    ASSERT_EQ(wrapper.createTestChart(chart, 0), rows * columns);
    const QString path = folder.filePath(QStringLiteral("template.tif"));
    // One page keeps the given file name, which is why the same path can be read back. The next
    // paper then writes to that path again.
    ASSERT_EQ(wrapper.saveChartBitmaps(path, 0), 1);
    int printedRows = 0, printedColumns = 0;
    ASSERT_TRUE(printedGrid(path, printedRows, printedColumns));
    EXPECT_EQ(printedRows, rows);
    EXPECT_EQ(printedColumns, columns);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  EXPECT_EQ(papers, 8) << "the papers of the short list have a template each";
}

TEST(TestChartWrapper, InstrumentLayoutRules) {
  struct Case {
    int device, workflow, mode;
    bool legacy;
    int layout;
  };
  // The same device can change layout with workflow, mode and legacy flag. Device 7 in workflow 6
  // and mode 1 gives 11, or 8 with legacy charts, and legacy mode 2 gives 9; in workflow 13 both
  // of its rows give 8. Device 3 in mode 3 has no layout and yields -1.
  const Case cases[] = {
      {7, 13, 2, false, 8},  {7, 13, 1, true, 8},  {7, 6, 1, false, 11}, {7, 6, 1, true, 8},
      {7, 6, 2, true, 9},    {6, 6, 1, false, 8},  {6, 6, 2, false, 9},  {4, 6, 1, true, 3},
      {4, 6, 1, false, 4},   {0, 6, 1, true, 6},   {13, 6, 1, false, 13},
      {5, 6, 1, false, 8},   {5, 13, 1, false, 8}, {3, 6, 3, false, -1}, {10, 6, 1, false, 8},
  };
  for (const Case& c : cases) {
    // The rule is a static function that receives just the chart, so the workflow has to be in
    // place before it is called.
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    TestChartInfo chart;
    chart.setMeasurementDevice(c.device);
    chart.setMeasurementMode(c.mode);
    chart.setUseLegacyTestChart(c.legacy);
    EXPECT_EQ(TestChartWrapper::instrumentLayoutFor(chart), c.layout) << c.device << " " << c.workflow;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  TestChartWrapper wrapper;
  // The legacy switch needs a created chart: on a fresh wrapper it returns false and logs an
  // error, and after createTestChart the same call succeeds.
  EXPECT_FALSE(wrapper.setUseLegacyTestChart(true));
  EXPECT_TRUE(mainLogHas("Error calling setting KvTestChartGeneratorSetInstrumentLayoutType(): 47"));
  TestChartInfo chart;
  makeChart(chart, 20, 4);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 20);
  EXPECT_TRUE(wrapper.setUseLegacyTestChart(true));
}

TEST(TestChartWrapper, PageFilesOfEachFormat) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  TestChartWrapper wrapper;
  TestChartInfo chart;
  makeChart(chart, 1379);
  chart.setPatchSizeWidthPercent(100);
  chart.setPatchSizeHeightPercent(100);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 1379);
  const int pages = wrapper.getNumberOfPages();
  // More than one page is required here because the names checked below carry page numbers. With
  // three pages the first TIFF would be "Chart A_1_3.tif".
  ASSERT_GT(pages, 1);
  const struct {
    int format;
    const char* suffix;
  } formats[] = {{0, ".tif"}, {1, ".pdf"}, {2, ".eps"}};
  for (const auto& f : formats) {
    const QString path = folder.filePath(QStringLiteral("Chart A") + QLatin1String(f.suffix));
    // The return value is the number of pages written, so anything below the page count means an
    // incomplete set.
    EXPECT_EQ(wrapper.saveChartBitmaps(path, f.format), pages) << f.suffix;
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Chart A_1_%1%2").arg(pages).arg(f.suffix))));
  }
  // An unknown format writes nothing and returns 0 even though the chart itself is laid out.
  EXPECT_EQ(wrapper.saveChartBitmaps(folder.filePath("Chart A.xyz"), 3), 0);
  EXPECT_TRUE(mainLogHas("Error Saving Test Chart: "));
}

TEST(TestChartWrapper, ChartReaderGeometryFromTheEngine) {
  TestChartWrapper wrapper;
  SortaTestChartInfo info;
  EXPECT_FALSE(wrapper.getSortaTestChartInfo(info));
  EXPECT_TRUE(mainLogHas("Test chart not initialized: 0"));
  TestChartInfo chart;
  makeChart(chart, 300, 0);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 300);
  // The 77 is a marker value: a failed query must leave the caller's structure as it was, so it
  // has to be there afterwards.
  info.MarkersDistance = 77;
  EXPECT_FALSE(wrapper.getSortaTestChartInfo(info));
  EXPECT_TRUE(mainLogHas("Unable to get sorta test chart info : "));
  EXPECT_FLOAT_EQ(info.MarkersDistance, 77);

  makeChart(chart, 300, 13);
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 300);
  ASSERT_TRUE(wrapper.getSortaTestChartInfo(info));
  EXPECT_EQ(info.NumberOfRows, wrapper.getNumberPatchRows());
  EXPECT_EQ(info.NumberOfColumns, wrapper.getNumberPatchColumns());
  EXPECT_FLOAT_EQ(info.BarSizeY, 6);
  EXPECT_FLOAT_EQ(info.DistancePaperEdgeToBar, 35);
  // Chart width and marker distance both follow from the bar length. A bar of 200 would give a
  // chart 228 wide with its markers 214 apart.
  EXPECT_FLOAT_EQ(info.ChartSizeX, info.BarSizeX + 28);
  EXPECT_FLOAT_EQ(info.MarkersDistance, info.BarSizeX + 14);
  // The engine gives millimetres to two decimals.
  EXPECT_NEAR(info.PatchSizeX, wrapper.getPatchWidthAbsolute() * 10, 0.01);
}

TEST(TestChartWrapper, StaticRules) {
  // Chart types outside the known range, such as -1 and 19, get the same space 29 as types 17 and
  // 18 instead of an error.
  const std::pair<int, int> spaces[] = {{0, 9},   {1, 5},   {4, 5},   {5, 9},   {12, 9},  {13, 13},
                                        {16, 16}, {17, 29}, {18, 29}, {-1, 29}, {19, 29}};
  for (const auto& [chartType, space] : spaces)
    EXPECT_EQ(TestChartWrapper::colorSpaceForChartType(chartType), space) << chartType;
  // A usable pair needs a count above zero and an index that is not negative.
  EXPECT_TRUE(TestChartWrapper::checkCountAndIndex(3, 0));
  EXPECT_FALSE(TestChartWrapper::checkCountAndIndex(0, 0));
  EXPECT_FALSE(TestChartWrapper::checkCountAndIndex(3, -1));
  EXPECT_TRUE(TestChartWrapper::isInkLimitValid(1, 300));
  EXPECT_FALSE(TestChartWrapper::isInkLimitValid(1, 450));
}
