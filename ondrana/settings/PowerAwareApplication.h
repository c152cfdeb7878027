#pragma once
// The profiling program's application object: one instance per user, and the
// display kept awake while a display is measured.

#include "GuardedApplication.h"

#include <QMap>
#include <QMetaType>
#include <QString>

#include <memory>

namespace vdt::desktop {
class SingleInstance;
class SleepInhibitor;
} // namespace vdt::desktop

class PowerAwareApplication : public vdt::desktop::GuardedApplication {
 public:
  // instanceKey names the one-instance lock; by default the executable's
  // file name with anything but letters, digits, ".", "_" and "-" made "-".
  PowerAwareApplication(int& argc, char** argv, const QString& instanceKey = QString());
  ~PowerAwareApplication() override;

  static PowerAwareApplication* instance();

  // True when another instance of the program runs.
  bool isRunning() const;

  // Keeps the display from dimming or sleeping until allowSleep(); asking
  // again while held keeps the one held.
  void preventSleep();
  void allowSleep();
  bool isSleepPrevented() const { return assertionHeld_; }

 private:
  std::unique_ptr<vdt::desktop::SingleInstance> single_;
  std::unique_ptr<vdt::desktop::SleepInhibitor> inhibitor_;
  bool assertionHeld_ = false;
};

enum AmbientMonitorIntervals { FiveMinutes = 1, TenMinutes = 2, ThirtyMinutes = 3, SixtyMinutes = 4 };
Q_DECLARE_METATYPE(AmbientMonitorIntervals)

// The intervals offered to the user (2 to 4) and all four.
QMap<int, QString> ambientMonitorIntervalNames();
QMap<int, QString> allAmbientMonitorIntervalNames();
