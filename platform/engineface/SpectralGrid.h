#pragma once
// Spectra brought onto another grid of wavelengths: what both programs'
// readers do with spectra measured on a grid other than the engine's (points
// 20 nm apart, say), so that every reader gives the same values.

#include <vector>

namespace vdt::engine {

enum class SpectralInterpolation { Linear, Sprague };

// The engine's own grid, that of a spectrum made from its values alone and
// of both programs' charts: 36 wavelengths from 380 nm to 730 nm every 10 nm.
constexpr double kEngineGridFirst = 380.0;
constexpr double kEngineGridStep = 10.0;
constexpr int kEngineGridCount = 36;
constexpr double kEngineGridLast = kEngineGridFirst + (kEngineGridCount - 1) * kEngineGridStep;

// Whether readings from `start` to `end` nm lie wholly outside the grid of
// `count` wavelengths from `first` every `step`: they hold no value of it,
// and brought onto it would be a flat copy of one end's reading. Ends that
// are no numbers lie outside too. Every reader of both programs refuses such
// a spectrum by this one rule.
bool spectrumOutsideGrid(double start, double end, double first = kEngineGridFirst, double step = kEngineGridStep,
                         int count = kEngineGridCount);

// Readings at ascending wavelengths, at `count` wavelengths from `first`
// every `step`: a wavelength that a reading has takes it exactly; one between
// readings is interpolated by Sprague's fifth-order interpolation (CIE
// 167:2005, the CIE's for reflectance) where the readings are evenly spaced
// and at least six, else linearly; one beyond them takes the nearest
// reading. Empty with fewer than two readings, counts that differ,
// wavelengths that do not ascend or are no finite numbers, or a grid without
// a positive finite step.
std::vector<double> spectrumOnGrid(const std::vector<double>& wavelengths, const std::vector<double>& readings,
                                   double first, double step, int count,
                                   SpectralInterpolation how = SpectralInterpolation::Sprague);

// The same for readings evenly spaced from `start` every `spacing`.
std::vector<double> spectrumOnGrid(const std::vector<double>& readings, double start, double spacing, double first,
                                   double step, int count, SpectralInterpolation how = SpectralInterpolation::Sprague);

}  // namespace vdt::engine
