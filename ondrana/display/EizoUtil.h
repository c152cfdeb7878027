#pragma once
// The monitors that keep calibration curves and settings of their own,
// through the process-wide monitor interface: whether the display is such a
// monitor, its settings saved before and after a profiling run and put back,
// and a profile's curves written into it. Any other monitor (every monitor
// on Linux) passes saving and restoring through as successes and takes no
// curves. One process-wide instance, made on first use; a monitor backend
// derives from this class and takes the instance's place.

#include "display/Cncs_EizoIF_base.h"

#include <QObject>
#include <QString>

#include <memory>

class EizoUtil : public QObject {
  Q_OBJECT

 public:
  EizoUtil() = default;
  ~EizoUtil() override = default;

  static EizoUtil* instance();
  // Puts another instance in place (the process owns it from then on); null
  // brings back the plain one. For a monitor backend.
  static void setInstance(std::unique_ptr<EizoUtil> util);

  // Whether such a monitor shows the main window's screen; the display
  // index only names it in log lines.
  virtual bool findMonitor(int displayIndex);
  // The interface's index of that monitor; -1 for none.
  virtual qint16 monitorIndex();
  // Writes the profile's display curves into the monitor; false with the
  // reason in `errorOut` (empty when there is no such monitor).
  virtual bool setDisplayLutsFromProfile(int displayIndex, const QString& profilePath, QString& errorOut);
  // Saves the monitor's settings as the ones before (or after) the run.
  virtual bool saveSettings(int displayIndex, bool before);
  // Puts the settings saved before (or after) the run back; false when they
  // were never saved.
  virtual bool restoreSettings(int displayIndex, bool before);

 private:
  Cncs_EizoSettings beforeSettings_;
  bool beforeValid_ = false;
  Cncs_EizoSettings afterSettings_;
  bool afterValid_ = false;
};
