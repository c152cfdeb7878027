#pragma once
// A display profile installed and activated through the colour engine alone:
// the display's profile file, the profile announced to other X11 programs and
// its curves in the video card. The calibration loader links nothing else of
// the program, so that it does at login what an install did.

#include <QString>

#include <cstdint>

namespace DisplayActivation {

// The engine's code where the desktop lets no program set video-card curves.
inline constexpr int64_t kUnsupportedPlatform = 125;

// An engine string of a path, released on every way out; its handle is 0
// when the engine made none.
class EnginePath {
 public:
  explicit EnginePath(const QString& path);
  ~EnginePath();
  EnginePath(const EnginePath&) = delete;
  EnginePath& operator=(const EnginePath&) = delete;

  const int64_t handle;
};

// Installs and activates the profile on the display at that place of the
// engine's list (KvInstallActivateDisplayProfile); the engine's status, 0 on
// success.
int64_t installActivate(const EnginePath& profilePath, int displayIndex);
// Linear curves into the display's video card (KvSetLUTs); the engine's
// status, 0 on success.
int64_t loadLinearCurves(int displayIndex);

} // namespace DisplayActivation
