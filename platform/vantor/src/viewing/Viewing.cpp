/*
 * Builds viewing environments and backlights from illuminant handles and returns them as new
 * handles. Both kinds start from a copy of the illuminant, so the object made holds its own values
 * and does not point back to the caller's. A backlight behind a medium also takes two spectral
 * colours, brings both to the illuminants' grid, turns them into a transmittance and multiplies it
 * band by band with the illuminant and the factor. A check that fails inside guarded ends the
 * creation, with 0 given as the result for failure.
 */
#include "viewing/Viewing.h"

#include "colors/Color.h"

#include <algorithm>
#include <cmath>

namespace vantor {

// A band that reads 0.70 over white and 0.06 over black gives sqrt(0.64) = 0.8. Without the clamp
// at 0 a negative difference would make sqrt return NaN.
science::Spd transmittanceFromBackings(const science::Spd& overWhite, const science::Spd& overBlack) {
  science::Spd t;
  for (size_t i = 0; i < t.size(); ++i)
    t[i] = std::sqrt(std::max(0.0, overWhite[i] - overBlack[i]));
  return t;
}

namespace {

Illuminant illuminantCopy(KvHandle h) {
  return handles().visit<Illuminant>(h, [](const Illuminant& il) { return il; });
}

// A reflectance spectrum put on the illuminants' 5 nm grid.
science::Spd reflectanceOnGrid(KvHandle h) {
  const Color c = handles().visit<Color>(h, [](const Color& c) { return c; });
  require(c.space == KV_CS_SPECTRAL, KV_ERR_COLORSPACE_MISMATCH);
  const auto spd = science::resampleToGrid(c.coords.data(), {c.start, c.interval, static_cast<int>(c.coords.size())});
  require(spd.has_value(), KV_ERR_SPECTRAL_PARAMS_MISMATCH);
  return *spd;
}

} // namespace

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvViewingEnvironmentCreateWithIlluminant(KvHandle illuminant, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] { return makeHandle<ViewingEnvironment>(illuminantCopy(illuminant)); });
}

KV_EXPORT KvHandle KvViewingEnvironmentCreateIlluminantCopy(KvHandle environment, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const auto env = handles().get<ViewingEnvironment>(environment);
    return makeHandle<Illuminant>(env->illuminant);
  });
}

KV_EXPORT uint8_t KvViewingEnvironmentRelease(KvHandle environment) {
  return quiet<uint8_t>(0, [&] { return handles().release(environment, Kind::ViewingEnvironment) ? 1 : 0; });
}

KV_EXPORT KvHandle KvViewingBacklightCreateWithIlluminant(KvHandle illuminant, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const Illuminant il = illuminantCopy(illuminant);
    return makeHandle<ViewingBacklight>(il, il.spd, 1.0);
  });
}

KV_EXPORT KvHandle KvViewingBacklightCreateWithIlluminantAndReflectance(KvHandle illuminant, KvHandle reflective,
                                                                        KvHandle backspot, double factor,
                                                                        int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // Tested before a handle is read, so a bad factor is reported ahead of a bad handle. NaN and
    // infinity are refused like 0 and negative values.
    require(std::isfinite(factor) && factor > 0, KV_ERR_BAD_VALUE);
    const Illuminant il = illuminantCopy(illuminant);
    const auto t = transmittanceFromBackings(reflectanceOnGrid(reflective), reflectanceOnGrid(backspot));
    science::Spd light;
    for (size_t i = 0; i < light.size(); ++i)
      light[i] = il.spd[i] * t[i] * factor;
    return makeHandle<ViewingBacklight>(il, light, factor);
  });
}

KV_EXPORT uint8_t KvViewingBacklightRelease(KvHandle backlight) {
  return quiet<uint8_t>(0, [&] { return handles().release(backlight, Kind::ViewingBacklight) ? 1 : 0; });
}

} // extern "C"
