/*
 * Moves tristimulus values from one white to another, sums spectra against the observer tables and
 * encodes the result as sRGB. A numeric code becomes a method, which selects both a cone matrix
 * and its inverse in adapt. The sRGB step does no adaptation of its own: a colour seen under
 * another white has to go through adapt, with srgbWhite as the target, first. The matrices derived
 * by inversion are built once, on first use, and kept.
 */
#include "science/Adaptation.h"

#include "science/Matrix3.h"

#include <algorithm>
#include <cmath>

namespace vantor::science {

namespace {

// The adaptation's own matrices are never singular.
Mat3 inverted(const Mat3& m) { return *inverse(m); }

std::array<double, 3> apply(const Mat3& m, double x, double y, double z) {
  return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z,
          m[2][0] * x + m[2][1] * y + m[2][2] * z};
}

// The cone-like responses of each transform, as published: Bradford (Lam
// 1985), the sharpened matrix of Susstrunk, Holm and Finlayson (2000),
// CMCCAT2000 (Li et al. 2002) and CIECAM02's CAT02.
const Mat3 kBradford{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
const Mat3 kSharp{{{1.2694, -0.0988, -0.1706}, {-0.8364, 1.8006, 0.0357}, {0.0297, -0.0315, 1.0018}}};
const Mat3 kCmccat2000{{{0.7982, 0.3389, -0.1371}, {-0.5918, 1.5512, 0.0406}, {0.0008, 0.0239, 0.9753}}};
const Mat3 kCat02{{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}};

// None would get Bradford from the default case, but adapt returns before it asks.
const Mat3& coneMatrix(Adaptation method) {
  switch (method) {
    case Adaptation::Sharp: return kSharp;
    case Adaptation::Cmccat2000: return kCmccat2000;
    case Adaptation::Cat02: return kCat02;
    default: return kBradford;
  }
}

Xyz fromXy(double x, double y) { return {x / y * 100.0, 100.0, (1.0 - x - y) / y * 100.0}; }

// sRGB primaries and white (IEC 61966-2-1): XYZ to linear RGB, built from
// the chromaticities so that the white maps to (1, 1, 1) to rounding.
Mat3 srgbFromXyz() {
  const double xs[3] = {0.64, 0.30, 0.15}, ys[3] = {0.33, 0.60, 0.06};
  Mat3 primaries{};
  // Each column is one primary at Y = 1; red gives 0.64 / 0.33 = 1.939, 1 and 0.03 / 0.33 = 0.091.
  for (int j = 0; j < 3; ++j) {
    primaries[0][j] = xs[j] / ys[j];
    primaries[1][j] = 1.0;
    primaries[2][j] = (1.0 - xs[j] - ys[j]) / ys[j];
  }
  const Xyz w = srgbWhite();
  // Solves for the share of each primary in the white. The middle row is all ones, so the shares
  // add up to the white's Y of 1.
  const auto s = apply(inverted(primaries), w.X / 100.0, w.Y / 100.0, w.Z / 100.0);
  Mat3 toXyz{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      toXyz[i][j] = primaries[i][j] * s[j];
  return inverted(toXyz);
}

} // namespace

// The codes are one higher than the enum's values, so a plain cast would pick the wrong method.
Adaptation adaptationFromCode(int code) {
  switch (code) {
    case 2: return Adaptation::Bradford;
    case 3: return Adaptation::Sharp;
    case 4: return Adaptation::Cmccat2000;
    case 5: return Adaptation::Cat02;
    default: return Adaptation::None;
  }
}

Xyz adapt(const Xyz& xyz, const Xyz& from, const Xyz& to, Adaptation method) {
  if (method == Adaptation::None)
    return xyz;
  const Mat3& m = coneMatrix(method);
  static const Mat3 inverses[4] = {inverted(kBradford), inverted(kSharp), inverted(kCmccat2000), inverted(kCat02)};
  // The list above must keep the enum's order: Cat02 is 4 and takes entry 3. None would give -1,
  // which the early return rules out.
  const Mat3& mi = inverses[static_cast<int>(method) - 1];
  const auto s = apply(m, from.X, from.Y, from.Z);
  const auto d = apply(m, to.X, to.Y, to.Z);
  auto c = apply(m, xyz.X, xyz.Y, xyz.Z);
  // A colour equal to `from` has c = s, becomes d and so lands on `to`. A zero response of the
  // source white would divide by zero.
  for (int i = 0; i < 3; ++i)
    c[i] *= d[i] / s[i];
  const auto r = apply(mi, c[0], c[1], c[2]);
  return {r[0], r[1], r[2]};
}

Xyz whiteOf(const Spd& illuminant, Observer observer) {
  const bool two = observer == Observer::Cie1931TwoDegree;
  const double* xb = two ? kCmf2X : kCmf10X;
  const double* yb = two ? kCmf2Y : kCmf10Y;
  const double* zb = two ? kCmf2Z : kCmf10Z;
  double X = 0, Y = 0, Z = 0;
  for (int i = 0; i < kCieSamples; ++i) {
    X += illuminant[i] * xb[i];
    Y += illuminant[i] * yb[i];
    Z += illuminant[i] * zb[i];
  }
  // An illuminant without a positive Y sum gives 0, 0, 0 instead of a division by zero.
  const double k = Y > 0 ? 100.0 / Y : 0.0;
  return {X * k, Y > 0 ? 100.0 : 0.0, Z * k};
}

Xyz srgbWhite() { return fromXy(0.3127, 0.3290); }

std::array<double, 3> xyzToSrgb255(const Xyz& xyz) {
  static const Mat3 m = srgbFromXyz();
  const auto linear = apply(m, xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0);
  std::array<double, 3> out{};
  for (int i = 0; i < 3; ++i) {
    const double v = std::clamp(linear[i], 0.0, 1.0);
    // Linear 0.5 encodes to 0.7354, which is 187.5 on the 255 scale.
    const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    // Callers truncate to 8 bits: rounding noise must not drop the white
    // to 254, so the value is kept to a millionth.
    out[i] = std::round(std::clamp(encoded, 0.0, 1.0) * 255.0 * 1e6) / 1e6;
  }
  return out;
}

Xyz emissiveXyz(const double* E, const SpectralRange& range, Observer observer) {
  const bool two = observer == Observer::Cie1931TwoDegree;
  const double* xb = two ? kCmf2X : kCmf10X;
  const double* yb = two ? kCmf2Y : kCmf10Y;
  const double* zb = two ? kCmf2Z : kCmf10Z;
  double X = 0, Y = 0, Z = 0;
  for (int i = 0; i < range.count; ++i) {
    const double nm = range.start + i * range.interval;
    // Nearest table entry: 400 nm gives (400 - 380) / 5 = 4. The index is not checked, so the
    // range must lie within 380 to 780 nm.
    const int k = static_cast<int>(std::lround((nm - kCieFirstNm) / kCieStepNm));
    X += E[i] * xb[k];
    Y += E[i] * yb[k];
    Z += E[i] * zb[k];
  }
  // The interval makes up for the spacing, so sums at 5 nm and 10 nm are on the same scale.
  // Nothing is normalised to Y = 100.
  const double f = 683.0 * range.interval;
  return {X * f, Y * f, Z * f};
}

} // namespace vantor::science
