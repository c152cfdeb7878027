#pragma once
// A simulated offset press for the profile tests: Yule-Nielsen modified
// Neugebauer in XYZ (n = 2) over Demichel area weights, with dot gain on
// every ink, overprints that multiply the inks' transmittances, and a
// little surface reflection that keeps the darkest black from being ideal.

#include "science/ColorScience.h"
#include "targets/TargetGeneration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vantor::test {

class Press {
 public:
  explicit Press(double cmyGain = 0.55, double blackGain = 0.7) : cmyGain_(cmyGain), blackGain_(blackGain) {
    using science::labToXyz;
    paper_ = labToXyz({95.0, 0.5, -2.5});
    const science::Lab solids[4] = {{56, -36, -49}, {48, 74, -4}, {89, -5, 92}, {18, 0.5, 0.5}};
    for (int i = 0; i < 4; ++i) {
      const science::Xyz x = labToXyz(solids[i]);
      t_[i] = {x.X / paper_.X, x.Y / paper_.Y, x.Z / paper_.Z};
    }
    for (int p = 0; p < 16; ++p) {
      std::array<double, 3> v{paper_.X, paper_.Y, paper_.Z};
      for (int i = 0; i < 4; ++i)
        if (p >> i & 1)
          for (int c = 0; c < 3; ++c)
            v[c] *= t_[i][c];
      for (int c = 0; c < 3; ++c)
        primary_[p][c] = std::sqrt(v[c] + 0.012 * (c == 0 ? paper_.X : c == 1 ? paper_.Y : paper_.Z));
    }
  }

  // CMYK in percent to absolute Lab (D50).
  science::Lab operator()(const Cmyk& cmyk) const {
    double a[4];
    for (int i = 0; i < 4; ++i) {
      const double x = std::clamp(cmyk[i] / 100, 0.0, 1.0);
      const double gain = i == 3 ? blackGain_ : cmyGain_;  // 17.5 % and 14 % at mid-tone by default
      a[i] = x + gain * x * (1 - x);
    }
    std::array<double, 3> v{0, 0, 0};
    for (int p = 0; p < 16; ++p) {
      double w = 1;
      for (int i = 0; i < 4; ++i)
        w *= (p >> i & 1) ? a[i] : 1 - a[i];
      for (int c = 0; c < 3; ++c)
        v[c] += w * primary_[p][c];
    }
    return science::xyzToLab({v[0] * v[0], v[1] * v[1], v[2] * v[2]});
  }

  science::Xyz paper() const { return paper_; }

 private:
  double cmyGain_, blackGain_;
  science::Xyz paper_;
  std::array<std::array<double, 3>, 4> t_;
  std::array<std::array<double, 3>, 16> primary_;
};

// A spectral press: Yule-Nielsen (n = 2) spectral Neugebauer with smooth ink
// absorption bands, reflectance at 380..730 nm every 10 nm.
inline std::vector<double> spectralPress(const Cmyk& cmyk) {
  const double centre[3] = {640, 540, 440}, width[3] = {60, 45, 45};
  double a[4];
  for (int i = 0; i < 4; ++i) {
    const double x = cmyk[i] / 100;
    a[i] = x + 0.5 * x * (1 - x);
  }
  std::vector<double> r(36);
  for (int b = 0; b < 36; ++b) {
    const double lambda = 380 + 10 * b;
    double t[4];
    for (int i = 0; i < 3; ++i)
      t[i] = 1 - 0.92 * std::exp(-0.5 * std::pow((lambda - centre[i]) / width[i], 2));
    t[3] = 0.04;
    double sum = 0;
    for (int p = 0; p < 16; ++p) {
      double w = 1, refl = 0.88;
      for (int i = 0; i < 4; ++i) {
        w *= (p >> i & 1) ? a[i] : 1 - a[i];
        if (p >> i & 1)
          refl *= t[i];
      }
      sum += w * std::sqrt(refl + 0.004);
    }
    r[b] = sum * sum;
  }
  return r;
}

} // namespace vantor::test
