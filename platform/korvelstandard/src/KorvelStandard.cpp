/*
 * Carries each reflectance back to KvGA with the source model, then forward with the target model,
 * once all arguments have passed.
 */
#include "KorvelStandard.h"

#include "CalibrationModels.h"

#include <cmath>

using namespace korvelstandard;

extern "C" {

KS_EXPORT int32_t KvCalTransform(const double* values, int32_t count, int32_t from, int32_t to,
                                 int32_t reserved, double* out) {
  if (values == nullptr || out == nullptr || reserved != 0)
    return 0;
  const auto layout = layoutForCount(count);
  // 500 nm is only a probe: whether model() answers depends on the standard's code alone, so the
  // dereferences in the loop below find a value.
  if (!layout || !model(from, 500.0) || !model(to, 500.0))
    return 0;
  for (int32_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i]))
      return 0;
  // Each value is converted on its own, so `out` may be `values`.
  if (from == to) {
    for (int32_t i = 0; i < count; ++i)
      out[i] = values[i];
    return 1;
  }
  for (int32_t i = 0; i < count; ++i) {
    const double nm = layout->firstNm + layout->stepNm * i;
    const Linear a = *model(from, nm), b = *model(to, nm);
    const double kvga = (values[i] - a.offset) / a.gain;
    out[i] = b.offset + b.gain * kvga;
  }
  return 1;
}

} // extern "C"
