#include "Adjustment.h"

#include "Matrix3.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quillon {

namespace {

constexpr int kLuminance = 0x10, kGains[3] = {0x16, 0x18, 0x1A};
constexpr double kLuminanceTolerance = 0.02, kWhiteTolerance = 0.003;
// The gain acts on the drive; the light follows it about with this power.
constexpr double kGamma = 2.2;

using vm::Mat3;
using vm::Vec3;

enum class Read { Ok, Failed, NoneLeft };

struct Colour {
  Vec3 xyz{};
  double x = 0, y = 0;
};

// Shows the patch and measures it.
Read read(Session& s, int r, int g, int b, Colour& out) {
  if (s.readings >= QUILLON_MAXIMUM_READINGS) return Read::NoneLeft;
  ++s.readings;
  s.display->red = static_cast<int16_t>(r);
  s.display->green = static_cast<int16_t>(g);
  s.display->blue = static_cast<int16_t>(b);
  s.display->showPatch();
  double record[3] = {NAN, NAN, NAN};
  if (!s.calibrator->measure(record)) return Read::Failed;
  const double Y = record[0], x = record[1], y = record[2];
  if (!std::isfinite(Y) || !std::isfinite(x) || !std::isfinite(y) || Y < 0) return Read::Failed;
  out.x = x;
  out.y = y;
  out.xyz = y > 0 ? Vec3{x * Y / y, Y, (1 - x - y) * Y / y} : Vec3{0, Y, 0};
  return Read::Ok;
}

// The outcome of one half of the adjustment: a failure code, or whether the
// target was reached.
struct Step {
  int failure = 0;
  bool reached = false;
};

Step failed(Read r) { return {r == Read::Failed ? QUILLON_MEASUREMENT_FAILED : 0, false}; }

// The gains that give the white: the primaries are measured at the gains of
// the moment, the linear shares of the target white solved from them, the
// gains set to give the largest such white, and the white measured.
Step adjustWhite(Session& s, double wx, double wy) {
  int gains[3], maxima[3];
  for (int i = 0; i < 3; ++i)
    if (!s.target->get(kGains[i], gains[i], maxima[i]) || maxima[i] <= 0) return {QUILLON_DDC_FAILED, false};
  Colour black;
  if (Read r = read(s, 0, 0, 0, black); r != Read::Ok) return failed(r);
  const Vec3 target{wx / wy, 1.0, (1 - wx - wy) / wy};
  for (int round = 0; round < 4; ++round) {
    Mat3 m{};
    for (size_t j = 0; j < 3; ++j) {
      Colour c;
      if (Read r = read(s, j == 0 ? 255 : 0, j == 1 ? 255 : 0, j == 2 ? 255 : 0, c); r != Read::Ok) return failed(r);
      for (size_t i = 0; i < 3; ++i) m[i][j] = c.xyz[i] - black.xyz[i];
    }
    // Shares s(c) = c Minv t - Minv k; the largest c the gains allow.
    const Mat3 inv = vm::inverse(m);
    const Vec3 perWhite = vm::mul(inv, target), offset = vm::mul(inv, black.xyz);
    double scale = INFINITY;
    for (size_t i = 0; i < 3; ++i) {
      if (!(perWhite[i] > 0)) return {0, false};  // a white the primaries cannot make
      const double allowed = std::pow(double(maxima[i]) / std::max(gains[i], 1), kGamma);
      scale = std::min(scale, (allowed + offset[i]) / perWhite[i]);
    }
    for (size_t i = 0; i < 3; ++i) {
      const double share = std::max(0.0, scale * perWhite[i] - offset[i]);
      const int wanted = static_cast<int>(std::lround(gains[i] * std::pow(share, 1.0 / kGamma)));
      gains[i] = std::clamp(wanted, 0, maxima[i]);
      if (!s.target->set(kGains[i], gains[i])) return {QUILLON_DDC_FAILED, false};
    }
    Colour white;
    if (Read r = read(s, 255, 255, 255, white); r != Read::Ok) return failed(r);
    if (std::hypot(white.x - wx, white.y - wy) <= kWhiteTolerance) return {0, true};
  }
  return {0, false};
}

// Bisection on the luminance control: the ends first, then halves down to
// one step, and the lowest level that reaches the target; reached within
// 2 %. The profile made afterwards takes the white down to the target with
// its curves, never up: a level below it would leave the white short.
Step adjustLuminance(Session& s, double luminance) {
  int current, maximum;
  if (!s.target->get(kLuminance, current, maximum) || maximum <= 0) return {QUILLON_DDC_FAILED, false};
  auto whiteAt = [&](int level, double& Y) -> Read {
    if (!s.target->set(kLuminance, level)) return Read::Failed;
    Colour c;
    Read r = read(s, 255, 255, 255, c);
    Y = c.xyz[1];
    return r;
  };
  auto within = [&](double Y) { return std::fabs(Y - luminance) <= kLuminanceTolerance * luminance; };
  int lo = 0, hi = maximum;
  double yLo = 0, yHi = 0;
  if (Read r = whiteAt(hi, yHi); r != Read::Ok) return failed(r);
  if (yHi <= luminance) return {0, within(yHi)};  // as bright as it goes
  if (Read r = whiteAt(lo, yLo); r != Read::Ok) return failed(r);
  if (yLo >= luminance) return {0, within(yLo)};  // as dark as it goes
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    double y;
    if (Read r = whiteAt(mid, y); r != Read::Ok) {
      if (r == Read::Failed) return failed(r);
      break;
    }
    (y < luminance ? lo : hi) = mid;
    (y < luminance ? yLo : yHi) = y;
  }
  if (!s.target->set(kLuminance, hi)) return {QUILLON_DDC_FAILED, false};
  return {0, within(yHi)};
}

} // namespace

int discover(Session& s) {
  int level, maximum;
  if (!s.target->get(kLuminance, level, maximum) || maximum <= 0) return QUILLON_DDC_FAILED;
  Colour first, second;
  if (read(s, 255, 255, 255, first) != Read::Ok) return QUILLON_MEASUREMENT_FAILED;
  const int other = level >= maximum / 2 ? level - maximum / 4 : level + maximum / 4;
  if (!s.target->set(kLuminance, other)) return QUILLON_DDC_FAILED;
  const Read r = read(s, 255, 255, 255, second);
  s.target->set(kLuminance, level);
  if (r != Read::Ok) return QUILLON_MEASUREMENT_FAILED;
  // A quarter of the control's range moves any monitor's white by far more.
  const double a = first.xyz[1], b = second.xyz[1];
  if (std::fabs(a - b) <= 0.05 * std::max(a, b)) return QUILLON_INSTRUMENT_OFF_MONITOR;
  return QUILLON_OK;
}

int adjust(Session& s, double luminance, double whiteX, double whiteY) {
  Step white{0, true};
  if (whiteX >= 0) {
    white = adjustWhite(s, whiteX, whiteY);
    if (white.failure) return white.failure;
  }
  const Step light = adjustLuminance(s, luminance);
  if (light.failure) return light.failure;
  if (white.reached && light.reached) return QUILLON_OK;
  if (white.reached) return QUILLON_LUMINANCE_OUT_OF_REACH;
  return light.reached ? QUILLON_WHITE_OUT_OF_REACH : QUILLON_OUT_OF_REACH;
}

} // namespace quillon
