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

// A document's wavelength range, its first wavelength and the step between
// readings in nm, is one where the first wavelength lies from 100 to 2000 nm
// and the step is above 0 and at most 100 nm. Anything else (a step of 0,
// below 0, no number or infinite, a first wavelength of 0 or no number) is no
// range: read as the engine's grid it would squeeze or flatten the spectra.
// Every reader of the engine and both programs refuses such a range by this
// one rule, header-only so that the engine itself can use it.
constexpr double kLowestFirstWavelength = 100.0;
constexpr double kHighestFirstWavelength = 2000.0;
constexpr double kLargestWavelengthStep = 100.0;
inline bool isFirstWavelength(double start) {
  return start >= kLowestFirstWavelength && start <= kHighestFirstWavelength;  // false for NaN
}
inline bool isWavelengthStep(double step) { return step > 0 && step <= kLargestWavelengthStep; }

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
