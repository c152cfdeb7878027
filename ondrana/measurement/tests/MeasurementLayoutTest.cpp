// Where the model places every patch of a chart against where the engine
// prints it, the measurement-mode correction per instrument, the layout
// after a view update, and charts found by a chart reader's barcode.
#include "charts/TestChartModel.h"
#include "core/ColorValue.h"
#include "app/Customization.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/DeviceColorValues.h"
#include "instruments/DeviceSDKWrapper.h"
#include "core/Logger.h"
#include "measurement/MeasurementModel.h"
#include "measurement/QeTarvoGen2MeasurementView.h"
#include "widgets/QeTarvoPatchGridScene.h"
#include "core/TestChartInfo.h"
#include "widgets/TestChartWrapper.h"
#include "VantorChartPlacement.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Rows and columns are per page, while n counts the patches of the whole chart. The patches get
// target colours only and no location, so any place found later comes from the layout code under
// test.
TestChartInfo cmykChart(int device, int n, int rows, int columns, int pages) {
  TestChartInfo chart;
  chart.setMeasurementDevice(device);
  chart.setNumberPatchRows(rows);
  chart.setNumberPatchColumns(columns);
  chart.setNumberPatchPages(pages);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch patch;
    // Cyan follows the last digit of the index and magenta the tens digit: patch 37 gets 70 and
    // 30. The colours repeat after 100 patches, and black stays at 5 so that no patch is blank
    // paper.
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{double(i % 10 * 10), double(i / 10 % 10 * 10), 0, 5}));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

// The engine layout each device code's reading order matches. The chart
// wrapper prints 3 (the first handheld) by the generic layout -1, and 5 and
// 10 (the first table and the third in its compatibility mode, both
// measured on the first table's page) by the first table's layout, and 15
// (the earlier display colorimeter) by the generic layout -1.
struct DeviceLayout {
  int device;
  int layout;
};
const DeviceLayout kDeviceLayouts[] = {{0, 6},  {1, 5},  {2, 5},  {3, -1}, {4, 4},   {5, 8},
                                       {6, 9},  {7, 11}, {8, 10}, {9, 10}, {10, 8},  {11, 13},
                                       {12, 14}, {13, 13}, {14, 14}, {15, -1}, {16, 17}};

// Patches is the total over all pages. Two pages of 4 x 6 offer 48 places, so 31 patches leave 17
// of them empty.
struct ChartShape {
  int pages, rows, columns, patches;
};
// Every shape leaves its last page short of full.
const ChartShape kShapes[] = {
    {1, 4, 6, 19},
    {2, 4, 6, 31},
    {4, 4, 6, 77},
    // Fewer strips than columns on a chart of two pages.
    {2, 1, 20, 25},
};

}  // namespace

// Runs each device code with each shape and compares the model's page, row and column for every
// patch with the cell the engine reports for the same index.
TEST(MeasurementLayout, EveryPatchIsReadWhereTheEnginePrintsIt) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  for (const DeviceLayout& d : kDeviceLayouts) {
    const int wrapperLayout = DeviceSDKWrapper::instrumentLayoutType(MeasurementDevice(d.device));
    // A wrapper result of -1 names no layout to compare, so the table entry is checked only for
    // the other devices.
    if (wrapperLayout != -1) EXPECT_EQ(wrapperLayout, d.layout) << "device " << d.device;
    for (const ChartShape& shape : kShapes) {
      // The inner checks name just the patch, so the trace adds the device and shape to a failure
      // message.
      SCOPED_TRACE(testing::Message() << "device " << d.device << ", " << shape.pages << " pages of " << shape.rows
                                      << " x " << shape.columns << ", " << shape.patches << " patches");
      TestChartInfo chart = cmykChart(d.device, shape.patches, shape.rows, shape.columns, shape.pages);
      // Read where the layout the chart is printed with places each patch.
      const int layout = TestChartWrapper::instrumentLayoutFor(chart);
      MeasurementModel model(nullptr, &chart);
      // The model works on the chart it was given by pointer, so the new locations are read back
      // from the chart itself.
      model.arrangePatches(shape.pages, shape.rows, shape.columns);
      for (int k = 0; k < shape.patches; ++k) {
        const KvCT::PatchLocation& at = chart.getCorePatches().at(k).location();
        KvChartCell cell{};
        // Stops the test when the engine reports no cell, since the comparisons below would
        // otherwise run against the zeroed struct.
        ASSERT_EQ(KvChartPatchCell(layout, shape.rows, shape.columns, shape.pages, shape.patches, k, &cell), 1)
            << "patch " << k;
        // The model counts pages from 1 and the engine from 0, hence the + 1. Rows and columns
        // start at 0 on both sides.
        EXPECT_EQ(at.page(), cell.page + 1) << "patch " << k;
        EXPECT_EQ(at.row(), cell.row) << "patch " << k;
        EXPECT_EQ(at.column(), cell.column) << "patch " << k;
      }
      // The full list follows the core patches.
      const QList<KvCT::Patch>& all = chart.getAllPatches();
      ASSERT_EQ(all.size(), shape.patches);
      // Comparing the last patch shows that the full list received the new locations too and does
      // not keep places from before the layout.
      EXPECT_EQ(all.last().location().row(), chart.getCorePatches().last().location().row());
    }
  }
}

TEST(MeasurementLayout, TheModeIsMadeValidForTheInstrument) {
  // Each case gives device, requested mode, legacy flag and resulting mode. Some devices keep what
  // they were given, such as 3 with mode 5. Device 8 turns 0, 2 and 4 into 1 but keeps 3 and 6,
  // while device 9 turns the same three into 6. For device 7 the legacy flag decides whether mode
  // 2 stays or becomes 1. Device -1, no known instrument, ends at 1.
  const struct {
    int device, mode;
    bool legacy;
    int expected;
  } cases[] = {
      {0, 0, false, 0},  {3, 5, false, 5},  {4, 2, false, 2},  {11, 0, false, 0}, {12, 4, false, 4},
      {14, 6, false, 6}, {6, 0, false, 2},  {6, 1, false, 1},  {6, 3, false, 3},  {7, 2, true, 2},
      {7, 0, true, 1},   {7, 2, false, 1},  {8, 0, false, 1},  {8, 2, false, 1},  {8, 4, false, 1},
      {8, 3, false, 3},  {8, 6, false, 6},  {9, 0, false, 6},  {9, 2, false, 6},  {9, 4, false, 6},
      {9, 3, false, 3},  {9, 1, false, 1},  {5, 3, false, 1},  {10, 6, false, 1}, {15, 2, false, 1},
      {16, 3, false, 1}, {-1, 4, false, 1},
  };
  for (const auto& c : cases) {
    // A fresh chart for each case keeps a mode corrected in one case from being the input of the
    // next.
    TestChartInfo chart;
    chart.setMeasurementDevice(c.device);
    chart.setMeasurementMode(c.mode);
    chart.setUseLegacyTestChart(c.legacy);
    MeasurementModel model(nullptr, &chart);
    model.adjustMeasurementMode();
    EXPECT_EQ(chart.getMeasurementMode(), c.expected) << "device " << c.device << ", mode " << c.mode;
  }
}

TEST(MeasurementLayout, AViewUpdateLaysThePatchesOutUnlessPrintQAKeepsItsWedge) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart = cmykChart(8, 31, 4, 6, 2);
  chart.setMeasurementMode(0);
  MeasurementModel model(nullptr, &chart);
  QSignalSpy updated(&model, &MeasurementModel::sgUpdateView);
  // One call corrects the mode from 0 to 1, the same result as in the table of modes above, places
  // the patches and sends a single view signal.
  EXPECT_TRUE(model.updateView(false));
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(chart.getMeasurementMode(), 1);
  // A table: patch 8 starts the second column of the tall grid of 8 rows.
  EXPECT_EQ(chart.getCorePatches().at(8).location().column(), 1);
  ASSERT_EQ(model.measurementGrid().size(), 2);
  // The grid is indexed by page, row and column from 0 and holds patch indexes. The tall grid has
  // 2 * 4 = 8 rows, so patch 4 is the fifth row of the first column, which is the first row of the
  // second page. Patch 8 opens the next column back on the first page.
  EXPECT_EQ(model.measurementGrid()[1][0][0], 4);
  EXPECT_EQ(model.measurementGrid()[0][0][1], 8);

  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  TestChartInfo wedge = cmykChart(8, 4, 1, 4, 1);
  wedge.setMeasurementMode(0);
  MeasurementModel qa(nullptr, &wedge);
  // For print QA an update without the flag still reports success but leaves mode 0 alone and the
  // patches unplaced, which shows as page -1.
  EXPECT_TRUE(qa.updateView(false));
  EXPECT_EQ(wedge.getMeasurementMode(), 0);
  EXPECT_EQ(wedge.getCorePatches().first().location().page(), -1);
  // With true the same wedge is treated like any other chart: mode 0 becomes 1, and the four
  // patches fill the single row, the last one in column 3.
  EXPECT_TRUE(qa.updateView(true));
  EXPECT_EQ(wedge.getMeasurementMode(), 1);
  EXPECT_EQ(wedge.getCorePatches().at(3).location().column(), 3);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(MeasurementLayout, RegeneratingTakesTheGeneratorsCountsOutsideFileCharts) {
  // One wrapper serves all four workflow types, so its counts are those of the latest generation
  // and must be compared before the next round.
  TestChartWrapper wrapper;
  for (int type : {6, 29, 13, 19}) {
    WorkflowModel::setWorkflowType(toWorkflowKind(type), 1);
    // Rows and columns start at 0, so a positive count afterwards can only come from the
    // generator. The 7 pages are there to show whether the page count is overwritten.
    TestChartInfo chart = cmykChart(0, 120, 0, 0, 7);
    chart.colorSpace = 1;
    MeasurementModel model(&wrapper, &chart);
    model.regenerateTestChart();
    // For these two types the chart's own counts have to survive, so both stay at 0 and the
    // comparison with the generator is skipped.
    if (type == 13 || type == 19) {
      EXPECT_EQ(chart.getNumberPatchRows(), 0) << type;
      EXPECT_EQ(chart.getNumberPatchColumns(), 0) << type;
      continue;
    }
    EXPECT_EQ(chart.getNumberPatchColumns(), wrapper.getNumberPatchColumns()) << type;
    EXPECT_EQ(chart.getNumberPatchRows(), wrapper.getNumberPatchRows()) << type;
    // Without this check the comparisons above would also pass if the generator had produced
    // nothing and both sides were 0.
    EXPECT_GT(chart.getNumberPatchColumns(), 0) << type;
    // Type 29 takes the generator's rows and columns but keeps its own page count of 7. Type 6
    // takes all three.
    EXPECT_EQ(chart.getNumberPatchPages(), type == 29 ? 7 : wrapper.getNumberOfPages()) << type;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

// The second table's chart of the default 2,033 patches, laid by the chart
// page for the table's default dual scan: its patches fill the table's tall
// grid (every page's rows) column by column and take fewer columns than a
// page would hold. The chart has the columns they fill, and the table's
// measuring page outlines and scans those, on every page.
TEST(MeasurementLayout, ATableChartOfSeveralPagesHasTheColumnsItsPatchesFill) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartWrapper wrapper;
  TestChartInfo chart = cmykChart(4, 2033, 0, 0, 0);
  chart.colorSpace = 1;
  chart.setUsePatchSettingDefaults(true);
  TestChartModel page(&wrapper, CxfWrapper::instance(), &chart);
  // The chart starts on device 4, so this is a real change of instrument. The change also has to
  // bring in mode 2, on which the layout below depends.
  page.setMeasurementDevice(6);
  ASSERT_EQ(chart.getMeasurementMode(), 2);
  ASSERT_FALSE(page.getPageImage(1, 850, 1100).isNull());
  MeasurementModel model(&wrapper, &chart);
  ASSERT_TRUE(model.updateView(false));
  ASSERT_GT(chart.getNumberOfPages(), 1);
  // Pages count from 1, so the vector has one extra entry and slot 0 stays unused.
  QVector<int> filled(chart.getNumberOfPages() + 1, 0);
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    const KvCT::PatchLocation& at = patch.location();
    // Both bounds are asserted before the page number is used as an index into the vector.
    ASSERT_GE(at.page(), 1);
    ASSERT_LE(at.page(), chart.getNumberOfPages());
    // Columns count from 0, so the highest column plus one is the number of columns the page uses.
    filled[at.page()] = std::max(filled[at.page()], at.column() + 1);
  }
  // Page 1 holds the top rows of the tall grid, so a last column that is only partly filled still
  // shows there. That makes its count the largest of all pages and the one the chart must carry.
  EXPECT_EQ(chart.getNumberPatchColumns(), filled[1]);

  QeTarvoGen2MeasurementView view(&model);
  auto* scene = qobject_cast<QeTarvoPatchGridScene*>(view.scene());
  // The cast gives null for any other kind of scene, and everything below dereferences the result.
  ASSERT_NE(scene, nullptr);
  for (int shown = 1; shown <= chart.getNumberOfPages(); ++shown) {
    SCOPED_TRACE(testing::Message() << "page " << shown);
    view.setCurrentPage(shown);
    view.drawCurrentPage();
    // Each page is held to the column count of page 1, even where its own part of the last column
    // is empty.
    EXPECT_EQ(scene->columnCount(), filled[1]);
    ASSERT_NE(scene->veil(), nullptr);
    // A column is 100 scene units wide, so the veil has to span exactly the filled columns and not
    // the wider page.
    EXPECT_EQ(scene->veil()->rect().width(), 100.0 * filled[1]);
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

namespace {

// Returns the non-empty lines of the whole log, or an empty list if the file cannot be opened. The
// log keeps growing, so a caller takes the count first and later skips that many lines to see just
// the new ones.
QStringList measurementLogLines() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("MeasurementLogger.txt"))
                 ->filePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Leaves an empty file at the path, which is enough for a search by name. A failed ASSERT returns
// from this helper alone, so the calling test would carry on.
void touch(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

}  // namespace

TEST(MeasurementLayout, ABarcodeFindsItsChartFileInTheWorkflowsFolder) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  const QString folder = WorkspaceUtilities::testChartsPath(1);
  // The names mix upper and lower case in both stem and suffix, and the third begins with a letter
  // that takes two bytes in UTF-8.
  for (const char* name : {"Ab-12.TXF", "AB_34.txf", "\xC3\x84-1.txf"})
    touch(QDir(folder).filePath(QString::fromUtf8(name)));
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);

  const int before = measurementLogLines().size();
  // The barcode has no suffix. The search adds .txf and ignores case, so AB-12 finds Ab-12.TXF and
  // returns the name as it is on disk.
  EXPECT_EQ(model.findTestChartByBarcode(QStringLiteral("AB-12")).fileName(), QStringLiteral("Ab-12.TXF"));
  const QStringList lines = measurementLogLines().mid(before);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.first().contains(QLatin1String("Looking for test chart with name : AB-12.txf")));
  EXPECT_TRUE(lines.filter(QStringLiteral("File name on disl : Ab-12.TXF")).size() == 1);
  EXPECT_TRUE(lines.last().contains(QLatin1String("FOUND test chart from barcode on disk: Ab-12.TXF")));

  // An underscore reads as "*"; each byte of a non-ASCII letter too.
  EXPECT_FALSE(model.findTestChartByBarcode(QStringLiteral("AB_34")).exists());
  // The replacement applies to the file name and not to the barcode: AB_34.txf is compared as
  // AB*34.txf, so a barcode with an underscore finds nothing.
  EXPECT_EQ(model.findTestChartByBarcode(QStringLiteral("AB*34")).fileName(), QStringLiteral("AB_34.txf"));
  // Two asterisks stand for the two bytes of the one letter. The barcode brings its own suffix
  // here, and no second one is added.
  EXPECT_EQ(model.findTestChartByBarcode(QStringLiteral("**-1.TXF")).fileName(), QString::fromUtf8("\xC3\x84-1.txf"));
  EXPECT_EQ(model.findTestChartByBarcode(QStringLiteral("ab-12.txf")).absoluteFilePath(),
            QFileInfo(QDir(folder).filePath(QStringLiteral("Ab-12.TXF"))).absoluteFilePath());

  // Other workflows look in their own folders.
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  // The same barcode fails after the switch although its file still lies in the other folder, and
  // succeeds once a file exists in the wedge folder.
  EXPECT_FALSE(model.findTestChartByBarcode(QStringLiteral("AB-12")).exists());
  touch(QDir(WorkspaceUtilities::wedgeLayoutsPath(1)).filePath(QStringLiteral("AB-12.txf")));
  EXPECT_TRUE(model.findTestChartByBarcode(QStringLiteral("AB-12")).exists());
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}

TEST(MeasurementLayout, AChartFileReadsIntoTheRecordOrLeavesItAsItWas) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo source = cmykChart(3, 30, 5, 6, 1);
  source.colorSpace = 1;
  source.updateAllPatches();
  source.setTitle(QStringLiteral("Press sheet"));
  const QString text = CxfWrapper::instance()->serializeTestChartInfoToCxf(source, 2);
  ASSERT_FALSE(text.isEmpty());
  // The name has two dots, so the base name checked below shows that just the last suffix is cut
  // off: Press.sheet.txf becomes Press.sheet.
  const QString path = QDir(WorkspaceUtilities::testChartsPath(1)).filePath(QStringLiteral("Press.sheet.txf"));
  {
    // The inner scope closes the file when it ends, so the text is fully written before the model
    // reads it.
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
  }

  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  QSignalSpy updated(&model, &MeasurementModel::sgTestChartInfoUpdated);
  QSignalSpy view(&model, &MeasurementModel::sgUpdateView);
  ASSERT_TRUE(model.loadTestChartFile(QFileInfo(path)));
  EXPECT_EQ(chart.getCorePatches().size(), 30);
  EXPECT_EQ(chart.getFileBaseName(), QStringLiteral("Press.sheet"));
  EXPECT_EQ(updated.count(), 1);
  EXPECT_EQ(view.count(), 1);
  // Passing the title in capitals shows that the comparison ignores case.
  EXPECT_TRUE(model.isTestChartTitle(chart.getTitle().toUpper()));
  EXPECT_FALSE(model.isTestChartTitle(QStringLiteral("Another sheet")));
  // Laid out as a handheld reads it: five strips of six.
  EXPECT_EQ(chart.getCorePatches().at(5).location().column(), 1);

  const QString title = chart.getTitle();
  // The text is well-formed markup but no chart. The load has to fail without touching the record,
  // so the 30 patches and the title of the good file remain.
  EXPECT_FALSE(model.loadTestChartText(QStringLiteral("<not a chart/>"), QStringLiteral("Broken.txf")));
  EXPECT_EQ(chart.getCorePatches().size(), 30);
  EXPECT_EQ(chart.getTitle(), title);

  // Gives 0 when the log does not exist yet, so that all its later lines count as new.
  const int before = [] {
    QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(QLatin1Char('\n')) : 0;
  }();
  EXPECT_FALSE(model.loadTestChartFile(QFileInfo(path + QStringLiteral(".missing"))));
  QFile log(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList after = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(before);
  EXPECT_EQ(after.filter(QStringLiteral("Unable to load file: ") + path + QStringLiteral(".missing")).size(), 1);
  // The count is still 1 from the successful load, so neither the broken text nor the missing file
  // announced a changed chart.
  EXPECT_EQ(updated.count(), 1);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
