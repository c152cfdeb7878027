// Spectra brought onto another grid: readings kept where the grid meets them,
// Sprague's interpolation between evenly spaced ones, straight lines between
// uneven ones, the nearest reading beyond them.
#include "SpectralGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

using vdt::engine::SpectralInterpolation;
using vdt::engine::spectrumOnGrid;

namespace {

// A smooth reflectance: a grey with a broad bump, from 380 nm.
double curve(double nm) { return 0.3 + 0.5 * std::exp(-std::pow((nm - 520) / 60, 2)); }

std::vector<double> readings(double start, double spacing, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) out.push_back(curve(start + i * spacing));
  return out;
}

double largestError(const std::vector<double>& values, double first, double step) {
  double worst = 0;
  for (size_t i = 0; i < values.size(); ++i) worst = std::max(worst, std::fabs(values[i] - curve(first + i * step)));
  return worst;
}

}  // namespace

TEST(SpectralGrid, TwentyNanometreReadingsComeCloserBySpragueThanByStraightLines) {
  const std::vector<double> twenty = readings(380, 20, 19);  // 380 to 740 nm
  const std::vector<double> sprague = spectrumOnGrid(twenty, 380, 20, 380, 10, 36);
  const std::vector<double> linear = spectrumOnGrid(twenty, 380, 20, 380, 10, 36, SpectralInterpolation::Linear);
  ASSERT_EQ(sprague.size(), 36u);
  ASSERT_EQ(linear.size(), 36u);
  // Where the grids meet, the readings stand as they are.
  for (int i = 0; i < 36; i += 2) {
    EXPECT_EQ(sprague[size_t(i)], twenty[size_t(i / 2)]) << i;
    EXPECT_EQ(linear[size_t(i)], twenty[size_t(i / 2)]) << i;
  }
  EXPECT_LT(largestError(sprague, 380, 10), 0.25 * largestError(linear, 380, 10));
  EXPECT_LT(largestError(sprague, 380, 10), 2e-3);
  // The same readings given by their wavelengths give the same values.
  std::vector<double> wavelengths;
  for (int i = 0; i < 19; ++i) wavelengths.push_back(380 + 20 * i);
  EXPECT_EQ(spectrumOnGrid(wavelengths, twenty, 380, 10, 36), sprague);
}

TEST(SpectralGrid, BeyondTheReadingsTheNearestHoldsAndFewReadingsAreJoinedByLines) {
  // 400 to 700 nm by 20: 380 and 390 take 400's reading, 710 to 730 700's.
  const std::vector<double> inner = readings(400, 20, 16);
  const std::vector<double> values = spectrumOnGrid(inner, 400, 20, 380, 10, 36);
  ASSERT_EQ(values.size(), 36u);
  EXPECT_EQ(values[0], inner.front());
  EXPECT_EQ(values[1], inner.front());
  EXPECT_EQ(values[33], inner.back());
  EXPECT_EQ(values[35], inner.back());
  // Fewer than six readings: straight lines even when Sprague is asked for.
  const std::vector<double> few{0.2, 0.4, 0.8};
  const std::vector<double> joined = spectrumOnGrid(few, 400, 100, 450, 100, 2);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_NEAR(joined[0], 0.3, 1e-15);
  EXPECT_NEAR(joined[1], 0.6, 1e-15);
}

TEST(SpectralGrid, UnevenPointsAreJoinedByLines) {
  const std::vector<double> wavelengths{380, 400, 450, 730}, values{0.1, 0.3, 0.8, 0.2};
  const std::vector<double> out = spectrumOnGrid(wavelengths, values, 380, 10, 36);
  ASSERT_EQ(out.size(), 36u);
  EXPECT_DOUBLE_EQ(out[1], 0.2);
  EXPECT_DOUBLE_EQ(out[2], 0.3);
  EXPECT_DOUBLE_EQ(out[4], 0.5);
  EXPECT_DOUBLE_EQ(out[35], 0.2);
}

TEST(SpectralGrid, WhatIsNoSpectrumOrNoGridGivesNoValues) {
  const std::vector<double> six = readings(380, 20, 6);
  EXPECT_TRUE(spectrumOnGrid(std::vector<double>{0.5}, 380, 10, 380, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid(six, 380, 0, 380, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid(six, 380, NAN, 380, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid(six, 380, 20, 380, -10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid(six, 380, 20, INFINITY, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid(six, 380, 20, 380, 10, 0).empty());
  EXPECT_TRUE(spectrumOnGrid({380, 400}, six, 380, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid({380, 380, 400}, {0.1, 0.2, 0.3}, 380, 10, 36).empty());
  EXPECT_TRUE(spectrumOnGrid({400, 380, 420}, {0.1, 0.2, 0.3}, 380, 10, 36).empty());
}

// The range the main program's earlier versions wrote, the page's range text
// without its end and as the step trunc(trunc(0 - its leading number) / the
// spectra's intervals), is told by that step exactly, and read from the
// text's leading number (380 without one above 0). No other range is.
TEST(SpectralGrid, TheEarlierVersionsRangeIsToldByItsStepAlone) {
  using vdt::engine::firstWavelengthOfRangeWithoutEnd;
  const struct {
    const char *start, *step;
    size_t count;
    double first;  // 0: not that range
  } cases[] = {
      {"380-730", "-10", 36, 380}, {"400", "-13", 31, 400},   {"400-700", "-13", 31, 400}, {"", "0", 36, 380},
      {"380", "-10", 36, 380},     {"", "-0", 36, 380},
      // A 20 nm document of 18 readings from 380 would have been given -22.
      {"380", "-10", 18, 0},       {"380", "-22", 18, 380},   {"380", "0", 36, 0},         {"abc", "x", 36, 0},
      {"380", "NaN", 36, 0},       {"380", "INF", 36, 0},     {"380", "1e300", 36, 0},     {"380", "-10.0", 36, 0},
      {"380", " -10", 36, 0},      {"380", "+10", 36, 0},     {"380", "-", 36, 0},         {"", "", 36, 0},
      {"5", "0", 36, 0},          {"", "0", 1, 0},             {"", "0", 0, 0},
      // Nor would one of 18 readings given "" and "0" be read squeezed onto 380 to 550 nm.
      {"", "0", 18, 0},           {"", "-0", 35, 0},
      {"1e300", "-10", 36, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("StartWL \"") + c.start + "\", Increment \"" + c.step + "\", " +
                 std::to_string(c.count) + " readings");
    const std::optional<double> first = firstWavelengthOfRangeWithoutEnd(c.start, c.step, c.count);
    EXPECT_EQ(first.has_value(), c.first > 0);
    if (first)
      EXPECT_EQ(*first, c.first);
  }
}

// The programs' own spectra lie on the chart's wavelengths, 10 nm apart from
// 380 nm, one of 20 nm on every other; a first wavelength or a step changed
// by one is off them.
TEST(SpectralGrid, TheProgramsOwnSpectraLieOnTheChartsWavelengths) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct {
    double start, step;
    bool on;
  } cases[] = {
      {380, 10, true},  {400, 10, true},  {400, 20, true},  {370, 10, true}, {390, 30, true},
      {381, 10, false}, {379, 10, false}, {380, 9, false},  {380, 11, false}, {380, 5, false},
      {380, 0, false},  {380, -10, false}, {nan, 10, false}, {380, nan, false}, {inf, 10, false},
      {380, inf, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " nm every " + std::to_string(c.step) + " nm");
    EXPECT_EQ(vdt::engine::onChartWavelengths(c.start, c.step), c.on);
  }
}
