// The process's monitors behind the C interface: one lock, one monitor per
// screen, models from the environment or the settings file.

#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "Monitor.h"
#include "VideoCardRamps.h"
#include "VirtualMonitor.h"

namespace vm {

namespace {

// Holds the state that the exported calls share and leads them through one path: lock, bring
// configuration and screens up to date, then read or change the monitor asked for. withMonitor
// does this for calls on one screen; counting, locating and resetting lock for themselves. Setters
// store values in the monitor, and the light calls compute from what it holds at that moment.
// Checks that need no monitor mostly come before the lock, those that depend on the model after
// it. Monitors are made on demand, and the list gets shorter only in VmReset.
std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The mutex guards all the other members: the helpers that take a State expect the caller to hold
// it.
struct State {
  std::mutex mutex;
  bool loaded = false;
  std::vector<std::string> configured;  // model names in screen order
  std::vector<Monitor> monitors;
  // Can be less than monitors.size(): a screen that goes away leaves its monitor in the list, and
  // it is found again in its state if the screen returns.
  int count = 1;  // screens now, at least one
};

State& state() {
  static State s;
  return s;
}

// The models of the screens: the environment, else the settings file.
std::vector<std::string> configuredModels() {
  std::vector<std::string> names;
  // A variable that is set, even to nothing, keeps the settings file from being read.
  if (const char* env = std::getenv("VIRTUALMONITOR")) {
    std::stringstream ss(env);
    std::string item;
    while (std::getline(ss, item, ',')) names.push_back(trim(item));
    // Empty items keep their place: "Ideal,,DDC Panel" leaves screen 1 to the default and gives
    // screen 2 the DDC Panel.
    return names;
  }
  std::string folder;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) folder = x;
  else if (const char* h = std::getenv("HOME"); h && *h) folder = std::string(h) + "/.config";
  if (folder.empty()) return names;
  std::ifstream in(folder + "/VirtualMonitor/Monitors.conf");
  std::string line;
  while (in && std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // Lines with another key are passed over and take no place in the screen order; "monitor ="
    // with nothing after it does take one.
    if (eq == std::string::npos || trim(line.substr(0, eq)) != "monitor") continue;
    names.push_back(trim(line.substr(eq + 1)));
  }
  return names;
}

// The last argument of makeMonitor is true here only where the configuration named a known model;
// the default, also after an unknown name, gets false.
Monitor monitorAtStart(const State& s, int index) {
  const size_t i = static_cast<size_t>(index);
  if (i < s.configured.size() && !s.configured[i].empty()) {
    if (const Panel* p = panelNamed(s.configured[i])) return makeMonitor(p, index, true);
    std::fprintf(stderr, "VirtualMonitor: unknown model \"%s\" for screen %d; \"Ideal\" stands in\n",
                 s.configured[i].c_str(), index);
  }
  return makeMonitor(&panels().front(), index, false);
}

// The next index is the list's present size, so a monitor's index and its place agree. Growing can
// move the monitors, so references into the list must be taken afterwards.
void ensureMonitors(State& s, int count) {
  while (static_cast<int>(s.monitors.size()) < count) {
    Monitor m = monitorAtStart(s, static_cast<int>(s.monitors.size()));
    s.monitors.push_back(std::move(m));
  }
}

// Under X the light goes through the video card's real ramps: the CRTC's
// gamma, which the programs and the login's calibration loader set (and
// which outlives the process that set them), read back through RandR. Where
// there is no CRTC gamma to read, the monitor keeps the ramps it was given.
// A reading asks for the light of some hundred pixels, each through the
// ramps: the server is asked again after this long, or at once after
// VmSetRamps.
constexpr std::chrono::milliseconds kCrtcRereadAfter{200};

void takeCrtcRamps(Monitor& m, const QString& screenName) {
  using vdt::desktop::VideoCardRamps;
  if (!VideoCardRamps::onX11()) return;
  const auto now = std::chrono::steady_clock::now();
  // VmSetRamps sets crtcDue to get past the wait; otherwise a call 199 ms after the last reading
  // keeps the ramps and one at 200 ms asks again.
  if (!m.crtcDue && now - m.crtcRead < kCrtcRereadAfter) return;
  m.crtcDue = false;
  // Noted before the answer is known, so a failing read is not repeated at each call either.
  m.crtcRead = now;
  std::vector<uint16_t> ramps;
  if (VideoCardRamps::get(screenName, ramps) != VideoCardRamps::Status::Ok ||
      ramps.size() != size_t{3 * VM_RAMP_SIZE})
    return;
  // A virtual X server leaves a CRTC's gamma all zero until a client sets
  // it (and applies none): no curves to show.
  if (std::all_of(ramps.begin(), ramps.end(), [](uint16_t v) { return v == 0; })) return;
  // The 768 values hold the three channels one after another: channel 1 is at 256 to 511.
  for (size_t c = 0; c < 3; ++c)
    std::copy(ramps.begin() + c * VM_RAMP_SIZE, ramps.begin() + (c + 1) * VM_RAMP_SIZE, m.ramps[c].begin());
}

// The screens are read on the application's thread only; elsewhere the last
// reading stands.
void syncScreens(State& s) {
  // The configuration is read once; a later change of the variable or the file counts only after
  // VmReset.
  if (!s.loaded) {
    s.configured = configuredModels();
    s.loaded = true;
  }
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app && QThread::currentThread() == app->thread()) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    s.count = std::max(1, static_cast<int>(screens.size()));
    ensureMonitors(s, s.count);
    for (int i = 0; i < screens.size(); ++i) {
      const QScreen* screen = screens[i];
      const QRect g = screen->geometry();
      Monitor& m = s.monitors[static_cast<size_t>(i)];
      m.geometry = {g.x(), g.y(), g.width(), g.height()};
      m.edid = !screen->manufacturer().isEmpty() || !screen->model().isEmpty() || !screen->serialNumber().isEmpty();
      takeCrtcRamps(m, screen->name());
    }
  }
  // Needed where the block above was skipped: without an application, or on another thread, the
  // last count must still have its monitors, also just after VmReset emptied the list.
  ensureMonitors(s, s.count);
}

// Runs f on the monitor under the lock; VM_NO_SCREEN without one.
template <typename F>
int32_t withMonitor(int32_t screen, F&& f) {
  State& s = state();
  // Held while f runs. The mutex is not recursive, so f must not call an exported function that
  // locks, and must not keep the reference it is given.
  std::lock_guard lock(s.mutex);
  syncScreens(s);
  if (screen < 0 || screen >= s.count) return VM_NO_SCREEN;
  return f(s.monitors[static_cast<size_t>(screen)]);
}

void copyText(char* out, const std::string& text) {
  // Clearing all 64 bytes leaves no old content and guarantees the closing zero, as at most 63
  // characters are copied; a longer text is cut.
  std::memset(out, 0, VM_TEXT_SIZE);
  std::strncpy(out, text.c_str(), VM_TEXT_SIZE - 1);
}

bool level(double v) { return std::isfinite(v) && v >= 0.0 && v <= 255.0; }

} // namespace

} // namespace vm

using namespace vm;

extern "C" {

VM_EXPORT int32_t VmScreenCount(void) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  syncScreens(s);
  return s.count;
}

VM_EXPORT int32_t VmScreenAt(int32_t x, int32_t y) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  syncScreens(s);
  // Where screens overlap, the first in screen order is given.
  for (int i = 0; i < s.count; ++i)
    if (s.monitors[static_cast<size_t>(i)].geometry.contains(x, y)) return i;
  return -1;
}

VM_EXPORT int32_t VmDescribe(int32_t screen, VmMonitorInfo* info) {
  if (!info) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    const ModelTraits& traits = *m.panel->traits;
    VmMonitorInfo out{};
    copyText(out.model, traits.name);
    out.x = m.geometry.x;
    out.y = m.geometry.y;
    out.width = m.geometry.width;
    out.height = m.geometry.height;
    out.ddc = traits.ddc;
    out.backlight = traits.luminance == Luminance::Backlight;
    out.hardwareCalibration = traits.hardwareCalibration;
    // A given model makes even a screen with an EDID virtual; without one, a screen with an EDID
    // is 0.
    out.isVirtual = m.assigned || !m.edid;
    out.reflectance = traits.reflectance;
    *info = out;
    return VM_OK;
  });
}

VM_EXPORT int32_t VmModelXYZ(int32_t screen, double r, double g, double b, int32_t x, int32_t y, double* xyz) {
  if (!xyz || !level(r) || !level(g) || !level(b)) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    const Vec3 v = emittedXYZ(m, {r, g, b}, x, y);
    std::copy(v.begin(), v.end(), xyz);
    return VM_OK;
  });
}

VM_EXPORT int32_t VmModelSpectrum(int32_t screen, double r, double g, double b, int32_t x, int32_t y,
                                  double* spectrum, int32_t count) {
  if (!spectrum || count != VM_SPECTRUM_SIZE || !level(r) || !level(g) || !level(b)) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    const kv::cie::Spectrum s = emittedSpectrum(m, {r, g, b}, x, y);
    std::copy(s.begin(), s.end(), spectrum);
    return VM_OK;
  });
}

VM_EXPORT int32_t VmReset(void) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // The screens stay where they are; only the monitors start again.
  std::vector<Monitor> before = std::move(s.monitors);
  s.monitors.clear();
  s.loaded = false;
  // Makes the new monitors from the configuration read again. Off the application's thread their
  // geometry and EDID stay unread, which is why the loop below carries them over.
  syncScreens(s);
  for (size_t i = 0; i < before.size() && i < s.monitors.size(); ++i) {
    s.monitors[i].geometry = before[i].geometry;
    s.monitors[i].edid = before[i].edid;
  }
  // On the application's thread this puts the screens' present geometry over what was carried
  // over.
  syncScreens(s);
  return VM_OK;
}

VM_EXPORT int32_t VmAttach(int32_t screen, const char* model) {
  if (!model) return VM_BAD_ARGUMENT;
  const Panel* panel = panelNamed(model);
  return withMonitor(screen, [&](Monitor& m) {
    // Answered inside, so a bad screen index is reported before an unknown model.
    if (!panel) return int32_t{VM_UNKNOWN_MODEL};
    // Everything returns to its start values but the index, the geometry and the EDID; keeping the
    // index keeps the number in the serial.
    Monitor fresh = makeMonitor(panel, m.index, true);
    fresh.geometry = m.geometry;
    fresh.edid = m.edid;
    m = std::move(fresh);
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmGetVcp(int32_t screen, int32_t code, int32_t* current, int32_t* maximum) {
  if (!current || !maximum) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->ddc) return int32_t{VM_NOT_SUPPORTED};
    if (!hasVcp(m, code)) return int32_t{VM_UNKNOWN_CODE};
    *current = vcpValue(m, code);
    *maximum = vcpMaximum(m, code);
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmSetVcp(int32_t screen, int32_t code, int32_t value) {
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->ddc) return int32_t{VM_NOT_SUPPORTED};
    if (!hasVcp(m, code)) return int32_t{VM_UNKNOWN_CODE};
    // Presets are single codes with gaps, 0x02 and then 0x0B, so a range test would let wrong ones
    // through; the other codes run from 0 to their maximum.
    if (code == VM_VCP_PRESET) {
      if (!isPreset(m, value)) return int32_t{VM_UNKNOWN_PRESET};
    } else if (value < 0 || value > vcpMaximum(m, code)) {
      return int32_t{VM_BAD_ARGUMENT};
    }
    setVcpValue(m, code, value);
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmBacklight(int32_t screen, double level) {
  return withMonitor(screen, [&](Monitor& m) {
    // The control is tested before the value, so a bad level on a panel without a backlight gives
    // VM_NOT_SUPPORTED.
    if (m.panel->traits->luminance != Luminance::Backlight) return int32_t{VM_NOT_SUPPORTED};
    if (!std::isfinite(level) || level < 0.0 || level > 1.0) return int32_t{VM_BAD_ARGUMENT};
    m.backlight = level;
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmGetBacklight(int32_t screen, double* level) {
  if (!level) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (m.panel->traits->luminance != Luminance::Backlight) return int32_t{VM_NOT_SUPPORTED};
    *level = m.backlight;
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmPresetState(int32_t screen, int32_t preset, VmPreset* out) {
  if (!out) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->hardwareCalibration) return int32_t{VM_NOT_SUPPORTED};
    // The three calibrations lie in a row: 0x0B is entry 0 and 0x0D entry 2. The sRGB and native
    // presets hold none.
    if (preset < VM_PRESET_CAL1 || preset > VM_PRESET_CAL3) return int32_t{VM_UNKNOWN_PRESET};
    *out = m.calibrations[static_cast<size_t>(preset - VM_PRESET_CAL1)];
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmSetPresetState(int32_t screen, int32_t preset, const VmPreset* in) {
  if (!in || !std::all_of(std::begin(in->matrix), std::end(in->matrix), [](double v) { return std::isfinite(v); }))
    return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->hardwareCalibration) return int32_t{VM_NOT_SUPPORTED};
    if (preset < VM_PRESET_CAL1 || preset > VM_PRESET_CAL3) return int32_t{VM_UNKNOWN_PRESET};
    m.calibrations[static_cast<size_t>(preset - VM_PRESET_CAL1)] = *in;
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmIdentity(int32_t screen, VmIdentityInfo* identity) {
  if (!identity) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    const ModelTraits& traits = *m.panel->traits;
    if (!traits.identity) return int32_t{VM_NOT_SUPPORTED};
    VmIdentityInfo out{};
    copyText(out.maker, traits.maker);
    copyText(out.model, traits.name);
    char serial[VM_TEXT_SIZE];
    // The number is the index plus one in five digits, so the first monitor ends in 00001 and two
    // of one model differ.
    std::snprintf(serial, sizeof serial, "KV%c%05d", traits.serialPrefix, m.index + 1);
    copyText(out.serial, serial);
    copyText(out.firmware, traits.firmware);
    copyText(out.connector, traits.connector);
    out.apple = traits.apple;
    *identity = out;
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmSetRamps(int32_t screen, const uint16_t* red, const uint16_t* green, const uint16_t* blue,
                             int32_t size) {
  if (!red || !green || !blue || size != VM_RAMP_SIZE) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    const uint16_t* in[3] = {red, green, blue};
    for (size_t c = 0; c < 3; ++c) std::copy(in[c], in[c] + VM_RAMP_SIZE, m.ramps[c].begin());
    // Under X the next sync on the application's thread reads the CRTC again without the wait, and
    // a usable answer replaces the ramps just stored.
    m.crtcDue = true;
    return VM_OK;
  });
}

VM_EXPORT int32_t VmGetRamps(int32_t screen, uint16_t* red, uint16_t* green, uint16_t* blue, int32_t size) {
  if (!red || !green || !blue || size != VM_RAMP_SIZE) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    uint16_t* out[3] = {red, green, blue};
    for (size_t c = 0; c < 3; ++c) std::copy(m.ramps[c].begin(), m.ramps[c].end(), out[c]);
    return VM_OK;
  });
}

VM_EXPORT int32_t VmSetNonUniformity(int32_t screen, double cornerLuminance, double whiteShift) {
  if (!std::isfinite(cornerLuminance) || cornerLuminance <= 0.0 || cornerLuminance > 1.0 ||
      !std::isfinite(whiteShift) || whiteShift < 0.0 || whiteShift > 0.05)
    return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    m.cornerLuminance = cornerLuminance;
    m.whiteShift = whiteShift;
    return VM_OK;
  });
}

VM_EXPORT int32_t VmSetZoneScaling(int32_t screen, const uint16_t* scale, int32_t count) {
  // The count is tested first, so no more than the 45 values (15 zones by 3 channels) are read.
  if (!scale || count != 3 * VM_ZONE_COUNT || std::any_of(scale, scale + count, [](uint16_t v) { return v > VM_ZONE_FULL; }))
    return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->hardwareCalibration) return int32_t{VM_NOT_SUPPORTED};
    std::copy(scale, scale + count, m.zones.begin());
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmGetZoneScaling(int32_t screen, uint16_t* scale, int32_t count, int32_t* on) {
  if (!scale || !on || count != 3 * VM_ZONE_COUNT) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->hardwareCalibration) return int32_t{VM_NOT_SUPPORTED};
    std::copy(m.zones.begin(), m.zones.end(), scale);
    *on = m.zonesOn;
    return int32_t{VM_OK};
  });
}

VM_EXPORT int32_t VmSwitchZoneScaling(int32_t screen, int32_t on) {
  if (on != 0 && on != 1) return VM_BAD_ARGUMENT;
  return withMonitor(screen, [&](Monitor& m) {
    if (!m.panel->traits->hardwareCalibration) return int32_t{VM_NOT_SUPPORTED};
    m.zonesOn = on == 1;
    return int32_t{VM_OK};
  });
}

} // extern "C"
