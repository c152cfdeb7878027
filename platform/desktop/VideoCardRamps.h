#pragma once
// The video card's gamma ramps of a screen, and the profile a screen
// announces to other X11 programs.
//
// Ramps are reached only under Qt's xcb platform (never because DISPLAY is
// set), through RandR gamma on Qt's own connection: an X server keeps a
// CRTC's gamma only while the connection that set it lives, so the
// connection must be the process's lasting one. Call on the application's
// thread.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vdt::desktop {

class VideoCardRamps {
 public:
  // 256 entries per channel, red, green, blue (768 values).
  static constexpr int kEntries = 256;
  static constexpr int kValues = 3 * kEntries;

  enum class Status {
    Ok,
    Unsupported,  // not Qt's xcb platform, or an X server without RandR gamma
    Refused,      // no CRTC for the screen, a refused request, other ramps read back
  };

  // Whether the application runs on Qt's xcb platform.
  static bool onX11();
  // Loads 768 values into the CRTC of the output named `screenName`,
  // resampled to the CRTC's gamma size, then reads them back: Ok only when
  // the server holds exactly what was sent.
  static Status set(const QString& screenName, const std::vector<uint16_t>& ramps);
  // The CRTC's ramps as 768 values (resampled from its gamma size).
  static Status get(const QString& screenName, std::vector<uint16_t>& ramps);

  // The profile in the root window's _ICC_PROFILE property (screen 0) or
  // _ICC_PROFILE_n (screen n), as the X11 colour-management convention has
  // it. False off X11 or when the server refuses.
  static bool setScreenProfileProperty(int screenIndex, const QByteArray& profile);
  // Takes the property away: the screen announces no profile. False off X11
  // or when the server refuses.
  static bool removeScreenProfileProperty(int screenIndex);
  // The property's bytes; empty when it is not set or off X11.
  static QByteArray screenProfileProperty(int screenIndex);

  // A ramp of n entries linearly interpolated at `to` evenly spaced points
  // (n, to >= 1).
  static std::vector<uint16_t> resample(const uint16_t* from, int n, int to);
};

} // namespace vdt::desktop
