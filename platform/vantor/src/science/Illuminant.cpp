#include "science/Illuminant.h"

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvIlluminantCreateForStandard(int32_t code, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const auto spd = science::standardIlluminant(code);
    require(spd.has_value(), KV_ERR_WRONG_ILLUMINANT);
    return makeHandle<Illuminant>(*spd, code, 0.0);
  });
}

KV_EXPORT KvHandle KvIlluminantCreateForDaylight(double kelvin, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // A colour temperature given by the user is the actual one: no c2
    // correction and no rounding, unlike the named D illuminants.
    const auto spd = science::daylight(kelvin, false);
    require(spd.has_value(), KV_ERR_BAD_VALUE);
    return makeHandle<Illuminant>(*spd, 0, kelvin);
  });
}

KV_EXPORT uint8_t KvIlluminantRelease(KvHandle illuminant) {
  return quiet<uint8_t>(0, [&] { return handles().release(illuminant, Kind::Illuminant) ? 1 : 0; });
}

} // extern "C"
