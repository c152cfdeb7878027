/*
 * Checks the proxies that narrow a patch table to chosen rows: by membership in a set of target
 * colours, by a threshold on the value column, or by row number. Each test fills a PatchTable,
 * makes it the source of a proxy and counts the rows that remain. The colour sets compare targets
 * through a text key, so much of the work here is to show which nearby colours still share a key.
 * Colours are mostly tried one at a time on a new set, so that a wrong row can be named.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "core/ColorEngine.h"
#include "analysis/PatchFilterProxyModels.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>

using analysistest::PatchTable;

namespace {

using Cmyk = std::array<double, 4>;

// The number of rows of `colours` that the set keeps, each colour a row.
int keptOf(TargetSetProxyModel& set, const std::vector<Cmyk>& colours) {
  // The table ends with this function, so the count is taken before returning. Afterwards the set
  // has no rows left to ask about.
  PatchTable table;
  for (const Cmyk& c : colours)
    table.addRow({c[0], c[1], c[2], c[3]}, QVariant(1.0));
  set.setSourceModel(&table.model);
  return set.rowCount();
}

struct FixedSetCase {
  const char* name;
  // Makes a new set that the caller owns. Keeping the function and not a set lets a test build as
  // many as it needs.
  std::function<TargetSetProxyModel*()> create;
  std::vector<Cmyk> colours;
};

// Cyan, magenta and yellow without black, with magenta equal to yellow in each. Values such as
// 2.24 need both decimals of the key to match.
const std::vector<Cmyk> kIdeAllianceGrays{{3, 2.24, 2.24, 0},    {10, 7.46, 7.46, 0},   {25, 18.88, 18.88, 0},
                                          {50, 40, 40, 0},       {75, 66.12, 66.12, 0}, {90, 85.34, 85.34, 0},
                                          {100, 100, 100, 0}};
const std::vector<Cmyk> kIsoGrays{{10, 6, 6, 0},   {20, 12, 12, 0}, {40, 27, 27, 0},
                                  {60, 45, 45, 0}, {80, 65, 65, 0}, {100, 85, 85, 0}};
// The six grays of kIsoGrays appear again among these 32 colours, so a change to one list has to
// be carried over to the other.
const std::vector<Cmyk> kIsoBoundaryFree{
    {0, 0, 0, 10},     {0, 0, 0, 20},     {0, 0, 0, 40},      {0, 0, 0, 60},      {0, 0, 0, 80},     {0, 0, 0, 100},
    {0, 70, 70, 60},   {0, 0, 70, 80},    {10, 6, 6, 0},      {20, 12, 12, 0},    {40, 27, 27, 0},   {60, 45, 45, 0},
    {80, 65, 65, 0},   {100, 85, 85, 0},  {20, 100, 70, 60},  {70, 0, 70, 80},    {100, 100, 100, 0}, {70, 70, 70, 0},
    {40, 40, 40, 0},   {20, 20, 20, 0},   {10, 10, 10, 0},    {20, 70, 70, 0},    {40, 70, 70, 20},  {40, 100, 100, 20},
    {40, 100, 40, 20}, {40, 40, 100, 20}, {100, 40, 100, 20}, {100, 40, 40, 20},  {100, 100, 40, 20}, {10, 40, 40, 0},
    {0, 70, 0, 60},    {70, 0, 0, 80}};
// These 47 colours include the seven of kIdeAllianceGrays.
const std::vector<Cmyk> kIdeAllianceBoundaryFree{
    {75, 0, 0, 0},     {0, 75, 0, 0},      {0, 0, 75, 0},      {100, 100, 100, 100}, {0, 0, 0, 3},
    {0, 0, 0, 10},     {0, 0, 0, 25},      {0, 0, 0, 50},      {0, 0, 0, 75},        {0, 0, 0, 90},
    {0, 0, 0, 100},    {40, 10, 10, 0},    {40, 40, 10, 0},    {75, 75, 0, 0},       {50, 50, 0, 0},
    {25, 25, 0, 0},    {0, 75, 75, 0},     {0, 50, 50, 0},     {0, 25, 25, 0},       {75, 0, 75, 0},
    {50, 0, 50, 0},    {25, 0, 25, 0},     {3, 2.24, 2.24, 0}, {10, 7.46, 7.46, 0},  {25, 18.88, 18.88, 0},
    {50, 40, 40, 0},   {75, 66.12, 66.12, 0}, {90, 85.34, 85.34, 0}, {100, 100, 100, 0}, {10, 40, 10, 0},
    {10, 40, 40, 0},   {70, 40, 0, 40},    {40, 70, 0, 40},    {0, 70, 40, 40},      {0, 40, 70, 40},
    {40, 0, 70, 40},   {70, 0, 40, 40},    {70, 40, 40, 0},    {70, 70, 40, 0},      {40, 70, 40, 0},
    {40, 70, 70, 0},   {40, 40, 70, 0},    {20, 40, 70, 0},    {20, 70, 70, 0},      {70, 40, 70, 0},
    {10, 10, 40, 0},   {40, 10, 40, 0}};

class FixedTargetSet : public ::testing::TestWithParam<FixedSetCase> {};

// Every listed colour is in the set, the set holds nothing else, and a
// colour one hundredth off is not in it.
TEST_P(FixedTargetSet, HoldsExactlyItsListedColours) {
  std::unique_ptr<TargetSetProxyModel> set(GetParam().create());
  EXPECT_EQ(set->colorSpace(), KvCT::KvCS_CMYK);
  // The count together with the next check rules out extra members: if all listed colours are kept
  // and the set is no larger than the list, nothing else fits in. This needs the list to be free
  // of duplicates.
  EXPECT_EQ(set->targetCount(), int(GetParam().colours.size()));
  EXPECT_EQ(keptOf(*set, GetParam().colours), int(GetParam().colours.size()));
  for (const Cmyk& c : GetParam().colours) {
    std::unique_ptr<TargetSetProxyModel> again(GetParam().create());
    EXPECT_EQ(keptOf(*again, {c}), 1) << c[0] << "/" << c[1] << "/" << c[2] << "/" << c[3];
    std::unique_ptr<TargetSetProxyModel> off(GetParam().create());
    // One hundredth is the smallest step the key can show. A black of 0 becomes 1 in the key and
    // no longer matches.
    EXPECT_EQ(keptOf(*off, {{c[0], c[1], c[2], c[3] + 0.01}}), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Standards, FixedTargetSet,
                         ::testing::Values(FixedSetCase{"IdeAllianceGray", createIdeAllianceGraySet, kIdeAllianceGrays},
                                           FixedSetCase{"IsoGray", createIsoGraySet, kIsoGrays},
                                           FixedSetCase{"IsoBoundaryFree", createIsoBoundaryFreeSet, kIsoBoundaryFree},
                                           FixedSetCase{"IdeAllianceBoundaryFree", createIdeAllianceBoundaryFreeSet,
                                                        kIdeAllianceBoundaryFree}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(TargetSetProxyModel, OuterGamutSetHoldsItsFiveFamilies) {
  std::unique_ptr<TargetSetProxyModel> set(createOuterGamutSet());
  EXPECT_EQ(set->targetCount(), 226);
  // The cases sit on both sides of the set's limits. 10/100/0 is a member with black 20 but not
  // with 40, 40/0/100 is still one with black 80 while 20/0/100 is not, and pure cyan is in with
  // black 70 but not with 50.
  struct Case {
    Cmyk colour;
    bool member;
  } cases[] = {
      {{0, 0, 0, 0}, true},      {{70, 40, 0, 0}, true},     {{30, 0, 0, 0}, true},     {{0, 30, 0, 0}, true},
      {{30, 30, 0, 0}, false},   {{0, 70, 40, 0}, true},     {{70, 0, 100, 0}, true},   {{40, 40, 40, 0}, false},
      {{0, 0, 30, 0}, true},     {{0, 0, 7, 0}, true},       {{90, 0, 0, 0}, true},     {{5, 0, 0, 0}, false},
      {{70, 100, 0, 20}, true},  {{100, 100, 0, 20}, true},  {{10, 100, 0, 20}, true},  {{10, 100, 0, 40}, false},
      {{100, 0, 70, 40}, true},  {{100, 0, 100, 60}, true},  {{0, 100, 100, 60}, true}, {{20, 0, 100, 80}, false},
      {{40, 0, 100, 80}, true},  {{0, 40, 0, 80}, false},    {{100, 40, 0, 80}, true},  {{100, 0, 0, 70}, true},
      {{0, 100, 100, 100}, true}, {{100, 100, 100, 100}, false}, {{0, 0, 0, 100}, false}, {{100, 0, 0, 50}, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TargetSetProxyModel> fresh(createOuterGamutSet());
    EXPECT_EQ(keptOf(*fresh, {c.colour}), c.member ? 1 : 0)
        << c.colour[0] << "/" << c.colour[1] << "/" << c.colour[2] << "/" << c.colour[3];
  }
}

TEST(TargetSetProxyModel, KeysCutToTwoDecimalsTowardZero) {
  // Each coordinate is written as whole hundredths followed by a space, the last one too, so 3
  // becomes "300 " and 2.24 becomes "224 ".
  EXPECT_EQ(TargetSetProxyModel::key({3, 2.24, 2.24, 0}), QStringLiteral("300 224 224 0 "));
  // 66.119999 * 100 = 6611.9999 is cut to 6611, where rounding would give 6612.
  EXPECT_EQ(TargetSetProxyModel::key({66.119999}), QStringLiteral("6611 "));
  // Text and literal parse to the same double, so a value read from a file matches its listed
  // colour whichever way the binary fraction falls.
  EXPECT_EQ(TargetSetProxyModel::key({66.12}), TargetSetProxyModel::key({QString("66.12").toDouble()}));
  std::unique_ptr<TargetSetProxyModel> grays(createIdeAllianceGraySet());
  // Magenta gives 6611 where the set holds 6612, and one differing coordinate is enough to drop
  // the row.
  EXPECT_EQ(keptOf(*grays, {{75, 66.119999, 66.12, 0}}), 0);
  std::unique_ptr<TargetSetProxyModel> again(createIdeAllianceGraySet());
  EXPECT_EQ(keptOf(*again, {{75, QString("66.12").toDouble(), QString("66.12").toDouble(), 0}}), 1);
}

TEST(TargetSetProxyModel, RejectsPatchesWithoutCmykTargets) {
  TargetSetProxyModel set(KvCT::KvCS_CMYK);
  ASSERT_TRUE(set.addColorValue(100, 0, 0, 0));
  PatchTable table;
  table.addRow({100, 0, 0}, QVariant(1.0));     // RGB: no message
  table.addRow({}, QVariant(1.0));              // no target: error line
  table.addRow({100, 0, 0, 0}, QVariant(1.0));  // kept
  // The log may already hold this line, so the test compares the growth and not the total.
  const int before = analysistest::logCount("Error getting target color (sourceRow=1).");
  set.setSourceModel(&table.model);
  EXPECT_EQ(set.rowCount(), 1);
  EXPECT_EQ(analysistest::logCount("Error getting target color (sourceRow=1)."), before + 1);
  EXPECT_EQ(analysistest::logCount("Error getting target color (sourceRow=0)."), 0);
}

TEST(TargetSetProxyModel, AddingFourValuesToAnRgbSetFails) {
  // The set's colour space is chosen at construction, and four coordinates do not fit RGB. The
  // call is refused with false, one log line and no new target. The 5 in that line is KvCS_RGB
  // printed as a number.
  TargetSetProxyModel set(KvCT::KvCS_RGB);
  EXPECT_FALSE(set.addColorValue(1, 2, 3, 4));
  EXPECT_EQ(set.targetCount(), 0);
  EXPECT_EQ(analysistest::logCount("TargetSetProxyModel::addColorValue(): Colorspace 5 does not use four coordinates."),
            1);
}

TEST(ThresholdProxyModel, BothModesSplitTheRowsWithoutOverlap) {
  PatchTable table;
  for (double v : {0.0, 0.5, 1.0, 1.5, 2.0, -1.0})
    table.addRow(v);
  // A comparison with NaN is false either way, so this row falls out of both modes.
  table.addRow({0, 0, 0, 0}, QVariant(std::numeric_limits<double>::quiet_NaN()));
  table.addRow({0, 0, 0, 0}, QVariant(QStringLiteral("-")));  // reads as 0
  ThresholdProxyModel above;
  above.setSourceModel(&table.model);
  // Before any threshold is set the proxy keeps values from 0 up: 0, 0.5, 1, 1.5, 2 and the text.
  // -1 and NaN are dropped.
  EXPECT_EQ(above.rowCount(), 6);  // every non-negative value, the text as 0
  above.setThreshold(1.0, true);
  ThresholdProxyModel below;
  below.setSourceModel(&table.model);
  below.setThreshold(1.0, false);
  // The limit itself belongs to the upper part: 1, 1.5 and 2.
  EXPECT_EQ(above.rowCount(), 3);
  EXPECT_EQ(below.rowCount(), 4);  // 0, 0.5, -1 and the text
  EXPECT_EQ(above.rowCount() + below.rowCount(), table.model.rowCount() - 1);  // not the NaN
}

TEST(IndexMaskProxyModel, KeepsOneBasedRowNumbers) {
  PatchTable table;
  for (int i = 0; i < 5; ++i)
    table.addRow(double(i));
  // An empty mask means no restriction, not an empty result.
  IndexMaskProxyModel all({});
  all.setSourceModel(&table.model);
  EXPECT_EQ(all.rowCount(), 5);
  IndexMaskProxyModel first({1});
  first.setSourceModel(&table.model);
  ASSERT_EQ(first.rowCount(), 1);
  // Mask number 1 is source row 0, whose value in column 2 is 0.
  EXPECT_EQ(first.index(0, 2).data().toDouble(), 0.0);
  // Numbers 2 and 5 pick the second and the last row. 9 lies past the end of the five rows and has
  // no effect.
  IndexMaskProxyModel some({2, 5, 9});
  some.setSourceModel(&table.model);
  EXPECT_EQ(some.rowCount(), 2);
}
