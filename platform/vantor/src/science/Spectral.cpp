/*
 * Turns illuminant codes, names and temperatures into power curves on the 5 nm grid, and weighs
 * reflectance spectra with such a curve into XYZ and Lab. A name is resolved to a code or a
 * daylight temperature, and a code to a stored table, a daylight calculation or a flat curve. The
 * summing code indexes the tables without checks, so a reflectance range must satisfy rangeOnGrid
 * first. Input that cannot be used comes back as nullopt or false.
 */
#include "science/Spectral.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vantor::science {

std::optional<Observer> observerFromCode(int code) {
  if (code == 0 || code == 2)
    return Observer::Cie1931TwoDegree;
  if (code == 1 || code == 10)
    return Observer::Cie1964TenDegree;
  return std::nullopt;
}

namespace {
// The table must hold at least kCieSamples values, in grid order from 380 nm.
Spd fromTable(const double* table) {
  Spd s;
  for (int i = 0; i < kCieSamples; ++i)
    s[i] = table[i];
  return s;
}
} // namespace

// The limits apply to the temperature as passed, before the nominal correction; 6500 nominal is
// then calculated at about 6503.6 K.
std::optional<Spd> daylight(double kelvin, bool nominal) {
  if (!std::isfinite(kelvin) || kelvin < 4000.0 || kelvin > 25000.0)
    return std::nullopt;
  // CIE 015:2018, 4.1.2 (the method of the daylight basis functions).
  const double T = nominal ? kelvin * 1.4388 / 1.4380 : kelvin;
  const double T2 = T * T, T3 = T2 * T;
  // The branch uses the corrected T, so a nominal 7000 K, about 7003.9 K, takes the second
  // polynomial.
  const double xD = T <= 7000.0 ? -4.6070e9 / T3 + 2.9678e6 / T2 + 0.09911e3 / T + 0.244063
                                : -2.0064e9 / T3 + 1.9018e6 / T2 + 0.24748e3 / T + 0.237040;
  const double yD = -3.000 * xD * xD + 2.870 * xD - 0.275;
  // M1 and M2 share this denominator; they weigh the two variation curves added to the mean
  // daylight curve S0.
  const double M = 0.0241 + 0.2562 * xD - 0.7341 * yD;
  double M1 = (-1.3515 - 1.7703 * xD + 5.9114 * yD) / M;
  double M2 = (0.0300 - 31.4424 * xD + 30.0717 * yD) / M;
  // Rounding has to come before the curve is summed, since each sample depends on M1 and M2.
  if (nominal) {
    M1 = std::round(M1 * 1000.0) / 1000.0;
    M2 = std::round(M2 * 1000.0) / 1000.0;
  }
  Spd s;
  for (int i = 0; i < kCieSamples; ++i)
    s[i] = kDaylightS0[i] + M1 * kDaylightS1[i] + M2 * kDaylightS2[i];
  return s;
}

std::optional<Spd> standardIlluminant(int code) {
  switch (code) {
    case 1: return fromTable(kIlluminantD50);
    case 2: return daylight(5500.0, true);
    // D55 and D75 are calculated, while D50 and D65 are read from tables.
    case 3: return fromTable(kIlluminantD65);
    case 4: return daylight(7500.0, true);
    case 6:  // tungsten: CIE illuminant A represents it
    case 7: return fromTable(kIlluminantA);
    case 9: {
      Spd e;
      // Equal energy at each wavelength; the level cancels once results are scaled to Y = 100.
      e.fill(100.0);
      return e;
    }
    case 11: return fromTable(kIlluminantF2);
    case 16: return fromTable(kIlluminantF7);
    case 20: return fromTable(kIlluminantF11);
    default: return std::nullopt;
  }
}

std::optional<Spd> illuminantByName(const std::string& raw) {
  std::string name;
  for (char c : raw)
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const struct {
    const char* name;
    int code;
  } names[] = {{"D50", 1}, {"D55", 2}, {"D65", 3}, {"D75", 4}, {"A", 7},
               {"E", 9},   {"F2", 11}, {"F7", 16}, {"F11", 20}};
  // Exact names are tried before the general pattern, so "D50" and "D65" yield the stored tables
  // and not the formula.
  for (const auto& n : names)
    if (name == n.name)
      return standardIlluminant(n.code);
  // Two or three digits after the D: "D60" gives 6000 K and "D100" 10000 K. "D30" passes here, but
  // daylight refuses 3000 K.
  if (name.size() >= 3 && name.size() <= 4 && name[0] == 'D') {
    int hundreds = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i])))
        return std::nullopt;
      hundreds = hundreds * 10 + (name[i] - '0');
    }
    return daylight(hundreds * 100.0, true);
  }
  return std::nullopt;
}

bool rangeOnGrid(const SpectralRange& r) {
  // A single value spans no wavelengths to weigh: it gives no colorimetry.
  if (r.count < 2 || !std::isfinite(r.start) || !std::isfinite(r.interval) || r.interval <= 0)
    return false;
  const double last = r.start + (r.count - 1) * r.interval;
  if (r.start < kCieFirstNm || last > kCieLastNm)
    return false;
  auto onGrid = [](double nm) {
    const double k = (nm - kCieFirstNm) / kCieStepNm;
    return std::abs(k - std::round(k)) < 1e-9;
  };
  // Two points are enough: if the first two wavelengths are on the grid, the interval is a
  // multiple of 5 nm and so the rest are too. Start 380 with interval 12 fails at 392.
  return onGrid(r.start) && onGrid(r.start + r.interval);
}

// Accepts a wider span than rangeOnGrid, because the result is laid out on the tables' grid
// whatever the input covers.
std::optional<Spd> resampleToGrid(const double* v, const SpectralRange& r) {
  if (r.count < 2 || !std::isfinite(r.start) || !std::isfinite(r.interval) || r.interval <= 0)
    return std::nullopt;
  auto multipleOf5 = [](double nm) { return std::abs(nm / 5.0 - std::round(nm / 5.0)) < 1e-9; };
  const double last = r.start + (r.count - 1) * r.interval;
  if (r.start < 360.0 || last > 830.0 || !multipleOf5(r.start) || !multipleOf5(r.interval))
    return std::nullopt;
  Spd s;
  for (int i = 0; i < kCieSamples; ++i) {
    const double nm = kCieFirstNm + i * kCieStepNm;
    // Holding the end values also keeps the interpolation below from reading outside v. A spectrum
    // starting at 400 nm gives v[0] for 380 to 400.
    if (nm <= r.start) {
      s[i] = v[0];
    } else if (nm >= last) {
      s[i] = v[r.count - 1];
    } else {
      const double k = (nm - r.start) / r.interval;
      // The cap keeps j + 1 a valid index even if rounding lifts k to the last sample. From 380 by
      // 10, 385 nm gives k = 0.5 and the mean of the first two values.
      const int j = std::min(static_cast<int>(std::floor(k)), r.count - 2);
      const double f = k - j;
      s[i] = v[j] * (1.0 - f) + v[j + 1] * f;
    }
  }
  return s;
}

// The white is summed over the same wavelengths as the sample, so a reflectance of 1 throughout
// gives exactly the white, even for a short range.
void spectrumToXyz(const double* R, const SpectralRange& range, const Spd& S, Observer observer,
                   Xyz& sample, Xyz& white) {
  const bool two = observer == Observer::Cie1931TwoDegree;
  const double* xb = two ? kCmf2X : kCmf10X;
  const double* yb = two ? kCmf2Y : kCmf10Y;
  const double* zb = two ? kCmf2Z : kCmf10Z;
  double X = 0, Y = 0, Z = 0, Xw = 0, Yw = 0, Zw = 0;
  // The range lies on the grid: table index and stride once, not per sample.
  const int k0 = static_cast<int>(std::lround((range.start - kCieFirstNm) / kCieStepNm));
  // A range from 400 nm by 10 nm has start index 4 and stride 2, so it reads entries 4, 6, 8 and
  // so on.
  const int stride = static_cast<int>(std::lround(range.interval / kCieStepNm));
  for (int i = 0; i < range.count; ++i) {
    const int k = k0 + i * stride;
    const double sx = S[k] * xb[k], sy = S[k] * yb[k], sz = S[k] * zb[k];
    X += sx * R[i];
    Y += sy * R[i];
    Z += sz * R[i];
    Xw += sx;
    Yw += sy;
    Zw += sz;
  }
  // One factor scales both results, which keeps their ratio. If the illuminant has no luminous
  // power in the range, both become zero.
  const double k = Yw > 0 ? 100.0 / Yw : 0.0;
  sample = {X * k, Y * k, Z * k};
  white = {Xw * k, Yw * k, Zw * k};
}

Lab spectrumToLab(const double* R, const SpectralRange& range, const Spd& S, Observer observer) {
  Xyz sample, white;
  // The white must come from this same call, so that Lab is relative to the illuminant, observer
  // and range actually summed.
  spectrumToXyz(R, range, S, observer, sample, white);
  return xyzToLab(sample, white);
}

} // namespace vantor::science
