#pragma once
// The calibration computation: from the readings of one monitor and the
// targets, the monitor's tables (input curves, matrix, output curves).

#include <array>
#include <optional>

#include "VirtualMonitor.h"

namespace temperon {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<std::array<double, 3>, 3>;

Vec3 mul(const Mat3& m, const Vec3& v);
Mat3 mul(const Mat3& a, const Mat3& b);
// Null for a matrix that cannot be inverted.
std::optional<Mat3> inverse(const Mat3& m);

// XYZ (Y in cd/m2) of a reading given as Y, x, y.
Vec3 xyzOfYxy(double Y, double x, double y);

// The grey levels the run measures (8-bit values, besides 0 and 255).
inline constexpr std::array<int, 9> kGreyLevels{26, 51, 77, 102, 128, 153, 179, 204, 230};

struct Readings {
  Vec3 white{}, black{};
  std::array<Vec3, 3> primaries{};  // red, green, blue at full drive
  std::array<Vec3, kGreyLevels.size()> greys{};
};

struct Targets {
  // Chromaticities of red, green, blue and of the white; unset: the monitor's own.
  std::optional<std::array<std::array<double, 2>, 3>> primaries;
  std::optional<std::array<double, 2>> white;
  bool srgbCurve = false;
  double gamma = 2.2;
  std::optional<double> luminance;      // cd/m2; unset: the most the monitor gives
  std::optional<double> contrastRatio;  // unset: the monitor's own black
};

struct Result {
  VmPreset preset{};
  Mat3 matrix{};             // the preset's matrix, row-major
  double desiredLuminance = 0, achievedLuminance = 0;
  double maximumLuminance = 0;  // the most these readings allow at the target white
  std::array<double, 2> white{};
  std::array<std::array<double, 2>, 3> primaries{};
  Vec3 gammas{};             // the panel's own, per channel
};

// The most white luminance the readings allow at the targets' white and
// primaries, cd/m2; 0 when the readings cannot be used.
double maximumLuminance(const Readings& r, const Targets& t);

// Computes the tables; nullopt when the readings cannot be used (not
// increasing, primaries that do not span a gamut).
std::optional<Result> compute(const Readings& r, const Targets& t);

} // namespace temperon
