/*
 * Resamples a spectrum onto an evenly spaced wavelength grid. The overload that takes wavelengths
 * checks their spacing and hands even ones to the overload that takes a start and a spacing;
 * uneven ones it joins by straight lines itself. The even path turns each wavelength into a
 * fractional index into the readings, then clamps, copies or interpolates there. Unusable input
 * gives an empty vector.
 */
#include "SpectralGrid.h"

#include <algorithm>
#include <cmath>

namespace vdt::engine {
namespace {

// Sprague's interpolation of evenly spaced readings at the fractional
// position `at` (0 the first reading): the fifth-order polynomial of the six
// readings around the interval, with two readings made up beyond each end by
// the CIE's coefficients.
double spragueAt(const std::vector<double>& readings, double at) {
  // Needs at least six readings, since the made-up end points use six each, and a position within
  // the readings; the caller sees to both.
  const int n = int(readings.size());
  static const double ends[2][6] = {{884, -1960, 3033, -2648, 1080, -180}, {508, -540, 488, -367, 144, -24}};
  // Row 0 makes the outer point and row 1 the inner one; at the back the readings are taken in
  // mirrored order. Each row sums to 209, so a flat spectrum stays flat beyond its ends.
  const auto beyond = [&](int row, bool front) {
    double sum = 0;
    for (int k = 0; k < 6; ++k) sum += ends[row][k] * readings[size_t(front ? k : n - 1 - k)];
    return sum / 209;
  };
  const auto p = [&](int i) {
    if (i == -2) return beyond(0, true);
    if (i == -1) return beyond(1, true);
    if (i == n) return beyond(1, false);
    if (i == n + 1) return beyond(0, false);
    return readings[size_t(i)];
  };
  // The cap at n - 2 keeps p(i + 3) at n + 1 or below, the last made-up point.
  const int i = std::min(int(at), n - 2);
  const double x = at - i;
  const double m2 = p(i - 2), m1 = p(i - 1), p0 = p(i), p1 = p(i + 1), p2 = p(i + 2), p3 = p(i + 3);
  const double a1 = (2 * m2 - 16 * m1 + 16 * p1 - 2 * p2) / 24;
  const double a2 = (-m2 + 16 * m1 - 30 * p0 + 16 * p1 - p2) / 24;
  const double a3 = (-9 * m2 + 39 * m1 - 70 * p0 + 66 * p1 - 33 * p2 + 7 * p3) / 24;
  const double a4 = (13 * m2 - 64 * m1 + 126 * p0 - 124 * p1 + 61 * p2 - 12 * p3) / 24;
  const double a5 = (-5 * m2 + 25 * m1 - 50 * p0 + 50 * p1 - 25 * p2 + 5 * p3) / 24;
  // At x = 0 this gives p0 and at x = 1 the terms add up to p1, so neighbouring intervals meet at
  // the readings.
  return p0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5))));
}

// NaN and infinity fail here, and so does a count below 1, which must not reach reserve() as a
// huge size_t.
bool usableGrid(double first, double step, int count) {
  return std::isfinite(first) && std::isfinite(step) && step > 0 && count >= 1;
}

}  // namespace

std::vector<double> spectrumOnGrid(const std::vector<double>& readings, double start, double spacing, double first,
                                   double step, int count, SpectralInterpolation how) {
  const int n = int(readings.size());
  if (n < 2 || !std::isfinite(start) || !std::isfinite(spacing) || !(spacing > 0) || !usableGrid(first, step, count))
    return {};
  const bool sprague = how == SpectralInterpolation::Sprague && n >= 6;
  std::vector<double> values;
  values.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    // With readings from 380 every 20 nm, 390 nm is at 0.5 and 400 nm at 1, the second reading.
    double at = (first + i * step - start) / spacing;
    // A wavelength a reading has, but for rounding, takes that reading.
    if (std::fabs(at - std::round(at)) < 1e-9) at = std::round(at);
    if (at <= 0.0) {
      values.push_back(readings.front());
    } else if (at >= n - 1) {
      values.push_back(readings.back());
    } else if (at == std::floor(at)) {
      values.push_back(readings[size_t(at)]);
    } else if (sprague) {
      values.push_back(spragueAt(readings, at));
    } else {
      // The position is fractional and below n - 1 here, so below + 1 is a valid index.
      const int below = int(at);
      const double t = at - below;
      values.push_back(readings[size_t(below)] * (1 - t) + readings[size_t(below) + 1] * t);
    }
  }
  return values;
}

std::vector<double> spectrumOnGrid(const std::vector<double>& wavelengths, const std::vector<double>& readings,
                                   double first, double step, int count, SpectralInterpolation how) {
  const size_t n = readings.size();
  if (n < 2 || wavelengths.size() != n || !usableGrid(first, step, count))
    return {};
  for (size_t i = 0; i < n; ++i)
    if (!std::isfinite(wavelengths[i]) || (i > 0 && !(wavelengths[i] > wavelengths[i - 1])))
      return {};
  // Evenly spaced readings take the interpolation asked for.
  const double spacing = (wavelengths.back() - wavelengths.front()) / double(n - 1);
  bool even = true;
  // The tolerance is relative: at 10 nm spacing a gap may be off by 0.00001 nm.
  for (size_t i = 1; i < n && even; ++i)
    even = std::fabs(wavelengths[i] - wavelengths[i - 1] - spacing) <= 1e-6 * spacing;
  if (even)
    return spectrumOnGrid(readings, wavelengths.front(), spacing, first, step, count, how);
  std::vector<double> values;
  values.reserve(size_t(count));
  // Carried from one grid point to the next, which works because the grid ascends. For readings at
  // 380, 400, 450 and 730 nm, 420 nm stops at below = 1 with t = 0.4.
  size_t below = 0;
  for (int i = 0; i < count; ++i) {
    const double at = first + i * step;
    if (at <= wavelengths.front()) {
      values.push_back(readings.front());
    } else if (at >= wavelengths.back()) {
      values.push_back(readings.back());
    } else {
      while (wavelengths[below + 1] <= at) ++below;
      const double t = (at - wavelengths[below]) / (wavelengths[below + 1] - wavelengths[below]);
      values.push_back(t == 0 ? readings[below] : readings[below] * (1 - t) + readings[below + 1] * t);
    }
  }
  return values;
}

bool spectrumOutsideGrid(double start, double end, double first, double step, int count) {
  const double last = first + double(count - 1) * step;
  // Written as a negation so that a NaN end, which fails both comparisons, counts as outside.
  // Touching the grid at one wavelength counts as inside.
  return !(start <= last && end >= first);
}

}  // namespace vdt::engine
