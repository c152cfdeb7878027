#pragma once
// The ranges a measured or device value of a colour file can hold, read
// alike by both programs' CxF3 readers and the engine's: a value outside is
// damage (or another program's other scale), never a reading or a target to
// build on, and the file holding it is refused with the value named.

#include <cmath>

namespace vdt::engine {

// Device values are percentages of ink, 0 to 100. A value past an end by
// rounding alone (100.0005 for a full ink brought from another scale) is
// still read; the engine keeps such a value exactly beside the nearest one
// the core holds, and the profiling program's chart readers take it at that
// end.
constexpr double kDeviceRounding = 0.001;

// Reflectance and transmittance factors. Instruments give slightly negative
// factors near 0 (noise over a black, a few hundredths at most), and
// fluorescent samples give factors above 1 (the brightest inks peak near 3
// under an instrument's lamp). A factor below -0.5 would give back less than
// nothing by half the white, one above 10 ten times the white: no instrument
// reads either off a sample.
constexpr double kLowestFactor = -0.5;
constexpr double kHighestFactor = 10;

// Beyond this a number is no value of any of these kinds (1e300, 2^31).
constexpr double kFarOutOfRange = 1.0e4;

enum class ValueKind { Device, Factor };

// Why `v` is no value of its kind, to follow "holds <v>, ": empty (nullptr)
// when it is one. A number that is none (NaN, infinite) is left to the
// reader's own test of numbers.
inline const char* valueOutOfRange(double v, ValueKind kind) {
  if (!std::isfinite(v))
    return nullptr;
  if (std::fabs(v) > kFarOutOfRange)
    return "far out of the range of its values";
  if (kind == ValueKind::Device && !(v >= -kDeviceRounding && v <= 100 + kDeviceRounding))
    return "outside 0 to 100 %, the range of a device value";
  if (kind == ValueKind::Factor && !(v >= kLowestFactor && v <= kHighestFactor))
    return "outside -0.5 to 10, the range of a reflectance or transmittance factor an instrument reads";
  return nullptr;
}

}  // namespace vdt::engine
