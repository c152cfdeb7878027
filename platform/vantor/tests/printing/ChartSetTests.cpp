// Chart sets: the RGB and characterisation-structured sets, extra-ink and
// variable sets, the linearisation chart and charts respaced by a
// printer's linearisation, with their bad input.

#include "../TestHelpers.h"
#include "VantorPrinting.h"
#include "core/Handles.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace vantor::test;

namespace {

// Asks the chart engine for sets of patches and checks their counts, colour spaces, ink sums and
// exact patch values. Most tests go through advanced, which builds the ink limit and extra
// colours, makes the request and hands the result to takeSet; takeSet turns the engine's handles
// into this plain value and releases them, so sets can be compared after their handles are gone.
// The last test feeds a simulated printer's measurements back in and compares a respaced chart
// with the plain one, patch by patch. Refused requests come back as an empty set plus an error
// code.
struct Set {
  int32_t space = -1;
  std::vector<std::vector<double>> patches;
};

// Takes over an array the engine handed out.
Set takeSet(const KvHandle* list, int32_t count) {
  Set out;
  int64_t err = 0;
  // A count of zero or below skips the loop, so the list of a refused request is never read and
  // the result stays empty with space -1.
  for (int32_t i = 0; i < count; ++i) {
    const int32_t space = KvColorGetColorSpace(list[i], &err);
    // The first patch settles the space; each later one has to agree with it.
    EXPECT_TRUE(out.space == -1 || out.space == space);
    out.space = space;
    out.patches.push_back(coordinates(list[i]));
    EXPECT_TRUE(KvColorRelease(list[i]));
  }
  return out;
}

// A limitSpace of 0 means no ink limit is made, whatever limit says, and handle 0 is passed
// instead. For the fixed sets patchCount acts as a ceiling, so callers wanting the whole set pass
// 2000000.
Set advanced(int type, int32_t limitSpace, int limit, int extra, int ratio, int patchCount, int64_t* errOut = nullptr) {
  int64_t err = 0;
  const KvHandle ink = limitSpace ? KvInkLimitCreate(limitSpace, limit, &err) : 0;
  // The extra inks are Lab colours that differ only in a*: -40, 0, 40 and 80 for four of them, so
  // no two are alike.
  std::vector<KvHandle> extras;
  for (int i = 0; i < extra; ++i)
    extras.push_back(lab(60, 40.0 * i - 40, 50));
  int32_t count = -1;
  const KvHandle* list = KvChartCreateAdv(type, ink, extras.data(), extra, 3, ratio, patchCount, &count, &err);
  // The caller gets the code of the chart request itself; takeSet keeps its own error variable and
  // cannot overwrite it.
  if (errOut)
    *errOut = err;
  Set out = takeSet(list, count);
  for (KvHandle e : extras)
    KvColorRelease(e);
  KvInkLimitRelease(ink);
  return out;
}

// Estimates L* from device values alone, to sort patches into dark and light. RGB is decoded with
// the sRGB curve, CMYK by simple multiplication of what each ink lets through. Grey 118 gives
// about 49.6 and grey 119 about 50.0; black ink alone drops below 50 at about 82 percent.
double lightness(const std::vector<double>& p, bool rgb) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  double r, g, b;
  if (rgb) {
    r = lin(p[0] / 255), g = lin(p[1] / 255), b = lin(p[2] / 255);
  } else {
    // Black scales all three channels, so 100 percent black gives Y = 0 and L* 0 whatever the
    // other inks are.
    const double k = 1 - p[3] / 100;
    r = (1 - p[0] / 100) * k, g = (1 - p[1] / 100) * k, b = (1 - p[2] / 100) * k;
  }
  const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  // The linear branch covers the darkest values, where the cube root formula of L* no longer
  // applies.
  return Y > 0.008856 ? 116 * std::cbrt(Y) - 16 : 903.3 * Y;
}

} // namespace

TEST(ChartSets, EveryFixedTypeHasItsCountAndSpace) {
  const struct {
    int type, count;
    int32_t space;
  } cases[] = {{0, 50, KV_CS_CMYK},    {1, 50, KV_CS_RGB},     {2, 343, KV_CS_RGB},     {3, 729, KV_CS_RGB},
               {4, 1728, KV_CS_RGB},   {5, 328, KV_CS_CMYK},   {9, 2989, KV_CS_CMYK},   {10, 1485, KV_CS_CMYK},
               {11, 928, KV_CS_CMYK},  {12, 1617, KV_CS_CMYK}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    int64_t err = 0;
    int32_t count = -1;
    // The profiling program binds the four declared arguments.
    const Set set = takeSet(KvChartCreate(c.type, 0, &count, &err), count);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(static_cast<int>(set.patches.size()), c.count);
    EXPECT_EQ(set.space, c.space);
    // A std::set drops exact duplicates, so equal sizes prove that no patch occurs twice.
    const std::set<std::vector<double>> unique(set.patches.begin(), set.patches.end());
    EXPECT_EQ(unique.size(), set.patches.size());
    const std::vector<double> white = c.space == KV_CS_RGB ? std::vector<double>{255, 255, 255}
                                                           : std::vector<double>{0, 0, 0, 0};
    EXPECT_TRUE(unique.count(white));
  }
  // The RGB grids are whole grids; the structured sets keep their ink limit
  // and hold their CMY grids on paper and under black.
  const Set grid = advanced(2, 0, 0, 0, 50, 2000000);
  // Seven levels from 0 to 255 lie 42.5 apart, rounded to whole values: 42.5 becomes 43 and 127.5
  // becomes 128. Cubed they make the 343 patches of type 2.
  std::set<double> levels;
  for (const auto& p : grid.patches)
    levels.insert(p[0]);
  EXPECT_EQ(levels, (std::set<double>{0, 43, 85, 128, 170, 213, 255}));
  for (int type : {11, 12}) {
    // The counts are those of the table above, so a limit of 320 must not cost these two types any
    // patches.
    const Set set = advanced(type, KV_CS_CMYK, 320, 0, 50, 2000000);
    EXPECT_EQ(set.patches.size(), type == 11 ? 928u : 1617u);
    double most = 0;
    for (const auto& p : set.patches)
      most = std::max(most, p[0] + p[1] + p[2] + p[3]);
    EXPECT_LE(most, 320);
    const std::set<std::vector<double>> unique(set.patches.begin(), set.patches.end());
    for (const std::vector<double>& p : {std::vector<double>{40, 40, 40, 0}, {40, 0, 100, 20}, {0, 100, 0, 100}})
      EXPECT_TRUE(unique.count(p)) << type << ": " << p[0] << " " << p[1] << " " << p[2] << " " << p[3];
  }
}

TEST(ChartSets, ExtraInkSetsHoldEachInksRampAndOverprintsWithinTheLimit) {
  for (int type = 13; type <= 16; ++type) {
    SCOPED_TRACE(type);
    // Types 13 to 16 carry one to four inks beyond CMYK, so type 14 has six inks. The space is
    // found by adding to KV_CS_5COLOR, which relies on the multi-ink codes being consecutive.
    const int extra = type - 12, inks = 4 + extra;
    const Set set = advanced(type, KV_CS_5COLOR + extra - 1, 320, extra, 50, 2000000);
    EXPECT_EQ(set.space, KV_CS_5COLOR + extra - 1);
    ASSERT_GT(set.patches.size(), 530u);
    const std::set<std::vector<double>> unique(set.patches.begin(), set.patches.end());
    EXPECT_EQ(unique.size(), set.patches.size());
    for (const auto& p : set.patches) {
      ASSERT_EQ(static_cast<int>(p.size()), inks);
      double sum = 0;
      for (double v : p)
        sum += v;
      EXPECT_LE(sum, 320);
    }
    // Indices 0 to 3 are CMYK, so the extra inks start at 4.
    for (int e = 4; e < inks; ++e)
      for (double v : {10.0, 50.0, 100.0}) {
        std::vector<double> p(static_cast<size_t>(inks), 0.0);
        p[static_cast<size_t>(e)] = v;
        EXPECT_TRUE(unique.count(p)) << "ink " << e << " at " << v;
        // The patch keeps the extra ink at v and gains full cyan. It is looked up only for the
        // solid, where the sum is 200 and stays within the 320 limit.
        p[0] = 100;  // over cyan
        if (v == 100.0)
          EXPECT_TRUE(unique.count(p)) << "ink " << e << " over cyan";
      }
  }
  int64_t err = 0;
  EXPECT_TRUE(advanced(14, KV_CS_6COLOR, 300, 1, 50, 2000, &err).patches.empty());  // one colour for two inks
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // The extra colour matches type 13, but a four-ink limit does not fit its five-ink space.
  EXPECT_TRUE(advanced(13, KV_CS_CMYK, 300, 1, 50, 2000, &err).patches.empty());
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
}

TEST(ChartSets, VariableSetsHaveTheAskedCountAndDarkShare) {
  for (int type : {17, 18})
    for (int count : {50, 333})
      for (int ratio : {20, 50, 80}) {
        SCOPED_TRACE(testing::Message() << type << " " << count << " " << ratio);
        // Type 18 is an RGB set and takes no ink limit, so its limit argument of 300 has no effect
        // here.
        const Set set = advanced(type, type == 17 ? KV_CS_CMYK : 0, 300, 0, ratio, count);
        ASSERT_EQ(static_cast<int>(set.patches.size()), count);
        EXPECT_EQ(set.space, type == 17 ? KV_CS_CMYK : KV_CS_RGB);
        int dark = 0;
        for (const auto& p : set.patches)
          dark += lightness(p, type == 18) < 50;
        // The share seldom comes out whole: 20 percent of 333 is 66.6, so 66 or 67 dark patches
        // pass.
        EXPECT_NEAR(dark, count * ratio / 100.0, 1.0);
        const std::set<std::vector<double>> unique(set.patches.begin(), set.patches.end());
        EXPECT_EQ(unique.size(), set.patches.size());
      }
  int64_t err = 0;
  // 49 is one below the smallest count accepted above, and the 101 further down is one past a full
  // percentage.
  EXPECT_TRUE(advanced(17, KV_CS_CMYK, 300, 0, 50, 49, &err).patches.empty());
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_TRUE(advanced(18, 0, 0, 0, 101, 100, &err).patches.empty());
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
}

// The engine keeps the sets it was last asked for: a set asked again, after
// others and after more than it keeps, is the set it made the first time,
// each of its settings still telling, and a request refused stays refused.
TEST(ChartSets, ASetAskedAgainIsTheSameAndARefusalStaysARefusal) {
  struct Ask {
    int type;
    int32_t limitSpace;
    int limit;
    int extra;
    int ratio;
    int count;
  };
  // Most entries differ from the first in a single setting: limit, count, type or having no limit.
  // The two of type 17 differ only in ratio. A set remembered without regard to one of these would
  // be handed out for the wrong ask.
  const Ask asks[] = {{9, KV_CS_CMYK, 300, 0, 50, 500}, {9, KV_CS_CMYK, 320, 0, 50, 500},
                      {9, KV_CS_CMYK, 300, 0, 50, 501}, {12, KV_CS_CMYK, 300, 0, 50, 500},
                      {17, KV_CS_CMYK, 300, 0, 20, 120}, {17, KV_CS_CMYK, 300, 0, 80, 120},
                      {13, 0, 0, 1, 50, 400},            {9, 0, 0, 0, 50, 500}};
  std::vector<Set> first;
  for (const Ask& a : asks)
    first.push_back(advanced(a.type, a.limitSpace, a.limit, a.extra, a.ratio, a.count));
  // All pairs must differ, otherwise the comparisons below could not tell a mixed-up set from the
  // right one.
  for (size_t i = 0; i < first.size(); ++i)
    for (size_t j = i + 1; j < first.size(); ++j)
      EXPECT_NE(first[i].patches, first[j].patches) << i << " and " << j << " made one set";
  // More sets than are kept in between.
  for (int count = 60; count < 100; ++count)
    ASSERT_EQ(advanced(0, 0, 0, 0, 50, count).patches.size(), std::min<size_t>(count, 50));
  // The first round follows forty other requests; the second follows a full pass over these same
  // asks.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < first.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", ask " << i);
      const Ask& a = asks[i];
      const Set again = advanced(a.type, a.limitSpace, a.limit, a.extra, a.ratio, a.count);
      EXPECT_EQ(again.space, first[i].space);
      EXPECT_EQ(again.patches, first[i].patches);
    }
  // Asking twice shows that the second refusal gives the same error code and does not turn into an
  // empty success.
  for (int round = 0; round < 2; ++round) {
    int64_t err = 0;
    EXPECT_TRUE(advanced(17, KV_CS_CMYK, 300, 0, 50, 49, &err).patches.empty());
    EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
    EXPECT_TRUE(advanced(19, 0, 0, 0, 50, 100, &err).patches.empty());
    EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  }
}

TEST(ChartSets, LinearizationChartsArePaperThenRamps) {
  // Each count is one paper patch plus (inks + 4) ramps of steps - 1 patches, since the ramps
  // share the paper as their start. CMYK in 28 steps gives 1 + 8 * 27 = 217, RGB in 11 steps 1 + 7
  // * 10 = 71.
  const struct {
    int32_t space;
    int steps, count;
  } cases[] = {{KV_CS_CMYK, 28, 217}, {KV_CS_CMYK, 2, 9}, {KV_CS_CMYK, 11, 81},
               {KV_CS_RGB, 11, 71},   {KV_CS_CMY, 5, 29}, {KV_CS_6COLOR, 6, 51}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.space << " " << c.steps);
    int64_t err = 0;
    int32_t count = -1;
    const Set set = takeSet(KvLinearizationPatchesCreate(c.space, c.steps, &count, &err), count);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(static_cast<int>(set.patches.size()), c.count);
    EXPECT_EQ(set.space, c.space);
    const double paper = c.space == KV_CS_RGB ? 255 : 0;
    for (double v : set.patches[0])
      EXPECT_EQ(v, paper);
    // The first ramp: the first ink alone, rising to its solid.
    for (int j = 1; j < c.steps; ++j) {
      const auto& p = set.patches[static_cast<size_t>(j)];
      // Step 3 of 11 is 30 percent. RGB runs the other way, from 255 at paper to 0 at the solid,
      // so the same step reads 178.5.
      const double tone = 100.0 * j / (c.steps - 1);
      EXPECT_NEAR(p[0], c.space == KV_CS_RGB ? 255 * (1 - tone / 100) : tone, 1e-9);
      for (size_t k = 1; k < p.size(); ++k)
        EXPECT_EQ(p[k], paper);
    }
    // The last ramp: the first three inks together.
    const auto& last = set.patches.back();
    for (size_t k = 0; k < 3; ++k)
      EXPECT_EQ(last[k], c.space == KV_CS_RGB ? 0 : 100);
  }
  int64_t err = 0;
  int32_t count = -1;
  // A single step would leave a ramp with no patch beyond the paper; two is the smallest number
  // used above.
  EXPECT_EQ(KvLinearizationPatchesCreate(KV_CS_CMYK, 1, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_EQ(KvLinearizationPatchesCreate(KV_CS_LAB, 28, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(KvLinearizationPatchesCreate(KV_CS_CMYK, 28, nullptr, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

namespace {

// A printer whose inks gain strongly: L*a*b* of a tone t of each ink alone.
vantor::science::Lab printed(int ink, double t) {
  // The gain curve: a tone of 50 gives f = 0.75, three quarters of the way to the solid.
  const double f = 1 - (1 - t / 100) * (1 - t / 100);
  const double hue[4][2] = {{-30, -45}, {70, -5}, {-5, 85}, {0, 0}};
  // At tone 0 each ink gives the same paper, L*a*b* 96, 1, -2. At 100 black reaches L* 16 and the
  // others 51.
  return {96 - (ink == 3 ? 80 : 45) * f, 1 + hue[ink][0] * f, -2 + hue[ink][1] * f};
}

// The accumulated CIEDE2000 along an ink's ramp up to tone t, finely.
double accumulated(int ink, double t) {
  // Sums small differences along the curve instead of taking one from end to end, because
  // CIEDE2000 values over long distances do not add up. Tone 0 gives 0.
  double sum = 0;
  vantor::science::Lab last = printed(ink, 0);
  for (int s = 1; s <= 2000; ++s) {
    const vantor::science::Lab next = printed(ink, t * s / 2000);
    sum += vantor::science::deltaE2000(last, next, 1, 1, 1);
    last = next;
  }
  return sum;
}

} // namespace

TEST(ChartSets, ALinearizedChartPrintsEqualSteps) {
  // The printer's linearisation chart "measured".
  int64_t err = 0;
  int32_t count = 0;
  const KvHandle* made = KvLinearizationPatchesCreate(KV_CS_CMYK, 21, &count, &err);
  // The handles are copied out because they serve as input to several calls below; the test owns
  // them, and the measured ones, until the releases at its end.
  std::vector<KvHandle> targets(made, made + count), measured;
  for (KvHandle t : targets) {
    const std::vector<double> v = coordinates(t);
    // With exactly one ink above zero, on is that ink's index; with none, the patch is paper.
    int on = -1, n = 0;
    for (int k = 0; k < 4; ++k)
      if (v[static_cast<size_t>(k)] > 0) {
        on = k;
        ++n;
      }
    // Only the single-ink ramps and the paper are read; overprints measure
    // as something else altogether.
    const vantor::science::Lab l = n == 1 ? printed(on, v[static_cast<size_t>(on)]) : n == 0 ? printed(0, 0)
                                                                                       : vantor::science::Lab{30, 0, 0};
    measured.push_back(lab(l.L, l.a, l.b));
  }
  // 400 is four full inks, so the limit rules out no combination.
  const KvHandle limit = KvInkLimitCreate(KV_CS_CMYK, 400, &err);
  int32_t plainCount = 0, linearCount = 0;
  const Set plain = takeSet(KvChartCreateAdv(5, limit, nullptr, 0, 3, 50, 328, &plainCount, &err), plainCount);
  const Set linear = takeSet(KvChartCreateAdvWithLinearization(5, limit, nullptr, 0, 50, 328, &linearCount,
                                                              targets.data(), measured.data(), count, &err),
                             linearCount);
  ASSERT_EQ(err, 0);
  // The loop pairs plain and linear patches by index, so a difference in length has to stop the
  // test here.
  ASSERT_EQ(linear.patches.size(), plain.patches.size());
  int ramps = 0;
  for (size_t i = 0; i < plain.patches.size(); ++i) {
    const auto& p = plain.patches[i];
    int on = -1, n = 0;
    for (int k = 0; k < 4; ++k)
      if (p[static_cast<size_t>(k)] > 0) {
        on = k;
        ++n;
      }
    if (n != 1)
      continue;
    // A tone t of one ink prints t percent of the ink's whole difference.
    const double v = linear.patches[i][static_cast<size_t>(on)];
    // The plain chart gives the wanted share, the linear one the tone that should print it. In
    // plain Lab distance this printer is halfway at a tone of about 29, so a wanted 50 has to come
    // out much lower.
    EXPECT_NEAR(accumulated(on, v) / accumulated(on, 100), p[static_cast<size_t>(on)] / 100, 0.02)
        << "ink " << on << " tone " << p[static_cast<size_t>(on)];
    ++ramps;
  }
  // Guards against a pass in which hardly any single-ink patch was compared.
  EXPECT_GT(ramps, 20);
  // Paper and solids stay.
  EXPECT_EQ(linear.patches[0], plain.patches[0]);

  // Bad input: no paper white among the linearisation patches, no arrays,
  // no patches.
  int32_t out = -1;
  // Paper is the first linearisation patch, so starting both arrays one further on drops it while
  // targets and measurements stay paired.
  EXPECT_EQ(KvChartCreateAdvWithLinearization(5, limit, nullptr, 0, 50, 328, &out, targets.data() + 1,
                                              measured.data() + 1, count - 1, &err),
            nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvChartCreateAdvWithLinearization(5, limit, nullptr, 0, 50, 328, &out, nullptr, measured.data(), count,
                                              &err),
            nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  EXPECT_EQ(KvChartCreateAdvWithLinearization(5, limit, nullptr, 0, 50, 328, &out, targets.data(), measured.data(), 0,
                                              &err),
            nullptr);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  // out began at -1, so 0 shows that a refusal resets the count.
  EXPECT_EQ(out, 0);
  // A live handle of another kind: an ink limit where a colour is expected. It has to be refused
  // by its type, so the limit is released only after this call.
  const KvHandle wrong[] = {limit};
  EXPECT_EQ(KvChartCreateAdvWithLinearization(5, limit, nullptr, 0, 50, 328, &out, wrong, measured.data(), 1, &err),
            nullptr);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  for (KvHandle h : targets)
    KvColorRelease(h);
  for (KvHandle h : measured)
    KvColorRelease(h);
  KvInkLimitRelease(limit);
}
