#pragma once
// How closely a display profile follows the display on colours its build
// never measured: the profile's way there (through LittleCMS, as other
// programs use it) against the light the display sends.

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <vector>

namespace vdt::test {

struct HeldOutFigures {
  double mean = 0, p95 = 0, max = 0;  // over the whole cube
  double darkMean = 0;                // over the colours below L* 10
};

// `n` random device colours (0..1) of the whole cube, then `n` dark ones
// (each channel below 0.25), always the same: for each, the ΔE2000 between
// the Lab that `toLab` (device RGB, doubles, to Lab) gives and the Lab of
// `relativeXyz` (the display's light for that colour relative to its
// white's luminance and adapted to D50). The cube's colours give the mean,
// the 95th percentile and the largest; every colour below L* 10 the dark
// mean.
inline HeldOutFigures heldOutThroughProfile(
    cmsHTRANSFORM toLab, const std::function<std::array<double, 3>(const std::array<double, 3>&)>& relativeXyz,
    int n) {
  HeldOutFigures f;
  std::mt19937 random(99);
  std::uniform_real_distribution<double> any(0.0, 1.0), dark(0.0, 0.25);
  std::vector<double> all;
  double darkSum = 0;
  int darkCount = 0;
  for (int i = 0; i < 2 * n; ++i) {
    const bool darkOne = i >= n;
    const std::array<double, 3> rgb = darkOne ? std::array<double, 3>{dark(random), dark(random), dark(random)}
                                              : std::array<double, 3>{any(random), any(random), any(random)};
    const std::array<double, 3> xyz = relativeXyz(rgb);
    const cmsCIEXYZ measured{xyz[0], xyz[1], xyz[2]};
    cmsCIELab truth, profiled;
    cmsXYZ2Lab(cmsD50_XYZ(), &truth, &measured);
    cmsDoTransform(toLab, rgb.data(), &profiled, 1);
    const double e = cmsCIE2000DeltaE(&truth, &profiled, 1, 1, 1);
    if (truth.L < 10) {
      darkSum += e;
      ++darkCount;
    }
    if (!darkOne)
      all.push_back(e);
  }
  if (!all.empty()) {
    std::sort(all.begin(), all.end());
    for (double e : all)
      f.mean += e;
    f.mean /= double(all.size());
    f.p95 = all[all.size() * 95 / 100];
    f.max = all.back();
  }
  f.darkMean = darkCount ? darkSum / darkCount : 0;
  return f;
}

}  // namespace vdt::test
