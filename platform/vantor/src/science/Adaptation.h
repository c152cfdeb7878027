#pragma once
// Chromatic adaptation between two whites (von Kries scaling in a cone-like
// space, complete adaptation) and the sRGB encoding (IEC 61966-2-1).

#include "science/ColorScience.h"
#include "science/Spectral.h"

#include <array>

namespace vantor::science {

// The engine's adaptation codes: 2 Bradford, 3 Sharp, 4 CMCCAT2000,
// 5 CAT02; any other code adapts nothing.
enum class Adaptation { None, Bradford, Sharp, Cmccat2000, Cat02 };
Adaptation adaptationFromCode(int code);

// XYZ seen under `from` as it looks under `to` (both whites Y = 100 or on
// the same scale as xyz).
Xyz adapt(const Xyz& xyz, const Xyz& from, const Xyz& to, Adaptation method);

// The white (Y = 100) of an illuminant for an observer over the tables'
// whole range.
Xyz whiteOf(const Spd& illuminant, Observer observer);

// The sRGB reference white (D65 from its chromaticity 0.3127, 0.3290), Y = 100.
Xyz srgbWhite();
// XYZ relative to the sRGB white (Y = 100) to sRGB on 0..255, clipped.
std::array<double, 3> xyzToSrgb255(const Xyz& xyz);

// Tristimulus values of an emitted spectrum (radiance or irradiance per nm):
// 683 lm/W x the sum of E x colour-matching function x the interval.
Xyz emissiveXyz(const double* values, const SpectralRange& range, Observer observer);

} // namespace vantor::science
