// Colour temperature and illuminance of measured light.

#include "colors/Color.h"
#include "definitions/ColorSpaceDefinition.h"
#include "science/LightMetrics.h"
#include "science/Temperature.h"

#include <cmath>

using namespace vantor;

namespace {

double cctOf(const science::Xyz& xyz) {
  require(std::isfinite(xyz.X) && std::isfinite(xyz.Y) && std::isfinite(xyz.Z), KV_ERR_BAD_VALUE);
  require(xyz.X + xyz.Y + xyz.Z > 0, KV_ERR_BAD_VALUE);
  const auto cct = science::robertsonCct(xyz);
  require(cct.has_value(), KV_ERR_OUT_OF_RANGE);
  return *cct;
}

// The light metrics take 36 values, 380..730 nm every 10 nm, unless told
// otherwise.
constexpr int kMetricSamples = 36;

void requireFinite(const double* values, int count) {
  require(values != nullptr, KV_ERR_INVALID_PTR);
  for (int i = 0; i < count; ++i)
    require(std::isfinite(values[i]), KV_ERR_BAD_VALUE);
}

} // namespace

extern "C" {

KV_EXPORT double KvGetColorTempFromXYZ(double X, double Y, double Z, int64_t* error) {
  return guarded<double>(error, 0.0, [&] { return cctOf({X, Y, Z}); });
}

KV_EXPORT double KvGetColorTempFromSpectralEmissive(KvHandle color, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    const Color c = handles().visit<Color>(color, [](const Color& c) { return c; });
    require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
    return cctOf(readingXyz(c));
  });
}

KV_EXPORT double KvGetLUXFromEmissiveSpectral31Or36(const double* values, int32_t units, int32_t count,
                                                    int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    require(values != nullptr, KV_ERR_INVALID_PTR);
    require(units == 1, KV_ERR_BAD_PARAMETER);  // W m^-2 nm^-1 is the one unit
    // 31 bands from 400 nm or 36 from 380 nm, every 10 nm.
    require(count == 31 || count == 36, KV_ERR_BAD_PARAMETER);
    for (int32_t i = 0; i < count; ++i)
      require(std::isfinite(values[i]), KV_ERR_BAD_VALUE);
    return science::illuminanceLux(values, count, count == 31 ? 400 : 380);
  });
}

// The colour of a reflectance seen under the equal-energy illuminant: the
// spectrum's own shape as a light.
KV_EXPORT double KvGetColorTempFromSpectralReflectance(const double* values, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    requireFinite(values, kMetricSamples);
    for (int i = 0; i < kMetricSamples; ++i)
      require(values[i] >= 0, KV_ERR_BAD_VALUE);
    return cctOf(science::lightXyz({values, kMetricSamples, 380, 10}));
  });
}

KV_EXPORT double KvGetCRIFromSpectral(const double* values, int32_t startNm, int32_t intervalNm, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    requireFinite(values, kMetricSamples);
    // 0 stands for the usual 380 nm start and 10 nm interval.
    const science::SampledSpectrum light{values, kMetricSamples, startNm == 0 ? 380.0 : startNm,
                                         intervalNm == 0 ? 10.0 : intervalNm};
    require(science::onCieGrid(light), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
    for (int i = 0; i < kMetricSamples; ++i)
      require(values[i] >= 0, KV_ERR_BAD_VALUE);
    const auto cri = science::colorRendering(light);
    require(cri.has_value(), KV_ERR_OUT_OF_RANGE);
    return cri->ra;
  });
}

KV_EXPORT double KvGetLUXFromSpectral(const double* values, int64_t* error) {
  return guarded<double>(error, 0.0, [&] {
    requireFinite(values, kMetricSamples);
    return science::illuminanceLux(values, kMetricSamples, 380);
  });
}

} // extern "C"
