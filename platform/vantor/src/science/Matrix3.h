/*
 * Multiplies and inverts 3 x 3 matrices stored as three rows, with no state and no allocation.
 */
#pragma once
// 3 x 3 matrices (row by row) on three-component vectors: colorant
// matrices, chromatic adaptations and their inverses.

#include <array>
#include <cmath>
#include <optional>

namespace vantor::science {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

inline Vec3 mul(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// With column vectors the right-hand matrix acts first: mul(mul(a, b), v) equals mul(a, mul(b, v))
// up to rounding.
inline Mat3 mul(const Mat3& a, const Mat3& b) {
  Mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return r;
}

// Nothing for a singular matrix.
inline std::optional<Mat3> inverse(const Mat3& m) {
  const double a = m[0][0], b = m[0][1], c = m[0][2];
  const double d = m[1][0], e = m[1][1], f = m[1][2];
  const double g = m[2][0], h = m[2][1], i = m[2][2];
  // These first-row cofactors serve twice, for the determinant and as the first column of the
  // inverse.
  const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const double det = a * A + b * B + c * C;
  // The limit is absolute, not relative to the entries: a diagonal of 1e-5 has determinant 1e-15
  // and counts as singular. NaN needs the isfinite test, as it would pass the comparison.
  if (!std::isfinite(det) || std::fabs(det) < 1e-12)
    return std::nullopt;
  return Mat3{{{A / det, -(b * i - c * h) / det, (b * f - c * e) / det},
               {B / det, (a * i - c * g) / det, -(a * f - c * d) / det},
               {C / det, -(a * h - b * g) / det, (a * e - b * d) / det}}};
}

} // namespace vantor::science
