// Correction colours of an optimised second chart: counts, spread, errors.

#include "../TestHelpers.h"
#include "VantorPrinting.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct CorrectionSet {
  std::vector<vantor::science::Lab> labs;
  int64_t error = -1;
  bool released = false;
};

CorrectionSet correctionValues(int32_t asked) {
  CorrectionSet set;
  int32_t count = asked;
  const KvHandle* colors = KvColorCorrectionValuesLabCreate(&count, &set.error);
  if (colors == nullptr)
    return set;
  for (int32_t i = 0; i < count; ++i) {
    int64_t err = 0;
    EXPECT_EQ(KvColorGetColorSpace(colors[i], &err), KV_CS_LAB);
    const std::vector<double> c = vantor::test::coordinates(colors[i]);
    set.labs.push_back({c[0], c[1], c[2]});
  }
  set.released = KvReleaseChart(colors, count) == 1;
  return set;
}

double chroma(const vantor::science::Lab& lab) { return std::hypot(lab.a, lab.b); }

} // namespace

TEST(CorrectionValues, CountAskedOnEntryOrAHundred) {
  const struct { int32_t asked, made; } cases[] = {{100, 100}, {0, 100}, {-3, 100}, {1, 1}, {37, 37}, {600, 600}};
  for (const auto& c : cases) {
    const CorrectionSet set = correctionValues(c.asked);
    EXPECT_EQ(set.error, 0) << c.asked;
    EXPECT_EQ(static_cast<int32_t>(set.labs.size()), c.made) << c.asked;
    EXPECT_TRUE(set.released) << c.asked;
  }
}

TEST(CorrectionValues, DeterministicWithATenthNeutralFirst) {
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
  EXPECT_EQ(std::count_if(small.labs.begin(), small.labs.end(), [](const auto& l) { return chroma(l) == 0; }), 2);
}

TEST(CorrectionValues, SpreadThroughLightnessHueAndChroma) {
  const CorrectionSet set = correctionValues(100);
  ASSERT_EQ(set.labs.size(), 100u);
  int perSector[6] = {};
  double lightest = 0, darkest = 100, most = 0;
  for (size_t i = 10; i < set.labs.size(); ++i) {
    const auto& lab = set.labs[i];
    EXPECT_GT(chroma(lab), 0.0) << i;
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
  EXPECT_EQ(count, 0);
}

// ---- Optimised second-chart targets -----------------------------------------

#include "PressModel.h"

namespace {

using vantor::science::Lab;

// A printer of either kind over the test press: RGB prints as its
// complementary CMY without black.
Lab printOnPress(const std::vector<double>& device) {
  static const vantor::test::Press press;
  if (device.size() == 3)
    return press({100 - device[0] / 2.55, 100 - device[1] / 2.55, 100 - device[2] / 2.55, 0});
  return press({device[0], device[1], device[2], device[3]});
}

struct FirstChart {
  std::vector<KvHandle> targets, measurements;
  ~FirstChart() {
    KvReleaseChart(targets.data(), static_cast<int32_t>(targets.size()));
    KvReleaseChart(measurements.data(), static_cast<int32_t>(measurements.size()));
  }
};

// The engine's first chart of a kind, printed and read as L*a*b*.
void printFirstChart(int32_t chartType, int32_t limitSpace, int32_t limit, FirstChart& chart) {
  int64_t err = 0;
  KvHandle ink = KvInkLimitCreate(limitSpace, limit, &err);
  int32_t count = 0;
  const KvHandle* colors = KvChartCreate(chartType, ink, &count, &err);
  KvInkLimitRelease(ink);
  ASSERT_EQ(err, 0);
  chart.targets.assign(colors, colors + count);
  for (KvHandle t : chart.targets) {
    const Lab lab = printOnPress(vantor::test::coordinates(t));
    chart.measurements.push_back(vantor::test::lab(lab.L, lab.a, lab.b));
  }
}

struct Optimized {
  std::vector<std::vector<double>> device;
  std::vector<Lab> aims;
  int64_t error = -1;
};

Optimized optimize(int32_t targetType, const FirstChart& chart, KvHandle black) {
  Optimized o;
  int32_t aimCount = 100;
  int64_t err = 0;
  const KvHandle* aims = KvColorCorrectionValuesLabCreate(&aimCount, &err);
  std::vector<KvHandle> kept(aims, aims + aimCount);
  for (KvHandle a : kept) {
    const auto c = vantor::test::coordinates(a);
    o.aims.push_back({c[0], c[1], c[2]});
  }
  int32_t count = -1;
  const KvHandle* targets =
      KvOptimizedTargetCreate(targetType, kept.data(), aimCount, chart.targets.data(), chart.measurements.data(),
                              static_cast<int32_t>(chart.targets.size()), &count, black, &o.error);
  for (int32_t i = 0; i < count; ++i)
    o.device.push_back(vantor::test::coordinates(targets[i]));
  EXPECT_TRUE(KvReleaseChart(targets, count));
  KvReleaseChart(kept.data(), aimCount);
  return o;
}

// How far the best device colour of a fine grid over the press lies from
// an aim: what the press can reach at all.
double reachOf(const Lab& aim, bool rgb, double mostInk) {
  static std::vector<Lab> cmykGrid, rgbGrid;
  std::vector<Lab>& grid = rgb ? rgbGrid : cmykGrid;
  if (grid.empty()) {
    const int steps = rgb ? 20 : 10;
    for (int c = 0; c <= steps; ++c)
      for (int m = 0; m <= steps; ++m)
        for (int y = 0; y <= steps; ++y)
          for (int k = 0; k <= (rgb ? 0 : steps); ++k) {
            const double f = 100.0 / steps;
            if (rgb)
              grid.push_back(printOnPress({c * 2.55 * f, m * 2.55 * f, y * 2.55 * f}));
            else if ((c + m + y + k) * f <= mostInk)
              grid.push_back(printOnPress({c * f, m * f, y * f, k * f}));
          }
  }
  double best = 1e9;
  for (const Lab& p : grid)
    best = std::min(best, vantor::science::deltaE2000(aim, p, 1, 1, 1));
  return best;
}

struct Misses {
  double mean = 0, worst = 0;
  int reachable = 0;
  int worseThanTheGrid = 0;
};

// The misses of the optimised targets at the aims the press reaches within
// 1.5 ΔE00 on a 5 % (RGB) or 10 % (CMYK) grid; and how many aims print
// more than 1 ΔE00 worse than that grid's best.
Misses missesOf(const Optimized& o, bool rgb, double mostInk) {
  Misses m;
  for (size_t i = 0; i < o.aims.size(); ++i) {
    const double reach = reachOf(o.aims[i], rgb, mostInk);
    const double d = vantor::science::deltaE2000(o.aims[i], printOnPress(o.device[i]), 1, 1, 1);
    m.worseThanTheGrid += d > reach + 1.0;
    if (reach > 1.5)
      continue;
    ++m.reachable;
    m.mean += d;
    m.worst = std::max(m.worst, d);
  }
  m.mean /= std::max(1, m.reachable);
  return m;
}

} // namespace

TEST(OptimizedTargets, CmykTargetsPrintNearTheirCorrectionColours) {
  FirstChart chart;
  printFirstChart(0, KV_CS_CMYK, 400, chart);
  ASSERT_EQ(chart.targets.size(), 50u);
  int64_t err = 0;
  // No curve, type and GCR: the default black generation.
  KvHandle black = KvBlackGenerationCreate(0, 1, nullptr, nullptr, -1, -1, -1.0, &err);
  ASSERT_EQ(err, 0);
  const Optimized o = optimize(0, chart, black);
  KvBlackGenerationRelease(black);
  ASSERT_EQ(o.error, 0);
  ASSERT_EQ(o.device.size(), 300u);  // the aims, then each aim's two neighbours
  double mostInk = 0;
  for (KvHandle t : chart.targets) {
    const auto c = vantor::test::coordinates(t);
    mostInk = std::max(mostInk, c[0] + c[1] + c[2] + c[3]);
  }
  for (const auto& d : o.device) {
    ASSERT_EQ(d.size(), 4u);
    EXPECT_LE(d[0] + d[1] + d[2] + d[3], mostInk + 1e-6);
  }
  const Misses m = missesOf(o, false, mostInk);
  EXPECT_GE(m.reachable, 40);
  EXPECT_LE(m.worseThanTheGrid, 3);  // beyond the gamut a ΔE76 fit may miss the ΔE00 nearest
  EXPECT_LT(m.mean, 1.0);
  EXPECT_LT(m.worst, 2.5);
  // Neighbours print lighter and darker than their aim's patch.
  int ordered = 0;
  for (size_t i = 0; i < o.aims.size(); ++i) {
    const double L = printOnPress(o.device[i]).L;
    ordered += printOnPress(o.device[100 + 2 * i]).L > L && printOnPress(o.device[101 + 2 * i]).L < L;
  }
  EXPECT_GE(ordered, 90);
  // Deterministic; no black generation is the default one.
  const Optimized again = optimize(0, chart, 0);
  EXPECT_EQ(again.device, o.device);
}

TEST(OptimizedTargets, RgbTargetsPrintNearTheirCorrectionColours) {
  FirstChart chart;
  printFirstChart(1, KV_CS_RGB, 300, chart);
  ASSERT_EQ(chart.targets.size(), 50u);
  const Optimized o = optimize(1, chart, 0);
  ASSERT_EQ(o.error, 0);
  ASSERT_EQ(o.device.size(), 300u);
  for (const auto& d : o.device)
    ASSERT_EQ(d.size(), 3u);
  const Misses m = missesOf(o, true, 300);
  EXPECT_GE(m.reachable, 35);
  EXPECT_LE(m.worseThanTheGrid, 3);  // beyond the gamut a ΔE76 fit may miss the ΔE00 nearest
  EXPECT_LT(m.mean, 1.0);
  EXPECT_LT(m.worst, 2.5);
  const Optimized again = optimize(1, chart, 0);
  EXPECT_EQ(again.device, o.device);
}

TEST(OptimizedTargets, BadArgumentsGiveErrors) {
  FirstChart cmyk, rgb;
  printFirstChart(0, KV_CS_CMYK, 400, cmyk);
  printFirstChart(1, KV_CS_RGB, 300, rgb);
  KvHandle aim = vantor::test::lab(50, 10, 10);
  KvHandle device = vantor::test::color(KV_CS_CMYK, {10, 10, 10, 10});
  const int32_t n = 50;
  const struct Case {
    const char* what;
    int32_t type;
    const KvHandle* aims;
    int32_t aimCount;
    const FirstChart* chart;
    int32_t patches;
    KvHandle black;
    int64_t code;
  } cases[] = {
      {"fine", 0, &aim, 1, &cmyk, n, 0, 0},
      {"unknown type", 2, &aim, 1, &cmyk, n, 0, KV_ERR_BAD_PARAMETER},
      {"no aims", 0, nullptr, 1, &cmyk, n, 0, KV_ERR_INVALID_PTR},
      {"aim count 0", 0, &aim, 0, &cmyk, n, 0, KV_ERR_OUT_OF_RANGE},
      {"too few patches", 0, &aim, 1, &cmyk, 9, 0, KV_ERR_OUT_OF_RANGE},
      {"RGB chart as CMYK", 0, &aim, 1, &rgb, n, 0, KV_ERR_COLORSPACE_MISMATCH},
      {"CMYK chart as RGB", 1, &aim, 1, &cmyk, n, 0, KV_ERR_COLORSPACE_MISMATCH},
      {"device colour as aim", 0, &device, 1, &cmyk, n, 0, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {"not a black generation", 0, &aim, 1, &cmyk, n, aim, KV_ERR_TYPE_MISMATCH},
  };
  for (const Case& c : cases) {
    int32_t count = -1;
    int64_t err = -1;
    const KvHandle* out = KvOptimizedTargetCreate(c.type, c.aims, c.aimCount, c.chart->targets.data(),
                                                  c.chart->measurements.data(), c.patches, &count, c.black, &err);
    EXPECT_EQ(err, c.code) << c.what;
    EXPECT_EQ(out != nullptr, c.code == 0) << c.what;
    EXPECT_EQ(count, c.code == 0 ? 3 : 0) << c.what;
    if (out)
      KvReleaseChart(out, count);
  }
  int64_t err = 0;
  EXPECT_EQ(KvOptimizedTargetCreate(0, &aim, 1, cmyk.targets.data(), cmyk.measurements.data(), n, nullptr, 0, &err),
            nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  KvColorRelease(aim);
  KvColorRelease(device);
}
