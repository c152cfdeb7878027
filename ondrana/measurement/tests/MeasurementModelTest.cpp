#include "DeviceColorValues.h"
#include "MeasurementModel.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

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
  TestChartInfo small = chartReaderChart(5.9, 8.0, 20);
  MeasurementModel smallModel(nullptr, &small);
  ChartReaderGeometry g;
  g.NumberOfRows = 99;
  EXPECT_FALSE(smallModel.computeChartReaderGeometry(g));
  EXPECT_EQ(g.NumberOfRows, 99);

  TestChartInfo handheld = chartReaderChart(7.0, 8.0, 20);
  handheld.setMeasurementDevice(1);
  MeasurementModel handheldModel(nullptr, &handheld);
  EXPECT_FALSE(handheldModel.computeChartReaderGeometry(g));
  QMap<QString, QString> attributes;
  EXPECT_TRUE(handheldModel.addChartGeometryAttributes(attributes));
  EXPECT_TRUE(attributes.isEmpty());
}

TEST(MeasurementModel, GeometryAttributesRoundTripThroughAFilesAttributes) {
  WorkflowModel::setWorkflowType(6, 1);
  TestChartInfo chart = chartReaderChart(6.0, 6.0, 24);
  MeasurementModel writer(nullptr, &chart);
  QMap<QString, QString> attributes;
  ASSERT_TRUE(writer.addChartGeometryAttributes(attributes));
  EXPECT_EQ(attributes.size(), 11);
  EXPECT_EQ(attributes.value(QStringLiteral("BarSizeY")), QStringLiteral(" 6.0"));
  EXPECT_EQ(attributes.value(QStringLiteral("MarkerPatchDistance")), QStringLiteral("10.5"));
  EXPECT_EQ(attributes.value(QStringLiteral("BarSizeX")), QStringLiteral("144.0"));
  EXPECT_EQ(attributes.value(QStringLiteral("NumberOfColumns")), QStringLiteral("24"));
  EXPECT_EQ(writer.storedChartGeometry().NumberOfColumns, 24);

  // A reference chart takes its geometry from its file.
  WorkflowModel::setWorkflowType(19, 1);
  TestChartInfo loaded = chartReaderChart(6.0, 6.0, 24);
  MeasurementModel reader(nullptr, &loaded);
  reader.setChartGeometry(attributes);
  QMap<QString, QString> again;
  ASSERT_TRUE(reader.addChartGeometryAttributes(again));
  EXPECT_EQ(again, attributes);
}

TEST(MeasurementModel, SetChartGeometryReadsOnlyItsKeysAndResetsTheRest) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  model.setChartGeometry({{QStringLiteral("NumberOfRows"), QStringLiteral("5")},
                          {QStringLiteral("ChartSizeX"), QStringLiteral(" 95.5")},
                          {QStringLiteral("PatchSizeY"), QStringLiteral("wide")},
                          {QStringLiteral("numberofcolumns"), QStringLiteral("11")}});
  const ChartReaderGeometry& g = model.storedChartGeometry();
  EXPECT_EQ(g.NumberOfRows, 5);
  EXPECT_EQ(g.NumberOfColumns, 0);
  EXPECT_FLOAT_EQ(g.ChartSizeX, 95.5f);
  EXPECT_FLOAT_EQ(g.PatchSizeY, 0);
  model.setChartGeometry({});
  EXPECT_EQ(model.storedChartGeometry().NumberOfRows, 0);
  WorkflowModel::setWorkflowType(13, 1);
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
  chart.setCorePatches({withTarget, measuredOnly});
  EXPECT_TRUE(model.hasDeviceValues());
  EXPECT_EQ(model.patches().size(), 2);
}

TEST(MeasurementModel, WorkflowLoadedAnnouncesTheChartBeforeTheLoad) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  QStringList order;
  QObject::connect(&model, &MeasurementModel::sgTestChartInfoUpdated, [&order] { order << "chart"; });
  QObject::connect(&model, &MeasurementModel::sgWorkflowLoaded, [&order] { order << "loaded"; });
  model.notifyWorkflowLoaded();
  EXPECT_EQ(order, QStringList({"chart", "loaded"}));
}
