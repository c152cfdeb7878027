#pragma once
// CIE xyY: luminance Y with the chromaticity x, y of a tristimulus value.

#include "science/ColorScience.h"

#include <optional>

namespace vantor::science {

struct Yxy {
  double Y, x, y;
};

// A tristimulus value without light (X + Y + Z = 0) has no chromaticity of its
// own; it takes that of `white`, so black lies on the grey axis.
inline Yxy xyzToYxy(const Xyz& xyz, const Xyz& white = kD50White) {
  const double sum = xyz.X + xyz.Y + xyz.Z;
  if (sum == 0.0) {
    const double w = white.X + white.Y + white.Z;
    return {xyz.Y, white.X / w, white.Y / w};
  }
  return {xyz.Y, xyz.X / sum, xyz.Y / sum};
}

// X = x·Y/y, Z = (1 − x − y)·Y/y. y = 0 means no light at all: only Y = 0
// fits it (black); any other Y has no tristimulus value.
inline std::optional<Xyz> yxyToXyz(const Yxy& v) {
  if (v.y == 0.0) {
    if (v.Y == 0.0)
      return Xyz{0.0, 0.0, 0.0};
    return std::nullopt;
  }
  return Xyz{v.x * v.Y / v.y, v.Y, (1.0 - v.x - v.y) * v.Y / v.y};
}

} // namespace vantor::science
