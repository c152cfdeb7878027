#pragma once
// The main program's application object: start-up and quit, the handler of
// errors nobody caught, the version file and update checks, the control of the
// tray reminder and the menu commands it serves. One instance, made by main
// beside the guarded application object.

#include "Extensions.h"
#include "GuardedApplication.h"

#include <QObject>
#include <QString>

#include <functional>

class PreferenceFile;

class App : public QObject {
  Q_OBJECT
 public:
  App();
  ~App() override;
  // The one instance, or null before main made it.
  static App* instance();

  // Program-wide flags and the values of the version file.
  bool activated = false;
  bool FirstLoad = false;
  // Profile builds write their data to the Desktop only when asked for with
  // the environment variable VDT_PROFILE_DEBUG=1.
  bool forDebug = false;
  qint64 OptimizationStepCount = 0;
  qint64 OptimizationStepSize = 0;
  bool OculaEnabled = false;
  QString updateURL;
  Extensions::VersionInfo version;

  // Framework events.
  void Event_Open();
  void Event_Activate();
  void Event_Deactivate();
  bool Event_CancelClose();
  void Event_Close();
  bool Event_UnhandledException(const vdt::desktop::CrashReport& report);
  void Event_EnableMenuItems();
  // The Quit command: the quit steps, then the event loop ends. The open
  // workflow's measurements that no file keeps are asked about first, and
  // the user may stay.
  void Quit();
  // The session's end or Ctrl+C (SIGTERM, SIGINT): a quit that asks
  // nothing, leaving unkept measurements as a "Leave" answer does.
  void QuitBySignal(int signal);
  // Whether the quit steps have begun: a window closed by them asks nothing.
  bool quitting() const { return quitDone_; }

  // Version file and update checks.
  bool CheckVersion();
  void CheckForUpdates(bool interactive);
  // An existing item "library" in the program's resources folder.
  static bool hasLibraryFolder();
  bool _HelpCheckForUpdates_Action();
  bool _HelpAutoUpdateCheckatLaunch_Action();

  // The tray reminder.
  QString getTrayApp() const;
  void setAutoStart(bool& on);
  // Sets the login item, starts the tray reminder when it is not running and
  // stores the three keys in the tray reminder's own preference file, never
  // in the program's: only those keys, into the file as it is on disk then,
  // under its lock, since the tray reminder writes the file too.
  void saveTrayPreferences(bool start, bool remind, qint64 week);

  // Menu commands.
  bool _FileAbout_Action();
  bool _FileGamutViewer_Action();
  bool _FilePreferences_Action();
  bool _FileProfileInfo_Action();
  bool _HelpDocumentation_Action();
  bool _HelpReleaseNotes_Action();
  bool _MeasurementsRowIdentificationThreshold_Action();
  void addPrintableTargetsMenu();
  void AddOculaMjenu();

  // Registers the handlers and the enabling pass of the items the
  // application object serves (start-up does it once the bar exists).
  void registerMenuHandlers();

  // Lines for the crash log of an error nobody caught.
  static QStringList crashLines(const vdt::desktop::CrashReport& report);

  // Seams the tests replace: message boxes, the open-profile dialog, starting
  // a program, and the executable the tray reminder is found from.
  std::function<void(const QString& message)> messageBox;
  std::function<QString()> chooseProfileFile;
  std::function<bool(const QString& program)> launch;
  QString executableFile;

 private:
  void quit(bool mayAsk);

  bool quitDone_ = false;
  bool handlersRegistered_ = false;
};
