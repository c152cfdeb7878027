// Profiling targets: counts, ink limit, fixed patches, coverage, errors.

#include "../TestHelpers.h"
#include "VantorPrinting.h"
#include "core/Handles.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

using vantor::Cmyk;

namespace {

// Checks the sets of CMYK patches made for profiling charts: how many there are, that none
// repeats, that the ink limit holds, how evenly they fill the space, and what bad arguments give.
// The chart helper makes the call, copies the returned colours into plain values and releases each
// handle, so that most checks can work on vectors. One case compares the number of live colour
// handles before and after a row of refused calls.
std::vector<Cmyk> chart(int type, int limit, int patchCount, int64_t* errOut = nullptr) {
  int64_t err = 0;
  KvHandle ink = limit > 0 ? KvInkLimitCreate(KV_CS_CMYK, limit, &err) : 0;
  // Starts at -1 so that the copy loop does not run if the call leaves the count unwritten.
  int32_t count = -1;
  const KvHandle* list = KvChartCreateAdv(type, ink, nullptr, 0, 3, 0, patchCount, &count, &err);
  if (errOut)
    *errOut = err;
  std::vector<Cmyk> out;
  for (int32_t i = 0; i < count; ++i) {
    auto c = vantor::test::coordinates(list[i]);
    EXPECT_EQ(KvColorGetColorSpace(list[i], &err), KV_CS_CMYK);
    out.push_back({c[0], c[1], c[2], c[3]});
    EXPECT_TRUE(KvColorRelease(list[i]));
  }
  KvInkLimitRelease(ink);
  return out;
}

// Compares doubles exactly, so a fixed patch has to hold the very value asked for, such as 100 and
// not 99.999.
bool contains(const std::vector<Cmyk>& set, const Cmyk& p) {
  return std::find(set.begin(), set.end(), p) != set.end();
}

} // namespace

TEST(Targets, CountsOfEveryTypeAsTheWorkflowAsks) {
  // Types 0 and 10 are asked for far more patches than they have and give their full 50 and 1485.
  // The types between them are asked for exactly the number they return.
  const struct { int type, asked, expected; } cases[] = {
      {0, 2000000, 50}, {5, 328, 328}, {6, 530, 530}, {7, 917, 917},
      {8, 1379, 1379}, {9, 2989, 2989}, {10, 1000000, 1485}};
  for (const auto& c : cases) {
    const auto set = chart(c.type, 400, c.asked);
    EXPECT_EQ(static_cast<int>(set.size()), c.expected) << c.type;
    // A std::set keeps equal patches once, so its size drops below the chart's as soon as one
    // repeats.
    std::set<Cmyk> unique(set.begin(), set.end());
    EXPECT_EQ(unique.size(), set.size()) << "duplicates in type " << c.type;
    EXPECT_TRUE(contains(set, {0, 0, 0, 0}));
    EXPECT_TRUE(contains(set, {100, 0, 0, 0}));
    EXPECT_TRUE(contains(set, {0, 0, 0, 100}));
    EXPECT_TRUE(contains(set, {100, 100, 0, 0}));
  }
}

TEST(Targets, InkLimitHoldsAndTheSetIsDeterministic) {
  const auto a = chart(8, 300, 1379);
  const auto b = chart(8, 300, 1379);
  // Vectors compare position by position, so the order of the patches has to repeat as well as
  // their values.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.size(), 1379u);
  double maxSum = 0;
  for (const Cmyk& p : a) {
    maxSum = std::max(maxSum, p[0] + p[1] + p[2] + p[3]);
    for (double v : p)
      EXPECT_TRUE(v >= 0 && v <= 100);
  }
  EXPECT_LE(maxSum, 300.0);
  EXPECT_GE(maxSum, 295.0);  // the limit itself is sampled
  // Ramps and solids of single inks are all there.
  for (int ink = 0; ink < 4; ++ink)
    for (double v : {5.0, 50.0, 100.0}) {
      Cmyk p{0, 0, 0, 0};
      p[ink] = v;
      EXPECT_TRUE(contains(a, p)) << ink << " " << v;
    }
}

TEST(Targets, CoversTheInkLimitedSpaceEvenly) {
  const auto set = chart(7, 320, 917);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 100);
  double worst = 0, sum = 0;
  int n = 0;
  while (n < 2000) {
    Cmyk q{u(rng), u(rng), u(rng), u(rng)};
    // Points over the limit are drawn again and not counted, since the chart has no patches there
    // and they would inflate the distances.
    if (q[0] + q[1] + q[2] + q[3] > 320)
      continue;
    double best = 1e9;
    // Finds the distance to the nearest patch in ink percent. A patch 10 away in each of the four
    // inks is sqrt(400) = 20 away.
    for (const Cmyk& p : set) {
      double d = 0;
      for (int j = 0; j < 4; ++j)
        d += (p[j] - q[j]) * (p[j] - q[j]);
      best = std::min(best, std::sqrt(d));
    }
    worst = std::max(worst, best);
    sum += best;
    ++n;
  }
  // The mean catches a chart that is thin overall, the worst distance one with a single large
  // hole.
  EXPECT_LT(sum / n, 15.0);
  EXPECT_LT(worst, 32.0);
}

TEST(Targets, PatchCountIsAnUpperBound) {
  // The full sets have 2989 and 1485 patches, as the count test shows, yet a smaller request is
  // met exactly.
  EXPECT_EQ(chart(9, 400, 500).size(), 500u);
  EXPECT_EQ(chart(10, 400, 700).size(), 700u);
  int32_t count = -1;
  int64_t err = 0;
  // The shorter call takes no patch count, so type 0 comes back with its full 50.
  const KvHandle* list = KvChartCreate(0, 0, &count, &err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(count, 50);
  for (int i = 0; i < count; ++i)
    KvColorRelease(list[i]);
}

TEST(Targets, BadArgumentsGiveErrorsAndNoColours) {
  // The colours made in this test are released before the final check, so a handle left behind by
  // a refused call would raise the count.
  const size_t before = vantor::handles().count(vantor::Kind::Color);
  int64_t err = 0;
  EXPECT_TRUE(chart(19, 400, 1000, &err).empty());
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_TRUE(chart(7, 400, 0, &err).empty());
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  EXPECT_TRUE(chart(7, 400, 10, &err).empty());  // no room for the fixed patches
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  int32_t count = -1;
  KvHandle extra = vantor::test::lab(50, 0, 0);
  EXPECT_EQ(KvChartCreateAdv(7, 0, &extra, 1, 3, 0, 917, &count, &err), nullptr);  // no extra inks in type 7
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // A refused call has to write 0 over the -1, so a caller that loops up to the count does
  // nothing.
  EXPECT_EQ(count, 0);
  KvHandle rgbLimit = KvInkLimitCreate(KV_CS_CMY, 250, &err);
  EXPECT_EQ(KvChartCreateAdv(7, rgbLimit, nullptr, 0, 3, 0, 917, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_EQ(KvChartCreateAdv(7, extra, nullptr, 0, 3, 0, 917, &count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  EXPECT_EQ(KvChartCreateAdv(7, 0, nullptr, 0, 3, 0, 917, nullptr, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  KvInkLimitRelease(rgbLimit);
  KvColorRelease(extra);
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), before);
}
