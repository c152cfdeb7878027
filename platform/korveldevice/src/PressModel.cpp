#include "PressModel.h"

#include <algorithm>
#include <cmath>

namespace kv::press {

namespace {

constexpr double kYuleNielsen = 1.8;
// Tone value increase at 50 %: 14 % for the chromatic inks, 16 % for black.
constexpr double kDotGain[4] = {0.56, 0.56, 0.56, 0.64};
// Strength of the brightener's blue emission under each light (M0, M1, M2).
constexpr double kBrightener[3] = {0.050, 0.075, 0.0};
// Light reflected at the ink's surface before it enters the layer.
constexpr double kSurface = 0.004;

double wavelength(int i) { return 380.0 + 10.0 * i; }
double rise(double l, double centre, double width) { return 1.0 / (1.0 + std::exp(-(l - centre) / width)); }

// Paper without its brightener's emission: bright, a little yellow below
// 430 nm where the coating and the brightener absorb.
double paper(double l) { return 0.885 - 0.20 * (1.0 - rise(l, 408.0, 11.0)) - 0.012 * (1.0 - rise(l, 470.0, 25.0)); }

// The brightener emits around 450 nm.
double emission(double l) { return std::exp(-0.5 * std::pow((l - 450.0) / 20.0, 2)); }

// Two-way transmittance of each ink's solid layer (reflectance of the solid
// relative to the paper).
double cyan(double l) { return 0.012 + 0.70 * (1.0 - rise(l, 538.0, 16.0)) * (0.72 + 0.28 * rise(l, 425.0, 14.0)); }
double magenta(double l) { return 0.045 + 0.87 * rise(l, 604.0, 11.0) + 0.24 * (1.0 - rise(l, 478.0, 13.0)); }
double yellow(double l) { return 0.035 + 0.90 * rise(l, 503.0, 10.0); }
double black(double l) { return 0.014 + 0.004 * rise(l, 600.0, 60.0); }

struct Inks {
  double t[4][cie::kBands];  // two-way transmittance
  double uv[4];              // one-way transmittance at the brightener's excitation
  Inks() {
    for (int i = 0; i < cie::kBands; ++i) {
      double l = wavelength(i);
      t[0][i] = cyan(l);
      t[1][i] = magenta(l);
      t[2][i] = yellow(l);
      t[3][i] = black(l);
    }
    for (int k = 0; k < 4; ++k) uv[k] = std::sqrt(t[k][0]);
  }
};

const Inks& inks() {
  static const Inks i;
  return i;
}

} // namespace

cie::Spectrum reflectance(const double cmyk[4], int condition) {
  const Inks& ink = inks();
  condition = std::clamp(condition, 0, 2);
  double a[4];
  for (int k = 0; k < 4; ++k) {
    double v = std::isfinite(cmyk[k]) ? std::clamp(cmyk[k], 0.0, 1.0) : 0.0;
    a[k] = std::clamp(v + kDotGain[k] * v * (1.0 - v), 0.0, 1.0);
  }
  cie::Spectrum out{};
  double inv = 1.0 / kYuleNielsen;
  for (int i = 0; i < cie::kBands; ++i) {
    double l = wavelength(i);
    double sum = 0;
    for (int p = 0; p < 16; ++p) {
      double w = 1, t = 1, uv = 1, down = 1;
      for (int k = 0; k < 4; ++k) {
        bool on = p & (1 << k);
        w *= on ? a[k] : 1.0 - a[k];
        if (on) {
          t *= ink.t[k][i];
          uv *= ink.uv[k];
          down *= std::sqrt(ink.t[k][i]);
        }
      }
      if (w <= 0) continue;
      // The emitted light is excited through the ink and leaves through it.
      double r = kSurface * (p != 0) + paper(l) * t + kBrightener[condition] * emission(l) * uv * down;
      sum += w * std::pow(r, inv);
    }
    out[i] = std::pow(sum, kYuleNielsen);
  }
  return out;
}

} // namespace kv::press
