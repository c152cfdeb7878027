/*
 * Checks the patch position sets and the index-to-position mappings of the Japan Color proof chart
 * in its two layouts. One parameterized suite puts each set function through the same count check,
 * and the plain tests then pin single positions, the paper and gray patches and the edges of the
 * larger sets. Wedge type 14 is paired with tarvoPositionOfIndex and type 15 with
 * sortaPositionOfIndex throughout.
 */
#include "printqa/JapanColorTables.h"

#include <gtest/gtest.h>

#include <functional>

using namespace JapanColorTables;

namespace {

struct JapanSetCase {
  const char* name;
  std::function<QSet<int>(int)> set;
  int size;
};

class JapanColorSetSize : public ::testing::TestWithParam<JapanSetCase> {};

TEST_P(JapanColorSetSize, ProofWedgesHoldTheSameCountAndOtherWedgesNone) {
  EXPECT_EQ(GetParam().set(14).size(), GetParam().size);
  EXPECT_EQ(GetParam().set(15).size(), GetParam().size);
  // The paper set is let off by its case name, because paperPatches answers other wedge types with
  // two positions as well. Renaming that case would make this check fail.
  for (int wedge : {-1, 0, 3, 9, 11, 12, 13, 16})
    EXPECT_TRUE(GetParam().set(wedge).isEmpty() || QString(GetParam().name) == "paper") << wedge;
  // No QeSorta set names an extra patch.
  for (int extra : sortaExtraPositions())
    EXPECT_FALSE(GetParam().set(15).contains(extra)) << extra;
}

INSTANTIATE_TEST_SUITE_P(
    Sets, JapanColorSetSize,
    ::testing::Values(JapanSetCase{"paper", paperPatches, 2}, JapanSetCase{"iso", iso12642Patches, 1617},
                      JapanSetCase{"strip", controlStripPatches, 72}, JapanSetCase{"outer", outerColorPatches, 248},
                      JapanSetCase{"primaries", primaryPatches, 6}, JapanSetCase{"gray", grayBalancePatches, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(JapanColorTables, PositionsOfIndexesInBothLayouts) {
  // The QeSorta position is the index plus the number of extra positions passed on the way: 1504
  // stays 1504, 1505 moves to 1506, 1566 has passed 1505 and 1540 and lands on 1568, and 1674 has
  // passed all five and lands on 1679.
  struct Case {
    int index, tarvo, sorta;
  } cases[] = {{1, 1621, 1}, {31, 1, 31}, {32, 1622, 32}, {1504, 859, 1504}, {1505, 805, 1506},
               {1566, 861, 1568}, {1567, 807, 1569}, {1674, 54, 1679}};
  for (const Case& c : cases) {
    EXPECT_EQ(tarvoPositionOfIndex(c.index), c.tarvo) << c.index;
    EXPECT_EQ(sortaPositionOfIndex(c.index), c.sorta) << c.index;
  }
  EXPECT_EQ(sortaExtraPositions(), QList<int>({1505, 1540, 1575, 1610, 1645}));
}

TEST(JapanColorTables, PaperOfEveryWedgeButQeSortaIsInTheQeTarvoLayout) {
  EXPECT_EQ(paperPatches(11), QSet<int>({183, 622}));
  EXPECT_EQ(paperPatches(14), QSet<int>({183, 622}));
  EXPECT_EQ(paperPatches(-1), QSet<int>({183, 622}));
  EXPECT_EQ(paperPatches(15), QSet<int>({648, 857}));
}

TEST(JapanColorTables, FixedSetsOfTheCriteria) {
  EXPECT_EQ(grayBalancePatches(15), QSet<int>({667, 1658, 1659, 1660, 1661, 1662, 1663}));
  EXPECT_EQ(primaryPatches(14), QSet<int>({301, 595, 727, 781, 835, 1428}));
  // Positions 1 to 1621 less four extra ones leave the 1617 patches of the set. The fifth extra
  // position, 1645, lies beyond this range.
  QSet<int> iso15;
  for (int p = 1; p <= 1621; ++p)
    if (p != 1505 && p != 1540 && p != 1575 && p != 1610)
      iso15.insert(p);
  EXPECT_EQ(iso12642Patches(15), iso15);
  EXPECT_TRUE(iso12642Patches(14).contains(1621));
  EXPECT_TRUE(iso12642Patches(14).contains(1));
}

// Positions 1568 and 1569 are indexes 1566 and 1567 shifted by two. The QeTarvo set makes the
// opposite choice between these two indexes.
TEST(JapanColorTables, QeSortaOuterColoursHoldIndex1566InPlaceOf1567) {
  const QSet<int> sorta = outerColorPatches(15);
  EXPECT_TRUE(sorta.contains(1568));
  EXPECT_FALSE(sorta.contains(1569));
  EXPECT_TRUE(sorta.contains(1570));
  const QSet<int> tarvo = outerColorPatches(14);
  EXPECT_TRUE(tarvo.contains(tarvoPositionOfIndex(1567)));
  EXPECT_FALSE(tarvo.contains(tarvoPositionOfIndex(1566)));
}

TEST(JapanColorTables, EveryListedIndexOfTheStripAndOuterSetsIsPlaced) {
  // Every member of the QeTarvo sets maps back to one chart index inside the
  // chart, so no list entry was lost or doubled.
  for (const QSet<int>& set : {controlStripPatches(14), outerColorPatches(14), primaryPatches(14)})
    for (int position : set) {
      // A QSet swallows duplicates, so a doubled list entry shows in the sizes the parameterized
      // suite expects, while this loop covers the range.
      EXPECT_GE(position, 1);
      EXPECT_LE(position, 1674);
    }
  EXPECT_TRUE(controlStripPatches(14).contains(tarvoPositionOfIndex(1658)));
  EXPECT_TRUE(controlStripPatches(15).contains(sortaPositionOfIndex(15)));
  EXPECT_TRUE(outerColorPatches(15).contains(sortaPositionOfIndex(1672)));
  EXPECT_TRUE(outerColorPatches(14).contains(tarvoPositionOfIndex(2)));
}
