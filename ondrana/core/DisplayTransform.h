#pragma once
// Runs a colour through a display transform into an RGB value; used by the
// colour values whose screen colour comes from the cached transform.

#include "core/ColorEngine.h"
#include "core/DeviceColorValues.h"

namespace KvCT {

// False, without a message, when there is no transform or the engine fails.
inline bool transformIntoRgb(_KvTransform* transform, _KvColor* color, RgbColorValue& rgb) {
  if (!transform || !color)
    return false;
  int64_t status = 0;
  _KvColor* result = Engine::transformDoTransform(transform, color, status);
  if (status != 0 || !result) {
    Engine::colorRelease(result);
    return false;
  }
  rgb = result;
  Engine::colorRelease(result);
  return true;
}

}  // namespace KvCT
