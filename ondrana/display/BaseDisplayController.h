#pragma once
// The controller of a display instrument: what it can store of the
// monitor's calibration beside a new profile. The base stores nothing.

#include <QString>

class BaseDisplayController {
 public:
  virtual ~BaseDisplayController() = default;

  // Whether the display can save its calibration state: false in the base.
  virtual bool isSaveCalibrationSupported() const;
  // The folder saved calibrations go to; true in the base.
  virtual bool setCalibrationPath(const QString& folder);
  // Saves the monitor's calibration state for the profile; true in the base.
  virtual bool saveCalibration(const QString& profilePath);
};
