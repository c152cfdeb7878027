#include "science/Density.h"

#include "science/CieTables.h"

#include <algorithm>
#include <cmath>

namespace vantor::science {

namespace {

// The weighting of a column at a wavelength, linear between the 10 nm
// samples; 0 outside the table.
double densityWeight(int column, double nm) {
  const double k = (nm - kDensityFirstNm) / kDensityStepNm;
  if (k < 0 || k > kDensitySamples - 1)
    return 0.0;
  const int i = static_cast<int>(std::floor(k));
  if (i >= kDensitySamples - 1)
    return kDensityWeights[column][kDensitySamples - 1];
  const double f = k - i;
  return kDensityWeights[column][i] * (1.0 - f) + kDensityWeights[column][i + 1] * f;
}

std::optional<double> densityOf(const double* R, const SpectralRange& range, int column) {
  double sum = 0, weights = 0;
  for (int i = 0; i < range.count; ++i) {
    const double w = densityWeight(column, range.start + i * range.interval);
    sum += w * R[i];
    weights += w;
  }
  if (!(weights > 0))
    return std::nullopt;
  constexpr double kFloor = 1e-6;
  return -std::log10(std::max(sum / weights, kFloor));
}

} // namespace

bool densityRangeValid(const SpectralRange& r) {
  // A density weighs a band of wavelengths: a single value gives none.
  if (r.count < 2 || !std::isfinite(r.start) || !std::isfinite(r.interval) || r.interval <= 0)
    return false;
  const double last = r.start + (r.count - 1) * r.interval;
  if (r.start < kDensityFirstNm - 1e-9 || last > kDensityFirstNm + (kDensitySamples - 1) * kDensityStepNm + 1e-9)
    return false;
  auto onGrid = [](double nm) {
    const double k = nm / 5.0;
    return std::abs(k - std::round(k)) < 1e-9;
  };
  return onGrid(r.start) && onGrid(r.interval);
}

std::optional<std::array<double, 3>> densities(const double* R, const SpectralRange& range, int space) {
  if (!isDensitySpace(space) || !densityRangeValid(range))
    return std::nullopt;
  if (space <= 23) {
    const auto d = densityOf(R, range, space - 21);
    if (!d)
      return std::nullopt;
    return std::array<double, 3>{*d, *d, *d};
  }
  // Status A, M, T, E, I: three columns each, blue first.
  const int first = 3 + 3 * (space - 24);
  std::array<double, 3> out{};
  for (int c = 0; c < 3; ++c) {
    const auto d = densityOf(R, range, first + c);
    if (!d)
      return std::nullopt;
    out[c] = *d;
  }
  return out;
}

} // namespace vantor::science
