/*
 * Checks how the model obtains, stores and passes on a chart reader's geometry, and where it
 * places the patches of a chart for different instruments. Geometry can come from the chart
 * generator, from the record's patch sizes or from a file's attributes, and the tests tell apart
 * the calls that merely compute it from those that also store it. The layout tests build a chart,
 * let the model write locations into it and read them back from the core patches. The model works
 * on the caller's chart through a pointer, so each chart is declared before its model. The
 * workflow type is shared static state that influences which source of geometry is used.
 */
#include "core/DeviceColorValues.h"
#include "measurement/MeasurementModel.h"
#include "core/ColorValue.h"
#include "widgets/TestChartWrapper.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Device 12 is a chart reader for which a geometry can be computed. The 30 rows are fixed, so the
// tests vary patch size and columns.
TestChartInfo chartReaderChart(double patchWidth, double patchHeight, int columns) {
  TestChartInfo chart;
  chart.setMeasurementDevice(12);
  chart.setPatchSizeWidthValue(patchWidth);
  chart.setPatchSizeHeightValue(patchHeight);
  chart.setNumberPatchRows(30);
  chart.setNumberPatchColumns(columns);
  return chart;
}

} // namespace

// The bar spans the patches, 20 * 7.0 = 140, and the chart is 28 wider at 168, the same margin the
// generated geometry shows in the last test.
TEST(MeasurementModel, ComputedChartReaderGeometry) {
  TestChartInfo chart = chartReaderChart(7.0, 8.0, 20);
  MeasurementModel model(nullptr, &chart);
  ChartReaderGeometry g;
  ASSERT_TRUE(model.computeChartReaderGeometry(g));
  EXPECT_EQ(g.NumberOfRows, 30);
  EXPECT_EQ(g.NumberOfColumns, 20);
  EXPECT_FLOAT_EQ(g.BarSizeX, 140);
  EXPECT_FLOAT_EQ(g.ChartSizeX, 168);
  EXPECT_FLOAT_EQ(g.DistBarToFirstLine, 13);
  EXPECT_FLOAT_EQ(g.MarkersDistance, 154);
  EXPECT_FLOAT_EQ(g.BarSizeY, 6);
  EXPECT_FLOAT_EQ(g.DistancePaperEdgeToBar, 35);
  EXPECT_FLOAT_EQ(g.MarkerPatchDistance, 10.5);
  // Computing does not store.
  EXPECT_EQ(model.storedChartGeometry().NumberOfRows, 0);
}

TEST(MeasurementModel, NoComputedGeometryForSmallPatchesOrOtherInstruments) {
  // A width of 5.9 is refused, whereas 6.0 x 6.0 is accepted in the round trip below, so the
  // smallest usable width lies between the two.
  TestChartInfo small = chartReaderChart(5.9, 8.0, 20);
  MeasurementModel smallModel(nullptr, &small);
  ChartReaderGeometry g;
  // The 99 is a marker: a refused computation has to leave the caller's struct as it was.
  g.NumberOfRows = 99;
  EXPECT_FALSE(smallModel.computeChartReaderGeometry(g));
  EXPECT_EQ(g.NumberOfRows, 99);

  TestChartInfo handheld = chartReaderChart(7.0, 8.0, 20);
  handheld.setMeasurementDevice(1);
  MeasurementModel handheldModel(nullptr, &handheld);
  EXPECT_FALSE(handheldModel.computeChartReaderGeometry(g));
  QMap<QString, QString> attributes;
  // An instrument without a geometry is no error: the call reports success and adds nothing to the
  // map.
  EXPECT_TRUE(handheldModel.addChartGeometryAttributes(attributes));
  EXPECT_TRUE(attributes.isEmpty());
}

TEST(MeasurementModel, GeometryAttributesRoundTripThroughAFilesAttributes) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart = chartReaderChart(6.0, 6.0, 24);
  MeasurementModel writer(nullptr, &chart);
  QMap<QString, QString> attributes;
  ASSERT_TRUE(writer.addChartGeometryAttributes(attributes));
  EXPECT_EQ(attributes.size(), 11);
  // Lengths are written with one decimal and padded to four characters, hence the leading blank in
  // " 6.0". Longer values such as 24 * 6.0 = 144.0 are not cut, and counts are plain integers.
  EXPECT_EQ(attributes.value(QStringLiteral("BarSizeY")), QStringLiteral(" 6.0"));
  EXPECT_EQ(attributes.value(QStringLiteral("MarkerPatchDistance")), QStringLiteral("10.5"));
  EXPECT_EQ(attributes.value(QStringLiteral("BarSizeX")), QStringLiteral("144.0"));
  EXPECT_EQ(attributes.value(QStringLiteral("NumberOfColumns")), QStringLiteral("24"));
  // Unlike computing, writing the attributes also stores the geometry in the model.
  EXPECT_EQ(writer.storedChartGeometry().NumberOfColumns, 24);

  // A reference chart takes its geometry from its file.
  WorkflowModel::setWorkflowType(WorkflowKind::MeasureReferenceChart, 1);
  TestChartInfo loaded = chartReaderChart(6.0, 6.0, 24);
  MeasurementModel reader(nullptr, &loaded);
  // The file's attributes have to be set before they are asked for again. The padded texts must
  // parse and format back to the same strings, since the maps are compared entry by entry.
  reader.setChartGeometry(attributes);
  QMap<QString, QString> again;
  ASSERT_TRUE(reader.addChartGeometryAttributes(again));
  EXPECT_EQ(again, attributes);
}

TEST(MeasurementModel, SetChartGeometryReadsOnlyItsKeysAndResetsTheRest) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  // A leading blank is accepted, a text that is no number gives 0, and the key in small letters is
  // ignored because keys are case-sensitive, so NumberOfColumns stays 0.
  model.setChartGeometry({{QStringLiteral("NumberOfRows"), QStringLiteral("5")},
                          {QStringLiteral("ChartSizeX"), QStringLiteral(" 95.5")},
                          {QStringLiteral("PatchSizeY"), QStringLiteral("wide")},
                          {QStringLiteral("numberofcolumns"), QStringLiteral("11")}});
  const ChartReaderGeometry& g = model.storedChartGeometry();
  EXPECT_EQ(g.NumberOfRows, 5);
  EXPECT_EQ(g.NumberOfColumns, 0);
  EXPECT_FLOAT_EQ(g.ChartSizeX, 95.5f);
  EXPECT_FLOAT_EQ(g.PatchSizeY, 0);
  // An empty map clears what the previous call stored, so values of one file cannot linger into
  // the next.
  model.setChartGeometry({});
  EXPECT_EQ(model.storedChartGeometry().NumberOfRows, 0);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterQA, 1);
  ChartReaderGeometry out;
  EXPECT_FALSE(model.chartGeometry(out));
}

TEST(MeasurementModel, HasDeviceValuesLooksAtTheFirstCorePatch) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  EXPECT_FALSE(model.hasDeviceValues());
  KvCT::Patch measuredOnly;
  chart.setCorePatches({measuredOnly});
  EXPECT_FALSE(model.hasDeviceValues());
  KvCT::Patch withTarget;
  ASSERT_TRUE(withTarget.addTargetColor(KvCT::CmykColorValue(std::vector<double>{0, 0, 0, 0})));
  // Just the first patch decides: the second has no target here and the answer is still true.
  chart.setCorePatches({withTarget, measuredOnly});
  EXPECT_TRUE(model.hasDeviceValues());
  EXPECT_EQ(model.patches().size(), 2);
}

TEST(MeasurementModel, WorkflowLoadedAnnouncesTheChartBeforeTheLoad) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  // Both handlers append to one list as the signals are sent, so the list records their order and
  // would also show a signal sent twice.
  QStringList order;
  QObject::connect(&model, &MeasurementModel::sgTestChartInfoUpdated, [&order] { order << "chart"; });
  QObject::connect(&model, &MeasurementModel::sgWorkflowLoaded, [&order] { order << "loaded"; });
  model.notifyWorkflowLoaded();
  EXPECT_EQ(order, QStringList({"chart", "loaded"}));
}

namespace {

// A chart of n grey patches on the instrument with the given rows and
// columns per page.
TestChartInfo layoutChart(int device, int n, int rows, int columns) {
  TestChartInfo chart;
  chart.setMeasurementDevice(device);
  chart.setNumberPatchRows(rows);
  chart.setNumberPatchColumns(columns);
  QList<KvCT::Patch> patches;
  for (int i = 0; i < n; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{0, 0, 0, double(i % 100)}));
    patches.append(patch);
  }
  chart.setCorePatches(patches);
  return chart;
}

// Page counts from 1, row and column from 0, and index is the position in the core patches.
struct Place {
  int index, page, row, column;
};

void expectPlaces(TestChartInfo& chart, const QList<Place>& places) {
  for (const Place& p : places) {
    const KvCT::PatchLocation& location = chart.getCorePatches().at(p.index).location();
    EXPECT_EQ(location.page(), p.page) << "patch " << p.index;
    EXPECT_EQ(location.row(), p.row) << "patch " << p.index;
    EXPECT_EQ(location.column(), p.column) << "patch " << p.index;
  }
}

}  // namespace

TEST(MeasurementModel, ArrangePatchesInTheInstrumentsReadingOrder) {
  {
    // A handheld: five strips of ten on one page.
    TestChartInfo chart = layoutChart(3, 50, 5, 10);
    MeasurementModel model(nullptr, &chart);
    model.arrangePatches(1, 5, 10);
    // The patches run down the five strips first, so the index is column * 5 + row: patch 49 is 9
    // * 5 + 4.
    expectPlaces(chart, {{0, 1, 0, 0}, {1, 1, 1, 0}, {5, 1, 0, 1}, {49, 1, 4, 9}});
  }
  {
    // A scanning table: six strips of four, three rows a page.
    TestChartInfo chart = layoutChart(6, 24, 3, 4);
    MeasurementModel model(nullptr, &chart);
    model.arrangePatches(2, 3, 4);
    // The two pages of three rows form one column of six, so the index is column * 6 + tall row.
    // Patch 5 has tall row 5, which is row 2 of page 2, and patch 6 returns to page 1 in the next
    // column.
    expectPlaces(chart, {{0, 1, 0, 0}, {2, 1, 2, 0}, {3, 2, 0, 0}, {5, 2, 2, 0}, {6, 1, 0, 1}, {23, 2, 2, 3}});
  }
  {
    // A chart reader: the last sheet keeps the four columns its patches fill.
    TestChartInfo chart = layoutChart(11, 95, 10, 6);
    MeasurementModel model(nullptr, &chart);
    model.arrangePatches(2, 10, 6);
    // A full sheet takes 10 * 6 = 60 patches. Patch 94 is number 34 on the second sheet, so it
    // falls into column 3, row 4.
    expectPlaces(chart, {{0, 1, 0, 0}, {1, 1, 1, 0}, {10, 1, 0, 1}, {60, 2, 0, 0}, {70, 2, 0, 1}, {94, 2, 4, 3}});
  }
  {
    // Column-wise pages; patches past the list are skipped.
    TestChartInfo chart = layoutChart(16, 10, 2, 3);
    MeasurementModel model(nullptr, &chart);
    model.arrangePatches(2, 2, 3);
    // Each page is filled before the next, six patches at a time. Patch 9 is number 3 on page 2:
    // column 1, row 1. The two pages offer 12 places for 10 patches, so the last two have no patch
    // behind them.
    expectPlaces(chart, {{0, 1, 0, 0}, {1, 1, 1, 0}, {2, 1, 0, 1}, {6, 2, 0, 0}, {9, 2, 1, 1}});
  }
}

TEST(MeasurementModel, StripsShortenOnASinglePageAndPlaceEveryPatch) {
  TestChartInfo chart = layoutChart(3, 47, 10, 5);
  // Four full columns of ten take 40 patches, and the remaining seven go to strips 0 to 6 of the
  // fifth column. Patch 46 therefore ends in strip 6, column 4.
  MeasurementModel::arrangePatchesInStrips(chart, 1, 10, 5);
  // Strips 7 to 9 hold four patches each.
  expectPlaces(chart, {{7, 1, 7, 0}, {37, 1, 7, 3}, {46, 1, 6, 4}, {39, 1, 9, 3}});
  for (const KvCT::Patch& patch : chart.getCorePatches()) EXPECT_EQ(patch.location().page(), 1);
  // No strips: nothing moves.
  TestChartInfo untouched = layoutChart(3, 4, 2, 2);
  MeasurementModel::arrangePatchesInStrips(untouched, 1, 0, 2);
  // Page -1 is the value of a patch that was not placed, so it shows that zero strips leave the
  // chart untouched.
  EXPECT_EQ(untouched.getCorePatches().first().location().page(), -1);
}

TEST(MeasurementModel, TheGeneratorsGeometryComesFirst) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  // Patch sizes the record cannot derive a geometry from.
  TestChartInfo chart = chartReaderChart(5.0, 5.0, 20);
  chart.colorSpace = 0;
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 120; ++i) {
    KvCT::Patch patch;
    KvCT::ColorValue* rgb = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_RGB);
    // Red rises to 238 and green falls to 136 over the 120 patches, so no two are alike and all
    // values stay within 0 to 255.
    ASSERT_TRUE(rgb->setCoordinates({double(i * 2), double(255 - i), 40}));
    patch.addTargetColor(rgb);
    patches << patch;
  }
  chart.setCorePatches(patches);
  TestChartWrapper wrapper;
  MeasurementModel model(&wrapper, &chart);
  ChartReaderGeometry g;
  // Before a chart is generated the wrapper has no geometry to offer and the 5.0 patches are too
  // small to compute one, so both sources fail.
  EXPECT_FALSE(model.chartGeometry(g));
  ASSERT_EQ(wrapper.createTestChart(chart, 0), 120);
  // After generating, the same call succeeds with the wrapper's rows and columns, and not with the
  // 30 and 20 set in the record.
  ASSERT_TRUE(model.chartGeometry(g));
  EXPECT_EQ(g.NumberOfColumns, wrapper.getNumberPatchColumns());
  EXPECT_EQ(g.NumberOfRows, wrapper.getNumberPatchRows());
  EXPECT_FLOAT_EQ(g.DistancePaperEdgeToBar, 35);
  EXPECT_FLOAT_EQ(g.ChartSizeX, g.BarSizeX + 28);
  // Asking for the geometry also stores it in the model, so later readers of the stored copy see
  // the generator's values.
  EXPECT_EQ(model.storedChartGeometry().NumberOfColumns, g.NumberOfColumns);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
