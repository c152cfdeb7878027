/*
 * Turns 36-band spectra into tristimulus values and CIELAB coordinates, and pairs of CIELAB colors
 * into a color difference. Reflectances go through one table of illuminant-times-observer weights,
 * built on first use; labD50 divides by the sums of those same weights, so a perfect white comes
 * out neutral. Light spectra use no illuminant and are summed directly against the observer
 * curves, on an absolute scale. The color difference needs no table, only two finished Lab values.
 */
#include "Colorimetry.h"

#include <cmath>

namespace kv::cie {

namespace {

constexpr double kPi = 3.14159265358979323846;

// 10 nm weights, 380-780 nm (41 rows), from every second row of the 5 nm tables.
struct Weights {
  double x[41], y[41], z[41];
  double white[3];
  Weights() {
    // Scaling by 100 over the sum of D50 times y makes white[1] come to 100, so reflectances must
    // be fractions: a flat 1.0 gives Y = 100, a flat 0.5 gives Y = 50.
    double k = 0;
    for (int i = 0; i < 41; ++i) k += kD50[2 * i] * kYBar[2 * i];
    k = 100.0 / k;
    for (int i = 0; i < 41; ++i) {
      x[i] = k * kD50[2 * i] * kXBar[2 * i];
      y[i] = k * kD50[2 * i] * kYBar[2 * i];
      z[i] = k * kD50[2 * i] * kZBar[2 * i];
    }
    white[0] = white[1] = white[2] = 0;
    for (int i = 0; i < 41; ++i) {
      white[0] += x[i];
      white[1] += y[i];
      white[2] += z[i];
    }
  }
};

const Weights& weights() {
  // A local static is built once, on the first call, even when several threads arrive together.
  static const Weights w;
  return w;
}

double f(double t) {
  // The branches meet at e: the cube root gives 6/29, and k * e = 8 gives (8 + 16) / 116, also
  // 6/29. The linear part keeps the slope finite near black.
  constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
  return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

} // namespace

std::array<double, 3> xyzD50(const Spectrum& r) {
  const Weights& w = weights();
  std::array<double, 3> xyz{0, 0, 0};
  for (int i = 0; i < 41; ++i) {
    // Rows 36 to 40 (740 to 780 nm) all reuse r[35], the 730 nm sample.
    double v = r[i < kBands ? i : kBands - 1];
    xyz[0] += v * w.x[i];
    xyz[1] += v * w.y[i];
    xyz[2] += v * w.z[i];
  }
  return xyz;
}

Lab labD50(const Spectrum& r) {
  const Weights& w = weights();
  auto xyz = xyzD50(r);
  double fx = f(xyz[0] / w.white[0]), fy = f(xyz[1] / w.white[1]), fz = f(xyz[2] / w.white[2]);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE2000(const Lab& p, const Lab& q) {
  auto deg = [](double r) { return r * 180.0 / kPi; };
  auto rad = [](double d) { return d * kPi / 180.0; };
  double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  double cm = (c1 + c2) / 2;
  double cm7 = std::pow(cm, 7);
  // g is 0.5 for grays and falls towards 0 as chroma grows; at a mean chroma of 25 it is about
  // 0.146. It stretches the a axis only, so chroma and hue are computed again from a1 and a2.
  double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
  double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dL = q.L - p.L, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    // Takes the short way around the hue circle: from 350 to 10 degrees the raw difference is
    // -340, which becomes 20.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  double Lm = (p.L + q.L) / 2, Cm = (c1p + c2p) / 2;
  // A gray has hue 0, so when one color is gray the plain sum is already the other color's hue and
  // must not be halved.
  double Hm = h1 + h2;
  if (c1p * c2p != 0) {
    // Hues more than 180 degrees apart are averaged across 0: 350 and 30 sum to 380, giving (380 -
    // 360) / 2 = 10 rather than 190.
    if (std::fabs(h1 - h2) <= 180) Hm = (h1 + h2) / 2;
    else Hm = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  double t = 1 - 0.17 * std::cos(rad(Hm - 30)) + 0.24 * std::cos(rad(2 * Hm)) + 0.32 * std::cos(rad(3 * Hm + 6)) -
             0.20 * std::cos(rad(4 * Hm - 63));
  double dTheta = 30 * std::exp(-std::pow((Hm - 275) / 25, 2));
  double Cm7 = std::pow(Cm, 7);
  double rc = 2 * std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7)));
  double sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
  double sc = 1 + 0.045 * Cm, sh = 1 + 0.015 * Cm * t;
  double rt = -std::sin(rad(2 * dTheta)) * rc;
  double l = dL / sl, c = dC / sc, h = dH / sh;
  return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

std::array<double, 3> luminousTristimulus(const Spectrum& s) {
  constexpr double kLumens = 683.0, kStep = 10.0;
  std::array<double, 3> xyz{};
  // Stops at 730 nm without repeating the last sample, unlike xyzD50. The index 2 * i picks every
  // second row of the 5 nm tables to match the 10 nm samples.
  for (int i = 0; i < kBands; ++i) {
    xyz[0] += s[static_cast<size_t>(i)] * kXBar[2 * i];
    xyz[1] += s[static_cast<size_t>(i)] * kYBar[2 * i];
    xyz[2] += s[static_cast<size_t>(i)] * kZBar[2 * i];
  }
  for (double& v : xyz) v *= kLumens * kStep;
  return xyz;
}

} // namespace kv::cie
