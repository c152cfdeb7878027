/*
 * Lets a caller watch and stop a long build through a handle. The build raises the value and polls
 * the stop flag through the context made here, while the exported functions read and set the same
 * atomics from the caller's side.
 */
#include "creator/Progress.h"

#include "VantorProfiling.h"

#include <algorithm>
#include <cmath>

namespace vantor {

void ProgressControl::raise(double fraction) {
  if (!std::isfinite(fraction))
    return;
  // The small addend keeps rounding from losing a step: 0.29 of 100 computes as 28.999999999999996
  // and must give 29, not 28.
  const auto target = static_cast<int32_t>(std::floor(std::clamp(fraction, 0.0, 1.0) * maximum_ + 1e-9));
  int32_t current = value_.load();
  // A failed exchange reloads current, so the loop ends once another thread has reached target or
  // passed it.
  while (target > current && !value_.compare_exchange_weak(current, target)) {
  }
}

std::shared_ptr<ProgressControl> progressControlOf(KvHandle control) {
  if (control == 0)
    return nullptr;
  return handles().get<ProgressControl>(control);
}

creator::BuildContext buildContextOf(const std::shared_ptr<ProgressControl>& control) {
  creator::BuildContext ctx;
  if (control) {
    ProgressControl* c = control.get();
    ctx.cancelled = c->stopFlag();
    ctx.progress = [c](double f) { c->raise(f); };
  }
  return ctx;
}

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvProgressControlObjectCreate(int32_t maximum, int64_t* error) {
  return guarded<KvHandle>(error, 0, [&] {
    require(maximum > 0, KV_ERR_BAD_PARAMETER);
    return makeHandle<ProgressControl>(maximum);
  });
}

KV_EXPORT int32_t KvProgressControlGetCurrentValue(KvHandle control, int64_t* error) {
  // -1 marks failure: a real value starts at 0 and never falls.
  return guarded<int32_t>(error, -1, [&] {
    return handles().visit<ProgressControl>(control, [](const ProgressControl& c) { return c.value(); });
  });
}

KV_EXPORT uint8_t KvProgressControlStopProcess(KvHandle control, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Only sets the flag, which nothing clears: a build given this control later finds it stopped
    // too.
    handles().get<ProgressControl>(control)->stop();
    return uint8_t{1};
  });
}

KV_EXPORT uint8_t KvProgressControlObjectRelease(KvHandle control) {
  return quiet<uint8_t>(0, [&] { return handles().release(control, Kind::ProgressControl) ? 1 : 0; });
}

} // extern "C"
