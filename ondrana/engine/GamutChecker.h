#pragma once
// Whether colours lie outside the gamut of one chosen profile; the proof
// chart asks it for every patch.

#include <QString>

#include <cstdint>

struct _KvColor;

class GamutChecker {
 public:
  GamutChecker();
  ~GamutChecker();
  GamutChecker(const GamutChecker&) = delete;
  GamutChecker& operator=(const GamutChecker&) = delete;

  // Replaces the active boundary by that of the profile at the path; true
  // when the engine could extract it. On failure no profile is active.
  bool setProfile(const QString& path);
  // True only when a profile is active and the engine places the colour
  // outside its boundary; without a profile always false.
  bool isOutOfGamut(_KvColor* color);

  bool hasProfile() const { return hasProfile_; }

 private:
  void releaseBoundary();
  void releaseProfilePath();

  int64_t gamutBoundary_ = 0;  // engine handle, owned; 0 for none
  bool hasProfile_ = false;
  int64_t profilePath_ = 0;  // engine string of the last setProfile, owned
};
