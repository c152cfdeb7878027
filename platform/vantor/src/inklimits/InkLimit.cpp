/*
 * Holds a total ink limit, in percent summed over all inks, together with its colour space behind
 * a handle. Creation checks the limit against the number of inks of the space; afterwards the pair
 * can only be read, copied or released here.
 */
#include "inklimits/InkLimit.h"

namespace vantor {

// A result of 0 means that the space is not one of inks. That includes RGB and none, which
// KvInkLimitCreate handles itself before asking here.
int inkCount(int32_t space) {
  switch (space) {
    case KV_CS_CMY: return 3;
    case KV_CS_CMYK: return 4;
    case KV_CS_5COLOR: return 5;
    case KV_CS_6COLOR: return 6;
    case KV_CS_7COLOR: return 7;
    case KV_CS_8COLOR: return 8;
    default: return 0;
  }
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvInkLimitCreate(int32_t colorSpace, int32_t totalLimit, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // Printer profiles limit RGB printers too, and the parameters of a build
    // whose space the measurements decide (none) take up to eight inks.
    const int inks = colorSpace == KV_CS_RGB ? 3 : colorSpace == KV_CS_NONE ? 8 : inkCount(colorSpace);
    require(inks > 0, KV_ERR_COLORSPACE_NOT_SUPPORTED);
    // Each ink adds up to 100 percent: CMYK allows 0 to 400, and 401 is out of range.
    require(totalLimit >= 0 && totalLimit <= inks * 100, KV_ERR_OUT_OF_RANGE);
    return makeHandle<InkLimit>(colorSpace, totalLimit);
  });
}

KV_EXPORT KvHandle KvInkLimitCopy(KvHandle inkLimit, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    // The copy is a separate object with its own handle, so releasing one leaves the other usable.
    auto copy = handles().visit<InkLimit>(inkLimit, [](const InkLimit& l) { return std::make_shared<InkLimit>(l); });
    return handles().add(std::move(copy));
  });
}

KV_EXPORT int32_t KvInkLimitGetColorSpace(KvHandle inkLimit, int64_t* error) {
  // KV_CS_NONE is also a space that can be stored, so the result alone does not show a failed
  // call.
  return guarded<int32_t>(error, KV_CS_NONE,
                          [&] { return handles().visit<InkLimit>(inkLimit, [](const InkLimit& l) { return l.space; }); });
}

KV_EXPORT int32_t KvInkLimitGetInkValue(KvHandle inkLimit, int64_t* error) {
  return guarded<int32_t>(error, 0,
                          [&] { return handles().visit<InkLimit>(inkLimit, [](const InkLimit& l) { return l.total; }); });
}

KV_EXPORT uint8_t KvInkLimitRelease(KvHandle inkLimit) {
  return quiet<uint8_t>(0, [&] { return handles().release(inkLimit, Kind::InkLimit) ? 1 : 0; });
}

} // extern "C"
