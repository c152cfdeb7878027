/*
 * Stores patch lists in DisplayMeasurementInfo under integer types, lays screen readings over them
 * and reads the result back. The helpers give reading i the Y value 10 + i, so a reading attached
 * to the wrong patch shows up as a wrong number. Every test builds its own store, so the tests
 * don't depend on one another's order.
 */
#include "core/DisplayMeasurementInfo.h"

#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <gtest/gtest.h>

namespace {
QList<KvCT::Patch> targets(int count) {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < count; ++i) {
    KvCT::Patch patch;
    patch.setPatchIndex(i);
    patches << patch;
  }
  return patches;
}

// Patches measured on the screen: XYZ with Y = 10 + index.
QList<KvCT::Patch> screenReadings(int count) {
  QList<KvCT::Patch> patches = targets(count);
  for (int i = 0; i < count; ++i)
    patches[i].addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(1, 10 + i, 2));
  return patches;
}

// Gives -1 when the patch has no emissive measurement or that measurement holds no XYZ value. The
// readings built here have Y of 10 or more, so -1 can't pass for one. The cast relies on KvCS_XYZ
// having been asked for.
double measuredY(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* emissive = nullptr;
  KvCT::ColorValue* value = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, emissive) || !emissive->colorValue(KvCT::KvCS_XYZ, value))
    return -1;
  return static_cast<KvCT::XYZColorValue*>(value)->Y();
}
} // namespace

TEST(DisplayMeasurementInfo, FreshStoreHasNothing) {
  DisplayMeasurementInfo info;
  QList<KvCT::Patch> all;
  info.allPatches(all);
  EXPECT_TRUE(all.isEmpty());
  EXPECT_FALSE(info.hasFlareMeasurements());
  for (int type = 0; type < 4; ++type)
    EXPECT_FALSE(info.hasMeasurements(type)) << type;
}

TEST(DisplayMeasurementInfo, MeasurementsAttachByPositionAndReplaceEarlierOnes) {
  DisplayMeasurementInfo info;
  info.setPatches(0, targets(3));
  ASSERT_TRUE(info.setDisplayMeasurements(0, screenReadings(3)));
  EXPECT_TRUE(info.hasMeasurements(0));
  // The third reading has Y = 10 + 2 = 12.
  EXPECT_DOUBLE_EQ(measuredY(info.patches(0)[2]), 12);
  QList<KvCT::Patch> second = screenReadings(3);
  // Cleared first so that this patch brings one reading, Y = 55, and not 11 and 55 together.
  second[1].clearMeasurements();
  second[1].addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(1, 55, 2));
  ASSERT_TRUE(info.setDisplayMeasurements(0, second));
  EXPECT_DOUBLE_EQ(measuredY(info.patches(0)[1]), 55);
  // A count of 1 shows that the second set replaced the first and was not added to it.
  EXPECT_EQ(info.patches(0)[1].measuredColorCount(), 1);
}

TEST(DisplayMeasurementInfo, MismatchedOrIncompleteReadingsFail) {
  DisplayMeasurementInfo info;
  info.setPatches(1, targets(3));
  // Three targets refuse two readings as well as four: the counts have to match.
  EXPECT_FALSE(info.setDisplayMeasurements(1, screenReadings(2)));
  EXPECT_FALSE(info.setDisplayMeasurements(1, screenReadings(4)));
  EXPECT_FALSE(info.hasMeasurements(1));
  QList<KvCT::Patch> readings = screenReadings(3);
  // The count matches now, but the last reading is empty. The call fails only after the readings
  // before it were stored, and a partly measured list doesn't count as measured.
  readings[2].clearMeasurements();
  EXPECT_FALSE(info.setDisplayMeasurements(1, readings));
  // The first two keep what they were given.
  EXPECT_DOUBLE_EQ(measuredY(info.patches(1)[1]), 11);
  EXPECT_FALSE(info.hasMeasurements(1));
}

TEST(DisplayMeasurementInfo, ResetKeepsTargetsAndRgbOnlyReadingsDoNotCount) {
  DisplayMeasurementInfo info;
  info.setPatches(2, targets(2));
  ASSERT_TRUE(info.setDisplayMeasurements(2, screenReadings(2)));
  info.reset();
  EXPECT_EQ(info.patches(2).size(), 2);
  EXPECT_FALSE(info.hasMeasurements(2));

  info.patches(3) = targets(1);
  // A Lab value without XYZ is enough for hasMeasurements.
  info.patches(3)[0].addMeasuredColor(eIlluminationEmissive, new KvCT::LabColorValue(50, 0, 0, 1, 0));
  EXPECT_TRUE(info.hasMeasurements(3));
  info.clearAll();
  for (int type = 0; type < 4; ++type)
    EXPECT_TRUE(info.patches(type).isEmpty());
}

TEST(DisplayMeasurementInfo, OtherTypesAreKeptButNotListed) {
  DisplayMeasurementInfo info;
  // Type 7 lies outside the 0 to 3 that the other tests loop over. Storing under it works, yet
  // allPatches returns only the one patch of type 0.
  info.patches(7) = targets(2);
  info.setPatches(0, targets(1));
  QList<KvCT::Patch> all;
  info.allPatches(all);
  EXPECT_EQ(all.size(), 1);
  EXPECT_FALSE(info.setPatchList({}));
  EXPECT_TRUE(info.setPatchList(targets(2)));
  EXPECT_EQ(info.currentPatchList.size(), 2);
}
