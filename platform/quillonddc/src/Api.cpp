// The library's entry points: the program's two objects, kept from
// QuillonDDCInit, and one adjustment at a time.

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "Adjustment.h"
#include "QuillonDDC.h"
#include "Targets.h"

namespace quillon {

namespace {

// The pointers are borrowed: nothing here deletes them, so the program must keep both objects
// alive while a session may use them. The mutex guards the pair, so that a session never mixes
// objects from two QuillonDDCInit calls.
struct Objects {
  std::mutex mutex;
  CCalTargetDisplayBase* display = nullptr;
  CGenericCalibrator* calibrator = nullptr;
};

Objects& objects() {
  static Objects o;
  return o;
}

// One adjustment or discovery at a time: they show patches on one screen.
std::mutex& runs() {
  static std::mutex m;
  return m;
}

// Both values must be exactly -1 to keep the white; a mix such as (-1, 0.33) is refused. y > 0
// matters because adjustWhite() divides by it, and x + y < 1 leaves a positive share for z.
bool chromaticity(double x, double y) {
  if (x == -1.0 && y == -1.0) return true;  // the monitor's own white
  return std::isfinite(x) && std::isfinite(y) && x > 0 && y > 0 && x + y < 1;
}

// Runs f with a session on the monitor at the point.
template <typename F>
int32_t withSession(int32_t x, int32_t y, F&& f) {
  Session s;
  {
    // This lock covers only the copying, so QuillonDDCInit need not wait for a long adjustment.
    // Objects given meanwhile serve later sessions.
    Objects& o = objects();
    std::lock_guard lock(o.mutex);
    s.display = o.display;
    s.calibrator = o.calibrator;
  }
  if (!s.display || !s.calibrator) return QUILLON_NOT_INITIALISED;
  // Held until f returns. The mutex is not recursive, so the display and calibrator must not start
  // another adjustment or discovery from within their callbacks.
  std::lock_guard run(runs());
  std::unique_ptr<Target> target;
  if (int code = targetAt(x, y, target); code != QUILLON_OK) return code;
  // The session only borrows the target, which is destroyed when this function returns.
  s.target = target.get();
  return f(s);
}

int32_t text(int32_t x, int32_t y, char* out, std::string (Target::*what)()) {
  if (!out) return QUILLON_BAD_ARGUMENT;
  // Emptied before the lookup, so that a failure leaves a terminated string.
  out[0] = '\0';
  std::unique_ptr<Target> target;
  if (int code = targetAt(x, y, target); code != QUILLON_OK) return code;
  const std::string t = (target.get()->*what)();
  // strncpy fills the rest of the buffer with zeros, so even a short name needs the full capacity;
  // a text of 255 bytes or more gets its terminator from the next line.
  std::strncpy(out, t.c_str(), QUILLON_TEXT_CAPACITY - 1);
  out[QUILLON_TEXT_CAPACITY - 1] = '\0';
  return QUILLON_OK;
}

} // namespace

} // namespace quillon

using namespace quillon;

extern "C" {

QUILLON_EXPORT int32_t QuillonDDCInit(CCalTargetDisplayBase* display, CGenericCalibrator* calibrator) {
  if (!display || !calibrator) return 0;
  Objects& o = objects();
  std::lock_guard lock(o.mutex);
  o.display = display;
  o.calibrator = calibrator;
  return 1;
}

QUILLON_EXPORT int32_t QuillonDoPrecalibration(int32_t x, int32_t y, float luminance, float whiteX, float whiteY) {
  if (!std::isfinite(luminance) || luminance <= 0 || !chromaticity(whiteX, whiteY)) return QUILLON_BAD_ARGUMENT;
  return withSession(x, y, [&](Session& s) {
    // Reached only once a monitor was found; an adjustment that returns a failure code is still
    // followed by adjustmentFinished().
    s.display->adjustmentStarted();
    const int code = adjust(s, luminance, whiteX, whiteY);
    s.display->adjustmentFinished();
    return code;
  });
}

QUILLON_EXPORT int32_t QuillonDiscoverMonitor(int32_t x, int32_t y, float whiteX, float whiteY) {
  if (!chromaticity(whiteX, whiteY)) return QUILLON_BAD_ARGUMENT;
  return withSession(x, y, [](Session& s) { return discover(s); });
}

QUILLON_EXPORT int32_t QuillonDDCCheckMonitor(int32_t x, int32_t y) {
  std::unique_ptr<Target> target;
  const int code = targetAt(x, y, target);
  if (code != QUILLON_OK) return code;
  int current, maximum;
  return target->get(0x10, current, maximum) ? QUILLON_OK : QUILLON_DDC_FAILED;
}

QUILLON_EXPORT int32_t QuillonDDCIsMonitorSupported(int32_t x, int32_t y) {
  std::unique_ptr<Target> target;
  const int code = targetAt(x, y, target);
  if (code != QUILLON_OK) return code;
  for (int vcp : {0x10, 0x16, 0x18, 0x1A}) {
    int current, maximum;
    if (!target->get(vcp, current, maximum)) return QUILLON_NOT_SUPPORTED;
  }
  return QUILLON_OK;
}

namespace {
// This order is the layout of the callers' arrays, for reading and setting alike.
constexpr int kSettingsCodes[QUILLON_SETTINGS_COUNT] = {0x10, 0x16, 0x18, 0x1A};
} // namespace

QUILLON_EXPORT int32_t QuillonDDCGetSettings(int32_t x, int32_t y, int32_t* values) {
  if (!values) return QUILLON_BAD_ARGUMENT;
  std::unique_ptr<Target> target;
  if (int code = targetAt(x, y, target); code != QUILLON_OK) return code;
  for (int i = 0; i < QUILLON_SETTINGS_COUNT; ++i) {
    int current = 0, maximum = 0;
    // Entries before a failure are already written: if 0x18 fails, values[0] and values[1] are
    // filled and the other two untouched.
    if (!target->get(kSettingsCodes[i], current, maximum)) return QUILLON_DDC_FAILED;
    values[i] = current;
  }
  return QUILLON_OK;
}

QUILLON_EXPORT int32_t QuillonDDCSetSettings(int32_t x, int32_t y, const int32_t* values) {
  if (!values) return QUILLON_BAD_ARGUMENT;
  std::unique_ptr<Target> target;
  if (int code = targetAt(x, y, target); code != QUILLON_OK) return code;
  // Every control is set, even after one that failed.
  int32_t result = QUILLON_OK;
  // A later success does not clear an earlier failure.
  for (int i = 0; i < QUILLON_SETTINGS_COUNT; ++i)
    if (!target->set(kSettingsCodes[i], values[i])) result = QUILLON_DDC_FAILED;
  return result;
}

QUILLON_EXPORT int32_t QuillonDDCGetMonitorName(int32_t x, int32_t y, char* name) {
  return text(x, y, name, &Target::name);
}

QUILLON_EXPORT int32_t QuillonDDCGetMonitorDirectDeviceID(int32_t x, int32_t y, char* identifier) {
  return text(x, y, identifier, &Target::deviceId);
}

} // extern "C"
