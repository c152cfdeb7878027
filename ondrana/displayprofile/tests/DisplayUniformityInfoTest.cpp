#include "display/DisplayUniformityInfo.h"

#include "app/Customization.h"
#include "core/Logger.h"
#include "core/MeasuredColorValue.h"
#include "core/SpectralColorValue.h"
#include "core/XYZColorValue.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
QString generalLog() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + "Logger.txt")->filePath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

TEST(DisplayUniformityInfo, StartsWithNineCellsOfThreeGreys) {
  DisplayUniformityInfo info;
  EXPECT_EQ(info.gridKind(), -1);
  ASSERT_EQ(info.measurements.size(), 9);
  EXPECT_EQ(info.measurements.first().keys(), (QList<int>{0, 1, 2}));
  EXPECT_EQ(DisplayUniformityInfo::grayLevels().value(2), "Dark Gray(63, 63, 63)");
  EXPECT_EQ(DisplayUniformityInfo::deltaKinds().value(6), QString::fromUtf8("\xE2\x88\x86" "E (2000)"));
}

TEST(DisplayUniformityInfo, FiveByFiveWhitePlanPlacesCellsRowByRow) {
  DisplayUniformityInfo info;
  info.setGridKind(1);
  ASSERT_TRUE(info.createUniformityPatches(0));
  ASSERT_EQ(info.measurements.size(), 25);
  const KvCT::Patch& cell7 = info.measurements.at(7).value(0);
  EXPECT_EQ(info.measurements.at(7).size(), 1);
  EXPECT_EQ(cell7.location().row(), 1);
  EXPECT_EQ(cell7.location().column(), 2);
  info.setGridKind(2);
  EXPECT_EQ(info.gridKind(), 0);
  EXPECT_EQ(info.gridSize, 3);
}

TEST(DisplayUniformityInfo, UnknownModeFailsWithAnEmptyPlan) {
  DisplayUniformityInfo info;
  EXPECT_FALSE(info.createUniformityPatches(2));
  EXPECT_TRUE(info.measurements.isEmpty());
  EXPECT_FALSE(info.hasAllMeasurements());
  EXPECT_TRUE(generalLog().contains("This should never happen."));
}

TEST(DisplayUniformityInfo, AllMeasurementsNeedXYZ) {
  DisplayUniformityInfo info;
  info.setGridKind(0);
  ASSERT_TRUE(info.createUniformityPatches(0));
  for (auto& cell : info.measurements)
    cell[0].addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(90, 100, 110));
  EXPECT_TRUE(info.hasAllMeasurements());
  info.measurements[4][0].clearMeasurements();
  info.measurements[4][0].addMeasuredColor(
      eIlluminationEmissive, new KvCT::SpectralColorValue(std::vector<double>(36, 0.5), kCalibrationStandardKvGA));
  EXPECT_FALSE(info.hasAllMeasurements());
}

TEST(DisplayUniformityInfo, AcceleratedModeIsStoredAsText) {
  DisplayUniformityInfo::setAcceleratedMode(true);
  EXPECT_TRUE(DisplayUniformityInfo::acceleratedMode());
  DisplayUniformityInfo::setAcceleratedMode(false);
  EXPECT_FALSE(DisplayUniformityInfo::acceleratedMode());
}
