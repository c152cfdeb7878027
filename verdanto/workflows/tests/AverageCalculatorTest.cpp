// The arithmetic behind the averaging page: comparison patches, their ranking
// and statistics (held against an independent computation through LittleCMS),
// and the average built in the reference chart's passes.
#include "AverageFixture.h"

#include "AverageCalculator.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

using namespace averagetest;

namespace {

// Figures for all patches, for the worst tenth (10) and for the rest (90), to hold against those
// of summarize.
struct Expected {
  double meanAll, mean90, mean10, sdAll, sd90, sd10, maxAll, max90;
};

// The statistics from scratch: ΔE by LittleCMS, sorted largest first, k = n
// div 10, deviations about the mean of all.
Expected expectedStatistics(const kvChartMeasurementGrid& ref, const kvChartMeasurementGrid& other, bool de2000) {
  // n must be at least 1: the means divide by it and e[0] is read below. The shorter chart sets
  // it, as in comparisonPatches.
  const int n = int(std::min(ref.getPatchCount(), other.getPatchCount()));
  std::vector<double> e;
  for (int i = 0; i < n; ++i) {
    // Both patches need a reading, since coords gives an empty vector for none and the indexing
    // below takes three values.
    const QVector<double> a = coords(ref.getOriginalPatch(i)->getMeasuredValue());
    const QVector<double> b = coords(other.getOriginalPatch(i)->getMeasuredValue());
    cmsCIELab la{a[0], a[1], a[2]}, lb{b[0], b[1], b[2]};
    // Weights of 1 leave the CIEDE2000 terms unscaled; cmsDeltaE is the plain distance in Lab, the
    // 1976 formula.
    e.push_back(de2000 ? cmsCIE2000DeltaE(&la, &lb, 1, 1, 1) : cmsDeltaE(&la, &lb));
  }
  // Sorting through reverse iterators puts the largest first, so indices below k are the worst
  // tenth and e[k] is the largest of the rest.
  std::sort(e.rbegin(), e.rend());
  // Rounds down: 7 patches give 0, 10 give 1 and 123 give 12. As k stays below n, n - k is never
  // zero.
  const int k = n / 10;
  Expected x{};
  double total = 0, top = 0;
  for (int i = 0; i < n; ++i) {
    total += e[i];
    if (i < k)
      top += e[i];
  }
  x.meanAll = total / n;
  // For differences 0, 0.5 and so on to 4.5, k is 1 and this is (22.5 - 4.5) / 9 = 2.
  x.mean90 = (total - top) / (n - k);
  x.mean10 = k ? top / k : 0;
  double s = 0, s90 = 0, s10 = 0;
  for (int i = 0; i < n; ++i) {
    const double d = (e[i] - x.meanAll) * (e[i] - x.meanAll);
    s += d;
    (i < k ? s10 : s90) += d;
  }
  x.sdAll = std::sqrt(s / n);
  x.sd90 = std::sqrt(s90 / (n - k));
  // With no worst tenth the figure stays 0 rather than dividing by zero.
  x.sd10 = k ? std::sqrt(s10 / k) : 0;
  x.maxAll = e[0];
  x.max90 = e[k];
  return x;
}

}  // namespace

TEST_F(AverageTest, StatisticsMatchAnIndependentComputation) {
  // The sizes cover no worst patch (7), the first size with one (10), an even tenth (100) and one
  // that rounds down (123 gives 12).
  for (const int n : {7, 10, 100, 123}) {
    for (const bool de2000 : {true, false}) {
      SCOPED_TRACE(testing::Message() << n << " patches, " << (de2000 ? "2000" : "76"));
      const auto ref = makeChart(n, [](int i) { return sampleLab(1, i); });
      const auto other = makeChart(n, [](int i) { return sampleLab(2, i); });
      QVector<kvMeasuredPatchPtr> patches = AverageCalculator::comparisonPatches(*ref, *other);
      // summarize takes the formula as an index: 3 is held against CIEDE2000 here and 0 against
      // the 1976 distance. It also sets the flags on the patches, which are checked below.
      const auto s = AverageCalculator::summarize(patches, de2000 ? 3 : 0);
      const Expected x = expectedStatistics(*ref, *other, de2000);
      EXPECT_EQ(s.n, n);
      EXPECT_EQ(s.k, n / 10);
      EXPECT_NEAR(s.meanAll, x.meanAll, 1e-6);
      EXPECT_NEAR(s.mean90, x.mean90, 1e-6);
      EXPECT_NEAR(s.deviationAll, x.sdAll, 1e-6);
      EXPECT_NEAR(s.deviation90, x.sd90, 1e-6);
      EXPECT_NEAR(s.maxAll, x.maxAll, 1e-6);
      EXPECT_NEAR(s.max90, x.max90, 1e-6);
      // Below ten patches k is 0, so there is no highest group and its mean and deviation are not
      // compared.
      EXPECT_EQ(s.hasHighest(), n >= 10);
      if (n >= 10) {
        EXPECT_NEAR(s.mean10, x.mean10, 1e-6);
        EXPECT_NEAR(s.deviation10, x.sd10, 1e-6);
      }
      // Back in chart order, the worst flagged alone, k flagged in all.
      int flagged = 0, worst = 0;
      for (int i = 0; i < patches.size(); ++i) {
        EXPECT_EQ(patches[i]->OriginalPatchID, i);
        flagged += patches[i]->inWorst10Percent;
        worst += patches[i]->WorstDelta;
        if (patches[i]->WorstDelta) {
          // The flagged patch must hold the largest difference under the formula just used, since
          // the ranking can change with the formula.
          EXPECT_NEAR(patches[i]->getDelta()->getDeltaE(de2000 ? 3 : 0), x.maxAll, 1e-6);
        }
      }
      EXPECT_EQ(flagged, n / 10);
      EXPECT_EQ(worst, n >= 10 ? 1 : 0);
    }
  }
}

// An empty list must give a mean of 0, not the undefined result of dividing by a count of 0.
TEST_F(AverageTest, EmptyComparisonHasNoStatistics) {
  QVector<kvMeasuredPatchPtr> none;
  const auto s = AverageCalculator::summarize(none, 3);
  EXPECT_FALSE(s.hasAll());
  EXPECT_FALSE(s.hasHighest());
  EXPECT_EQ(s.meanAll, 0);
}

TEST_F(AverageTest, ExactlyTenPatchesMakeOneWorstPatch) {
  // Only b differs, by 0.5 per patch, so the 1976 differences are 0, 0.5 and so on to 4.5 and
  // patch 9 is the worst.
  const auto ref = makeChart(10, [](int i) { return Lab{50, 0, 0.5 * i}; });
  const auto other = makeChart(10, [](int) { return Lab{50, 0, 0}; });
  auto patches = AverageCalculator::comparisonPatches(*ref, *other);
  const auto s = AverageCalculator::summarize(patches, 0);
  EXPECT_EQ(s.k, 1);
  EXPECT_TRUE(patches[9]->WorstDelta);
  EXPECT_TRUE(patches[9]->inWorst10Percent);
  EXPECT_NEAR(s.mean10, 4.5, 1e-9);
  // The spread of the worst tenth is taken about the mean of all ten, 22.5 / 10 = 2.25. About its
  // own mean a single patch would give 0.
  EXPECT_NEAR(s.deviation10, 4.5 - 2.25, 1e-9);
  // The largest difference once patch 9 is set aside is that of patch 8, 8 * 0.5.
  EXPECT_NEAR(s.max90, 4.0, 1e-9);
}

// Checked in both orders, so that neither the reference nor the other file is read past its end.
TEST_F(AverageTest, ComparisonCoversTheShorterFile) {
  const auto ref = makeChart(120, [](int i) { return sampleLab(1, i); });
  const auto other = makeChart(100, [](int i) { return sampleLab(2, i); });
  EXPECT_EQ(AverageCalculator::comparisonPatches(*ref, *other).size(), 100);
  EXPECT_EQ(AverageCalculator::comparisonPatches(*other, *ref).size(), 100);
}

// Averaging three files leaves the reference on its last pass, index 2, which holds the readings
// of c. A comparison that read the current pass would then measure c against b.
TEST_F(AverageTest, ComparisonReadsTheReferencePassZeroWhateverPassIsCurrent) {
  const auto ref = makeChart(12, [](int i) { return sampleLab(1, i); });
  const auto b = makeChart(12, [](int i) { return sampleLab(2, i); });
  const auto c = makeChart(12, [](int i) { return sampleLab(3, i); });
  auto before = AverageCalculator::comparisonPatches(*ref, *b);
  AverageCalculator::averageInto(*ref, {ref, b, c}, 0);
  // Without this the second comparison would run on pass 0 anyway and prove nothing.
  ASSERT_EQ(ref->getAveragingIndex(), 2);
  auto after = AverageCalculator::comparisonPatches(*ref, *b);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(coords(after[i]->getReferenceValue()), coords(before[i]->getReferenceValue())) << i;
    EXPECT_DOUBLE_EQ(after[i]->getDelta()->DeltaE2000, before[i]->getDelta()->DeltaE2000) << i;
  }
  // The chart stays on the pass the average left it on.
  EXPECT_EQ(ref->getOriginalPatch(0)->getAveragingIndex(), 2);
}

// Patch 3 has no source colour in either chart, which makes it blank. makeChart still gives it a
// reading, yet the comparison carries no measured value for it, and it counts in n with a
// difference of 0.
TEST_F(AverageTest, BlankPatchesCountWithZeroDifference) {
  const auto ref = makeChart(10, [](int i) { return sampleLab(1, i); }, "Chart A", "M1", {3});
  const auto other = makeChart(10, [](int i) { return sampleLab(2, i); }, "Chart A", "M1", {3});
  auto patches = AverageCalculator::comparisonPatches(*ref, *other);
  ASSERT_EQ(patches.size(), 10);
  EXPECT_TRUE(patches[3]->getIsBlank());
  EXPECT_EQ(patches[3]->getMeasuredValue(), nullptr);
  EXPECT_EQ(patches[3]->getDelta()->getDeltaE(3), 0);
  EXPECT_EQ(AverageCalculator::summarize(patches, 3).n, 10);
}

// A file read in part compared with one read whole: its patches without a
// reading take no part, neither as no difference nor among the worst; the
// figures are those of the patches both hold.
TEST_F(AverageTest, PatchesAFileReadInPartLacksTakeNoPart) {
  const auto ref = makeChart(120, [](int i) { return sampleLab(1, i); });
  const auto other = makeChart(120, [](int i) { return sampleLab(2, i); });
  // sampleLab depends on seed and patch alone, so these short charts hold the same readings as the
  // first 50 patches of the long ones. They stand in for them because expectedStatistics cannot
  // take a patch without a reading.
  const auto held = makeChart(50, [](int i) { return sampleLab(1, i); });
  const auto heldOther = makeChart(50, [](int i) { return sampleLab(2, i); });
  for (int i = 50; i < 120; ++i)
    other->getOriginalPatch(i)->ClearMeasurement();
  auto patches = AverageCalculator::comparisonPatches(*ref, *other);
  const auto s = AverageCalculator::summarize(patches, 3);
  const Expected x = expectedStatistics(*held, *heldOther, true);
  // places counts the positions compared, n those with a reading on both sides. The worst tenth
  // comes from n, so k is 50 / 10 = 5 and not 12.
  EXPECT_EQ(s.places, 120);
  EXPECT_EQ(s.n, 50);
  EXPECT_EQ(s.k, 5);
  EXPECT_NEAR(s.meanAll, x.meanAll, 1e-6);
  EXPECT_NEAR(s.mean90, x.mean90, 1e-6);
  EXPECT_NEAR(s.mean10, x.mean10, 1e-6);
  EXPECT_NEAR(s.deviationAll, x.sdAll, 1e-6);
  EXPECT_NEAR(s.deviation90, x.sd90, 1e-6);
  EXPECT_NEAR(s.maxAll, x.maxAll, 1e-6);
  EXPECT_NEAR(s.max90, x.max90, 1e-6);
  int flagged = 0;
  for (int i = 0; i < patches.size(); ++i) {
    EXPECT_EQ(patches[i]->OriginalPatchID, i);
    flagged += patches[i]->inWorst10Percent;
    // The patches without a reading stay in the list at their own index, but carry neither flag.
    if (i >= 50) {
      EXPECT_FALSE(patches[i]->inWorst10Percent) << i;
      EXPECT_FALSE(patches[i]->WorstDelta) << i;
    }
  }
  EXPECT_EQ(flagged, 5);
}

TEST_F(AverageTest, AverageFillsOnePassPerFileReferenceFirst) {
  const auto a = makeChart(5, [](int i) { return sampleLab(1, i); });
  const auto b = makeChart(5, [](int i) { return sampleLab(2, i); });
  const auto c = makeChart(5, [](int i) { return sampleLab(3, i); });
  // List order A, B (the reference), C.
  AverageCalculator::averageInto(*b, {a, b, c}, 1);
  // The reference takes pass 0 wherever it stands in the list, and the others follow in list
  // order: B, A, C, hence seeds 2, 1, 3.
  for (int i = 0; i < 5; ++i) {
    const kvMeasuredPatchPtr p = b->getOriginalPatch(i);
    ASSERT_EQ(p->getAveragingCount(), 3);
    const Lab expected[3] = {sampleLab(2, i), sampleLab(1, i), sampleLab(3, i)};
    for (int pass = 0; pass < 3; ++pass) {
      // getMeasuredValue returns the reading of the selected pass, so the pass is chosen before
      // each read.
      p->setAveragingIndex(pass);
      const QVector<double> v = coords(p->getMeasuredValue());
      ASSERT_EQ(v.size(), 3);
      EXPECT_DOUBLE_EQ(v[0], expected[pass][0]);
      EXPECT_DOUBLE_EQ(v[2], expected[pass][2]);
    }
  }
}

// The second average has fewer files than the first, so passes left over from the first would show
// up in the mean.
TEST_F(AverageTest, AverageDropsPassesOfAnEarlierAverage) {
  const auto ref = makeChart(20, [](int i) { return sampleLab(1, i); });
  const auto b = makeChart(20, [](int i) { return sampleLab(2, i); });
  const auto shortFile = makeChart(10, [](int i) { return sampleLab(3, i); });
  AverageCalculator::averageInto(*ref, {ref, b, shortFile}, 0);
  // B left the list: the short file is now pass 1, and where it has no patch
  // only the reference counts, never B's earlier values.
  AverageCalculator::averageInto(*ref, {ref, shortFile}, 0);
  for (int i = 0; i < 20; ++i) {
    const QVector<double> mean = coords(ref->getOriginalPatch(i)->getAveragedColour());
    const Lab r = sampleLab(1, i), s = sampleLab(3, i);
    // Patch 0 averages 23.125 and 29.375 to 26.25. Patch 15 is beyond the short file and keeps the
    // reference's 58.125; B's 61.25 would have pulled it to 59.6875.
    const double L = i < 10 ? (r[0] + s[0]) / 2 : r[0];
    EXPECT_NEAR(mean[0], L, 1e-9) << i;
  }
}

TEST_F(AverageTest, DisplayNameEndsBeforeTheFirstCxf) {
  // Case is ignored and everything from the first match on goes, so the 3 of cxf3 and a doubled
  // extension vanish too. A name without a match stays whole, and one that is only the extension
  // becomes empty.
  const struct {
    const char* file;
    const char* shown;
  } cases[] = {{"Press A.cxf3", "Press A"}, {"run.1.cxf", "run.1"}, {"Job 12.CXF", "Job 12"},
               {"a.cxf.cxf", "a"},          {"plain.xml", "plain.xml"}, {".cxf", ""}};
  for (const auto& c : cases)
    EXPECT_EQ(AverageCalculator::displayName(c.file), c.shown) << c.file;
}
