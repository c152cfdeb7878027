#pragma once
// The range rule of device values read from other programs' chart files:
// 0 to 100 for inks (and for RGB and grey read in percent), 0 to 255 for RGB
// and grey read as written. A value past an end by rounding alone is taken
// at that end; any other is no colour of the range.

#include "ValueRanges.h"

#include <algorithm>

namespace devicevalues {

// How far a device value may pass an end of its range, in the file's own
// unit, and still be read, at that end: what a value brought from another
// scale keeps of its rounding (100.0005 for a full ink). Past that the
// value is not one of the range. The CxF3 readers allow the same.
constexpr double kRounding = vdt::engine::kDeviceRounding;

// Brings `value` to [0, top] when it lies within rounding of it; false, the
// value unchanged, when it lies past that (NaN included).
inline bool takeInRange(double& value, double top) {
  if (!(value >= -kRounding && value <= top + kRounding))
    return false;
  value = std::clamp(value, 0.0, top);
  return true;
}

}  // namespace devicevalues
