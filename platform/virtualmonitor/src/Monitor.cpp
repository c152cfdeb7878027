/*
 * Works out the light a monitor sends at a pixel. A colour of 0..255 per channel runs through the
 * ramps, drive() and the panel's gammas and primaries to XYZ, scaled by position and zones, and
 * the black is added last. emittedSpectrum splits that same XYZ into a flat floor and three
 * emission bands. The rest builds a monitor in its starting state and reads or writes its VCP
 * values. Nothing is cached here, so a changed setting shows at the next call.
 */
#include "Monitor.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The direction (in u'v') towards which the white drifts off the centre.
constexpr double kShiftU = -0.6, kShiftV = -0.8;

double interpolate(const uint16_t* table, int size, double at) {
  const double p = std::clamp(at, 0.0, 1.0) * (size - 1);
  // Capped at size - 2 so that table[i + 1] exists: with 5 entries, at = 1 gives p = 4, i = 3, t =
  // 1, the last entry. The table needs two entries or more.
  const int i = std::min(static_cast<int>(p), size - 2);
  const double t = p - i;
  return (table[i] + t * (table[i + 1] - table[i])) / 65535.0;
}

// The preset's value alone does not decide: makeMonitor fills calibrations only for models with
// hardwareCalibration, and drive() indexes them on the strength of this test.
bool calibrated(const Monitor& m) {
  return m.panel->traits->hardwareCalibration && m.preset >= VM_PRESET_CAL1 && m.preset <= VM_PRESET_CAL3;
}

// The drive of each channel for video levels v (0..1, after the ramps).
Vec3 drive(const Monitor& m, Vec3 v) {
  const ModelTraits& traits = *m.panel->traits;
  if (calibrated(m)) {
    const VmPreset& p = m.calibrations[static_cast<size_t>(m.preset - VM_PRESET_CAL1)];
    Vec3 in{};
    for (size_t i = 0; i < 3; ++i) in[i] = interpolate(p.inputCurves[i], VM_CURVE_SIZE, v[i]);
    Mat3 matrix{};
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = 0; j < 3; ++j) matrix[i][j] = p.matrix[3 * i + j];
    const Vec3 mixed = mul(matrix, in);
    // The matrix may mix values below 0 or above 1; interpolate clamps them to the ends of the
    // output curve.
    for (size_t i = 0; i < 3; ++i) v[i] = interpolate(p.outputCurves[i], VM_CURVE_SIZE, mixed[i]);
  }
  Vec3 d{};
  for (size_t i = 0; i < 3; ++i) {
    double k = 1.0;
    // Contrast 50 with gains of 100 leaves the drive alone; contrast 100 gives k = 1.1, so levels
    // above about 0.91 clip. Without DDC none of these settings count.
    if (traits.ddc) {
      // Contrast stretches the drive: at 100 near-white levels clip.
      k = (1.0 + 0.1 * (m.contrast - 50) / 50.0) * m.gains[i] / 100.0;
      // srgbBalance already holds the 1/gamma power, so it belongs here, ahead of the gamma in
      // emittedXYZ.
      if (m.preset == VM_PRESET_SRGB) k *= m.panel->srgbBalance[i];
    }
    d[i] = std::clamp(v[i] * k, 0.0, 1.0);
  }
  return d;
}

// The position factor: the luminance share and the per-primary factors that
// move the white by the non-uniformity at (x, y).
struct Position {
  double luminance = 1.0;
  Vec3 primaries{1.0, 1.0, 1.0};
};

Position position(const Monitor& m, int x, int y) {
  Position p;
  const Geometry& g = m.geometry;
  // Without a size there is no centre to measure from, and the divisions below would be by zero.
  if (g.width <= 0 || g.height <= 0 || (m.cornerLuminance == 1.0 && m.whiteShift == 0.0)) return p;
  // Measured at the pixel's centre, -1 to 1 across the screen: x = 99 of 100 gives 0.99. Points
  // outside take the edge's value.
  const double u = std::clamp((x + 0.5 - g.x - g.width / 2.0) / (g.width / 2.0), -1.0, 1.0);
  const double v = std::clamp((y + 0.5 - g.y - g.height / 2.0) / (g.height / 2.0), -1.0, 1.0);
  const double r2 = (u * u + v * v) / 2.0;  // 1 in the corners
  p.luminance = 1.0 - (1.0 - m.cornerLuminance) * r2;
  const Vec3& white = m.panel->traits->white;
  const auto uv = uvOf(white);
  // (kShiftU, kShiftV) has length 1, so whiteShift is the u'v' distance reached in the corners.
  const Vec3 shifted = xyzOfUv(uv[0] + kShiftU * m.whiteShift * r2, uv[1] + kShiftV * m.whiteShift * r2);
  Vec3 target{};
  for (size_t i = 0; i < 3; ++i) target[i] = p.luminance * shifted[i];
  // The primaries sum to the white, so an unshifted white gives 1, 1, 1. These factors already
  // contain the luminance share; multiplying by it again would dim the corners twice.
  p.primaries = mul(m.panel->primariesInverse, target);
  return p;
}

// The Lagrange weights of the value at t through nodes evenly spaced over
// (-1, 1) at their cells' centres.
template <int N>
std::array<double, N> lagrange(double t) {
  // For N = 3 the nodes are -2/3, 0 and 2/3. The weights sum to 1, so equal zones stay even across
  // the screen, but single ones can be negative: t = 1 gives 0.375, -1.25, 1.875.
  std::array<double, N> node{}, w{};
  for (int i = 0; i < N; ++i) node[static_cast<size_t>(i)] = -1.0 + (2.0 * i + 1.0) / N;
  for (size_t i = 0; i < N; ++i) {
    w[i] = 1.0;
    for (size_t j = 0; j < N; ++j)
      if (j != i) w[i] *= (t - node[j]) / (node[i] - node[j]);
  }
  return w;
}

// The zones' scale of each channel at (x, y): one at every point unless on.
Vec3 zoneScale(const Monitor& m, int x, int y) {
  Vec3 s{1.0, 1.0, 1.0};
  const Geometry& g = m.geometry;
  if (!m.zonesOn || g.width <= 0 || g.height <= 0) return s;
  const double u = std::clamp((x + 0.5 - g.x - g.width / 2.0) / (g.width / 2.0), -1.0, 1.0);
  const double v = std::clamp((y + 0.5 - g.y - g.height / 2.0) / (g.height / 2.0), -1.0, 1.0);
  const auto across = lagrange<VM_ZONE_COLUMNS>(u);
  const auto down = lagrange<VM_ZONE_ROWS>(v);
  for (size_t c = 0; c < 3; ++c) {
    // Zones lie row by row with the three channels side by side. The negative weights can carry
    // the sum outside the range of the zones themselves.
    double sum = 0;
    for (size_t r = 0; r < VM_ZONE_ROWS; ++r)
      for (size_t k = 0; k < VM_ZONE_COLUMNS; ++k)
        sum += down[r] * across[k] * m.zones[3 * (r * VM_ZONE_COLUMNS + k) + c];
    // A panel can neither send negative light nor drive a zone past twice its own.
    s[c] = std::clamp(sum / double{VM_ZONE_FULL}, 0.0, 2.0);
  }
  return s;
}

// The black's share of the zone scale: the channels weighted by their luminance.
double blackScale(const Monitor& m, const Vec3& zone) {
  if (!m.zonesOn) return 1.0;  // the figures without zones stay to the last digit
  const Mat3& p = m.panel->primaries;
  // Row 1 of the matrix is the Y of each primary, so a scale of 0.5 in all channels gives 0.5.
  const double y = p[1][0] + p[1][1] + p[1][2];
  return (p[1][0] * zone[0] + p[1][1] * zone[1] + p[1][2] * zone[2]) / y;
}

} // namespace

std::array<uint16_t, VM_RAMP_SIZE> identityRamp() {
  std::array<uint16_t, VM_RAMP_SIZE> r{};
  // 257 takes 255 exactly to 65535.
  for (int i = 0; i < VM_RAMP_SIZE; ++i) r[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 257);
  return r;
}

VmPreset identityPreset() {
  VmPreset p{};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < VM_CURVE_SIZE; ++i) {
      const auto v = static_cast<uint16_t>(std::lround(i * 65535.0 / (VM_CURVE_SIZE - 1)));
      p.inputCurves[c][i] = v;
      p.outputCurves[c][i] = v;
    }
  // Steps of 4 hit the diagonal of the row-wise matrix: 0, 4 and 8.
  for (int i = 0; i < 3; ++i) p.matrix[4 * i] = 1.0;
  for (uint8_t& b : p.hueSaturation) b = 50;
  return p;
}

// Keeps the pointer, so the panel must be non-null and outlive the monitor.
Monitor makeMonitor(const Panel* panel, int index, bool assigned) {
  Monitor m;
  m.panel = panel;
  m.index = index;
  m.assigned = assigned;
  m.ramps.fill(identityRamp());
  if (panel->traits->hardwareCalibration) m.calibrations.assign(3, identityPreset());
  m.cornerLuminance = panel->traits->cornerLuminance;
  m.whiteShift = panel->traits->whiteShift;
  m.zones.fill(VM_ZONE_FULL);
  return m;
}

double whiteLuminance(const Monitor& m) {
  const ModelTraits& traits = *m.panel->traits;
  switch (traits.luminance) {
    // A VCP luminance of 45 gives 120 cd/m2, 100 gives 230.
    case Luminance::Vcp: return 30.0 + 2.0 * m.luminance;
    case Luminance::Backlight: return traits.whiteLuminance * std::pow(m.backlight, 2.2);
    case Luminance::Fixed: break;
  }
  return traits.whiteLuminance;
}

double blackLuminance(const Monitor& m) {
  const ModelTraits& traits = *m.panel->traits;
  // Taken from the contrast ratio, the black follows the white's setting: 120 cd/m2 at 900 gives
  // 0.133.
  return traits.blackLuminance > 0 ? traits.blackLuminance : whiteLuminance(m) / traits.contrastRatio;
}

Vec3 emittedXYZ(const Monitor& m, const Vec3& rgb, int x, int y) {
  const ModelTraits& traits = *m.panel->traits;
  Vec3 v{};
  for (size_t i = 0; i < 3; ++i) v[i] = interpolate(m.ramps[i].data(), VM_RAMP_SIZE, rgb[i] / 255.0);
  const Vec3 d = drive(m, v);
  const Position pos = position(m, x, y);
  const Vec3 zone = zoneScale(m, x, y);
  const double yw = whiteLuminance(m), yb = blackLuminance(m);
  Vec3 lin{};
  // The black is taken off here because it is added to every colour below: for 120 over 0.2, full
  // drive gives 119.8 + 0.2.
  for (size_t i = 0; i < 3; ++i)
    lin[i] = (yw - yb) * std::pow(d[i], traits.gamma[i]) * pos.primaries[i] * zone[i];
  Vec3 xyz = mul(m.panel->primaries, lin);
  const double black = yb * pos.luminance * blackScale(m, zone);
  for (size_t i = 0; i < 3; ++i) xyz[i] += black * traits.white[i];
  return xyz;
}

kv::cie::Spectrum emittedSpectrum(const Monitor& m, const Vec3& rgb, int x, int y) {
  const Panel& p = *m.panel;
  const Vec3 xyz = emittedXYZ(m, rgb, x, y);
  // Part of the black leaks through as a flat spectrum; the bands make up
  // the rest of the colour.
  const double floor =
      p.traits->blackFloor * blackLuminance(m) * position(m, x, y).luminance * blackScale(m, zoneScale(m, x, y));
  kv::cie::Spectrum s{};
  Vec3 rest = xyz;
  if (floor > 0) {
    // The floor's own XYZ comes off before the bands are solved, so that both together still give
    // the colour of emittedXYZ.
    const Vec3 f = kv::cie::luminousTristimulus(p.flat);
    for (size_t i = 0; i < 3; ++i) rest[i] -= floor * f[i];
    for (size_t i = 0; i < s.size(); ++i) s[i] = floor * p.flat[i];
  }
  const Vec3 w = mul(p.bandsInverse, rest);
  for (size_t j = 0; j < 3; ++j) {
    // A band cannot send negative light; where a weight is cut to 0, the sum only comes near the
    // XYZ asked for.
    const double weight = std::max(0.0, w[j]);
    for (size_t i = 0; i < s.size(); ++i) s[i] += weight * p.bandSpectra[j][i];
  }
  return s;
}

bool hasVcp(const Monitor& m, int code) {
  if (!m.panel->traits->ddc) return false;
  switch (code) {
    case VM_VCP_LUMINANCE:
    case VM_VCP_CONTRAST:
    case VM_VCP_PRESET:
    case VM_VCP_RED_GAIN:
    case VM_VCP_GREEN_GAIN:
    case VM_VCP_BLUE_GAIN: return true;
    default: return false;
  }
}

int vcpMaximum(const Monitor& m, int code) {
  if (code == VM_VCP_PRESET) return m.panel->traits->hardwareCalibration ? VM_PRESET_CAL3 : VM_PRESET_NATIVE;
  return 100;
}

bool isPreset(const Monitor& m, int value) {
  if (value == VM_PRESET_SRGB || value == VM_PRESET_NATIVE) return true;
  return m.panel->traits->hardwareCalibration && value >= VM_PRESET_CAL1 && value <= VM_PRESET_CAL3;
}

// Any code not listed reads the blue gain, so ask hasVcp first.
int vcpValue(const Monitor& m, int code) {
  switch (code) {
    case VM_VCP_LUMINANCE: return m.luminance;
    case VM_VCP_CONTRAST: return m.contrast;
    case VM_VCP_PRESET: return m.preset;
    case VM_VCP_RED_GAIN: return m.gains[0];
    case VM_VCP_GREEN_GAIN: return m.gains[1];
    default: return m.gains[2];
  }
}

// Stores the value as it comes; the limits are in vcpMaximum and isPreset, for the caller to
// apply. Unlisted codes write the blue gain.
void setVcpValue(Monitor& m, int code, int value) {
  switch (code) {
    case VM_VCP_LUMINANCE: m.luminance = value; break;
    case VM_VCP_CONTRAST: m.contrast = value; break;
    case VM_VCP_PRESET: m.preset = value; break;
    case VM_VCP_RED_GAIN: m.gains[0] = value; break;
    case VM_VCP_GREEN_GAIN: m.gains[1] = value; break;
    default: m.gains[2] = value; break;
  }
}

} // namespace vm
