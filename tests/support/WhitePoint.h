#pragma once
// How far a measured white lies from the aimed-at chromaticity: the distance
// in the CIE 1960 u, v plane that display targets are judged by.

#include <array>
#include <cmath>

namespace vdt::test {

// xyz: the measured white; x, y: the aim's chromaticity.
inline double deltaUv(const std::array<double, 3>& xyz, double x, double y) {
  const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  const double u = 4 * xyz[0] / d, v = 9 * xyz[1] / d;
  const double e = -2 * x + 12 * y + 3;
  return std::hypot(u - 4 * x / e, v - 9 * y / e);
}

} // namespace vdt::test
