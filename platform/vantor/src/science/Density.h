#pragma once
// ISO 5 standard densities of a reflectance spectrum (ISO 5-3): minus the
// decimal logarithm of the reflectance weighted by the kind's spectral
// product, for the blue, green and red channels.

#include "science/Spectral.h"

#include <array>
#include <optional>

namespace vantor::science {

// Density kinds by the engine's colour-space codes: 21 ISO visual, 22 type 1,
// 23 type 2, 24 status A, 25 status M, 26 status T, 27 status E, 28 status I.
constexpr int kFirstDensitySpace = 21;
constexpr int kLastDensitySpace = 28;
inline bool isDensitySpace(int space) { return space >= kFirstDensitySpace && space <= kLastDensitySpace; }

// Whether a spectrum's samples lie on the 5 nm grid within the weightings'
// 340..830 nm.
bool densityRangeValid(const SpectralRange& range);

// Blue, green, red density; the single-response kinds (visual, types 1 and
// 2) give one value three times. A weighted reflectance of 1e-6 or less
// (black, or negative noise) reads as density 6. nullopt when the spectrum
// misses a channel's response entirely.
std::optional<std::array<double, 3>> densities(const double* reflectance, const SpectralRange& range,
                                               int space);

} // namespace vantor::science
