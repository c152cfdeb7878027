#pragma once
// The monitors that keep calibration curves of their own, through the
// monitor interface: one process-wide instance, made on first use. The
// interface reports no such monitor on Linux, so every display is an
// ordinary one here; a monitor backend derives from this class and takes the
// instance's place.

#include <QString>

#include <memory>

class EizoUtil {
 public:
  virtual ~EizoUtil() = default;

  static EizoUtil* instance();
  // Puts another instance in place (the process owns it from then on); null
  // brings back the plain one. For a monitor backend.
  static void setInstance(std::unique_ptr<EizoUtil> util);

  // Whether a supported monitor shows the display: never on Linux.
  virtual bool findMonitor(int displayIndex);
  // Writes the profile's display curves into the monitor; false with the
  // reason in `errorOut` when there is no such monitor.
  virtual bool setDisplayLutsFromProfile(int displayIndex, const QString& profilePath, QString& errorOut);
  // Saves the monitor's settings; other monitors only log.
  virtual void saveSettings(int monitorIndex, bool flag);
};
