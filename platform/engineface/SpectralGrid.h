#pragma once
// Spectra brought onto another grid of wavelengths: what both programs'
// readers do with spectra measured on a grid other than the engine's (points
// 20 nm apart, say), so that every reader gives the same values.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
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
// one rule, header-only so that the engine itself can use it, save the range
// of the main program's earlier versions below.
constexpr double kLowestFirstWavelength = 100.0;
constexpr double kHighestFirstWavelength = 2000.0;
constexpr double kLargestWavelengthStep = 100.0;
inline bool isFirstWavelength(double start) {
  return start >= kLowestFirstWavelength && start <= kHighestFirstWavelength;  // false for NaN
}
inline bool isWavelengthStep(double step) { return step > 0 && step <= kLargestWavelengthStep; }

// The decimal number a text begins with, blanks before it skipped and "." its
// decimal mark whatever the locale: "380-730" gives 380. 0 when the text
// begins with none; one too large for a double keeps its sign.
inline double leadingNumber(std::string_view text) {
  const auto digit = [&text](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
    ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    ++i;
  const size_t from = i;
  size_t digits = 0;
  for (; digit(i); ++i)
    ++digits;
  if (i < text.size() && text[i] == '.') {
    size_t j = i + 1;
    for (; digit(j); ++j)
      ++digits;
    if (digits > 0)
      i = j;
  }
  if (digits == 0)
    return 0;
  bool tiny = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    tiny = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+'))
      ++j;
    if (digit(j)) {
      while (digit(j))
        ++j;
      i = j;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + from, text.data() + i, value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  return negative ? -value : value;
}

// A text that is a plain decimal integer, digits with a leading "-" when
// negative, as its value; none for any other text.
inline std::optional<long long> plainInteger(std::string_view text) {
  const size_t digitsFrom = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digitsFrom)
    return std::nullopt;
  for (size_t i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// Earlier versions of the main program kept a page's range as a text without
// its end ("380-730", "400", or none at all) and wrote a document's range
// from it: the text itself as StartWL, and as Increment the whole nm from its
// leading number to an end it read as 0, over the intervals of the spectra:
// trunc(trunc(0 - start) / (count - 1)), "-10" for "380-730" and 36 readings,
// "0" for the empty text. Its spectra are on the chart's grid. Such a range is
// no damage: it is told from one by the Increment being exactly that integer
// for the spectra's `count` readings (a 20 nm document of 18 readings given
// "-10" is not; NaN, INF or 0 after "380" never are; the empty text's "0"
// only with the whole grid's readings), and reads from the
// StartWL's leading number, the grid's first wavelength when it has none
// above 0, every kEngineGridStep nm. The first wavelength such a range
// reads from; none for any other range, and for one whose leading number is
// no first wavelength.
inline std::optional<double> firstWavelengthOfRangeWithoutEnd(std::string_view startText, std::string_view stepText,
                                                              size_t count) {
  const std::optional<long long> step = plainInteger(stepText);
  if (count < 2 || !step)
    return std::nullopt;
  const double start = leadingNumber(startText);
  const double written = std::trunc(std::trunc(0 - start) / static_cast<double>(count - 1));
  if (written != static_cast<double>(*step))
    return std::nullopt;
  // Without a leading number the step is 0 for any count: the spectra tell
  // it, holding the whole grid as the charts' do (a 20 nm document of 18
  // readings given "" and "0" is no such range).
  if (!(start > 0))
    return count == static_cast<size_t>(kEngineGridCount) ? std::optional<double>(kEngineGridFirst) : std::nullopt;
  if (!isFirstWavelength(start))
    return std::nullopt;
  return start;
}

// Whether readings from `start` every `step` nm lie on wavelengths of the
// charts' grid, whole multiples of kEngineGridStep from kEngineGridFirst, as
// every spectrum both programs write into their own documents does (one of
// 20 nm on every other wavelength). In those documents a spectrum off it (a
// first wavelength of 381 nm, a step of 9 or 11 nm) is damage: read, it would
// be brought onto the grid as other readings, with no word.
inline bool onChartWavelengths(double start, double step) {
  const double offset = (start - kEngineGridFirst) / kEngineGridStep;
  const double steps = step / kEngineGridStep;
  return std::isfinite(offset) && std::isfinite(steps) && offset == std::floor(offset) && steps >= 1 &&
         steps == std::floor(steps);
}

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
