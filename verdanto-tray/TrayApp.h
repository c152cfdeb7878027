#pragma once
// The tray reminder's application object: one instance per user (the lock
// "VerdantoTray", which the main program tests too), a status icon with its
// menu, the three settings and the start-at-login entry, and the check of
// every display's profile age at start, on request and every four hours.

#include "Extensions.h"
#include "GuardedApplication.h"
#include "KvDisplayInfo.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFileSystemWatcher;
class QMenu;
class QSystemTrayIcon;

namespace vdt::desktop {
class NamedLock;
}

namespace tray {

class checkTimer;
class myNotificationCenter;
struct UserNotification;

class App : public QObject {
  Q_OBJECT
 public:
  App();
  ~App() override;
  static App* instance();

  // The status menu's commands, told apart by these tags.
  enum Tag { TagPreferences = 0, TagRefreshStatus = 1, TagAbout = 2, TagProfileReminder = 3, TagExit = 4 };

  // The start-up. False when another tray reminder runs: this one then
  // leaves at once with exit code 0 and touches nothing.
  bool Event_Open();
  void Event_Close();
  // Every error nobody caught: swallowed, the tray goes on.
  bool Event_UnhandledException(const vdt::desktop::CrashReport& report);
  void StatusItemHandler(QAction* item);
  void savePreferences(bool startAtLogin, bool remind, qint64 week);
  void setAutoStart(bool& startAtLogin);
  QString getDisplayApp() const;
  QString getTrayApp() const;
  // The program running in the display-profiling bundle.
  QString getDisplayProgram() const;
  void hideDockIcon();
  void CheckProfiles();
  // Takes "RemindMe" and "WeekReminder" from the preferences file as it is
  // on disk, under the file's lock; the main program changes them there.
  // False, changing nothing, when the file cannot be read or locked.
  bool ReloadReminderPreferences();

  static constexpr int kCheckIntervalMs = 4 * 60 * 60 * 1000;
  static constexpr int kPreferencesLockWaitMs = 2000;

  // The week index held to the four choices of the preferences window.
  static qint64 weekIndex(const QString& stored);
  // The moment a creation record stands for, in UTC; 1 January 1990 for a
  // record that is no valid date.
  static QDateTime creationMoment(int year, int month, int day, int hour, int minute, int second);
  static QDateTime noProfileMoment();

  // State, as the check and the menu use it.
  std::unique_ptr<vdt::desktop::NamedLock> mMutex;
  QSystemTrayIcon* mStatusItem = nullptr;
  QIcon mGreenIcon, mRedIcon;
  QMenu* mMacMenu = nullptr;
  QMenu* mMacReminderMenu = nullptr;
  QAction* mProfileReminderItem = nullptr;
  checkTimer* theTimer = nullptr;
  // Watches the preferences file (and its folder, as saves replace it).
  QFileSystemWatcher* prefsWatcher = nullptr;
  std::optional<QList<std::shared_ptr<KvDisplayInfo>>> mDisps;
  QStringList msgs;
  QString mDisplayText;
  myNotificationCenter* nsnc = nullptr;
  std::shared_ptr<UserNotification> un;
  bool redIcon = false;
  bool reminderMenuHung = false;
  Extensions::VersionInfo version;

  // Seams the tests replace: the executable the bundles are found from, the
  // clock of the check, starting a program, running a window modally.
  QString executableFile;
  std::function<QDateTime()> now;
  std::function<bool(const QString& program)> launch;
  std::function<void(QDialog* window)> runModal;

 private:
  void post(const std::shared_ptr<KvDisplayInfo>& display);
  // Watches the preferences file and its folder; true when the file was
  // not watched and now is.
  bool watchPreferences();
  void openDisplayApp();
};

} // namespace tray
