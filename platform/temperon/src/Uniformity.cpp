/*
 * Turns white readings taken over a grid of the screen into scales that even out the monitor's
 * zones. Colours arrive as colour-engine handles, which engineColor reads into plain vectors after
 * checking their colour space. zoneScaling then splits each cell into amounts of the three
 * primaries, interpolates these to the zone centres and scales each channel down to its least
 * zone. Input that cannot be used gives nullopt, never a partial table.
 */
#include "Uniformity.h"
#include "ExportedFunctions.h"

#include <algorithm>
#include <cmath>

#include "Binder.h"
#include "VirtualMonitor.h"

namespace temperon {

namespace {

// The value at t (0..1 across the screen) of samples at the centres of n
// equal cells: Lagrange through the three nearest centres (fewer when there
// are fewer), which carries a fall-off that grows with the square of the
// distance exactly.
template <typename F>
double interpolate(int n, double t, F&& sample) {
  if (n == 1) return sample(0);
  const int points = std::min(n, 3);
  // A cell's centre lies at a whole number here: with n = 5, t = 0.5 gives p = 2, and cells 1 to 3
  // are used with all the weight on 2. Near an edge, t = 0.05 gives p = -0.25; the clamp keeps
  // cells 0 to 2 and the polynomial extrapolates.
  const double p = t * n - 0.5;  // in cell-centre units
  int first = static_cast<int>(std::lround(p)) - points / 2;
  first = std::clamp(first, 0, n - points);
  double sum = 0;
  for (int i = first; i < first + points; ++i) {
    double w = 1;
    for (int j = first; j < first + points; ++j)
      if (j != i) w *= (p - j) / (i - j);
    sum += w * sample(i);
  }
  return sum;
}

} // namespace

std::optional<Vec3> engineColor(const ::_KvColor* color, int colorSpace) {
  if (!color) return std::nullopt;
  const auto handle = reinterpret_cast<int64_t>(color);
  try {
    auto& engine = vdt::binder::vantor();
    int64_t error = 0;
    if (engine.call(VDT_FN(KvColorGetColorSpace), handle, &error) != colorSpace || error)
      return std::nullopt;
    if (engine.call(VDT_FN(KvColorGetNumberOfCoordinates), handle, &error) != 3 || error)
      return std::nullopt;
    Vec3 v{};
    if (!engine.call(VDT_FN(KvColorGetCoordinates), handle, v.data(), &error) ||
        error)
      return std::nullopt;
    if (!std::all_of(v.begin(), v.end(), [](double c) { return std::isfinite(c); })) return std::nullopt;
    return v;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return std::nullopt;
  }
}

std::optional<std::vector<uint16_t>> zoneScaling(const Grid& grid, const Mat3& primaries) {
  const auto split = inverse(primaries);
  if (!split || grid.rows < 1 || grid.columns < 1 ||
      grid.cells.size() != static_cast<size_t>(grid.rows) * static_cast<size_t>(grid.columns))
    return std::nullopt;
  std::vector<Vec3> amounts;
  for (const auto& cell : grid.cells) {
    if (!cell) return std::nullopt;
    amounts.push_back(mul(*split, *cell));
  }
  auto amountAt = [&](int row, int column) -> const Vec3& {
    return amounts[static_cast<size_t>(row * grid.columns + column)];
  };
  std::vector<Vec3> zones;
  for (int r = 0; r < VM_ZONE_ROWS; ++r)
    for (int c = 0; c < VM_ZONE_COLUMNS; ++c) {
      const double down = (r + 0.5) / double{VM_ZONE_ROWS}, across = (c + 0.5) / double{VM_ZONE_COLUMNS};
      Vec3 a{};
      for (size_t ch = 0; ch < 3; ++ch)
        a[ch] = interpolate(grid.rows, down, [&](int i) {
          return interpolate(grid.columns, across, [&](int j) { return amountAt(i, j)[ch]; });
        });
      // The amounts are divisors below, so zero, negative or non-finite ones end the computation.
      if (!std::all_of(a.begin(), a.end(), [](double v) { return v > 0 && std::isfinite(v); })) return std::nullopt;
      zones.push_back(a);
    }
  Vec3 least{};
  // The least is sought for each channel by itself, so the three values may come from different
  // zones.
  for (size_t ch = 0; ch < 3; ++ch)
    least[ch] = std::min_element(zones.begin(), zones.end(), [&](const Vec3& a, const Vec3& b) {
                  return a[ch] < b[ch];
                })->at(ch);
  std::vector<uint16_t> scaling;
  for (const Vec3& a : zones)
    for (size_t ch = 0; ch < 3; ++ch)
      scaling.push_back(static_cast<uint16_t>(std::lround(double{VM_ZONE_FULL} * least[ch] / a[ch])));
  return scaling;
}

} // namespace temperon
