#pragma once
// The options of one display profiling run.

#include <QString>

class DisplayProfileOptionsInfo {
 public:
  DisplayProfileOptionsInfo();

  QString displayId;
  QString calibrationMatrix;
  // The display's own adjustments the run asks the user to make.
  bool adjustBrightness;
  bool adjustContrast;
  bool adjustRGBGains;
  // The display's current profile, set by the profile page just before a build
  // so the engine wrapper can keep it as the "before" profile.
  QString currentProfilePath;
  // The monitor is calibrated in hardware (internal LUTs, linear video-card
  // LUTs): the parameter builder writes that instead of tone targets.
  bool hardwareCalibrated = false;
};
