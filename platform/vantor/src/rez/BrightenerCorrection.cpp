// Readings corrected for the paper's optical brightener: each patch's
// brightener share (its reading with ultraviolet, M0, less the one without,
// M2) added to the M2 reading. The neutral grey references carry no
// brightener, so whatever difference they show between the two modes is the
// instrument's own: it is taken out of every patch's share, relative to the
// patch's reflectance.

#include "VantorProfiling.h"
#include "colors/Color.h"
#include "core/Errors.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vantor {

namespace {

// The grey references the caller names: N8, N6.5, N5 and N3.5.
constexpr int32_t kGreyReferences = 4;

std::shared_ptr<const Color> spectralReading(KvHandle h) {
  auto c = handles().get<Color>(h);
  require(c->space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
  for (double v : c->coords)
    require(std::isfinite(v), KV_ERR_BAD_VALUE);
  return c;
}

void requireSameSampling(const Color& a, const Color& b) {
  require(a.coords.size() == b.coords.size() && a.start == b.start && a.interval == b.interval,
          KV_ERR_SPECTRAL_PARAMS_MISMATCH);
}

} // namespace

extern "C" {

KV_EXPORT const KvHandle* KvOpticalBrightenerSpectralValuesCreate(
    const KvHandle* m0, const KvHandle* m2, int32_t count, int32_t grayCount, const KvHandle* grayColors,
    int32_t* countOut, const int32_t* grayIndices, int32_t indexCount, int64_t* error) {
  thread_local std::vector<KvHandle> result;
  if (countOut)
    *countOut = 0;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(m0 != nullptr && m2 != nullptr && countOut != nullptr, KV_ERR_INVALID_PTR);
    require(count >= 1 && grayCount >= 0, KV_ERR_BAD_PARAMETER);
    require(indexCount >= 0 && indexCount <= kGreyReferences, KV_ERR_BAD_PARAMETER);
    require(indexCount == 0 || grayIndices != nullptr, KV_ERR_INVALID_PTR);
    require(grayCount == 0 || grayColors != nullptr, KV_ERR_INVALID_PTR);

    std::vector<std::shared_ptr<const Color>> withUv, withoutUv;
    for (int32_t i = 0; i < count; ++i) {
      withUv.push_back(spectralReading(m0[i]));
      withoutUv.push_back(spectralReading(m2[i]));
      requireSameSampling(*withUv.front(), *withUv.back());
      requireSameSampling(*withUv.front(), *withoutUv.back());
    }
    const size_t bands = withUv.front()->coords.size();

    // The instrument's relative difference between the modes on the greys
    // (each grey patch: its M0 reading, then its M2 reading).
    std::vector<double> baseline(bands, 0.0), weight(bands, 0.0);
    for (int32_t r = 0; r < indexCount; ++r) {
      const int32_t g = grayIndices[r];
      if (g == -1)
        continue;
      require(g >= 0 && g < grayCount, KV_ERR_OUT_OF_RANGE);
      const auto greyM0 = spectralReading(grayColors[2 * g]);
      const auto greyM2 = spectralReading(grayColors[2 * g + 1]);
      requireSameSampling(*withUv.front(), *greyM0);
      requireSameSampling(*withUv.front(), *greyM2);
      for (size_t b = 0; b < bands; ++b)
        if (greyM2->coords[b] > 0.01) {
          baseline[b] += (greyM0->coords[b] - greyM2->coords[b]) / greyM2->coords[b];
          weight[b] += 1;
        }
    }
    for (size_t b = 0; b < bands; ++b)
      baseline[b] = weight[b] > 0 ? baseline[b] / weight[b] : 0.0;

    std::vector<KvHandle> made;
    try {
      for (int32_t i = 0; i < count; ++i) {
        Color corrected = *withoutUv[i];
        for (size_t b = 0; b < bands; ++b) {
          const double without = withoutUv[i]->coords[b];
          const double share = withUv[i]->coords[b] - without * (1 + baseline[b]);
          // A patch without brightener gives back its M2 reading exactly.
          corrected.coords.data()[b] = share > 0 ? without + share : without;
        }
        made.push_back(handles().add(std::make_shared<Color>(std::move(corrected))));
      }
    } catch (...) {
      for (KvHandle h : made)
        handles().release(h, Kind::Color);
      throw;
    }
    result = std::move(made);
    *countOut = static_cast<int32_t>(result.size());
    return result.data();
  });
}

} // extern "C"

} // namespace vantor
