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
};
