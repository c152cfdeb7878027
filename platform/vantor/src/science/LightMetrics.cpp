// Colour rendering (CIE 13.3-1995) on the engine's CIE tables.

#include "science/LightMetrics.h"

#include "science/CieTables.h"
#include "science/Spectral.h"
#include "science/Temperature.h"

#include <cmath>
#include <vector>

namespace vantor::science {

namespace {

// Rounds to the nearest table index, so 380 nm gives 0 and 555 nm gives 35. It does not check
// bounds; wavelengths must have passed onCieGrid before the result indexes a table.
int gridIndex(double nm) { return static_cast<int>(std::lround((nm - kCieFirstNm) / kCieStepNm)); }

// A chromaticity in the CIE 1960 UCS, where v is 6Y/d, not the 9Y/d of the 1976 diagram.
struct Uv {
  double u, v;
};

// The denominator must not be zero. X = Y = Z = 100 gives d = 1900, u = 0.2105 and v = 0.3158.
Uv uvOf(const Xyz& x) {
  const double d = x.X + 15 * x.Y + 3 * x.Z;
  return {4 * x.X / d, 6 * x.Y / d};
}

// Tristimulus values of a reflectance (per CIE grid index) under a light
// given at the sampled wavelengths, the light scaled to Y = 100.
template <typename Reflectance>
Xyz underLight(const SampledSpectrum& wl, const std::vector<double>& power, Reflectance r) {
  // norm sums the light without the reflectance, so a flat reflectance of 0.5 comes out at Y = 50
  // and the white at Y = 100.
  double X = 0, Y = 0, Z = 0, norm = 0;
  for (int i = 0; i < wl.count; ++i) {
    // power is indexed by sample number, the reflectance and the matching functions by grid index;
    // the two agree only for a spectrum from 380 nm in 5 nm steps.
    const int k = gridIndex(wl.startNm + wl.intervalNm * i);
    const double p = power[static_cast<size_t>(i)];
    X += p * r(k) * kCmf2X[k];
    Y += p * r(k) * kCmf2Y[k];
    Z += p * r(k) * kCmf2Z[k];
    norm += p * kCmf2Y[k];
  }
  const double scale = norm > 0 ? 100 / norm : 0;
  return {X * scale, Y * scale, Z * scale};
}

// c and d of the CIE 13.3 von Kries transformation.
double cOf(const Uv& p) { return (4 - p.u - 10 * p.v) / p.v; }
// c and d are used only as ratios between the two whites, so a common factor in them would cancel.
double dOf(const Uv& p) { return (1.708 * p.v + 0.404 - 1.481 * p.u) / p.v; }

} // namespace

// The negated comparison also rejects a NaN interval.
bool onCieGrid(const SampledSpectrum& s) {
  if (!s.values || s.count < 2 || !(s.intervalNm > 0))
    return false;
  for (int i = 0; i < s.count; ++i) {
    const double nm = s.startNm + s.intervalNm * i;
    if (nm < kCieFirstNm - 1e-9 || nm > kCieLastNm + 1e-9)
      return false;
    // Compares with the nearest grid wavelength: 382 nm rounds to index 0, which is 380 nm, so it
    // is 2 nm off and is refused.
    if (std::fabs(nm - (kCieFirstNm + kCieStepNm * gridIndex(nm))) > 1e-9)
      return false;
  }
  return true;
}

Xyz lightXyz(const SampledSpectrum& light) {
  const std::vector<double> power(light.values, light.values + light.count);
  double X = 0, Y = 0, Z = 0;
  for (int i = 0; i < light.count; ++i) {
    const int k = gridIndex(light.startNm + light.intervalNm * i);
    X += power[i] * kCmf2X[k];
    Y += power[i] * kCmf2Y[k];
    Z += power[i] * kCmf2Z[k];
  }
  // A light with no luminous power gives all zeros, which colorRendering then turns into no
  // result.
  const double scale = Y > 0 ? 100 / Y : 0;
  return {X * scale, Y * scale, Z * scale};
}

double planck(double nm, double kelvin) {
  const double m = nm * 1e-9;
  // expm1 keeps precision when the exponent is small, at long wavelengths or high temperatures.
  // For 500 nm and 5000 K the exponent is about 5.755.
  return 3.74183e-16 / std::pow(m, 5) / std::expm1(1.4388e-2 / (m * kelvin));
}

// Expects a spectrum for which onCieGrid holds; it does not test this itself.
std::optional<ColorRendering> colorRendering(const SampledSpectrum& light) {
  const Xyz testWhite = lightXyz(light);
  if (!(testWhite.Y > 0) || !std::isfinite(testWhite.X + testWhite.Y + testWhite.Z))
    return std::nullopt;
  const std::optional<double> cct = robertsonCct(testWhite);
  // Robertson's table starts at 0 mired, so the estimate can exceed 25000 K, where daylight has no
  // result.
  if (!cct || *cct < 1667 || *cct > 25000)
    return std::nullopt;

  // The reference of the same colour temperature, at the same wavelengths.
  std::vector<double> test(light.values, light.values + light.count), reference(test.size());
  if (*cct < 5000) {
    for (int i = 0; i < light.count; ++i)
      reference[i] = planck(light.startNm + light.intervalNm * i, *cct);
  } else {
    // The temperature is an estimate of the actual one, so the nominal correction and rounding
    // stay off.
    const std::optional<Spd> d = daylight(std::max(*cct, 4000.0), false);
    if (!d)
      return std::nullopt;
    for (int i = 0; i < light.count; ++i)
      reference[i] = (*d)[static_cast<size_t>(gridIndex(light.startNm + light.intervalNm * i))];
  }

  const auto white = [](int) { return 1.0; };
  // Both whites are summed at the light's own wavelengths, like the samples below, so whites and
  // samples stay comparable.
  const Uv k = uvOf(underLight(light, test, white));
  const Uv r = uvOf(underLight(light, reference, white));
  const double ck = cOf(k), dk = dOf(k), cr = cOf(r), dr = dOf(r);

  ColorRendering out;
  out.cct = *cct;
  {
    // Distance of the light from the locus: the black body of its own CCT.
    std::vector<double> body(test.size());
    for (int i = 0; i < light.count; ++i)
      body[i] = planck(light.startNm + light.intervalNm * i, *cct);
    // Below 5000 K this body is the same curve as the reference. From 5000 K the reference is
    // daylight, so the locus point needs its own curve.
    const Uv p = uvOf(underLight(light, body, white));
    // Unsigned: it does not tell on which side of the locus the light lies.
    out.duv = std::hypot(k.u - p.u, k.v - p.v);
  }
  double sum = 0;
  for (int s = 0; s < kTestColorSampleCount; ++s) {
    const auto sample = [s](int idx) { return kTestColorSamples[s][idx]; };
    const Xyz xk = underLight(light, test, sample);
    const Xyz xr = underLight(light, reference, sample);
    const Uv ki = uvOf(xk), ri = uvOf(xr);
    // The sample under the test light, adapted to the reference's white.
    const double cki = cOf(ki), dki = dOf(ki);
    // With equal whites both ratios are 1 and the adapted point is ki itself, so the adaptation
    // changes nothing.
    const double den = 16.518 + 1.481 * (cr / ck) * cki - (dr / dk) * dki;
    const Uv ka{(10.872 + 0.404 * (cr / ck) * cki - 4 * (dr / dk) * dki) / den, 5.520 / den};
    // Lightness W* expects Y on the 0 to 100 scale: Y = 100 gives about 99.04.
    const double wk = 25 * std::cbrt(xk.Y) - 17, wr = 25 * std::cbrt(xr.Y) - 17;
    // Both terms are measured from the reference white, since ka has already been adapted to it.
    const double du = 13 * wk * (ka.u - r.u) - 13 * wr * (ri.u - r.u);
    const double dv = 13 * wk * (ka.v - r.v) - 13 * wr * (ri.v - r.v);
    const double dE = std::sqrt(du * du + dv * dv + (wk - wr) * (wk - wr));
    // Not clamped: a difference of 10 gives 54, and one above about 21.7 gives a negative index.
    out.special[s] = 100 - 4.6 * dE;
    sum += out.special[s];
  }
  out.ra = sum / kTestColorSampleCount;
  return out;
}

} // namespace vantor::science
