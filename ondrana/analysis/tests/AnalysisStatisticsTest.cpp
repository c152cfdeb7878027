/*
 * Checks the statistics, texts, row visibility and verdicts of AnalysisStatistics on small
 * comparisons whose results can be worked out by hand. Comparison turns a list of numbers into two
 * patch sets with exactly those colour differences. A test then adds rows to its standard and
 * reads back either the stored value of a kind or the text shown for it. Most expected numbers
 * follow from the differences 1 to n.
 */
#include "analysis/AnalysisStatistics.h"
#include "analysis/tests/AnalysisTestSupport.h"
#include "widgets/AnnotationData.h"
#include "analysis/CriteriaRows.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/MeasurementDetailModel.h"
#include "analysis/PatchFilterProxyModels.h"
#include "analysis/StandardCriteria.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace CriteriaRows;

namespace {

// A comparison whose colour differences (1976) are exactly the values; the
// targets are cyan and magenta steps from the first (paper, 0 0 0 0, unless
// told otherwise).
struct Comparison {
  // The two colours differ only in L*, so the 1976 difference is the number itself: a delta of 4
  // compares L* 50 with 54. Cyan steps by 1 % and wraps at 100, where magenta goes up by one, so
  // targets stay distinct.
  explicit Comparison(const std::vector<double>& deltas, int firstCyan = 0)
      : analysis(nullptr, nullptr, nullptr, nullptr) {
    for (size_t i = 0; i < deltas.size(); ++i) {
      KvCT::Patch a, b;
      const std::vector<double> target{double((i + firstCyan) % 100), double(i / 100), 0, 0};
      a.addTargetColor(new KvCT::CmykColorValue(target));
      b.addTargetColor(new KvCT::CmykColorValue(target));
      a.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50, 0, 0, 1, 0));
      b.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(50 + deltas[i], 0, 0, 1, 0));
      a.location().setSampleId(int(i) + 1);
      setA.append(a);
      setB.append(b);
    }
    detail = std::make_unique<MeasurementDetailModel>(QList<QList<KvCT::Patch>*>{&setA, &setB});
    for (int i = 0; i < setA.size(); ++i)
      detail->appendPatchRow(setA[i], setB[i]);
    detail->setColumnCount(2);
    detail->sizeDeltaECaches();
    detail->setDeltaEType(1, true, &analysis);
  }
  DataAnalysisModel analysis;
  QList<KvCT::Patch> setA, setB;
  std::unique_ptr<MeasurementDetailModel> detail;
  // Declared after the detail model and so destroyed before it: the filters go while the model
  // they read still exists.
  StandardCriteria standard;
  RowKindMap rows;
  AnalysisStatistics::Context context;

  // The text is thrown away; the call is made because computing it stores the value in the
  // tolerance. The standard must hold the kind, since the pointer is not checked.
  double valueOf(int kind) {
    AnalysisStatistics::statisticText(&standard, kind, detail.get(), context);
    return standard.tolerance(kind)->value();
  }
  QString textOf(int kind) { return AnalysisStatistics::statisticText(&standard, kind, detail.get(), context); }
};

std::vector<double> oneTo(int n) {
  std::vector<double> v;
  for (int i = 1; i <= n; ++i)
    v.push_back(i);
  return v;
}

// Divides by the number of values, not by one less, so a single value gives 0. The list must not
// be empty.
double deviation(std::vector<double> v) {
  double mean = 0;
  for (double x : v)
    mean += x;
  mean /= v.size();
  double sum = 0;
  for (double x : v)
    sum += (x - mean) * (x - mean);
  return std::sqrt(sum / v.size());
}

// Looks at column 0 only, and a row without an annotation or without a colour does not count.
int marked(MeasurementDetailModel& detail, const QColor& colour) {
  int n = 0;
  for (int r = 0; r < detail.rowCount(); ++r) {
    AnnotationData* a = MeasurementDetailModel::annotationAt(&detail, detail.index(r, 0));
    if (a && a->hasColor() && a->color() == colour)
      ++n;
  }
  return n;
}

}  // namespace

// Two different cuts are pinned down on ten rows. Kinds 6 and 7 divide after 8, giving 36 / 8 =
// 4.5 and 19 / 2 = 9.5, while the deviations of kinds 26 and 27 divide after 9. The rows cannot
// share one threshold without changing these results.
TEST(AnalysisStatistics, CutsOfTheLowestAndHighestTenPercent) {
  Comparison c(oneTo(10));
  addLowest90AverageRow(6, c.rows, c.standard);
  addHighest10AverageRow(7, c.rows, c.standard);
  addStandardDeviationRows(c.rows, c.standard);
  addAllPatchesAverageRow(1, c.rows, c.standard, 3, 3.5);
  EXPECT_DOUBLE_EQ(c.valueOf(6), 4.5);   // 1..8: the cut sits one row lower
  EXPECT_DOUBLE_EQ(c.valueOf(7), 9.5);   // 9 and 10
  EXPECT_NEAR(c.valueOf(26), deviation(oneTo(9)), 1e-12);
  EXPECT_DOUBLE_EQ(c.valueOf(27), 0.0);  // 10 alone
  EXPECT_NEAR(c.valueOf(25), deviation(oneTo(10)), 1e-12);
  EXPECT_DOUBLE_EQ(c.valueOf(1), 5.5);
  EXPECT_EQ(c.textOf(7), QStringLiteral("9.5       (2)"));

  ThresholdProxyModel proxy;
  EXPECT_EQ(AnalysisStatistics::highlightHighestTenPercent(c.detail.get(), proxy),
            AnalysisStatistics::Highlight::Marked);
  // Of ten rows only the greatest is marked, in red; the yellow marks for the rest of the top
  // tenth appear only with more rows. Row 9 holds the difference 10.
  EXPECT_EQ(marked(*c.detail, Qt::red), 1);
  EXPECT_EQ(marked(*c.detail, Qt::yellow), 0);
  AnnotationData* last = MeasurementDetailModel::annotationAt(c.detail.get(), c.detail->index(9, 0));
  EXPECT_EQ(last->color(), QColor(Qt::red));
  AnalysisStatistics::clearHighlights(c.detail.get());
  EXPECT_EQ(marked(*c.detail, Qt::red), 0);
}

// With the differences 1 to 100 the top tenth is ten rows, one red and nine yellow. When all
// values are equal no top tenth can be told apart, so the result is Ties and no row is coloured.
TEST(AnalysisStatistics, HighlightOfAHundredAndOfTies) {
  Comparison distinct(oneTo(100));
  ThresholdProxyModel proxy;
  EXPECT_EQ(AnalysisStatistics::highlightHighestTenPercent(distinct.detail.get(), proxy),
            AnalysisStatistics::Highlight::Marked);
  EXPECT_EQ(marked(*distinct.detail, Qt::red), 1);
  EXPECT_EQ(marked(*distinct.detail, Qt::yellow), 9);

  Comparison zeros(std::vector<double>(100, 0.0));
  ThresholdProxyModel tieProxy;
  EXPECT_EQ(AnalysisStatistics::highlightHighestTenPercent(zeros.detail.get(), tieProxy),
            AnalysisStatistics::Highlight::Ties);
  EXPECT_EQ(marked(*zeros.detail, Qt::red) + marked(*zeros.detail, Qt::yellow), 0);
}

// The 40-row case shows that the percentile is interpolated: 0.95 * 39 = 37.05 steps above the
// first value 1 gives 38.05, with 38 values at or below it. For kinds 14 and 15 the count leaves
// out the limit itself: of ten rows the value is 9 and the count 8.
TEST(AnalysisStatistics, Percentiles) {
  struct Case {
    int rows, kind;
    double value;
    int count;
  } cases[] = {
      {21, 9, 20, 20}, {1, 9, 1, 1}, {10, 15, 9, 8}, {20, 14, 19, 18}, {40, 9, 38.05, 38},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.rows) + " rows, kind " + std::to_string(k.kind));
    Comparison c(oneTo(k.rows));
    if (k.kind == 9)
      addLowest95AverageRow(4, c.rows, c.standard, 5, 5);
    else if (k.kind == 15)
      addLowest90MaximumRow(9, c.rows, c.standard);
    else
      c.standard.insertTolerance(14, new JapanDeltaETolerance("Of the 95% lowest - Max:", 6, 6.5));
    const QString text = c.textOf(k.kind);
    EXPECT_NEAR(c.standard.tolerance(k.kind)->value(), k.value, 1e-9);
    EXPECT_TRUE(text.endsWith(QStringLiteral("(%1)").arg(k.count))) << text.toStdString();
    // The temporary filter of kind 14 is gone again.
    if (k.kind == 14)
      EXPECT_TRUE(c.standard.tolerance(14)->filters().isEmpty());
  }
  // Over no rows there is no percentile.
  Comparison none(oneTo(0));
  addLowest95AverageRow(4, none.rows, none.standard, 5, 5);
  EXPECT_EQ(none.textOf(9), QStringLiteral("n/a"));
  EXPECT_TRUE(std::isnan(none.standard.tolerance(9)->value()));
}

// Kind 6 needs a threshold filter to make its cut. A tolerance without one gives "-" and a log
// entry instead of an average over all rows, and a kind the standard lacks also gives "-".
TEST(AnalysisStatistics, CutAndPercentileKindsNeedAThresholdFilter) {
  Comparison c(oneTo(5));
  c.standard.insertTolerance(6, new DeltaETolerance("row"));
  EXPECT_EQ(c.textOf(6), QStringLiteral("-"));
  EXPECT_EQ(analysistest::logCount("6: internal error."), 1);
  EXPECT_EQ(c.textOf(3), QStringLiteral("-"));  // no row of that kind
}

// The difference 6000 counts as a mark, not a measurement: the mean is (1 + 3) / 2 = 2 and the
// maximum 3, both over two rows. Column 2 holds the differences, after the two patch columns.
TEST(AnalysisStatistics, MeansAndMaximaSkipMarks) {
  Comparison c({1, 3, 6000});
  addAllPatchesAverageRow(1, c.rows, c.standard, 3, 3.5);
  addAllPatchesMaximumRow(8, c.rows, c.standard, 5, 5);
  EXPECT_DOUBLE_EQ(c.valueOf(1), 2.0);
  EXPECT_DOUBLE_EQ(c.valueOf(10), 3.0);
  int count = 0;
  EXPECT_DOUBLE_EQ(AnalysisStatistics::columnMaximum(c.detail.get(), 2, &count), 3.0);
  EXPECT_EQ(count, 2);

  // Nothing but marks: no value, shown as "n/a", and the row never passes.
  Comparison marks({6000, 7000});
  addAllPatchesAverageRow(1, marks.rows, marks.standard, 3, 3.5);
  EXPECT_EQ(marks.textOf(1), QStringLiteral("n/a"));
  EXPECT_FALSE(marks.standard.tolerance(1)->passes());
}

// A row whose patches the comparison does not hold (a wedge without paper,
// greys or primaries) has no value: "n/a", no pass, and no part in the
// verdict; the same rows over patches are judged.
TEST(AnalysisStatistics, ARowOverNoPatchIsNotApplicableAndNeverAPass) {
  for (const bool withPaper : {false, true}) {
    SCOPED_TRACE(withPaper ? "paper and cyan held" : "neither held");
    // Differences 1 to 10 over cyan 0 to 9 % (the first patch paper) or
    // over cyan 20 to 29 %.
    Comparison c(oneTo(10), withPaper ? 0 : 20);
    addPaperRow(1, c.rows, c.standard, 3, 3.5);
    addAllPatchesAverageRow(2, c.rows, c.standard, 6, 6);
    addPrimariesMaximumRow(9, c.rows, c.standard, 5, 5.5);
    addAllPatchesMaximumRow(8, c.rows, c.standard, 10, 10);
    c.context.workflowType = WorkflowKind::PrinterQA;
    bool allPassed = false;
    const QList<AnalysisStatistics::RowResult> rows =
        AnalysisStatistics::evaluate(&c.standard, c.rows, c.detail.get(), c.context, allPassed);
    // The result has an entry for each of the 17 slots, filled or not, and index 0 is slot 1.
    ASSERT_EQ(rows.size(), 17);
    const AnalysisStatistics::RowResult& paper = rows[0];
    // The row remains tested because it has limits; only judged tells whether there was a value to
    // test. Its tolerance text is shown either way.
    EXPECT_TRUE(paper.tested);
    EXPECT_EQ(paper.judged, withPaper);
    EXPECT_EQ(paper.passes, withPaper);
    EXPECT_EQ(paper.value, withPaper ? QStringLiteral("1.0         (1)") : QStringLiteral("n/a"));
    EXPECT_EQ(paper.tolerance, QStringLiteral("3.0"));
    // No cyan of 100 % in either: the primaries' maximum is never 0 over none.
    EXPECT_EQ(rows[8].value, QStringLiteral("n/a"));
    EXPECT_FALSE(rows[8].judged || rows[8].passes);
    // Slot 9 carries kind 11, and its value is not a number, which withinBound turns into a
    // failure.
    EXPECT_TRUE(std::isnan(c.standard.tolerance(11)->value()));
    // The rows over patches are judged and decide alone.
    EXPECT_TRUE(rows[1].judged && rows[1].passes);
    EXPECT_TRUE(rows[7].judged && rows[7].passes);
    EXPECT_TRUE(allPassed);
    // The mean over all patches is 5.5, so lowering the first limit from 6 to 5 fails that row and
    // the verdict. This shows that the rows without patches did not simply force a pass.
    c.standard.setTolerance(1, 5.0);
    AnalysisStatistics::evaluate(&c.standard, c.rows, c.detail.get(), c.context, allPassed);
    EXPECT_FALSE(allPassed);
  }
}

// The number is rounded to one decimal, with 12.25 going up to 12.3. Under a Japan wedge the first
// limit sets the decimals: 2.46 is printed as 2 against a limit of 3, but as 2.5 against 1.5.
TEST(AnalysisStatistics, ValueTexts) {
  struct Case {
    double value, firstLimit;
    int count;
    bool japan;
    const char* text;
  } cases[] = {
      {2.345678, 2.5, 120, false, "2.3   (120)"}, {2.0, 2.5, 5, false, "2.0         (5)"},
      {12.25, 2.5, 7, false, "12.3   (7)"},     {2.46, 3, 9, true, "2        (9)"},
      {2.46, 1.5, 9, true, "2.5      (9)"},     {NAN, 2.5, 0, false, "n/a"},
  };
  for (const Case& c : cases) {
    DeltaETolerance t("row", c.firstLimit, 0);
    t.setValue(c.value);
    AnalysisStatistics::Context context;
    context.japanWedge = c.japan;
    EXPECT_EQ(AnalysisStatistics::valueText(t, c.count, context), QString(c.text)) << c.value;
  }
}

// Plain texts show the first limit with one decimal, while a Japan wedge adds the second as "3 (<
// 3.5)". A row without limits gives "-", which is kept apart from "-error-" for a kind the
// standard does not hold.
TEST(AnalysisStatistics, ToleranceTextsUseTheLocalesDecimalPoint) {
  StandardCriteria standard;
  standard.insertTolerance(1, new DeltaETolerance("a", 2.5, 2.5));
  standard.insertTolerance(2, new DeltaETolerance("b", 3, 3.5));
  standard.insertTolerance(6, new DeltaETolerance("c"));
  AnalysisStatistics::Context plain, japan;
  japan.japanWedge = true;
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 1, plain), QStringLiteral("2.5"));
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 2, plain), QStringLiteral("3.0"));
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 2, japan), QStringLiteral("3 (< 3.5)"));
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 6, plain), QStringLiteral("-"));
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 9, plain), QStringLiteral("-error-"));

  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(AnalysisStatistics::toleranceText(&standard, 1, plain), QStringLiteral("2,5"));
  DeltaETolerance t("row", 2.5, 0);
  t.setValue(2.345678);
  EXPECT_EQ(AnalysisStatistics::valueText(t, 120, plain), QStringLiteral("2,3   (120)"));
  // The default locale belongs to the whole process, so it is set back for later tests. The checks
  // above are EXPECT, which does not leave the test early, so this line is reached even when one
  // fails.
  QLocale::setDefault(QLocale::c());
}

// In print QA, slots 3 and 4 need more than 500 patches, and the slots for the lowest 90 % and the
// deviation stay hidden though a plain comparison shows them. Kind 0 means an empty slot and is
// not shown however many patches there are.
TEST(AnalysisStatistics, RowSlotsShownByKindCountAndWorkflow) {
  AnalysisStatistics::Context qa;
  qa.workflowType = WorkflowKind::PrinterQA;
  AnalysisStatistics::Context compare;
  struct Case {
    int slot, kind, n;
    const AnalysisStatistics::Context* context;
    bool shown;
  } cases[] = {
      {3, 5, 500, &qa, false}, {3, 5, 501, &qa, true},  {4, 9, 500, &qa, false}, {4, 9, 501, &qa, true},
      {3, 0, 900, &qa, false}, {1, 2, 1, &qa, true},    {6, 6, 99, &qa, false},  {6, 6, 99, &compare, true},
      {15, 25, 9, &qa, false}, {15, 25, 9, &compare, true}, {2, 0, 9, &qa, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnalysisStatistics::rowVisible(c.slot, c.kind, c.n, 26, *c.context), c.shown)
        << c.slot << " " << c.kind << " " << c.n;
  AnalysisStatistics::Context iso8 = qa;
  // Under ISO code 1 the patch count no longer hides slot 4: ten patches are enough.
  iso8.isoStandard = 1;
  EXPECT_TRUE(AnalysisStatistics::rowVisible(4, 9, 10, 26, iso8));
  AnalysisStatistics::Context proof = qa;
  proof.proofWedge = true;
  // On a proof wedge the formula decides as well: type 7 hides the primaries' maximum in slot 9,
  // while type 6 shows the one in slot 12.
  proof.deltaEType = 7;
  EXPECT_FALSE(AnalysisStatistics::rowVisible(9, 12, 10, 26, proof));
  proof.deltaEType = 6;
  EXPECT_TRUE(AnalysisStatistics::rowVisible(12, 21, 10, 26, proof));

  // A plain data analysis reports kind 0 for these slots even though the map fills them, while
  // slot 2 keeps its kind. Print QA reads slot 1 from the map unchanged.
  const RowKindMap rows{{1, 2}, {2, 1}, {3, 5}, {9, 11}, {11, 20}, {13, 23}, {14, 24}};
  for (int slot : {1, 3, 9, 11, 13, 14})
    EXPECT_EQ(AnalysisStatistics::rowKind(rows, slot, WorkflowKind::DataAnalysis), 0) << slot;
  EXPECT_EQ(AnalysisStatistics::rowKind(rows, 2, WorkflowKind::DataAnalysis), 1);
  EXPECT_EQ(AnalysisStatistics::rowKind(rows, 1, WorkflowKind::PrinterQA), 2);
}

// The mean 5.5 and the maximum 10 both lie within their limits, and the row for the lowest 90 %,
// which has no limits, does not hold back the verdict.
TEST(AnalysisStatistics, VerdictOfAStandard) {
  Comparison c(oneTo(10));
  addAllPatchesAverageRow(1, c.rows, c.standard, 6, 6);
  addAllPatchesMaximumRow(8, c.rows, c.standard, 10, 10);
  addLowest90AverageRow(6, c.rows, c.standard);
  c.context.workflowType = WorkflowKind::PrinterQA;
  bool allPassed = false;
  QList<AnalysisStatistics::RowResult> rows =
      AnalysisStatistics::evaluate(&c.standard, c.rows, c.detail.get(), c.context, allPassed);
  EXPECT_TRUE(allPassed);
  ASSERT_EQ(rows.size(), 17);
  EXPECT_TRUE(rows[0].shown);
  EXPECT_EQ(rows[0].label, QStringLiteral("All patches - Avg:"));
  EXPECT_EQ(rows[0].tolerance, QStringLiteral("6.0"));
  EXPECT_FALSE(rows[5].shown);  // the lowest 90 % is not shown in print QA
  // The maximum 10 becomes 100 tenths against 99, so this one row is enough to turn the verdict.
  c.standard.setTolerance(10, 9.9);
  AnalysisStatistics::evaluate(&c.standard, c.rows, c.detail.get(), c.context, allPassed);
  EXPECT_FALSE(allPassed);
}
