#pragma once
// Correlated colour temperature by Robertson's method (1968) and
// illuminance from spectral irradiance.

#include "science/ColorScience.h"

#include <optional>

namespace vantor::science {

// Kelvin of the isotemperature line nearest the chromaticity of xyz in the
// CIE 1960 UCS; nullopt outside the table (below about 1667 K) or for a
// colour without chromaticity.
std::optional<double> robertsonCct(const Xyz& xyz);

// Illuminance in lux of spectral irradiance (W m^-2 nm^-1) sampled every
// 10 nm from `startNm`: 683 x the sum of E x y-bar x 10 nm.
double illuminanceLux(const double* irradiance, int count, int startNm);

} // namespace vantor::science
