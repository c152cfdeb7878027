#pragma once
// Where the shell reaches subsystems that link in later: each subsystem sets
// its hook when the program starts (before App::Event_Open), and the shell
// skips a step whose hook is not set. The tray reminder sets none.

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace Hooks {

// Profiling-engine bindings: Vantor.LoadProfiles.
// Circle otherwise: the engine library links the shell (engine -> shell).
extern std::function<void()> loadProfiles;
// Instrument framework: KvDeviceCenter.sharedCenter.registerSource(name).
// These four: the instruments library links the shell (instruments -> shell).
extern std::function<void(const QString& source)> registerDeviceSource;
// KvDeviceHelper.loadKvDPrefs / saveKvDPrefs: the last used instruments.
extern std::function<void()> loadDevicePreferences;
extern std::function<void()> saveDevicePreferences;
// KvDeviceHelper.ReleaseQeTarvo(note): the scanning table back to scanning.
extern std::function<void(const QString& note)> releaseScanningTable;
// KvDeviceHelper.WrongRowDeThreshold.
extern std::function<void(double)> setWrongRowDeThreshold;

// Serial handheld spectrophotometer: creates Ocula into OculaModule.ocl, and
// the OculaMenu submenu.
// Circle otherwise: serialinstrument -> shell.
extern std::function<void()> createOcula;
extern std::function<QMenu*()> createOculaMenu;

// Main window: VDTWindow, created on first use (its open handler runs then).
// This and showAbout: the window library links the shell (window -> shell).
extern std::function<QWidget*()> mainWindow;
// Whether the program may quit: the open workflow's measurements that no
// file keeps are asked about (save, leave, stay); `mayAsk` false (the
// session ends) leaves them unasked.
extern std::function<bool(bool mayAsk)> confirmQuit;
// AboutWin: shows (and brings to the front) the one About window.
extern std::function<void()> showAbout;
// PreferencesWin: brings the open one forward, or shows a new one modally
// and closes it when it ends.
// Circle otherwise: shell_windows -> shell.
extern std::function<void()> showPreferences;
// GLWindow.ShowAGLViewer. Circle otherwise: gamut -> shell.
extern std::function<void()> showGamutViewer;
// RowIdentificationThresholdWIndow, shown modally. Circle otherwise: measuring -> shell.
extern std::function<void()> showRowIdentificationThreshold;

// KvProfileRef of a file: Valid, GetColorSpace (9 CMYK), GetDeviceClass.
// This and showProfileInfo: the spot-colour library links the shell (spotcolour -> shell).
struct ProfileFacts {
  bool valid = false;
  int colorSpace = 0;
  QString deviceClass;
};
extern std::function<ProfileFacts(const QString& path)> inspectProfile;
// ProfileInfoAndVerifyWindow for the profile file, shown modally.
extern std::function<void(const QString& path)> showProfileInfo;

// PrintableChartMenu for a folder; without the hook the shell makes a plain
// item that opens the folder and is enabled while the folder exists.
// Circle otherwise: measuring -> shell.
extern std::function<QAction*(const QString& folder, QObject* parent)> createPrintableChartMenu;

} // namespace Hooks
