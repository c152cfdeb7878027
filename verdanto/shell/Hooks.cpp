/*
 * Defines the hook variables through which the shell calls subsystems it does not link against.
 * Each starts empty, and calling an empty std::function throws std::bad_function_call, so a caller
 * has to test the hook first and choose its own fallback.
 */
#include "Hooks.h"

namespace Hooks {

std::function<void()> loadProfiles;
std::function<void(const QString&)> registerDeviceSource;
std::function<void()> loadDevicePreferences;
std::function<void()> saveDevicePreferences;
std::function<void(const QString&)> releaseScanningTable;
std::function<void(double)> setWrongRowDeThreshold;
std::function<void()> createOcula;
std::function<QMenu*()> createOculaMenu;
std::function<QWidget*()> mainWindow;
std::function<bool(bool)> confirmQuit;
std::function<void()> showAbout;
std::function<void()> showPreferences;
std::function<void()> showGamutViewer;
std::function<void()> showRowIdentificationThreshold;
std::function<ProfileFacts(const QString&)> inspectProfile;
std::function<void(const QString&)> showProfileInfo;
std::function<QAction*(const QString&, QObject*)> createPrintableChartMenu;

} // namespace Hooks
