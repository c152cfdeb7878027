// The light the display instruments read: the spot of the screen under
// them, sent by the monitor behind that screen, with the room's light the
// screen reflects; and the room's light itself.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

void screenCentre(int screen, int& x, int& y) {
  VmMonitorInfo info{};
  VmDescribe(screen, &info);
  x = info.x + info.width / 2;
  y = info.y + info.height / 2;
}

// A colorimeter's or spectrophotometer's lens sees a spot some millimetres
// wide, not one pixel: on the edge between a black and a white half it reads
// about half the white. The spot is a disc of this radius in pixels, read on
// a fixed grid of points that lies symmetric about the placement (no point on
// it), so an edge through the placement, either side, splits the points
// evenly.
constexpr int kSpotRadius = 12;

struct Offset {
  int dx, dy;
};
const std::vector<Offset>& spotGrid() {
  static const std::vector<Offset> grid = [] {
    std::vector<Offset> out;
    const double step = kSpotRadius / 4.0;
    for (double v = -kSpotRadius + step / 2; v < kSpotRadius; v += step)
      for (double u = -kSpotRadius + step / 2; u < kSpotRadius; u += step)
        if (u * u + v * v <= kSpotRadius * kSpotRadius)
          out.push_back({static_cast<int>(u), static_cast<int>(v)});  // towards 0: still symmetric
    return out;
  }();
  return grid;
}

// Where the instrument sits now: screen 0's centre until placed.
void placementNow(int& x, int& y) {
  const Placement& p = placement();
  if (p.fixed || p.centred) screenCentre(0, x, y);
  else {
    x = p.x;
    y = p.y;
  }
}

int offsetBy(int v, int d) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{v} + d, INT32_MIN, INT32_MAX));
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
  // The acting user puts the instrument where the page on screen asks, and
  // it stays there; a colour set lifts it off the screen.
  int64_t askedX = 0, askedY = 0;
  if (!placement().fixed && autoScanning() && placeAskedOnScreen(askedX, askedY))
    kv::setInstrumentPosition(askedX, askedY);
  const Placement& p = placement();
  int cx = 0, cy = 0;
  placementNow(cx, cy);
  // Each screen's share of the spot, for the room's light it reflects.
  double reflected = 0;
  auto reflectance = [](int screen) {
    VmMonitorInfo info{};
    return VmDescribe(screen, &info) == VM_OK && info.reflectance > 0 ? info.reflectance : 0.0;
  };
  if (p.fixed) {
    // Driven through screen 0's monitor, at its centre.
    double rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = 255.0 * clamp01(p.rgb[i]);
    VmModelXYZ(0, rgb[0], rgb[1], rgb[2], cx, cy, out.xyz.data());
    VmModelSpectrum(0, rgb[0], rgb[1], rgb[2], cx, cy, out.spectrum.data(), cie::kBands);
    reflected = reflectance(0);
  } else {
    const std::vector<Offset>& grid = spotGrid();
    std::vector<ScreenSample> samples(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
      samples[i].x = offsetBy(cx, grid[i].dx);
      samples[i].y = offsetBy(cy, grid[i].dy);
    }
    sampleScreen(samples);  // what cannot be read stays black
    // Each point through the monitor behind it, at its own place: the
    // monitor's light falls off across the screen. Off every screen, none.
    std::array<double, 3> xyz{};
    cie::Spectrum spectrum{};
    for (const ScreenSample& s : samples) {
      const int screen = VmScreenAt(s.x, s.y);
      if (screen < 0) continue;
      if (VmModelXYZ(screen, s.rgb[0], s.rgb[1], s.rgb[2], s.x, s.y, xyz.data()) != VM_OK ||
          VmModelSpectrum(screen, s.rgb[0], s.rgb[1], s.rgb[2], s.x, s.y, spectrum.data(), cie::kBands) != VM_OK)
        continue;
      for (size_t i = 0; i < 3; ++i) out.xyz[i] += xyz[i];
      for (size_t i = 0; i < spectrum.size(); ++i) out.spectrum[i] += spectrum[i];
      reflected += reflectance(screen);
    }
    const double n = static_cast<double>(samples.size());
    for (double& v : out.xyz) v /= n;
    for (double& v : out.spectrum) v /= n;
    reflected /= n;
  }
  if (reflected > 0) {
    // The screen reflects the room's light like a matte surface: L = rho E / pi.
    cie::Spectrum flare = roomSpectrum(room().kelvin, room().lux);
    for (double& v : flare) v *= reflected / M_PI;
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
