// Correction colours of an optimised second chart: counts, spread, errors.

#include "../TestHelpers.h"
#include "VantorPrinting.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Plain copy of one call's result, so tests can go on using the values after the handles are
// released. The error starts at -1, so a 0 shows that the call really wrote it.
struct CorrectionSet {
  std::vector<vantor::science::Lab> labs;
  int64_t error = -1;
  bool released = false;
};

CorrectionSet correctionValues(int32_t asked) {
  CorrectionSet set;
  int32_t count = asked;
  // The count goes in as the number asked for and comes back as the number made, which is why the
  // loop and the release use it and not the argument.
  const KvHandle* colors = KvColorCorrectionValuesLabCreate(&count, &set.error);
  if (colors == nullptr)
    return set;
  for (int32_t i = 0; i < count; ++i) {
    int64_t err = 0;
    EXPECT_EQ(KvColorGetColorSpace(colors[i], &err), KV_CS_LAB);
    const std::vector<double> c = vantor::test::coordinates(colors[i]);
    set.labs.push_back({c[0], c[1], c[2]});
  }
  // Comes after the loop because the handles must still be live while their coordinates are read.
  set.released = KvReleaseChart(colors, count) == 1;
  return set;
}

// Distance from the grey axis, exactly 0 for a neutral colour.
double chroma(const vantor::science::Lab& lab) { return std::hypot(lab.a, lab.b); }

} // namespace

TEST(CorrectionValues, CountAskedOnEntryOrAHundred) {
  // Zero or a negative count means the default of 100; positive counts up to 600 are met exactly.
  const struct { int32_t asked, made; } cases[] = {{100, 100}, {0, 100}, {-3, 100}, {1, 1}, {37, 37}, {600, 600}};
  for (const auto& c : cases) {
    const CorrectionSet set = correctionValues(c.asked);
    EXPECT_EQ(set.error, 0) << c.asked;
    EXPECT_EQ(static_cast<int32_t>(set.labs.size()), c.made) << c.asked;
    EXPECT_TRUE(set.released) << c.asked;
  }
}

TEST(CorrectionValues, DeterministicWithATenthNeutralFirst) {
  // Two separate calls must agree to the last bit, so the set may not depend on state left by an
  // earlier call.
  const CorrectionSet a = correctionValues(100), b = correctionValues(100);
  ASSERT_EQ(a.labs.size(), 100u);
  ASSERT_EQ(b.labs.size(), 100u);
  for (size_t i = 0; i < a.labs.size(); ++i) {
    EXPECT_EQ(a.labs[i].L, b.labs[i].L) << i;
    EXPECT_EQ(a.labs[i].a, b.labs[i].a) << i;
    EXPECT_EQ(a.labs[i].b, b.labs[i].b) << i;
  }
  // Ten greys from light to dark, then colours.
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(chroma(a.labs[i]), 0.0) << i;
    if (i > 0)
      EXPECT_LT(a.labs[i].L, a.labs[i - 1].L) << i;
  }
  EXPECT_GT(a.labs[0].L, 85);
  EXPECT_LT(a.labs[9].L, 30);
  // A smaller set keeps its own neutral share.
  const CorrectionSet small = correctionValues(20);
  // A tenth of 20 is 2, so the ten greys of the full set are not a fixed number.
  EXPECT_EQ(std::count_if(small.labs.begin(), small.labs.end(), [](const auto& l) { return chroma(l) == 0; }), 2);
}

TEST(CorrectionValues, SpreadThroughLightnessHueAndChroma) {
  const CorrectionSet set = correctionValues(100);
  ASSERT_EQ(set.labs.size(), 100u);
  int perSector[6] = {};
  double lightest = 0, darkest = 100, most = 0;
  // Starts after the ten greys, whose hue has no meaning.
  for (size_t i = 10; i < set.labs.size(); ++i) {
    const auto& lab = set.labs[i];
    EXPECT_GT(chroma(lab), 0.0) << i;
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder moves that to 0 up to
    // 360. A hue of -30 becomes 330 and falls in sector 5.
    const double h = std::fmod(std::atan2(lab.b, lab.a) * 180 / M_PI + 360, 360);
    ++perSector[static_cast<int>(h / 60) % 6];
    lightest = std::max(lightest, lab.L);
    darkest = std::min(darkest, lab.L);
    most = std::max(most, chroma(lab));
    // Printable by an ordinary press: no aim beyond the chroma offset
    // prints reach at its lightness.
    EXPECT_LT(chroma(lab), 95) << i;
    EXPECT_GT(lab.L, 10) << i;
    EXPECT_LT(lab.L, 95) << i;
  }
  for (int s = 0; s < 6; ++s)
    EXPECT_GE(perSector[s], 8) << "hue sector " << s;
  EXPECT_GT(lightest - darkest, 60);
  EXPECT_GT(most, 50);
}

TEST(CorrectionValues, Errors) {
  int64_t err = 0;
  EXPECT_EQ(KvColorCorrectionValuesLabCreate(nullptr, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  int32_t count = 5000;
  EXPECT_EQ(KvColorCorrectionValuesLabCreate(&count, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  // On failure the count is cleared, so a caller looping over it does not touch the null array.
  EXPECT_EQ(count, 0);
}
