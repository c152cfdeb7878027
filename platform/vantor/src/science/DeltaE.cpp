// The exported colour differences and the spectral conversion.

#include "colors/Color.h"
#include "science/ColorScience.h"
#include "science/Spectral.h"

#include <cmath>
#include <limits>

using namespace vantor;

namespace {
// Zero is a valid result, for two equal colours, so a failure needs a value that no pair can give.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The formulas divide by these weights: zero would divide by zero, and infinity would silently
// drop a term.
bool positiveWeights(std::initializer_list<double> weights) {
  bool ok = true;
  for (double w : weights)
    ok &= w > 0 && w < std::numeric_limits<double>::infinity();  // false for NaN too
  return ok;
}

// Lab colours are used as they stand, while others go through toLab. The formula runs on the two
// Lab copies after the visit has ended.
template <typename F>
double difference(KvHandle first, KvHandle second, int64_t* error, F formula) {
  return guarded<double>(error, kNoValue, [&] {
    science::Lab a, b;
    handles().visit2<Color>(first, second, [&](const Color& x, const Color& y) {
      a = x.space == KV_CS_LAB ? science::Lab{x.coords[0], x.coords[1], x.coords[2]} : toLab(x);
      b = y.space == KV_CS_LAB ? science::Lab{y.coords[0], y.coords[1], y.coords[2]} : toLab(y);
      return 0;
    });
    return formula(a, b);
  });
}
} // namespace

extern "C" {

KV_EXPORT double KvCalculateDeltaE(KvHandle first, KvHandle second, int64_t* error) {
  return difference(first, second, error, [](const auto& a, const auto& b) { return science::deltaE76(a, b); });
}

// The order matters, because the first colour's chroma sets the tolerances. With a* 20 against 25,
// all else equal and weights of 1, the result is 5 / 1.9 = 2.63; swapped it is 5 / 2.125 = 2.35.
KV_EXPORT double KvCalculateDeltaE94WithLch(KvHandle first, KvHandle second, double kL, double kC, double kH,
                                            int64_t* error) {
  // This check runs outside guarded, so it sets the error itself and allows a null pointer.
  if (!positiveWeights({kL, kC, kH})) {
    if (error)
      *error = KV_ERR_BAD_PARAMETER;
    return kNoValue;
  }
  return difference(first, second, error,
                    [&](const auto& a, const auto& b) { return science::deltaE94(a, b, kL, kC, kH); });
}

KV_EXPORT double KvCalculateDeltaECMC(KvHandle first, KvHandle second, double l, double c, int64_t* error) {
  if (!positiveWeights({l, c})) {
    if (error)
      *error = KV_ERR_BAD_PARAMETER;
    return kNoValue;
  }
  return difference(first, second, error,
                    [&](const auto& a, const auto& b) { return science::deltaECMC(a, b, l, c); });
}

// The formula weights by the means of both colours, so their order does not matter.
KV_EXPORT double KvCalculateDeltaE2000(KvHandle first, KvHandle second, double kL, double kC, double kH,
                                       int64_t* error) {
  if (!positiveWeights({kL, kC, kH})) {
    if (error)
      *error = KV_ERR_BAD_PARAMETER;
    return kNoValue;
  }
  return difference(first, second, error,
                    [&](const auto& a, const auto& b) { return science::deltaE2000(a, b, kL, kC, kH); });
}

KV_EXPORT KvHandle KvConvertSpectralToLabWithIlluminant(const double* spectrum, const char* illuminant,
                                                        int32_t observer, int32_t start, int32_t end,
                                                        int32_t interval, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    require(spectrum != nullptr && illuminant != nullptr, KV_ERR_INVALID_PTR);
    const auto obs = science::observerFromCode(observer);
    require(obs.has_value(), KV_ERR_BAD_PARAMETER);
    const auto spd = science::illuminantByName(illuminant);
    require(spd.has_value(), KV_ERR_WRONG_ILLUMINANT);
    // The interval is tested first, which keeps the remainder from dividing by zero. Both ends
    // count: 400 to 700 by 10 means 31 values, and the caller's array must hold that many.
    require(interval > 0 && end >= start && (end - start) % interval == 0, KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    science::SpectralRange range{double(start), double(interval), (end - start) / interval + 1};
    // Has to pass before the loop below reads the spectrum.
    require(science::rangeOnGrid(range), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    for (int i = 0; i < range.count; ++i)
      require(std::isfinite(spectrum[i]), KV_ERR_BAD_VALUE);
    const science::Lab lab = science::spectrumToLab(spectrum, range, *spd, *obs);
    return makeColor(KV_CS_LAB, {lab.L, lab.a, lab.b});
  });
}

} // extern "C"
