#pragma once
// One monitor: its model, its controls and the light it sends.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Models.h"
#include "VirtualMonitor.h"

namespace vm {

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct Monitor {
  const Panel* panel = nullptr;
  int index = 0;
  // Given a model (settings, environment, VmAttach) rather than "Ideal" by default.
  bool assigned = false;
  Geometry geometry;
  bool edid = false;  // the screen reports a maker, model or serial
  std::array<std::array<uint16_t, VM_RAMP_SIZE>, 3> ramps{};
  // When the screen's CRTC gamma was last read into the ramps; none yet,
  // or due again after VmSetRamps.
  std::chrono::steady_clock::time_point crtcRead{};
  bool crtcDue = true;
  int luminance = 75, contrast = 50, preset = VM_PRESET_NATIVE;
  std::array<int, 3> gains{100, 100, 100};
  double backlight = 1.0;
  std::vector<VmPreset> calibrations;  // CAL1-CAL3 of a calibrating panel
  double cornerLuminance = 1.0, whiteShift = 0.0;
  std::array<uint16_t, 3 * VM_ZONE_COUNT> zones{};  // neutral at start
  bool zonesOn = false;
};

// A monitor of the model in its state at start.
Monitor makeMonitor(const Panel* panel, int index, bool assigned);
// The identity ramp and preset.
std::array<uint16_t, VM_RAMP_SIZE> identityRamp();
VmPreset identityPreset();

// The white's and the black's luminance now, cd/m2.
double whiteLuminance(const Monitor& m);
double blackLuminance(const Monitor& m);

// The light of the pixel (0..255 each) at the global pixel (x, y).
Vec3 emittedXYZ(const Monitor& m, const Vec3& rgb, int x, int y);
kv::cie::Spectrum emittedSpectrum(const Monitor& m, const Vec3& rgb, int x, int y);

// The VCP codes: whether the monitor has the code, its maximum, whether a
// value is one it takes.
bool hasVcp(const Monitor& m, int code);
int vcpMaximum(const Monitor& m, int code);
bool isPreset(const Monitor& m, int value);
int vcpValue(const Monitor& m, int code);
void setVcpValue(Monitor& m, int code, int value);

} // namespace vm
