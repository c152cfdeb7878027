/*
 * Checks the record a display QA run keeps its state in: the values it starts with, what a reset
 * clears and how far a copy is separate from its source. The reset and copy tests both begin from
 * a record filled with values unlike the defaults, so a cleared or lost field shows. One field,
 * the hardware identifier, is meant to outlive a reset.
 */
#include "display/DisplayQAReferenceInfo.h"

#include "core/DeviceColorValues.h"

#include <gtest/gtest.h>

namespace {
// Each patch gets exactly one target colour, which the copy test relies on when it counts the
// targets left in the original.
KvCT::Patch qaReferenceGrey(double level, int index) {
  KvCT::Patch patch;
  patch.setPatchIndex(index);
  patch.addTargetColor(new KvCT::RgbColorValue(level, level, level));
  return patch;
}

void fillQAReference(DisplayQAReferenceInfo& info) {
  info.criteriaMet = true;
  info.referencePatches << qaReferenceGrey(255, 0) << qaReferenceGrey(128, 1);
  info.displayPatches << qaReferenceGrey(250, 0);
  info.displayNumber = 2;
  info.displayName = "Studio Panel";
  info.hardwareId = "HW-17";
  info.serialNumber = "SN-1";
  info.manufacturerId = "KVL";
  info.activeProfilePath = "/tmp/panel.icc";
  info.referenceName = "Greys";
  info.profileAdaptationMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  info.profileWhite = {0.9642, 1.0, 0.8249};
}
} // namespace

TEST(DisplayQAReferenceInfo, StartsEmptyWithoutDisplay) {
  const DisplayQAReferenceInfo info;
  EXPECT_FALSE(info.criteriaMet);
  EXPECT_TRUE(info.referencePatches.isEmpty());
  EXPECT_TRUE(info.displayPatches.isEmpty());
  EXPECT_EQ(info.displayNumber, -1);
  // isNull() is stricter than isEmpty(): it holds for a string never given a value, not for one
  // set to "".
  EXPECT_TRUE(info.hardwareId.isNull());
  EXPECT_TRUE(info.activeProfilePath.isEmpty());
  EXPECT_TRUE(info.profileWhite.isEmpty());
}

TEST(DisplayQAReferenceInfo, ResetEmptiesAllButTheHardwareIdentifier) {
  DisplayQAReferenceInfo info;
  fillQAReference(info);
  info.reset();
  EXPECT_FALSE(info.criteriaMet);
  EXPECT_TRUE(info.referencePatches.isEmpty());
  EXPECT_TRUE(info.displayPatches.isEmpty());
  EXPECT_EQ(info.displayNumber, -1);
  for (const QString* text : {&info.displayName, &info.serialNumber, &info.manufacturerId, &info.activeProfilePath,
                              &info.referenceName})
    EXPECT_TRUE(text->isEmpty());
  EXPECT_TRUE(info.profileAdaptationMatrix.isEmpty());
  EXPECT_TRUE(info.profileWhite.isEmpty());
  EXPECT_EQ(info.hardwareId, "HW-17");
}

TEST(DisplayQAReferenceInfo, CopyOwnsPatchesOfItsOwn) {
  DisplayQAReferenceInfo original;
  fillQAReference(original);
  DisplayQAReferenceInfo copy(original);
  ASSERT_EQ(copy.referencePatches.size(), 2);
  EXPECT_NE(&copy.referencePatches[0], &original.referencePatches[0]);
  // Clearing the targets through the copy must leave the original's patch with its one target.
  copy.referencePatches[1].clearTargets();
  EXPECT_EQ(original.referencePatches[1].targetCount(), 1);
  // The other direction: emptying the original must not reach the patches or the name in the copy.
  original.reset();
  EXPECT_EQ(copy.referencePatches.size(), 2);
  EXPECT_EQ(copy.displayName, "Studio Panel");
}
