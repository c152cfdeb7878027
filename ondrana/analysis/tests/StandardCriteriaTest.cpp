/*
 * Checks how a single row judges its value, how it links its filters over a table, and who deletes
 * what. The pass rule runs as a parameterised test over the three row classes, because they differ
 * in which limit counts. The remaining tests build rows and standards by hand, without the
 * ready-made standards, and follow ownership from the standard to its rows and on to their
 * filters.
 */
#include "analysis/tests/AnalysisTestSupport.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/StandardCriteria.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <limits>

namespace {

struct PassCase {
  const char* kind;  // "Tolerance", "DeltaE" or "Japan"
  double first, second, value;
  bool passes;
};

class TolerancePassRule : public ::testing::TestWithParam<PassCase> {};

// Only the value is rounded, not the limit. Against 1.55 a value of 1.54 becomes 1.5 and passes,
// while 1.56 becomes 1.6 and fails; with the limit rounded to 1.6 as well, it would pass.
TEST_P(TolerancePassRule, ComparesAtOneDecimal) {
  const PassCase& c = GetParam();
  std::unique_ptr<Tolerance> t;
  if (QString(c.kind) == "DeltaE")
    t = std::make_unique<DeltaETolerance>("row", c.first, c.second);
  else if (QString(c.kind) == "Japan")
    t = std::make_unique<JapanDeltaETolerance>("row", c.first, c.second);
  else
    t = std::make_unique<Tolerance>("row", c.first, c.second);
  t->setValue(c.value);
  EXPECT_EQ(t->passes(), c.passes) << c.kind << " " << c.first << "/" << c.second << " value " << c.value;
}

// Each ordered comparison with NaN is false, so a check written as "fails if above the limit"
// would let it pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The last case guards the rounding itself: 5e11 scaled by ten does not fit a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Bounds, TolerancePassRule,
    ::testing::Values(
        // The first limit bounds a colour-difference row, the second plays no part.
        PassCase{"DeltaE", 3, 3.5, 3.04, true}, PassCase{"DeltaE", 3, 3.5, 3.06, false},
        PassCase{"DeltaE", 3, 3.5, 3.4, false},
        // Japan Color and plain rows take the second limit.
        PassCase{"Japan", 3, 3.5, 3.54, true}, PassCase{"Japan", 3, 3.5, 3.56, false},
        PassCase{"Tolerance", 1, 1.55, 1.54, true}, PassCase{"Tolerance", 1, 1.55, 1.56, false},
        PassCase{"Japan", 1.5, 1.55, 1.54, true}, PassCase{"Japan", 1.5, 1.55, 1.56, false},
        PassCase{"Tolerance", 0, 2.05, 2.04, true}, PassCase{"Tolerance", 0, 2.05, 2.06, false},
        // Halves round away from zero.
        PassCase{"DeltaE", 2.0, 0, 2.05, false}, PassCase{"DeltaE", 2.0, 0, 2.049, true},
        PassCase{"DeltaE", 0, 0, 0, true}, PassCase{"Tolerance", 0, 0, 0, true},
        PassCase{"DeltaE", 0, 0, -0.04, true},
        // A value without a number fails.
        PassCase{"DeltaE", 3, 3.5, kNaN, false}, PassCase{"Japan", 3, 3.5, kNaN, false},
        PassCase{"DeltaE", 3, 3.5, std::numeric_limits<double>::infinity(), false},
        PassCase{"DeltaE", 1e12, 0, 5e11, true}));

}  // namespace

TEST(Tolerance, ConstructorsSetTestingAndLimits) {
  // The constructor without limits makes a row that is shown but not tested; giving limits
  // switches testing on.
  Tolerance shown("Of the lowest 90% - Avg:");
  EXPECT_FALSE(shown.enabled());
  EXPECT_EQ(shown.firstLimit(), 0.0);
  EXPECT_EQ(shown.secondLimit(), 0.0);
  EXPECT_EQ(shown.value(), 0.0);
  EXPECT_TRUE(shown.filters().isEmpty());
  DeltaETolerance tested("Paper:", 3, 3.5);
  EXPECT_TRUE(tested.enabled());
  EXPECT_EQ(tested.firstLimit(), 3.0);
  EXPECT_EQ(tested.secondLimit(), 3.5);
}

TEST(Tolerance, ChainsItsFiltersOverTheSource) {
  analysistest::PatchTable table;
  for (int i = 0; i < 6; ++i)
    table.addRow(double(i));
  Tolerance plain("row", 1, 1);
  // With no filters the row reads straight from the source model.
  plain.chainFilters(&table.model);
  EXPECT_EQ(plain.outputModel(), &table.model);

  Tolerance chained("row", 1, 1);
  auto* mask = new IndexMaskProxyModel({1, 2, 3, 4});
  auto* threshold = new ThresholdProxyModel;
  threshold->setThreshold(2.0, true);
  // The order of appending is the order of the chain: the mask reads the table, the threshold
  // reads the mask, and the row reads the last filter.
  chained.appendFilter(mask);
  chained.appendFilter(threshold);
  chained.chainFilters(&table.model);
  EXPECT_EQ(mask->sourceModel(), &table.model);
  EXPECT_EQ(threshold->sourceModel(), mask);
  ASSERT_EQ(chained.outputModel(), threshold);
  EXPECT_EQ(chained.outputModel()->rowCount(), 2);  // rows 3 and 4: values 2 and 3
}

TEST(Tolerance, DeletingAStandardDeletesItsRowsAndTheirFilters) {
  QPointer<QSortFilterProxyModel> filter = new ThresholdProxyModel;
  QPointer<Tolerance> row = new DeltaETolerance("row", 1, 1);
  row->appendFilter(filter);
  {
    // The inner scope ends the standard's life, so the checks after it see what its destructor
    // deleted.
    StandardCriteria standard;
    standard.insertTolerance(1, row);
    // Replacing a kind's row deletes the earlier one.
    QPointer<Tolerance> replaced = new Tolerance("old");
    standard.insertTolerance(2, replaced);
    standard.insertTolerance(2, new Tolerance("new"));
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(standard.tolerance(2)->label(), QStringLiteral("new"));
  }
  // Deletion runs down the whole chain, so whoever inserts a row or appends a filter must not
  // delete it as well.
  EXPECT_TRUE(row.isNull());
  EXPECT_TRUE(filter.isNull());
}

TEST(StandardCriteria, SetToleranceChangesTheFirstLimitOfAKnownKindOnly) {
  StandardCriteria standard;
  standard.insertTolerance(1, new DeltaETolerance("All patches - Avg:", 15, 15.5));
  standard.insertTolerance(6, new DeltaETolerance("Of the lowest 90% - Avg:"));
  standard.setTolerance(1, 20.0);
  EXPECT_EQ(standard.tolerance(1)->firstLimit(), 20.0);
  EXPECT_EQ(standard.tolerance(1)->secondLimit(), 15.5);
  standard.setTolerance(6, 4.0);
  EXPECT_EQ(standard.tolerance(6)->firstLimit(), 4.0);
  EXPECT_FALSE(standard.tolerance(6)->enabled());

  // An unknown kind is logged once and ignored; it must not add a row.
  standard.setTolerance(3, 9.0);
  EXPECT_EQ(analysistest::logCount("StandardCriteria::setTolerance(): unknown tolerance 3."), 1);
  EXPECT_EQ(standard.tolerances().size(), 2);

  // Unlike setTolerance(), this sets both limits. An unknown kind adds no row here either.
  standard.setLimits(1, 2, 2.5);
  EXPECT_EQ(standard.tolerance(1)->firstLimit(), 2.0);
  EXPECT_EQ(standard.tolerance(1)->secondLimit(), 2.5);
  standard.setLimits(9, 1, 1);
  EXPECT_EQ(standard.tolerances().size(), 2);
}
