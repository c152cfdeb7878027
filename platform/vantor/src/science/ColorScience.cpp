#include "science/ColorScience.h"

#include <algorithm>
#include <cmath>

namespace vantor::science {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kEpsilon = 216.0 / 24389.0;  // (6/29)^3, CIE 15 exact form
constexpr double kKappa = 24389.0 / 27.0;

double f(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }
double fInverse(double t) {
  const double t3 = t * t * t;
  return t3 > kEpsilon ? t3 : (116.0 * t - 16.0) / kKappa;
}
} // namespace

Lab xyzToLab(const Xyz& xyz, const Xyz& white) {
  const double fx = f(xyz.X / white.X), fy = f(xyz.Y / white.Y), fz = f(xyz.Z / white.Z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Xyz labToXyz(const Lab& lab, const Xyz& white) {
  const double fy = (lab.L + 16.0) / 116.0;
  const double fx = fy + lab.a / 500.0;
  const double fz = fy - lab.b / 200.0;
  const double yr = lab.L > kKappa * kEpsilon ? fy * fy * fy : lab.L / kKappa;
  return {fInverse(fx) * white.X, yr * white.Y, fInverse(fz) * white.Z};
}

Lab lchToLab(double L, double C, double h) { return {L, C * std::cos(h * kDeg), C * std::sin(h * kDeg)}; }

void labToLch(const Lab& lab, double& L, double& C, double& h) {
  L = lab.L;
  C = std::hypot(lab.a, lab.b);
  h = std::atan2(lab.b, lab.a) / kDeg;
  if (h < 0)
    h += 360.0;
}

double deltaE76(const Lab& a, const Lab& b) {
  const double dL = a.L - b.L, da = a.a - b.a, db = a.b - b.b;
  return std::sqrt(dL * dL + da * da + db * db);
}

double deltaE94(const Lab& r, const Lab& s, double kL, double kC, double kH) {
  const double C1 = std::hypot(r.a, r.b), C2 = std::hypot(s.a, s.b);
  const double dL = r.L - s.L, dC = C1 - C2;
  const double da = r.a - s.a, db = r.b - s.b;
  // ΔH² = Δa² + Δb² − ΔC²; rounding can make it slightly negative.
  const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
  const double SL = 1.0, SC = 1.0 + 0.045 * C1, SH = 1.0 + 0.015 * C1;
  const double tL = dL / (kL * SL), tC = dC / (kC * SC);
  return std::sqrt(tL * tL + tC * tC + dH2 / ((kH * SH) * (kH * SH)));
}

double deltaECMC(const Lab& r, const Lab& s, double l, double c) {
  const double C1 = std::hypot(r.a, r.b), C2 = std::hypot(s.a, s.b);
  const double dL = r.L - s.L, dC = C1 - C2;
  const double da = r.a - s.a, db = r.b - s.b;
  const double dH2 = std::max(0.0, da * da + db * db - dC * dC);
  double H1 = std::atan2(r.b, r.a) / kDeg;
  if (H1 < 0)
    H1 += 360.0;
  const double SL = r.L < 16.0 ? 0.511 : 0.040975 * r.L / (1.0 + 0.01765 * r.L);
  const double SC = 0.0638 * C1 / (1.0 + 0.0131 * C1) + 0.638;
  const double T = (H1 >= 164.0 && H1 <= 345.0) ? 0.56 + std::abs(0.2 * std::cos((H1 + 168.0) * kDeg))
                                                 : 0.36 + std::abs(0.4 * std::cos((H1 + 35.0) * kDeg));
  const double C14 = C1 * C1 * C1 * C1;
  const double F = std::sqrt(C14 / (C14 + 1900.0));
  const double SH = SC * (F * T + 1.0 - F);
  const double tL = dL / (l * SL), tC = dC / (c * SC);
  return std::sqrt(tL * tL + tC * tC + dH2 / (SH * SH));
}

namespace {

constexpr double k25_7 = 6103515625.0;  // 25^7

} // namespace

double unitAtan2(double y, double x) {
  // Octant reduction to t = min/max in [0, 1], then atan(t) = π/6 +
  // atan((t√3 − 1)/(t + √3)) above tan 15°, so the series argument stays
  // below 0.268 and the terms left out are below 3e-9 rad.
  constexpr double kPi = 3.14159265358979323846, kSqrt3 = 1.73205080756887729353, kTan15 = 0.26794919243112270;
  const double ax = std::abs(x), ay = std::abs(y);
  if (ax == 0.0 && ay == 0.0)
    return 0.0;
  const bool swap = ay > ax;
  double t = swap ? ax / ay : ay / ax;
  double offset = 0.0;
  if (t > kTan15) {
    t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
    offset = kPi / 6.0;
  }
  const double t2 = t * t;
  double a = offset + t * (1.0 - t2 * (1.0 / 3 - t2 * (1.0 / 5 - t2 * (1.0 / 7 - t2 * (1.0 / 9 - t2 * (1.0 / 11))))));
  if (swap)
    a = kPi / 2 - a;
  if (x < 0.0)
    a = kPi - a;
  return y < 0.0 ? -a : a;
}

namespace {

// Equations (15)-(22) of Sharma, Wu and Dalal (2005), from the mean hue
// given by its cosine, sine and angle in degrees.
double finishDeltaE2000(double dLp, double dCp, double dHp, double Lm, double Cmp, double cosH, double sinH,
                        double hm, double kL, double kC, double kH) {
  // (15) with the multiple-angle identities instead of four cosines.
  const double c1 = cosH, s1 = sinH;
  const double c2 = 2.0 * c1 * c1 - 1.0, s2 = 2.0 * s1 * c1;
  const double c3 = c1 * (4.0 * c1 * c1 - 3.0), s3 = s1 * (3.0 - 4.0 * s1 * s1);
  const double c4 = 2.0 * c2 * c2 - 1.0, s4 = 2.0 * s2 * c2;
  constexpr double cos30 = 0.86602540378443864676, sin30 = 0.5;
  constexpr double cos6 = 0.99452189536827333692, sin6 = 0.10452846326765347140;
  constexpr double cos63 = 0.45399049973954679156, sin63 = 0.89100652418836786236;
  const double T = 1.0 - 0.17 * (c1 * cos30 + s1 * sin30)  // cos(h − 30°)
                   + 0.24 * c2                              // cos(2h)
                   + 0.32 * (c3 * cos6 - s3 * sin6)         // cos(3h + 6°)
                   - 0.20 * (c4 * cos63 + s4 * sin63);      // cos(4h − 63°)
  const double x = (hm - 275.0) * (1.0 / 25.0);
  // (16), (17), (21): further than 160° from 275° exp(−x²) < 1e-17, so the
  // rotation term is 0 to double precision.
  double RT = 0.0;
  if (std::abs(x) < 6.4) {
    const double dTheta = 30.0 * std::exp(-x * x);
    const double Cmp2 = Cmp * Cmp, Cmp7 = Cmp2 * Cmp2 * Cmp2 * Cmp;
    const double RC = 2.0 * std::sqrt(Cmp7 / (Cmp7 + k25_7));
    RT = -std::sin(2.0 * dTheta * kDeg) * RC;
  }
  const double Lm50 = (Lm - 50.0) * (Lm - 50.0);
  const double SL = 1.0 + 0.015 * Lm50 / std::sqrt(20.0 + Lm50);  // (18)
  const double SC = 1.0 + 0.045 * Cmp;                            // (19)
  const double SH = 1.0 + 0.015 * Cmp * T;                        // (20)
  const double tL = dLp / (kL * SL), tC = dCp / (kC * SC), tH = dHp / (kH * SH);
  return std::sqrt(tL * tL + tC * tC + tH * tH + RT * tC * tH);  // (22)
}

} // namespace

double deltaE2000(const Lab& p, const Lab& q, double kL, double kC, double kH) {
  // Equations numbered as in Sharma, Wu and Dalal (2005).
  const double C1 = std::sqrt(p.a * p.a + p.b * p.b), C2 = std::sqrt(q.a * q.a + q.b * q.b);  // (2)
  const double Cm = 0.5 * (C1 + C2);                                                          // (3)
  const double Cm2 = Cm * Cm, Cm7 = Cm2 * Cm2 * Cm2 * Cm;
  const double G = 0.5 * (1.0 - std::sqrt(Cm7 / (Cm7 + k25_7)));  // (4)
  const double a1 = (1.0 + G) * p.a, a2 = (1.0 + G) * q.a;       // (5)
  const double C1p = std::sqrt(a1 * a1 + p.b * p.b), C2p = std::sqrt(a2 * a2 + q.b * q.b);  // (6)
  const double dLp = q.L - p.L;  // (8)
  const double dCp = C2p - C1p;  // (9)
  const double Lm = 0.5 * (p.L + q.L);  // (12)
  const double Cmp = 0.5 * (C1p + C2p);  // (13)
  const double CC = C1p * C2p;

  if (CC > 0.0) {
    // Both hues defined. The mean hue of (14) is the bisector of the shorter
    // arc between the two hues, the direction of the sum of their unit
    // vectors, and (10)-(11) follow from the dot and cross products, so no
    // hue angle but the mean's is needed. Hues (almost) exactly opposite
    // leave the bisector undefined: those take the angle path below.
    const double r1 = 1.0 / C1p, r2 = 1.0 / C2p;
    const double u1 = a1 * r1, v1 = p.b * r1, u2 = a2 * r2, v2 = q.b * r2;
    const double su = u1 + u2, sv = v1 + v2;
    const double norm2 = su * su + sv * sv;
    if (norm2 > 1e-12) {
      const double inverseNorm = 1.0 / std::sqrt(norm2);
      const double cosH = su * inverseNorm, sinH = sv * inverseNorm;
      double hm = unitAtan2(sinH, cosH) / kDeg;
      if (hm < 0.0)
        hm += 360.0;
      const double dot = a1 * a2 + p.b * q.b, cross = a1 * q.b - a2 * p.b;
      // (11): ΔH' = 2√(C1'C2') sin(Δh'/2), whose square is 2(C1'C2' − dot)
      // and whose sign is that of Δh', the sign of the cross product.
      const double dHp = std::copysign(std::sqrt(std::max(0.0, 2.0 * (CC - dot))), cross);
      return finishDeltaE2000(dLp, dCp, dHp, Lm, Cmp, cosH, sinH, hm, kL, kC, kH);
    }
  }

  // (7): hue angle in degrees, 0 when a' = b' = 0.
  auto hue = [](double b, double a) {
    if (a == 0.0 && b == 0.0)
      return 0.0;
    double h = std::atan2(b, a) / kDeg;
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  // (10): the case rules compare |h2 − h1| with 180°. Hues exactly opposite
  // (test pair 14) sit on that edge, where a last-bit error of atan2 would
  // flip the case and the mean hue by 180°; a tolerance far below any
  // measurable hue keeps such pairs on the "not above 180" side.
  constexpr double kEdge = 180.0 + 1e-9;
  double dhp = 0.0;
  const double diff = h2 - h1;
  if (CC != 0.0) {
    if (std::abs(diff) <= kEdge)
      dhp = diff;
    else if (diff > kEdge)
      dhp = diff - 360.0;
    else
      dhp = diff + 360.0;
  }
  const double dHp = 2.0 * std::sqrt(CC) * std::sin(0.5 * dhp * kDeg);  // (11)
  double hm;                                                             // (14)
  if (CC == 0.0)
    hm = h1 + h2;
  else if (std::abs(diff) <= kEdge)
    hm = 0.5 * (h1 + h2);
  else if (h1 + h2 < 360.0)
    hm = 0.5 * (h1 + h2 + 360.0);
  else
    hm = 0.5 * (h1 + h2 - 360.0);
  return finishDeltaE2000(dLp, dCp, dHp, Lm, Cmp, std::cos(hm * kDeg), std::sin(hm * kDeg), hm, kL, kC, kH);
}

} // namespace vantor::science
