// The light the display instruments read: the pixel of the screen under
// them, sent by the monitor behind that screen, with the room's light the
// screen reflects; and the room's light itself.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "SimulatorParts.h"
#include "VirtualMonitor.h"

namespace kv::sim {

namespace {

struct Room {
  double kelvin = 5000, lux = 500;
};
Room& room() {
  static Room r;
  return r;
}

// Where the display instruments are: lifted onto a colour a test set
// (driven through screen 0's monitor), or on the screen at a global pixel,
// screen 0's centre until placed.
struct Placement {
  bool fixed = true;
  double rgb[3] = {1, 1, 1};
  bool centred = true;
  int x = 0, y = 0;
};
Placement& placement() {
  static Placement p;
  return p;
}

double clamp01(double v) { return std::isfinite(v) ? std::min(1.0, std::max(0.0, v)) : 0.0; }

struct Pixel {
  int screen = -1;  // none: the instrument is off every screen
  double rgb[3] = {0, 0, 0};
  int x = 0, y = 0;
};

void screenCentre(int screen, int& x, int& y) {
  VmMonitorInfo info{};
  VmDescribe(screen, &info);
  x = info.x + info.width / 2;
  y = info.y + info.height / 2;
}

// The pixel under the instrument, sampled now.
Pixel pixelUnder() {
  const Placement& p = placement();
  Pixel px;
  if (p.fixed) {
    px.screen = 0;
    screenCentre(0, px.x, px.y);
    for (int i = 0; i < 3; ++i) px.rgb[i] = 255.0 * clamp01(p.rgb[i]);
    return px;
  }
  if (p.centred) screenCentre(0, px.x, px.y);
  else {
    px.x = p.x;
    px.y = p.y;
  }
  px.screen = VmScreenAt(px.x, px.y);
  if (px.screen < 0) return px;
  int rgb[3] = {0, 0, 0};  // black where no window is
  sampleScreen(px.x, px.y, rgb);
  for (int i = 0; i < 3; ++i) px.rgb[i] = rgb[i];
  return px;
}

} // namespace

cie::Spectrum roomSpectrum(double kelvin, double lux) {
  constexpr double c2 = 1.4388e-2;  // m K
  cie::Spectrum s{};
  for (int i = 0; i < cie::kBands; ++i) {
    const double l = (380.0 + 10.0 * i) * 1e-9;
    s[static_cast<size_t>(i)] = 1.0 / (std::pow(l, 5) * (std::exp(c2 / (l * kelvin)) - 1.0));
  }
  const double y = cie::luminousTristimulus(s)[1];
  for (double& v : s) v = y > 0 ? v * lux / y : 0.0;
  return s;
}

void roomLight(double& kelvin, double& lux) {
  kelvin = room().kelvin;
  lux = room().lux;
}

ScreenLight displayLight() {
  ScreenLight out;
  const Pixel px = pixelUnder();
  if (px.screen < 0) return out;
  VmModelXYZ(px.screen, px.rgb[0], px.rgb[1], px.rgb[2], px.x, px.y, out.xyz.data());
  VmModelSpectrum(px.screen, px.rgb[0], px.rgb[1], px.rgb[2], px.x, px.y, out.spectrum.data(), cie::kBands);
  VmMonitorInfo info{};
  if (VmDescribe(px.screen, &info) == VM_OK && info.reflectance > 0) {
    // The screen reflects the room's light like a matte surface: L = rho E / pi.
    cie::Spectrum flare = roomSpectrum(room().kelvin, room().lux);
    for (double& v : flare) v *= info.reflectance / M_PI;
    const std::array<double, 3> f = cie::luminousTristimulus(flare);
    for (size_t i = 0; i < 3; ++i) out.xyz[i] += f[i];
    for (size_t i = 0; i < flare.size(); ++i) out.spectrum[i] += flare[i];
  }
  return out;
}

void resetLight() {
  room() = Room();
  placement() = Placement();
}

void placeOnScreen() {
  Placement& p = placement();
  p.fixed = false;
  p.centred = true;
}

} // namespace kv::sim

namespace kv {

void setDisplayColour(double r, double g, double b) {
  sim::Placement& p = sim::placement();
  p.fixed = true;
  p.rgb[0] = r;
  p.rgb[1] = g;
  p.rgb[2] = b;
}

void setInstrumentPosition(int64_t x, int64_t y) {
  sim::Placement& p = sim::placement();
  p.fixed = false;
  p.centred = false;
  p.x = static_cast<int>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  p.y = static_cast<int>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

void setAmbientLight(double kelvin, double lux) {
  if (std::isfinite(kelvin) && kelvin > 0) sim::room().kelvin = kelvin;
  if (std::isfinite(lux) && lux >= 0) sim::room().lux = lux;
}

} // namespace kv
