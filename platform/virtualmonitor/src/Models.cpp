#include "Models.h"

#include <algorithm>
#include <cmath>

namespace vm {

Vec3 xyzOfXy(double x, double y) { return {x / y, 1.0, (1.0 - x - y) / y}; }

Vec3 xyzOfUv(double u, double v) { return {9.0 * u / (4.0 * v), 1.0, (12.0 - 3.0 * u - 20.0 * v) / (4.0 * v)}; }

std::array<double, 2> uvOf(const Vec3& xyz) {
  const double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
  return {4.0 * xyz[0] / d, 9.0 * xyz[1] / d};
}

std::array<double, 2> daylightXy(double t) {
  const double x = t <= 7000 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                             : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
  return {x, -3.0 * x * x + 2.87 * x - 0.275};
}

namespace {

// The white the programs take for D65, as XYZ.
constexpr Vec3 kD65 = {0.95047, 1.0, 1.08883};

// Primaries of sRGB and of the wide-gamut panels.
constexpr double kSrgb[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
constexpr double kWide[3][2] = {{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}};

// Emission bands whose gamut holds each set of primaries, so that every
// colour of the panel is a positive mix of them. The wide red lies on the
// edge of what light can be (at 10 nm samples a hair beyond): its mix is the
// nearest positive one.
constexpr Band kSrgbBands[3] = {{620.0, 10.0}, {540.0, 12.0}, {460.0, 8.0}};
constexpr Band kWideBands[3] = {{620.0, 10.0}, {540.0, 8.0}, {460.0, 8.0}};

void setPrimaries(ModelTraits& m, const double (&p)[3][2]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) m.primaries[i][j] = p[i][j];
}

void setBands(ModelTraits& m, const Band (&b)[3]) {
  for (int i = 0; i < 3; ++i) m.bands[i] = b[i];
}

// What every physical panel shares: an identity, a surface that reflects
// some of the room, a black that leaks as a flat floor, dimmer corners.
ModelTraits physicalPanel(const char* name, const double (&primaries)[3][2], const Band (&bands)[3], const char* maker,
                        const char* connector, char serialPrefix) {
  ModelTraits m;
  m.name = name;
  setPrimaries(m, primaries);
  setBands(m, bands);
  m.identity = true;
  m.maker = maker;
  m.connector = connector;
  m.serialPrefix = serialPrefix;
  m.reflectance = 0.005;
  m.blackFloor = 0.5;
  m.cornerLuminance = 0.88;
  m.whiteShift = 0.004;
  return m;
}

std::vector<ModelTraits> traitsTable() {
  std::vector<ModelTraits> out;

  // The display the instruments read before there were monitors: sRGB
  // primaries, gamma 2.2, D65 white of 120 cd/m2 and black of 0.2 cd/m2.
  ModelTraits ideal;
  ideal.name = "Ideal";
  setPrimaries(ideal, kSrgb);
  ideal.white = kD65;
  ideal.gamma = {2.2, 2.2, 2.2};
  ideal.whiteLuminance = 120.0;
  ideal.blackLuminance = 0.2;
  setBands(ideal, kSrgbBands);
  out.push_back(ideal);

  // A desktop monitor with DDC/CI: its native white is bluish and its three
  // channels have gammas of their own, so grey is off neutral until adjusted.
  ModelTraits ddc = physicalPanel("DDC Panel", kWide, kWideBands, "Korvel Virtual", "DP", 'D');
  const auto native = daylightXy(7100.0);
  ddc.white = xyzOfXy(native[0], native[1]);
  ddc.gamma = {2.35, 2.20, 2.05};
  ddc.luminance = Luminance::Vcp;
  ddc.contrastRatio = 900.0;
  ddc.ddc = true;
  out.push_back(ddc);

  // The same panel holding calibrations of its own.
  ModelTraits calibrating = ddc;
  calibrating.name = "Calibrating Panel";
  calibrating.hardwareCalibration = true;
  calibrating.firmware = "1.2";
  calibrating.serialPrefix = 'C';
  out.push_back(calibrating);
  ModelTraits older = calibrating;
  older.name = "Calibrating Panel 0.9";
  older.firmware = "0.9";
  out.push_back(older);

  // A notebook's panel: its brightness is the backlight's, no DDC.
  ModelTraits builtIn = physicalPanel("Built-in Panel", kWide, kWideBands, "Apple", "eDP", 'B');
  builtIn.white = kD65;
  builtIn.gamma = {2.2, 2.2, 2.2};
  builtIn.luminance = Luminance::Backlight;
  builtIn.whiteLuminance = 500.0;
  builtIn.contrastRatio = 1000.0;
  builtIn.apple = true;
  out.push_back(builtIn);

  // A monitor without any control the programs could reach.
  ModelTraits plain = physicalPanel("Plain Panel", kSrgb, kSrgbBands, "Korvel Virtual", "DP", 'P');
  plain.white = kD65;
  plain.gamma = {2.4, 2.4, 2.4};
  plain.whiteLuminance = 250.0;
  plain.blackLuminance = 0.3;
  out.push_back(plain);
  return out;
}

kv::cie::Spectrum bandSpectrum(const Band& b) {
  kv::cie::Spectrum s{};
  for (int i = 0; i < kv::cie::kBands; ++i) {
    const double t = (380.0 + 10.0 * i - b.centre) / b.width;
    s[static_cast<size_t>(i)] = std::exp(-0.5 * t * t);
  }
  return s;
}

Panel derive(const ModelTraits& traits) {
  Panel p;
  p.traits = &traits;
  // The primaries scaled so that full drive of all three gives the white.
  Mat3 unscaled{};
  for (size_t j = 0; j < 3; ++j) {
    const Vec3 c = xyzOfXy(traits.primaries[j][0], traits.primaries[j][1]);
    for (size_t i = 0; i < 3; ++i) unscaled[i][j] = c[i];
  }
  const Vec3 s = mul(inverse(unscaled), traits.white);
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) p.primaries[i][j] = unscaled[i][j] * s[j];
  p.primariesInverse = inverse(p.primaries);
  // The linear shares of the primaries that give D65, the largest at full drive.
  Vec3 share = mul(p.primariesInverse, kD65);
  const double top = std::max({share[0], share[1], share[2]});
  for (size_t i = 0; i < 3; ++i) p.srgbBalance[i] = std::pow(share[i] / top, 1.0 / traits.gamma[i]);
  Mat3 bands{};
  for (size_t j = 0; j < 3; ++j) {
    p.bandSpectra[j] = bandSpectrum(traits.bands[j]);
    const Vec3 t = kv::cie::luminousTristimulus(p.bandSpectra[j]);
    for (size_t i = 0; i < 3; ++i) bands[i][j] = t[i];
  }
  p.bandsInverse = inverse(bands);
  p.flat.fill(1.0);
  const double y = kv::cie::luminousTristimulus(p.flat)[1];
  for (double& v : p.flat) v /= y;
  return p;
}

} // namespace

const std::vector<Panel>& panels() {
  static const std::vector<ModelTraits> models = traitsTable();
  static const std::vector<Panel> all = [] {
    std::vector<Panel> v;
    for (const ModelTraits& m : models) v.push_back(derive(m));
    return v;
  }();
  return all;
}

const Panel* panelNamed(const std::string& name) {
  for (const Panel& p : panels())
    if (p.traits->name == name) return &p;
  return nullptr;
}

} // namespace vm
