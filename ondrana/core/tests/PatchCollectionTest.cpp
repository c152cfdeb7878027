#include "core/PatchCollection.h"
#include "core/tests/ChartRecordTestSupport.h"

#include "core/Patch.h"
#include "core/Product.h"
#include "core/Logger.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

using KvCT::Patch;
using KvCT::PatchCollection;

TEST(PatchCollection, KindsComeInTheirFixedOrderWithoutAllOrMarlune) {
  PatchCollection collection;
  EXPECT_EQ(collection.getKinds(),
            (QStringList{"Core", "Image", "Spot", "LightTable", "ReflectiveSpot", "EmissiveSpot",
                         "ReflectiveBackspot", "SecondChart", "ViewingReflectiveSpot", "ViewingEmissiveSpot"}));
  EXPECT_EQ(collection.getCollections().size(), 11);
  EXPECT_TRUE(collection.getCombinedPatches().isEmpty());
}

TEST(PatchCollection, AllOnAFreshCollectionBecomesCore) {
  PatchCollection collection;
  collection.setAllPatches(chartPatches(40));
  EXPECT_EQ(collection.getPatchCount("Core"), 40);
  EXPECT_EQ(collection.getStoredPatchCount("Core"), 40);
  EXPECT_EQ(collection.getCombinedPatches().size(), 40);
}

struct SplitCase {
  const char* name;
  QMap<QString, int> counts;
  int patches;
  QMap<QString, QList<int>> expected;
};

class PatchCollectionSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PatchCollectionSplit, CutsTheListByTheRecordedCounts) {
  const SplitCase& c = GetParam();
  PatchCollection collection;
  collection.setPatches("Spot", chartPatches(2, 900));  // replaced by the split
  for (auto it = c.counts.constBegin(); it != c.counts.constEnd(); ++it)
    collection.setStoredPatchCount(it.key(), it.value());
  collection.setAllPatches(chartPatches(c.patches));
  for (const QString& kind : collection.getKinds())
    EXPECT_EQ(chartIndices(collection.getPatches(kind)), c.expected.value(kind)) << c.name << " " << kind.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatchCollectionSplit,
    ::testing::Values(SplitCase{"extra patches dropped", {{"Core", 3}, {"Image", 2}}, 7, {{"Core", {1, 2, 3}}, {"Image", {4, 5}}}},
                      SplitCase{"short list", {{"Core", 3}, {"Image", 2}}, 4, {{"Core", {1, 2, 3}}, {"Image", {4}}}},
                      SplitCase{"film kinds",
                                {{"Core", 2}, {"LightTable", 2}},
                                4,
                                {{"Core", {1, 2}}, {"LightTable", {3, 4}}}}));

TEST(PatchCollection, RemovePatchOutsideTheListRemovesNothingButRefreshesCounts) {
  PatchCollection collection;
  collection.setPatches("Core", chartPatches(3));
  EXPECT_EQ(collection.getStoredPatchCount("Core"), 0);
  collection.removePatch(-1, "Core");
  collection.removePatch(3, "Core");
  EXPECT_EQ(collection.getPatchCount("Core"), 3);
  EXPECT_EQ(collection.getStoredPatchCount("Core"), 3);
  collection.removePatch(1, "Core");
  EXPECT_EQ(chartIndices(collection.getPatches("Core")), (QList<int>{1, 3}));
  EXPECT_EQ(collection.getStoredPatchCount("Core"), 2);
}

TEST(PatchCollection, CopyRecordsTheSourceListSizes) {
  PatchCollection collection;
  collection.setPatches("SecondChart", chartPatches(5));
  const PatchCollection copy(collection);
  EXPECT_EQ(copy.getStoredPatchCount("SecondChart"), 5);
  EXPECT_EQ(copy.getStoredPatchCount("All"), 0);
  EXPECT_EQ(copy.getStoredPatchCount("Marlune"), 0);
}

TEST(PatchCollection, InsertLeavesTheCombinedListUntilARebuild) {
  PatchCollection collection;
  collection.setPatches("Core", chartPatches(2));
  collection.insertPatch(0, chartPatches(1, 50).first(), "Core");
  EXPECT_EQ(chartIndices(collection.getCombinedPatches()), (QList<int>{1, 2}));
  collection.updateCombinedPatches();
  EXPECT_EQ(chartIndices(collection.getCombinedPatches()), (QList<int>{50, 1, 2}));
}

TEST(PatchCollection, AListThatDisagreesWithTheCountsIsCutAndLoggedOnce) {
  PatchCollection collection;
  collection.setStoredPatchCount("Core", 3);
  collection.setStoredPatchCount("Image", 2);
  collection.setAllPatches(chartPatches(7));
  EXPECT_EQ(chartIndices(collection.getPatches("Core")), (QList<int>{1, 2, 3}));
  EXPECT_EQ(chartIndices(collection.getPatches("Image")), (QList<int>{4, 5}));
  collection.setAllPatches(chartPatches(5));
  const QStringList lines = mainLogLines();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines.first(), "INFO  Patch list of 7 patches differs from the chart's recorded count of 5 patches");
}
