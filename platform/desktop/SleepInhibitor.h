#pragma once
// Keeps the display awake through the desktop's screen saver service
// (org.freedesktop.ScreenSaver on the session bus). One inhibition at a time:
// asking again while one is held keeps the one held.

#include <QDBusConnection>
#include <QString>

namespace vdt::desktop {

class SleepInhibitor {
 public:
  // The bus defaults to the session bus; tests hand a private one.
  explicit SleepInhibitor(const QString& applicationName);
  SleepInhibitor(const QString& applicationName, const QDBusConnection& bus);
  ~SleepInhibitor();  // releases an inhibition still held

  SleepInhibitor(const SleepInhibitor&) = delete;
  SleepInhibitor& operator=(const SleepInhibitor&) = delete;

  // True when an inhibition is held afterwards.
  bool inhibit(const QString& reason);
  // Releases the inhibition held; nothing happens when none is.
  void uninhibit();
  bool isInhibited() const { return held_; }
  // Tells the service the user is active (resets its idle timer).
  bool simulateUserActivity();

  // Why the last request failed, e.g. when there is no session bus.
  QString lastError() const { return lastError_; }

 private:
  bool available();

  QString applicationName_;
  QDBusConnection bus_;
  quint32 cookie_ = 0;
  bool held_ = false;
  QString lastError_;
};

} // namespace vdt::desktop
