#include "Compute.h"

#include <algorithm>
#include <cmath>

namespace temperon {

Vec3 mul(const Mat3& m, const Vec3& v) {
  Vec3 r{};
  for (size_t i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

Mat3 mul(const Mat3& a, const Mat3& b) {
  Mat3 r{};
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j)
      for (size_t k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

std::optional<Mat3> inverse(const Mat3& m) {
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!std::isfinite(det) || std::abs(det) < 1e-12) return std::nullopt;
  Mat3 r{};
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  return r;
}

namespace {

std::array<double, 2> xyOf(const Vec3& xyz) {
  const double s = xyz[0] + xyz[1] + xyz[2];
  if (s <= 0) return {0, 0};
  return {xyz[0] / s, xyz[1] / s};
}

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Columns: XYZ of the primaries of the chromaticities, scaled so that they
// sum to the white with Y = 1.
std::optional<Mat3> primaryMatrix(const std::array<std::array<double, 2>, 3>& p, const std::array<double, 2>& w) {
  Mat3 m{};
  for (size_t j = 0; j < 3; ++j) {
    const Vec3 c = xyzOfYxy(1, p[j][0], p[j][1]);
    for (size_t i = 0; i < 3; ++i) m[i][j] = c[i];
  }
  const auto inv = inverse(m);
  if (!inv) return std::nullopt;
  const Vec3 s = mul(*inv, xyzOfYxy(1, w[0], w[1]));
  for (size_t j = 0; j < 3; ++j) {
    if (!(s[j] > 0)) return std::nullopt;
    for (size_t i = 0; i < 3; ++i) m[i][j] *= s[j];
  }
  return m;
}

struct Panel {
  Mat3 primaries{};  // columns: the primaries at full drive less the black, cd/m2
  Mat3 inverse{};
  Vec3 black{};      // the black in the primaries' linear terms
  std::array<double, 2> white{};
  std::array<std::array<double, 2>, 3> chromaticities{};
};

std::optional<Panel> panelOf(const Readings& r) {
  Panel p;
  for (size_t j = 0; j < 3; ++j) {
    const Vec3 c = minus(r.primaries[j], r.black);
    if (!(c[1] > 0)) return std::nullopt;
    for (size_t i = 0; i < 3; ++i) p.primaries[i][j] = c[i];
    p.chromaticities[j] = xyOf(c);
  }
  const auto inv = inverse(p.primaries);
  if (!inv) return std::nullopt;
  p.inverse = *inv;
  p.black = mul(p.inverse, r.black);
  p.white = xyOf(r.white);
  if (!(r.white[1] > r.black[1])) return std::nullopt;
  return p;
}

// The target primaries and white as a matrix from target linear RGB to XYZ
// with the white at Y = 1.
std::optional<Mat3> targetMatrix(const Panel& p, const Targets& t, std::array<double, 2>& white,
                                  std::array<std::array<double, 2>, 3>& primaries) {
  white = t.white.value_or(p.white);
  primaries = t.primaries.value_or(p.chromaticities);
  return primaryMatrix(primaries, white);
}

// The panel's own exponent of each channel, from the greys: each grey split
// into the channels' linear shares, fitted through the origin in log-log.
Vec3 fitGammas(const Readings& r, const Panel& p) {
  Vec3 num{}, den{};
  for (size_t k = 0; k < kGreyLevels.size(); ++k) {
    const double d = kGreyLevels[k] / 255.0;
    const Vec3 lin = mul(p.inverse, minus(r.greys[k], r.black));
    for (size_t i = 0; i < 3; ++i) {
      if (!(lin[i] > 0)) continue;
      num[i] += std::log(lin[i]) * std::log(d);
      den[i] += std::log(d) * std::log(d);
    }
  }
  Vec3 g{};
  for (size_t i = 0; i < 3; ++i) g[i] = den[i] > 0 && num[i] > 0 ? num[i] / den[i] : 2.2;
  return g;
}

double srgbDecode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

uint16_t curveValue(double v) { return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); }

} // namespace

Vec3 xyzOfYxy(double Y, double x, double y) {
  if (!(y > 0)) return {0, 0, 0};
  return {x * Y / y, Y, (1 - x - y) * Y / y};
}

double maximumLuminance(const Readings& r, const Targets& t) {
  const auto p = panelOf(r);
  if (!p) return 0;
  std::array<double, 2> w{};
  std::array<std::array<double, 2>, 3> prim{};
  const auto target = targetMatrix(*p, t, w, prim);
  if (!target) return 0;
  // The panel's linear drive of the target white at Y = 1 (black removed);
  // the brightest channel at full drive sets the limit.
  const Vec3 need = mul(p->inverse, mul(*target, Vec3{1, 1, 1}));
  double limit = HUGE_VAL;
  for (size_t i = 0; i < 3; ++i) {
    if (need[i] > 0) limit = std::min(limit, (1 + p->black[i]) / need[i]);
  }
  return std::isfinite(limit) ? limit : 0;
}

std::optional<Result> compute(const Readings& r, const Targets& t) {
  const auto p = panelOf(r);
  if (!p) return std::nullopt;
  Result out;
  const auto target = targetMatrix(*p, t, out.white, out.primaries);
  if (!target) return std::nullopt;
  out.maximumLuminance = maximumLuminance(r, t);
  if (!(out.maximumLuminance > 0)) return std::nullopt;
  out.desiredLuminance = t.luminance.value_or(out.maximumLuminance);
  out.achievedLuminance = std::min(out.desiredLuminance, out.maximumLuminance);
  out.gammas = fitGammas(r, *p);

  // Target linear RGB t gives the XYZ Ya x T t; the panel emits black + P lin,
  // so lin = Ya P^-1 T t - P^-1 black. The matrix carries Ya P^-1 T, scaled
  // into the curves' range by s; the output curves take off the black and
  // undo the panel's exponent.
  Mat3 m = mul(p->inverse, *target);
  for (auto& row : m)
    for (double& v : row) v *= out.achievedLuminance;
  double s = 1;
  for (size_t i = 0; i < 3; ++i) s = std::max(s, m[i][0] + m[i][1] + m[i][2]);
  for (auto& row : m)
    for (double& v : row) v /= s;
  out.matrix = m;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) out.preset.matrix[3 * i + j] = m[i][j];

  // A raised black (a contrast ratio below the panel's own) lifts the curve.
  double lift = 0;
  if (t.contrastRatio && *t.contrastRatio > 0) {
    // Only a black above the panel's own can be made; below it the curve stays.
    if (out.achievedLuminance / *t.contrastRatio > r.black[1]) lift = 1.0 / *t.contrastRatio;
  }
  const double n = VM_CURVE_SIZE - 1;
  for (int c = 0; c < 3; ++c) {
    const size_t ci = static_cast<size_t>(c);
    for (int i = 0; i < VM_CURVE_SIZE; ++i) {
      const double v = i / n;
      const double lin = t.srgbCurve ? srgbDecode(v) : std::pow(v, t.gamma);
      out.preset.inputCurves[c][i] = curveValue(lift + (1 - lift) * lin);
      const double panel = std::max(0.0, v * s - p->black[ci]);
      out.preset.outputCurves[c][i] = curveValue(std::pow(std::min(1.0, panel), 1.0 / out.gammas[ci]));
    }
  }
  for (uint8_t& b : out.preset.hueSaturation) b = 50;
  return out;
}

} // namespace temperon
