/*
 * Checks the rows, limits, filters and lookups of the quality standards against tables written out
 * by hand. A row table goes through expectRows(), which compares one standard's slots, kinds,
 * texts, row classes, limits and filter chains, with filterText() turning a chain into a short
 * code. The other tests cover the choice of a standard by code and wedge, the static helpers, and
 * limits changed after the build. Tests that need standards build their own set, so a changed
 * limit stays within its test. The test of the initial formula works on the process-wide settings
 * instead and removes its keys when done.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "printqa/JapanColorTables.h"
#include "settings/OndranaSettings.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/QualityStandards.h"
#include "analysis/StandardCriteria.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// U+2206 is the increment sign, not the Greek capital delta U+0394. The two look alike but compare
// unequal, so an expected text typed with the Greek letter would fail.
const QString kDelta(QChar(0x2206));

// One row as the standard must hold it. Filters: "T" a threshold, "S<n>" a
// CMYK target set of n colours, "M<n>" a row mask of n rows, in chain order.
struct RowCase {
  // The slot is the row's key in rowKinds(), the kind its key in tolerance(). The two number
  // ranges are independent: slot 1 holds kind 2 in one standard and kind 1 in another.
  int slot, kind;
  const char* label;
  const char* description;  // "%1" stands for the increment sign
  // Compared with the class name from the row's own meta object, so a subclass does not pass for
  // its base class.
  const char* className;
  bool tested;
  double first, second;
  const char* filters;
};

// The parts follow the chain, so the order of the filters is tested along with their types and
// sizes. A mask of two rows followed by a target set of one colour gives "M2 S1".
QString filterText(const Tolerance& t) {
  QStringList parts;
  for (QSortFilterProxyModel* f : t.filters()) {
    if (qobject_cast<ThresholdProxyModel*>(f))
      parts << "T";
    else if (auto* set = qobject_cast<TargetSetProxyModel*>(f))
      parts << QStringLiteral("S%1").arg(set->targetCount());
    else if (auto* mask = qobject_cast<IndexMaskProxyModel*>(f))
      parts << QStringLiteral("M%1").arg(mask->indexes().size());
  }
  // A row without filters gives an empty string, which equals the "" in the tables.
  return parts.join(' ');
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this function; the
// calling test goes on after it.
void expectRows(const QualityStandards& standards, StandardCriteria* s, const char* name,
                const std::vector<RowCase>& rows) {
  ASSERT_NE(s, nullptr) << name;
  EXPECT_EQ(s->name(), QString(name));
  // The whole map is compared at once, so a slot too many fails just as a missing or wrongly
  // filled one does.
  RowKindMap expectedKinds;
  for (const RowCase& r : rows)
    expectedKinds.insert(r.slot, r.kind);
  EXPECT_EQ(standards.rowKinds(s), expectedKinds) << name;
  // The loop below looks up only the kinds in the table; the count is what catches an extra row.
  // That needs the kinds within one table to differ. The cast avoids comparing signed with
  // unsigned.
  EXPECT_EQ(s->tolerances().size(), int(rows.size())) << name;
  for (const RowCase& r : rows) {
    // Names the slot in the message of a failure inside this pass, since the lines below are the
    // same for each row.
    SCOPED_TRACE(std::string(name) + " slot " + std::to_string(r.slot));
    Tolerance* t = s->tolerance(r.kind);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->label(), QString(r.label));
    // Empty descriptions skip arg(), because Qt prints a warning when a text has no place marker
    // to fill. "%1E, Paper White" becomes the increment sign followed by "E, Paper White".
    EXPECT_EQ(t->description(), QString(r.description).isEmpty() ? QString() : QString(r.description).arg(kDelta));
    EXPECT_STREQ(t->metaObject()->className(), r.className);
    EXPECT_EQ(t->enabled(), r.tested);
    // Exact comparison of doubles works here because the expected limits are plain literals and no
    // arithmetic lies between them and the rows.
    EXPECT_EQ(t->firstLimit(), r.first);
    EXPECT_EQ(t->secondLimit(), r.second);
    EXPECT_EQ(filterText(*t), QString(r.filters));
  }
}

// These must match the class names that Qt's meta objects report, so renaming a row class means
// changing its string here too.
constexpr const char* kD = "DeltaETolerance";
constexpr const char* kT = "Tolerance";
constexpr const char* kJ = "JapanDeltaETolerance";

// Three rows that are shown but not tested, hence the zero limits. The IDE Alliance, ISO 12647-7
// and Display Quality tables end with them; the two "-8" standards and the Japan Color ones do not
// have them.
std::vector<RowCase> standardDeviationRows() {
  return {{15, 25, "All patches:", "", kT, false, 0, 0, ""},
          {16, 26, "Of the lowest 90%:", "", kT, false, 0, 0, "T"},
          {17, 27, "Of the highest 10%:", "", kT, false, 0, 0, "T"}};
}

// Takes the table by value and extends the copy. The rows passed in must leave slots 15 to 17 and
// kinds 25 to 27 free, or expectRows() would overwrite an entry of its expected map and the row
// count would no longer match.
std::vector<RowCase> withDeviations(std::vector<RowCase> rows) {
  for (const RowCase& r : standardDeviationRows())
    rows.push_back(r);
  return rows;
}

}  // namespace

// Slots and kinds run in different orders: slot 2 holds kind 1 and slot 4 holds kind 9. Slots 5,
// 10 and 12 stay empty, and the map comparison checks that as well.
TEST(QualityStandards, IdeAllianceRows) {
  QualityStandards standards;
  expectRows(standards, standards.ideAlliance(), "IDE Alliance",
             withDeviations({
                 {1, 2, "Paper:", "%1E, Paper White", kD, true, 3, 3.5, "S1"},
                 {2, 1, "All patches - Avg:", "Average %1E, all patches", kD, true, 3, 3.5, ""},
                 {3, 5, "Outer gamut - Avg:", "Average %1E Outer Gamut", kD, true, 3, 3, "S226"},
                 {4, 9, "Of the lowest 95% - Avg:", "Average %1E of the lowest 95%", kD, true, 5, 5, "T"},
                 {6, 6, "Of the lowest 90% - Avg:", "Average %1E of the lowest 90%", kD, false, 0, 0, "T"},
                 {7, 7, "Of the highest 10% - Avg:", "Average %1E of the highest 10%", kD, false, 0, 0, "T"},
                 {8, 10, "All patches - Max:", "Maximum %1E, all patches", kD, true, 5, 5.5, "T"},
                 {9, 11, "Primaries - Max:", "Maximum %1E, Primaries", kD, true, 5, 5.5, "S4"},
                 {11, 20, "Primaries - Max:", "Maximum %1H, Primaries", kT, true, 2.5, 2.5, "S3"},
                 {13, 23, "Composite Grays - Avg:", "Average %1Ch, Composite Grays", kT, true, 1.5, 1.5, "S7"},
                 {14, 24, "Composite Grays - Max:", "Maximum %1Ch, Composite Grays", kT, true, 3, 3, "S7"},
             }));
}

// The row for the lowest 95% chains two filters, and "S47 T" fixes their order: the target set
// picks the patches first and the threshold works on what is left. The average over all patches
// uses a set of the same size without a threshold.
TEST(QualityStandards, IdeAlliance8Rows) {
  QualityStandards standards;
  expectRows(standards, standards.ideAlliance8(), "IDE Alliance 16247-8",
             {
                 {1, 2, "Paper:", "%1E, Paper White", kD, true, 3, 3.5, "S1"},
                 {2, 1, "All w/o boundary - Avg:", "Average %1E all w/o boundary", kD, true, 2.5, 2.5, "S47"},
                 {4, 9, "Lowest 95% w/o boundary - Avg:", "Average %1E of the lowest 95%", kD, true, 5, 5, "S47 T"},
                 {6, 6, "Of the lowest 90% - Avg:", "Average %1E of the lowest 90%", kD, false, 0, 0, "T"},
                 {7, 7, "Of the highest 10% - Avg:", "Average %1E of the highest 10%", kD, false, 0, 0, "T"},
                 {13, 23, "Composite Grays - Avg:", "Average %1Ch, Composite Grays", kT, true, 2.5, 2.5, "S7"},
                 {14, 24, "Composite Grays - Max:", "Maximum %1Ch, Composite Grays", kT, true, 4, 4, "S7"},
             });
}

// Has the same slots, kinds and texts as the IDE Alliance standard. What differs are some limits,
// such as 3/3 instead of 5/5.5 for the primaries' maximum colour difference, and the gray set,
// which has six colours instead of seven.
TEST(QualityStandards, Iso126477Rows) {
  QualityStandards standards;
  expectRows(standards, standards.iso126477(), "ISO 12647-7",
             withDeviations({
                 {1, 2, "Paper:", "%1E, Paper White", kD, true, 3, 3.5, "S1"},
                 {2, 1, "All patches - Avg:", "Average %1E, all patches", kD, true, 2.5, 2.5, ""},
                 {3, 5, "Outer gamut - Avg:", "Average %1E Outer Gamut", kD, true, 4, 4, "S226"},
                 {4, 9, "Of the lowest 95% - Avg:", "Average %1E of the lowest 95%", kD, true, 5, 5, "T"},
                 {6, 6, "Of the lowest 90% - Avg:", "Average %1E of the lowest 90%", kD, false, 0, 0, "T"},
                 {7, 7, "Of the highest 10% - Avg:", "Average %1E of the highest 10%", kD, false, 0, 0, "T"},
                 {8, 10, "All patches - Max:", "Maximum %1E, all patches", kD, true, 5, 5, "T"},
                 {9, 11, "Primaries - Max:", "Maximum %1E, Primaries", kD, true, 3, 3, "S4"},
                 {11, 20, "Primaries - Max:", "Maximum %1H, Primaries", kT, true, 2.5, 2.5, "S3"},
                 {13, 23, "Composite Grays - Avg:", "Average %1Ch, Composite Grays", kT, true, 2, 2, "S6"},
                 {14, 24, "Composite Grays - Max:", "Maximum %1Ch, Composite Grays", kT, true, 3.5, 3.5, "S6"},
             }));
}

// Matches the 16247-8 table row by row and limit by limit; only the sizes of the target sets
// differ, 32 instead of 47 and 6 instead of 7.
TEST(QualityStandards, Iso126478Rows) {
  QualityStandards standards;
  expectRows(standards, standards.iso126478(), "ISO 12647-8",
             {
                 {1, 2, "Paper:", "%1E, Paper White", kD, true, 3, 3.5, "S1"},
                 {2, 1, "All w/o boundary - Avg:", "Average %1E all w/o boundary", kD, true, 2.5, 2.5, "S32"},
                 {4, 9, "Lowest 95% w/o boundary - Avg:", "Average %1E of the lowest 95%", kD, true, 5, 5, "S32 T"},
                 {6, 6, "Of the lowest 90% - Avg:", "Average %1E of the lowest 90%", kD, false, 0, 0, "T"},
                 {7, 7, "Of the highest 10% - Avg:", "Average %1E of the highest 10%", kD, false, 0, 0, "T"},
                 {13, 23, "Composite Grays - Avg:", "Average %1Ch, Composite Grays", kT, true, 2.5, 2.5, "S6"},
                 {14, 24, "Composite Grays - Max:", "Maximum %1Ch, Composite Grays", kT, true, 4, 4, "S6"},
             });
}

// With no paper row, kind 1 moves up to slot 1, and kinds 6 and 7 sit in slots 5 and 6. Code that
// needs a row must therefore go by kind, not by a slot number learnt from another standard. The
// maximum over all patches has no filter here, while the IDE Alliance one has a threshold.
TEST(QualityStandards, DisplayQualityRows) {
  QualityStandards standards;
  expectRows(standards, standards.displayQuality(), "Display Quality",
             withDeviations({
                 {1, 1, "All patches - Avg:", "Average %1E, all patches", kD, true, 15, 15.5, ""},
                 {5, 6, "Of the lowest 90% - Avg:", "Average %1E of the lowest 90%", kD, false, 0, 0, "T"},
                 {6, 7, "Of the highest 10% - Avg:", "Average %1E of the highest 10%", kD, false, 0, 0, "T"},
                 {8, 10, "All patches - Max:", "Maximum %1E, all patches", kD, true, 50, 50.5, ""},
                 {9, 15, "Of the lowest 90% - Max:", "Maximum %1E of the lowest 90%", kD, false, 0, 0, "T"},
             }));
}

TEST(QualityStandards, JapanColor54Rows) {
  QualityStandards standards;
  expectRows(standards, standards.japanColor54(), "Japan Color - 54",
             {
                 {1, 1, "All patches - Avg:", "Average %1E, All patches", kJ, true, 3, 3.5, ""},
                 {8, 10, "All patches - Max:", "Maximum %1E, All patches", kJ, true, 6, 6.5, ""},
             });
}

// Both wedges must give the same nine rows, with the same limits and the same mask sizes. The
// paper row narrows twice: the mask leaves two rows, then the target set picks one colour among
// them.
TEST(QualityStandards, JapanColorProofRowsOfBothWedges) {
  QualityStandards standards;
  for (int w : {14, 15}) {
    SCOPED_TRACE(w);
    expectRows(standards, standards.japanColor(w), "Japan Color",
               {
                   {2, 2, "Paper:", "Average %1E, Paper", kJ, true, 3, 3.5, "M2 S1"},
                   {3, 4, "ISO12642-2 - Avg:", "Average %1E, ISO12642-2", kJ, true, 3, 3.5, "M1617"},
                   {4, 5, "Outer Colors - Avg:", "Average %1E, Outer Gamut", kJ, true, 4, 4.5, "M248"},
                   {5, 8, "Control Strip - Avg:", "Average %1E, Control Strip (CMY)", kJ, true, 3, 3.5, "M72"},
                   {8, 14, "Of the 95% lowest - Max:", "Maximum %1E of the lowest 95%", kJ, true, 6, 6.5, "M1617"},
                   {9, 12, "Primaries (CMY) - Max:", "Maximum %1E, Primaries (CMY)", kJ, true, 6, 6.5, "M6"},
                   {10, 16, "Control Strip - Max:", "Maximum %1E, Control Strip (CMY)", kJ, true, 6, 6.5, "M72"},
                   {11, 19, "Gray Balance - Avg:", "Average %1H, Gray Balance", kJ, true, 1.5, 1.55, "M7"},
                   {12, 21, "Primaries (CMY) - Max:", "Maximum %1H, Primaries (CMY)", kJ, true, 4, 4.5, "M6"},
               });
    // The masks are the wedge's own layout.
    auto* mask = qobject_cast<IndexMaskProxyModel*>(standards.japanColor(w)->tolerance(19)->filters().first());
    ASSERT_NE(mask, nullptr);
    // The filter text shows only that a mask has seven rows, which holds for both wedges.
    // Comparing the indexes themselves ties the mask to its wedge. Kind 19 has this one filter, so
    // first() is the mask.
    EXPECT_EQ(mask->indexes(), JapanColorTables::grayBalancePatches(w));
  }
  // Wedge 13 counts as a Japan Color wedge but not as a proof wedge, so it has no standard here.
  EXPECT_EQ(standards.japanColor(13), nullptr);
}

TEST(QualityStandards, JapanColorProofStandardIsBuiltOncePerWedge) {
  QualityStandards standards;
  // A QPointer turns null when its object is deleted, so it shows whether the second build threw
  // the first standard away.
  QPointer<StandardCriteria> first = standards.japanColor(14);
  standards.buildJapanColorCriteria(14);
  EXPECT_EQ(standards.japanColor(14), first.data());
  // Needed besides the comparison above, which would also hold if both sides were null.
  EXPECT_FALSE(first.isNull());
}

// The code picks between the two families of standards and the wedge picks the standard within
// one. Wedges 0, 1 and 3 lead to IDE Alliance for code 0, and wedge 1 to its 16247-8 form for code
// 1. Pairs that do not fit give null rather than a default.
TEST(QualityStandards, IsoStandardCodeAndWedgePickTheStandard) {
  QualityStandards standards;
  struct Case {
    int code, wedge;
    // Compared by address, so the lookup must hand out the very object that the named getter
    // returns, not an equal copy.
    StandardCriteria* expected;
  } cases[] = {
      {0, 0, standards.ideAlliance()},   {0, 1, standards.ideAlliance()},   {0, 3, standards.ideAlliance()},
      {0, 2, nullptr},                   {0, 8, standards.iso126477()},     {0, 10, standards.iso126477()},
      {1, 1, standards.ideAlliance8()},  {1, 9, standards.iso126478()},     {1, 4, nullptr},
      {0, -1, nullptr},                  {1, -1, nullptr},                  {2, 0, nullptr},
      {-1, 8, nullptr},                  {0, 14, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(standards.forIsoStandard(c.code, c.wedge), c.expected) << c.code << " " << c.wedge;
}

TEST(QualityStandards, DeviceColorFamilies) {
  // The cases step over the edges of the ranges: 13 to 16 give family 1 while 12 and 17 give 0,
  // and 9 gives 1 while 10 gives 0. Negative and unlisted values give 0 too.
  const std::pair<int, int> cases[] = {{5, 2}, {9, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {1, 0},
                                       {12, 0}, {0, 0}, {4, 0}, {17, 0}, {-1, 0}, {6, 0}, {10, 0}};
  for (const auto& [space, family] : cases)
    EXPECT_EQ(QualityStandards::deviceColorFamily(space), family) << space;
}

TEST(QualityStandards, InitialDeltaETypeFollowsTheCertificationSetting) {
  OndranaSettings* settings = OndranaSettings::instance();
  // The settings are shared by the whole process, so a value left by an earlier test would change
  // the first result.
  settings->remove(QStringLiteral("Japan Color Certification"));
  settings->setValue(QStringLiteral("DeltaE Type"), QStringLiteral("dE76"));
  // Without the certification setting the formula text plays no part: "dE76" still gives 5.
  EXPECT_EQ(QualityStandards::initialDeltaEType(), 5);
  settings->setValue(QStringLiteral("Japan Color Certification"), true);
  // The mixed texts fix the order of the checks: "94CMC" counts as 94, and "76 and 2000" does not
  // count as 76. "cmc" shows that case matters, and a text without a match gives 5.
  const std::pair<const char*, int> cases[] = {{"dE76", 1},     {"dE94", 4},  {"CMC", 3},  {"76 and 2000", 5},
                                               {"cmc", 5},      {"2000", 5},  {"", 5},     {"94CMC", 4}};
  for (const auto& [text, type] : cases) {
    settings->setValue(QStringLiteral("DeltaE Type"), QString(text));
    EXPECT_EQ(QualityStandards::initialDeltaEType(), type) << text;
  }
  // With certification still on, a missing text gives the same 5 as an empty one.
  settings->remove(QStringLiteral("DeltaE Type"));
  EXPECT_EQ(QualityStandards::initialDeltaEType(), 5);
  settings->remove(QStringLiteral("Japan Color Certification"));
}

TEST(QualityStandards, DeltaETypeTexts) {
  EXPECT_EQ(QualityStandards::deltaETypeText(1), kDelta + "E 1976");
  EXPECT_EQ(QualityStandards::deltaETypeText(3), kDelta + "E CMC");
  EXPECT_EQ(QualityStandards::deltaETypeText(4), kDelta + "E 1994");
  EXPECT_EQ(QualityStandards::deltaETypeText(5), kDelta + "E 2000");
  // A number without a formula gives an empty text, not the name of some default formula.
  EXPECT_TRUE(QualityStandards::deltaETypeText(6).isEmpty());
  EXPECT_TRUE(QualityStandards::deltaETypeText(0).isEmpty());
}

TEST(QualityStandards, WedgePredicates) {
  // Runs from one below the lowest wedge to one above the highest, so both ends of each range are
  // crossed. Proof wedges 14 and 15 are also Japan Color wedges, so the last two checks overlap on
  // purpose.
  for (int w = -1; w <= 16; ++w) {
    EXPECT_EQ(QualityStandards::isIdeAllianceWedge(w), w == 0 || w == 1 || w == 3) << w;
    EXPECT_EQ(QualityStandards::isFograMediaWedge(w), w >= 8 && w <= 10) << w;
    EXPECT_EQ(QualityStandards::isJapanColorWedge(w), w >= 11 && w <= 15) << w;
    EXPECT_EQ(QualityStandards::isJapanColorProofWedge(w), w == 14 || w == 15) << w;
  }
}

namespace {

struct LimitCase {
  int deltaEType, wedge, kind;
  double first, second;
};

}  // namespace

// applyJapanColorLimits() changes a standard in place, and the formula number decides: 7 sets its
// own limits, the other numbers used here bring back the built ones.
TEST(QualityStandards, JapanColorLimitsFollowTheFormula) {
  QualityStandards standards;
  // Formula 7 lowers kinds 4, 5, 8 and 14, for example kind 4 from 3/3.5 to 2/2.5, but raises kind
  // 19 from 1.5/1.55 to 2/2.05. Kinds 2, 12, 16 and 21 keep the limits they were built with.
  const LimitCase proof2000[] = {{7, 14, 4, 2.0, 2.5},   {7, 14, 5, 3.0, 3.5},  {7, 14, 8, 2.0, 2.5},
                                 {7, 14, 14, 4.0, 4.5},  {7, 14, 19, 2.0, 2.05}, {7, 14, 2, 3, 3.5},
                                 {7, 14, 10, 0, 0},      {7, 14, 12, 6, 6.5},   {7, 14, 16, 6, 6.5},
                                 {7, 14, 21, 4, 4.5}};
  StandardCriteria* proof = standards.japanColor(14);
  QualityStandards::applyJapanColorLimits(proof, 7, 14);
  for (const LimitCase& c : proof2000) {
    Tolerance* t = proof->tolerance(c.kind);
    // The proof standard has no row of kind 10. The call must not create one, so only its absence
    // is checked and the zero limits are not read.
    if (c.kind == 10) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr) << c.kind;
    EXPECT_EQ(t->firstLimit(), c.first) << c.kind;
    EXPECT_EQ(t->secondLimit(), c.second) << c.kind;
  }
  // Any other formula restores the limits the standard was built with.
  QualityStandards fresh;
  QualityStandards::applyJapanColorLimits(proof, 5, 14);
  for (int kind : proof->tolerances().keys()) {
    EXPECT_EQ(proof->tolerance(kind)->firstLimit(), fresh.japanColor(14)->tolerance(kind)->firstLimit()) << kind;
    EXPECT_EQ(proof->tolerance(kind)->secondLimit(), fresh.japanColor(14)->tolerance(kind)->secondLimit()) << kind;
  }

  StandardCriteria* strip = standards.japanColor54();
  // Here only the average row changes, from 3/3.5 to 2/2.5. The maximum row keeps 6/6.5.
  QualityStandards::applyJapanColorLimits(strip, 7, 11);
  EXPECT_EQ(strip->tolerance(1)->firstLimit(), 2.0);
  EXPECT_EQ(strip->tolerance(1)->secondLimit(), 2.5);
  EXPECT_EQ(strip->tolerance(10)->firstLimit(), 6.0);
  EXPECT_EQ(strip->tolerance(10)->secondLimit(), 6.5);
  QualityStandards::applyJapanColorLimits(strip, 6, 12);
  EXPECT_EQ(strip->tolerance(1)->firstLimit(), 3.0);
  EXPECT_EQ(strip->tolerance(1)->secondLimit(), 3.5);
  // A null standard must be accepted and ignored; the check is that the call returns.
  QualityStandards::applyJapanColorLimits(nullptr, 7, 14);
}

// setTolerance() goes by kind, so the 6 below is the row in slot 5. After the first call the first
// limit of 20 lies above the second of 15.5, which does no harm because colour-difference rows are
// judged by the first limit alone.
TEST(QualityStandards, DisplayThresholdsOverwriteTheFirstLimitOnly) {
  QualityStandards standards;
  standards.displayQuality()->setTolerance(1, 20.0);
  EXPECT_EQ(standards.displayQuality()->tolerance(1)->firstLimit(), 20.0);
  EXPECT_EQ(standards.displayQuality()->tolerance(1)->secondLimit(), 15.5);
  // A row that is only shown stays untested.
  standards.displayQuality()->setTolerance(6, 3.0);
  EXPECT_FALSE(standards.displayQuality()->tolerance(6)->enabled());
}
