// The sixteen tests of a tolerance set, level by level.
#include "VerificationFixture.h"

using namespace verifytest;

namespace {

// The start values are ones no test here expects as a real outcome, so a field that still holds
// -99 shows that GetTestResult left it alone.
struct Outcome {
  int result = -9;
  double actual = -99, tolerance = -99;
  bool rounded = false;
};

// GetTestResult hands back the verdict and fills the other three fields by reference. The level
// counts from 0 and picks the tolerance within each list.
Outcome run(const QC& qc, int64_t test, int64_t level = 0) {
  Outcome o;
  o.result = qc.GetTestResult(test, o.actual, o.tolerance, o.rounded, level);
  return o;
}

// Every group small and distinct, so each test's statistic is known.
class ToleranceTests : public ::testing::Test {
 protected:
  void SetUp() override {
    patches = patchesNamed({"P1", "P2", "C", "M", "G1", "G2", "K1", "K2"});
    // In patch order: P1 1, P2 2.5, C 3, M 4, G1 1, G2 2, K1 5, K2 6. The sum is 24.5, so the mean
    // over eight patches is 3.0625 and the largest is 6.
    const double dE[] = {1, 2.5, 3, 4, 1, 2, 5, 6};
    for (int i = 0; i < patches.size(); ++i) {
      setDeltaE(patches[i]->getDelta(), dE[i]);
      // A lightness of 50 everywhere but on K1 and K2 keeps the other patches well above the black
      // point values set below.
      patches[i]->getDelta()->referenceLabValues = {50, 0, 0};
      patches[i]->getDelta()->MeasuredLabValues = {50, 0, 0};
    }
    d("C")->DeltaH = 1.2;
    d("M")->DeltaH = 0.5;
    d("G1")->DeltaH = 0.4;
    d("G2")->DeltaH = 0.9;
    d("C")->DeltaCh = 3;
    d("G1")->DeltaCh = 1;
    d("G2")->DeltaCh = 2;
    d("K1")->referenceLabValues = {20, 0, 0};
    d("K1")->MeasuredLabValues = {22, 0, 0};
    d("K2")->referenceLabValues = {18, 0, 0};
    d("K2")->MeasuredLabValues = {25, 0, 0};
  }
  DeltasPtr d(const QString& name) { return deltasOf(patches, name); }
  // Builds a set over the fixture's shared patches, so a test may change a patch before or after
  // this call and see the change in the results.
  std::unique_ptr<QC> set(QList<QPair<QString, QString>> attributes) {
    // Given attributes come last, so they win over these groups.
    attributes = QList<QPair<QString, QString>>{{"PaperIDs", "P1,P2"},
                                                {"PrimaryIDs", "C,M"},
                                                {"ComposedGreyIDs", "G1,G2"},
                                                {"BlackPointIDs", "K1,K2"},
                                                {"InGamutIDs", "C,G1,K1"}} +
                 attributes;
    QDomDocument doc;
    return std::make_unique<QC>(element(doc, attributes), patches, 0, "", "");
  }
  // Every test with the tolerance 10 (quantiles: fraction 0.5).
  std::unique_ptr<QC> allTests(QList<QPair<QString, QString>> more = {}) {
    // The tolerances are appended after the caller's attributes, and later ones win. The caller
    // can therefore add settings such as rounding, but cannot replace a tolerance through this
    // helper.
    for (int t = 0; t < QC::kTestCount; ++t)
      more << qMakePair(QString(QC::testAttributes()[t]), QString(t == 9 || t == 12 ? "10,0.5" : "10"));
    return set(more);
  }
  QVector<kvMeasuredPatchPtr> patches;
};

TEST_F(ToleranceTests, EachTestTakesItsStatisticOverItsGroup) {
  // Indexed by test number. Test 9 is the middle of 1 1 2 2.5 3 4 5 6, halfway between 2.5 and 3,
  // so 2.75. Test 12 does the same over C, G1 and K1 with 3, 1 and 5, which gives 3. Test 14 is
  // the mean ΔCh over all eight patches, (3 + 1 + 2) / 8 = 0.75, so patches without a value count
  // as zero.
  const double expected[QC::kTestCount] = {6, 3.0625, 2.5, 4, 1.2, 0.9, 2, 2, 1.5, 2.75, 4, 2.5, 3, 3, 0.75, 3};
  const auto qc = allTests();
  for (int t = 0; t < QC::kTestCount; ++t) {
    const Outcome o = run(*qc, t);
    EXPECT_EQ(o.result, QC::kPassed) << t;
    EXPECT_DOUBLE_EQ(o.actual, expected[t]) << t;
    EXPECT_EQ(o.tolerance, 10) << t;
    EXPECT_FALSE(o.rounded) << t;
  }
}

TEST_F(ToleranceTests, RoundingHalfUpExceptTheHueTests) {
  // Compared with the unrounded list, 2.5 becomes 3, 1.5 becomes 2, 2.75 becomes 3 and 0.75
  // becomes 1. The hue tests 4 and 5 keep 1.2 and 0.9.
  const double expected[QC::kTestCount] = {6, 3, 3, 4, 1.2, 0.9, 2, 2, 2, 3, 4, 3, 3, 3, 1, 3};
  const auto qc = allTests({{"RoundingDeltaE", "True"}});
  for (int t = 0; t < QC::kTestCount; ++t) {
    const Outcome o = run(*qc, t);
    EXPECT_DOUBLE_EQ(o.actual, expected[t]) << t;
    // The flag tells whether this test's value was rounded, not whether the set asks for it: the
    // hue tests report false although rounding is on.
    EXPECT_EQ(o.rounded, t != 4 && t != 5) << t;
  }
}

// The value is rounded first and then compared, and a value equal to the tolerance passes. Against
// 3, the value 3.5 rounds to 4 and fails, 3.49 rounds to 3 and passes, and without rounding the
// same 3.49 fails.
TEST_F(ToleranceTests, ComparisonAtTheTolerance) {
  struct Case {
    double largest;
    bool rounding;
    int result;
    double actual;
  };
  const Case cases[] = {{3.5, true, QC::kFailed, 4},  {3.49, true, QC::kPassed, 3}, {3.49, false, QC::kFailed, 3.49},
                        {3.0, false, QC::kPassed, 3}, {2.5, true, QC::kPassed, 3},  {3.01, false, QC::kFailed, 3.01}};
  for (const auto& c : cases) {
    // P1 stays at 1, so P2 alone decides the paper's largest ΔE.
    setDeltaE(d("P2"), c.largest);
    // The attribute PaperDeltaH carries the tolerance of the paper's ΔE test, in spite of the H.
    const auto qc = set({{"PaperDeltaH", "3"}, {"RoundingDeltaE", c.rounding ? "True" : "False"}});
    const Outcome o = run(*qc, QC::PaperDeltaETest);
    EXPECT_EQ(o.result, c.result) << c.largest << " " << c.rounding;
    EXPECT_DOUBLE_EQ(o.actual, c.actual) << c.largest;
    EXPECT_EQ(o.tolerance, 3);
  }
}

// The level is an index into the comma list. An entry that is 0, empty or beyond the end makes the
// test not applicable at that level. A negative level reads the first entry: with "3,7", level -4
// is judged against 3.
TEST_F(ToleranceTests, LevelsPickTheirTolerance) {
  struct Case {
    QString list;
    int64_t level;
    int result;
    double tolerance;
  };
  // The largest ΔE of all patches is 6.
  const Case cases[] = {{"3,7", 0, QC::kFailed, 3}, {"3,7", 1, QC::kPassed, 7}, {"3,7", 2, QC::kNotApplicable, -99},
                        {"0,7", 0, QC::kNotApplicable, -99}, {"0,7", 1, QC::kPassed, 7}, {"", 0, QC::kNotApplicable, -99},
                        {"3,7", -4, QC::kFailed, 3}, {"6", 0, QC::kPassed, 6}};
  for (const auto& c : cases) {
    const auto qc = set({{"MaximumDeltaE", c.list}});
    const Outcome o = run(*qc, QC::MaxDeltaETest, c.level);
    EXPECT_EQ(o.result, c.result) << c.list.toStdString() << " level " << c.level;
    EXPECT_EQ(o.tolerance, c.tolerance) << c.list.toStdString() << " level " << c.level;
    if (c.result == QC::kNotApplicable) {
      // A test that does not apply leaves actual and tolerance untouched, so the start values of
      // Outcome are still there.
      EXPECT_EQ(o.actual, -99);
    }
  }
  const auto qc = allTests();
  // The test numbers run from 0 to 15; one past either end is answered as not applicable.
  EXPECT_EQ(run(*qc, 16).result, QC::kNotApplicable);
  EXPECT_EQ(run(*qc, -1).result, QC::kNotApplicable);
}

TEST_F(ToleranceTests, DeltaEMethodChoosesTheDifference) {
  for (const auto& p : patches) {
    auto delta = p->getDelta();
    // Each difference gets its method number plus one, so the value that comes back names the
    // field that was read: method 2 must give DeltaE94's 3.
    delta->DeltaE76 = 1;
    delta->DeltaECMC = 2;
    delta->DeltaE94 = 3;
    delta->DeltaE2000 = 4;
  }
  for (int method = 0; method <= 3; ++method) {
    const auto qc = allTests({{"DeltaEMethod", QString::number(method)}});
    EXPECT_EQ(run(*qc, QC::MaxDeltaETest).actual, method + 1) << method;
  }
  // An unknown method cannot be judged: every ΔE test is not applicable,
  // the others still run.
  for (const char* method : {"4", "-1", "99"}) {
    const auto qc = allTests({{"DeltaEMethod", method}});
    // These tests judge ΔE and so need a known method.
    for (int t : {0, 1, 2, 3, 6, 9, 11, 12, 13})
      EXPECT_EQ(run(*qc, t).result, QC::kNotApplicable) << method << " test " << t;
    // These judge hue, chroma or the black point, which do not depend on the method, so an unknown
    // one leaves them running.
    for (int t : {4, 5, 7, 8, 10, 14, 15})
      EXPECT_EQ(run(*qc, t).result, QC::kPassed) << method << " test " << t;
  }
}

// The rank is fraction × (n - 1) counted from 0, and a rank between two sorted values is
// interpolated. For 11 patches and 0.95 the rank is 9.5, halfway between 9 and 10. Fractions
// outside 0 to 1 are held at the ends, so 1.5 gives the largest value and -0.5 the smallest.
TEST_F(ToleranceTests, QuantileIsLinearBetweenClosestRanks) {
  struct Case {
    int n;
    QString fraction;
    double expected;
  };
  // Patch i has ΔE i (0 .. n-1).
  const Case cases[] = {{21, "0.95", 19}, {11, "0.95", 9.5}, {11, "0", 0},   {11, "1", 10},
                        {11, "1.5", 10},  {11, "-0.5", 0},   {1, "0", 0},    {1, "0.3", 0},
                        {1, "1", 0},      {4, "0.5", 1.5},   {5, "0.25", 1}};
  for (const auto& c : cases) {
    QStringList names;
    for (int i = 0; i < c.n; ++i)
      names << QString("X%1").arg(i);
    const auto chart = patchesNamed(names);
    for (int i = 0; i < c.n; ++i)
      setDeltaE(chart[i]->getDelta(), i);
    QDomDocument doc;
    // Each patch is also listed as in gamut, so tests 9 and 12 work over the same values and must
    // agree. The tolerance of 100 plays no part here, since only the actual value is checked.
    QC qc(element(doc, {{"AllPatchesQuantile", "100," + c.fraction},
                        {"InGamutPatchesQuantile", "100," + c.fraction},
                        {"InGamutIDs", names.join(',')}}),
          chart, 0, "", "");
    EXPECT_DOUBLE_EQ(run(qc, 9).actual, c.expected) << c.n << " " << c.fraction.toStdString();
    EXPECT_DOUBLE_EQ(run(qc, 12).actual, c.expected) << c.n << " " << c.fraction.toStdString();
  }
}

TEST_F(ToleranceTests, QuantileFractionIsTheLastValueAtEveryLevel) {
  const auto qc = set({{"AllPatchesQuantile", "3.5,0.95"}});
  // Eight values 1 1 2 2.5 3 4 5 6: rank 7.65 lies between 5 and 6.
  const Outcome level0 = run(*qc, 9, 0);
  // Fraction 0.95 of the seven steps between eight values is 6.65 steps: six lead to 5, and 0.65
  // of the way on to 6 makes 5.65.
  EXPECT_DOUBLE_EQ(level0.actual, 5.65);
  EXPECT_EQ(level0.tolerance, 3.5);
  EXPECT_EQ(level0.result, QC::kFailed);
  const Outcome level1 = run(*qc, 9, 1);
  EXPECT_EQ(level1.tolerance, 0.95);
  EXPECT_DOUBLE_EQ(level1.actual, 5.65);
}

TEST_F(ToleranceTests, BlackPointComparesTwoMinima) {
  const auto qc = set({{"BlackPointDiff", "5"}});
  EXPECT_DOUBLE_EQ(run(*qc, 10).actual, 4);  // reference 18 (K2), measured 22 (K1)
  // The measured minimum moves to K1's 10 while the reference minimum stays K2's 18, so the
  // difference is 8, given without a sign. The set was built before this change and still sees it.
  d("K1")->MeasuredLabValues = {10, 0, 0};
  EXPECT_DOUBLE_EQ(run(*qc, 10).actual, 8);  // nothing is cached
}

TEST_F(ToleranceTests, GroupsWithoutEvaluablePatchesAreNotApplicable) {
  QDomDocument doc;
  // With no patches at all there is no maximum, mean or quantile to take. The tests answer not
  // applicable and not a value of 0, which would pass.
  QC none(element(doc, {{"MaximumDeltaE", "3"}, {"AverageDeltaE", "3"}, {"AllPatchesQuantile", "3,0.9"},
                        {"AverageDeltaCh", "3"}, {"PaperDeltaH", "3"}, {"BlackPointDiff", "3"}}),
          {}, 0, "", "");
  for (int t : {0, 1, 9, 14, 2, 10})
    EXPECT_EQ(run(none, t).result, QC::kNotApplicable) << t;

  const auto missing = set({{"PaperDeltaH", "3"}, {"PaperIDs", "Nowhere,P2"}, {"BlackPointIDs", "Nowhere"},
                            {"BlackPointDiff", "1"}, {"PrimaryIDs", "Nowhere"}, {"PrimaryDeltaE", "1"}});
  // Unknown IDs are left out; the known ones still count.
  EXPECT_DOUBLE_EQ(run(*missing, 2).actual, 2.5);
  // With the only ID of the group unknown, nothing is left to compare.
  EXPECT_EQ(run(*missing, 10).result, QC::kNotApplicable);
  EXPECT_EQ(run(*missing, 3).result, QC::kNotApplicable);
  // The paper test, 2.5 against 3, is the only one that can be judged here, and it passes. The
  // tests that do not apply do not hold the set back.
  EXPECT_TRUE(missing->Passed());
}

// Levels are tried in order, and a level passes only if none of its judged tests fails. At Gold
// the largest ΔE 6 exceeds 5; at Silver 6 is within 7 and the mean 3.0625 within 4, so Silver is
// the level that is noted.
TEST_F(ToleranceTests, PassedFindsTheFirstPassingLevel) {
  auto twoLevels = set({{"ToleranceSetNames", "Gold,Silver"}, {"MaximumDeltaE", "5,7"}, {"AverageDeltaE", "4,4"}});
  twoLevels->SetPassed = "earlier";
  EXPECT_TRUE(twoLevels->Passed());
  EXPECT_EQ(twoLevels->getSetPassed(), "Silver");

  auto failing = set({{"ToleranceSetNames", "Gold,Silver"}, {"MaximumDeltaE", "5,5.5"}});
  failing->SetPassed = "earlier";
  // 6 exceeds both 5 and 5.5. When no level passes, the name noted earlier stays as it was.
  EXPECT_FALSE(failing->Passed());
  EXPECT_EQ(failing->getSetPassed(), "earlier");

  auto unnamed = set({{"MaximumDeltaE", "6"}});
  unnamed->SetPassed = "earlier";
  // Without level names there is still one level to judge. It passes with 6 against 6 and writes
  // its empty name over the earlier one.
  EXPECT_TRUE(unnamed->Passed());
  EXPECT_EQ(unnamed->getSetPassed(), "");

  // A level that judges no test does not pass: the failure at Gold stands.
  auto empty = set({{"ToleranceSetNames", "Gold,Silver"}, {"MaximumDeltaE", "1,0"}});
  empty->SetPassed = "earlier";
  // Silver's 0 switches off its only test. If such a level counted as passed, a set could pass
  // without measuring anything.
  EXPECT_FALSE(empty->Passed());
  EXPECT_EQ(empty->verdict(), QC::Verdict::Failed);
  EXPECT_EQ(empty->getSetPassed(), "earlier");
}

// NotEvaluated is kept apart from Failed: it means that no test could be judged at any level. One
// judged test is enough to reach Passed or Failed, as the hue test beside the unknown method
// shows.
TEST_F(ToleranceTests, ASetThatJudgesNoTestIsNotEvaluated) {
  // The largest ΔE is 6, the mean 3.0625, the paper's largest 2.5.
  struct Case {
    const char* what;
    QList<QPair<QString, QString>> attributes;
    QC::Verdict verdict;
    const char* passed;
  };
  const Case cases[] = {
      {"no tolerances", {}, QC::Verdict::NotEvaluated, "earlier"},
      {"only zero tolerances", {{"ToleranceSetNames", "Gold,Silver"}, {"MaximumDeltaE", "0,0"}},
       QC::Verdict::NotEvaluated, "earlier"},
      {"an unknown ΔE method", {{"DeltaEMethod", "7"}, {"MaximumDeltaE", "1"}, {"PaperDeltaH", "1"}},
       QC::Verdict::NotEvaluated, "earlier"},
      {"IDs that name no patch", {{"PaperIDs", "Nowhere"}, {"PaperDeltaH", "1"}, {"BlackPointIDs", "X1"},
                                  {"BlackPointDiff", "1"}},
       QC::Verdict::NotEvaluated, "earlier"},
      {"a hue test beside an unknown method", {{"DeltaEMethod", "7"}, {"MaximumDeltaE", "1"}, {"PrimaryDeltaH", "2"}},
       QC::Verdict::Passed, ""},
      {"one evaluable test failing", {{"PaperIDs", "Nowhere"}, {"PaperDeltaH", "1"}, {"MaximumDeltaE", "5"}},
       QC::Verdict::Failed, "earlier"},
      {"Gold judges nothing, Silver passes", {{"ToleranceSetNames", "Gold,Silver"}, {"MaximumDeltaE", "0,7"}},
       QC::Verdict::Passed, "Silver"},
  };
  for (const Case& c : cases) {
    auto qc = set(c.attributes);
    // A name that no case would produce shows whether the verdict wrote the field or left it.
    qc->SetPassed = "earlier";
    EXPECT_EQ(qc->verdict(), c.verdict) << c.what;
    // Passed is false for a set that is not evaluated as well as for a failed one.
    EXPECT_EQ(qc->Passed(), c.verdict == QC::Verdict::Passed) << c.what;
    EXPECT_EQ(qc->getSetPassed(), c.passed) << c.what;
  }
}

// The levels are walked until the first pass, and their results are kept in order. With "5,0,7"
// the test fails, does not apply and then passes at level 2. With "0,7,1" it stops at level 1, so
// the third entry is not listed. Without a pass, a failure outweighs a level where the test does
// not apply.
TEST_F(ToleranceTests, ATestFailedWhereverItIsJudgedHasFailed) {
  // The largest ΔE is 6.
  struct Case {
    const char* setNames;
    const char* list;
    int result;
    int64_t level;
    QVector<int> levels;
  };
  const Case cases[] = {
      {"A,B", "5", QC::kFailed, 0, {QC::kFailed, QC::kNotApplicable}},
      {"A,B", "5,0", QC::kFailed, 0, {QC::kFailed, QC::kNotApplicable}},
      {"A,B,C", "5,0,7", QC::kPassed, 2, {QC::kFailed, QC::kNotApplicable, QC::kPassed}},
      {"A,B,C", "0,7,1", QC::kPassed, 1, {QC::kNotApplicable, QC::kPassed}},
      {"A,B", "0,5", QC::kFailed, 1, {QC::kNotApplicable, QC::kFailed}},
      {"A,B", "6,1", QC::kPassed, 0, {QC::kPassed}},
      {"A,B", "0,0", QC::kNotApplicable, -1, {QC::kNotApplicable, QC::kNotApplicable}},
  };
  for (const Case& c : cases) {
    auto qc = set({{"ToleranceSetNames", c.setNames}, {"MaximumDeltaE", c.list}});
    const QC::TestVerdict v = qc->testVerdict(QC::MaxDeltaETest);
    EXPECT_EQ(v.result, c.result) << c.list;
    // With a pass this is the passing level, with a failure the level that failed, and -1 when no
    // level judges the test.
    EXPECT_EQ(v.level, c.level) << c.list;
    EXPECT_EQ(v.levels, c.levels) << c.list;
    if (c.result != QC::kNotApplicable)
      EXPECT_DOUBLE_EQ(v.actual, 6) << c.list;
  }
}

// One tolerance above 0 at one level is enough, so "0,3" puts test 15 in use. The share of a
// quantile is not a tolerance: "0,0.95" leaves test 9 out.
TEST_F(ToleranceTests, TestsInUseAreThoseThatApplyAtSomeLevel) {
  struct Case {
    QList<QPair<QString, QString>> attributes;
    QVector<int64_t> inUse;
  };
  const Case cases[] = {
      {{{"MaximumDeltaE", "3"}, {"AverageDeltaE", "2"}, {"AllPatchesQuantile", "3,0.9"}}, {0, 1, 9}},
      // A custom standard writes every unticked test as "0".
      {{{"MaximumDeltaE", "0"}, {"AverageDeltaE", "2"}, {"PaperDeltaH", "0,0"}, {"WhitePointDiff", "0"}}, {1}},
      {{{"AllPatchesQuantile", "0,0.95"}}, {}},
      {{{"ToleranceSetNames", "A,B"}, {"MaximumDeltaCh", "0,3"}}, {15}},
      // A list longer than the named levels refuses the set (ToleranceFile tests).
      {{{"ToleranceSetNames", "A"}, {"MaximumDeltaCh", "0"}}, {}},
  };
  for (const auto& c : cases) {
    auto qc = set(c.attributes);
    // A number that no case expects shows that collecting replaces the old list and does not add
    // to it.
    qc->TestsInUse = {7};
    qc->CollectTestsInUse();
    EXPECT_EQ(qc->getTestsInUse(), c.inUse);
  }
}

// getValues hands out the very difference objects of the patches, in patch order, and the results
// are worked out anew on each call. M's ΔE raised to 12 after the first result therefore becomes
// the largest value and fails against 10.
TEST_F(ToleranceTests, ValuesAreSharedAndNeverCached) {
  const auto qc = allTests();
  const auto values = qc->getValues();
  ASSERT_EQ(values.size(), patches.size());
  for (int i = 0; i < values.size(); ++i)
    EXPECT_EQ(values[i], patches[i]->getDelta());
  EXPECT_EQ(run(*qc, 0).actual, 6);
  setDeltaE(d("M"), 12);
  const Outcome o = run(*qc, 0);
  EXPECT_EQ(o.actual, 12);
  EXPECT_EQ(o.result, QC::kFailed);
}

} // namespace
