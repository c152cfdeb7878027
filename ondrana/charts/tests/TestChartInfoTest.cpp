#include "TestChartInfo.h"

#include <gtest/gtest.h>

TEST(TestChartInfo, NamesItsInstrumentFromTheChartInstrumentTable) {
  TestChartInfo chart;
  EXPECT_EQ(chart.getMeasurementDevice(), eMeasurementDeviceNone);
  chart.setMeasurementDevice(eQeSorta2XL);
  EXPECT_EQ(chart.getMeasurementDeviceName(), QStringLiteral("QeSorta 2 XL"));
  chart.setMeasurementDevice(eQeTarvo3Plus);
  EXPECT_EQ(chart.getMeasurementDeviceName(), QStringLiteral("QeTarvo 3 PLUS"));
  // The first handheld is no chart instrument.
  chart.setMeasurementDevice(eZaDav);
  EXPECT_TRUE(chart.getMeasurementDeviceName().isEmpty());
  chart.setPatchSize(6.5, 7.25);
  EXPECT_DOUBLE_EQ(chart.patchWidth(), 6.5);
  EXPECT_DOUBLE_EQ(chart.patchHeight(), 7.25);
}

TEST(TestChartInfo, GridAndColourSpace) {
  TestChartInfo chart;
  EXPECT_EQ(chart.colorSpace, -1);
  EXPECT_EQ(chart.getNumberPatchRows(), 0);
  EXPECT_EQ(chart.getNumberPatchColumns(), 0);
  chart.setNumberPatchRows(3);
  chart.setNumberPatchColumns(2);
  chart.colorSpace = 1;
  const TestChartInfo copy = chart;
  EXPECT_EQ(copy.getNumberPatchRows(), 3);
  EXPECT_EQ(copy.getNumberPatchColumns(), 2);
  EXPECT_EQ(copy.colorSpace, 1);
}
