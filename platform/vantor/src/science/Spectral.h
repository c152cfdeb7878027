#pragma once
// Spectra to tristimulus values by the CIE method (CIE 015:2018, 7.1): the
// sums of illuminant × reflectance × colour-matching function at the
// spectrum's own wavelengths, normalised so that the perfect reflecting
// diffuser has Y = 100.

#include "science/CieTables.h"
#include "science/ColorScience.h"

#include <array>
#include <optional>
#include <string>

namespace vantor::science {

// A spectral power distribution on the tables' 5 nm grid, 380..780 nm.
using Spd = std::array<double, kCieSamples>;

enum class Observer { Cie1931TwoDegree, Cie1964TenDegree };

// Observer codes that callers pass: 0 or 2 for 2°, 1 or 10 for 10°.
std::optional<Observer> observerFromCode(int code);

// Standard illuminant codes of the engine (1 D50, 2 D55, 3 D65, 4 D75,
// 6 tungsten = A, 7 A, 9 E, 11 F2, 16 F7, 20 F11); nullopt for codes without
// data.
std::optional<Spd> standardIlluminant(int code);
// By name: "D50", "D55", "D65", "D75", "A", "E", "F2", "F7", "F11", or "Dnn"
// (nn 40..250) for the CIE daylight of nn hundred kelvin (nominal, so the
// c2 correction applies as for the named D illuminants). Letter case is
// ignored.
std::optional<Spd> illuminantByName(const std::string& name);
// CIE daylight of a correlated colour temperature (4000..25000 K).
// `nominal` applies the c2 correction (T × 1.4388/1.4380) and rounds M1, M2
// to 3 decimals, which reproduces the CIE's tabulated D illuminants.
std::optional<Spd> daylight(double kelvin, bool nominal);

struct SpectralRange {
  double start = 380, interval = 10;
  int count = 36;
};
// Whether every sample of the range sits on the tables' grid; a range of one
// sample never does, as one value cannot be weighed into colorimetry.
bool rangeOnGrid(const SpectralRange& range);

// A spectrum sampled on the 5 nm grid from 360 to 830 nm (start and
// interval multiples of 5) put on the tables' grid: linear between its
// samples, its first and last value held beyond its ends (CIE 015's advice
// for missing data); nullopt for another range.
std::optional<Spd> resampleToGrid(const double* values, const SpectralRange& range);

// Tristimulus values of a reflectance spectrum (Y = 100 for reflectance 1)
// and the white of the same illuminant and observer over the same range.
void spectrumToXyz(const double* reflectance, const SpectralRange& range, const Spd& illuminant,
                   Observer observer, Xyz& sample, Xyz& white);
// CIELAB relative to that white.
Lab spectrumToLab(const double* reflectance, const SpectralRange& range, const Spd& illuminant,
                  Observer observer);

} // namespace vantor::science
