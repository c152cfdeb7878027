#pragma once
// What a light's spectrum says about the light: the CIE general colour
// rendering index (CIE 13.3-1995) and the colour temperature of a
// reflectance seen under the equal-energy illuminant.

#include "science/ColorScience.h"

#include <optional>

namespace vantor::science {

// A spectrum sampled at `count` wavelengths from `startNm` every
// `intervalNm`, all of them on the CIE tables' 5 nm grid.
struct SampledSpectrum {
  const double* values = nullptr;
  int count = 0;
  double startNm = 380, intervalNm = 10;
};

// Whether every wavelength of the spectrum lies on the tables' grid
// (380..780 nm, 5 nm steps).
bool onCieGrid(const SampledSpectrum& s);

// Tristimulus values (2 degree observer) of a light, summed at the
// spectrum's own wavelengths, scaled so that Y = 100.
Xyz lightXyz(const SampledSpectrum& light);

struct ColorRendering {
  double ra = 0;          // general index, mean of R1..R8
  double special[8] = {};  // R1..R8
  double cct = 0;         // kelvin of the test light
  double duv = 0;         // distance from the Planckian locus in the CIE 1960 UCS
};

// CIE 13.3: the eight test colour samples under the light and under the
// reference of its colour temperature (Planckian below 5000 K, CIE daylight
// from 5000 K), von Kries adapted, compared in CIE 1964 U*V*W*. nullopt for
// a light without a colour temperature in the reference range
// (1667..25000 K) or without power.
std::optional<ColorRendering> colorRendering(const SampledSpectrum& light);

// Relative spectral power of a black body at `kelvin` at a wavelength
// (c2 = 1.4388e-2 m K), arbitrary scale.
double planck(double nm, double kelvin);

} // namespace vantor::science
