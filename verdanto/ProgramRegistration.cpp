/*
 * Runs the registration functions of the program's libraries and can then tell which extension
 * points are still empty. A point is a callable that counts as filled once it converts to true.
 * The registration looks at no result, so one that leaves a listed point empty shows up only when
 * unregisteredHooks is called afterwards.
 */
#include "ProgramRegistration.h"

#include "ChartSources.h"
#include "CxF3Dialogs.h"
#include "GamutRegistration.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "MeasuringRegistration.h"
#include "OculaSerialInstrument.h"
#include "PreferencesWin.h"
#include "ProfilePopup.h"
#include "ProfilingRegistration.h"
#include "ReviewHooks.h"
#include "SpotColourRegistration.h"
#include "VDTWindow.h"
#include "Vantor.h"

#include <utility>
#include <vector>

void registerProgramServices() {
  Vantor::registerWithShell();
  KvDeviceHelper::installHooks();
  OculaSerialInstrument::installHooks();
  ProfilePopup::registerWithEngine();
  VDTWindow::registerServices();
  PreferencesWin::registerWithShell();
  vdt::measuring::registerServices();
  vdt::profiling::registerServices();
  vdt::spotcolour::registerServices();
  vdt::gamut::registerViewer();
}

// Only reads the points, so it can be called more than once; before registration it names those
// not yet filled.
QStringList unregisteredHooks() {
  // Built anew on each call, so each bool is the state at that moment. The names are typed by hand
  // beside the callables: a point missing from this table is never reported, and a renamed one
  // needs its text changed too.
  const std::vector<std::pair<const char*, bool>> hooks = {
      {"Hooks::loadProfiles", bool(Hooks::loadProfiles)},
      {"vdt::measuring::optimizationSources", bool(vdt::measuring::optimizationSources)},
      {"Hooks::registerDeviceSource", bool(Hooks::registerDeviceSource)},
      {"Hooks::loadDevicePreferences", bool(Hooks::loadDevicePreferences)},
      {"Hooks::saveDevicePreferences", bool(Hooks::saveDevicePreferences)},
      {"Hooks::releaseScanningTable", bool(Hooks::releaseScanningTable)},
      {"Hooks::setWrongRowDeThreshold", bool(Hooks::setWrongRowDeThreshold)},
      {"Hooks::createOcula", bool(Hooks::createOcula)},
      {"Hooks::createOculaMenu", bool(Hooks::createOculaMenu)},
      {"Hooks::mainWindow", bool(Hooks::mainWindow)},
      {"Hooks::showAbout", bool(Hooks::showAbout)},
      {"Hooks::confirmQuit", bool(Hooks::confirmQuit)},
      {"Hooks::showPreferences", bool(Hooks::showPreferences)},
      {"Hooks::showGamutViewer", bool(Hooks::showGamutViewer)},
      {"Hooks::showRowIdentificationThreshold", bool(Hooks::showRowIdentificationThreshold)},
      {"Hooks::inspectProfile", bool(Hooks::inspectProfile)},
      {"Hooks::showProfileInfo", bool(Hooks::showProfileInfo)},
      {"Hooks::createPrintableChartMenu", bool(Hooks::createPrintableChartMenu)},
      {"ReviewHooks::showProfileInGamutViewer", bool(ReviewHooks::showProfileInGamutViewer)},
      {"ReviewHooks::showProfileInfo", bool(ReviewHooks::showProfileInfo)},
      {"KvDeviceHelper::updateDeviceButtonImages", bool(KvDeviceHelper::updateDeviceButtonImages)},
      {"KvDeviceHelper::updateCalibrationImages", bool(KvDeviceHelper::updateCalibrationImages)},
      {"Vantor::updateRegisteredProfilePopups", bool(Vantor::updateRegisteredProfilePopups)},
      {"Vantor::refreshRegisteredOptimizationLists", bool(Vantor::refreshRegisteredOptimizationLists)},
      {"Utilities::CxF3QtDialogs::conditionChanger", bool(Utilities::CxF3QtDialogs::conditionChanger)},
  };
  QStringList empty;
  // Names come out in table order. With only Hooks::showAbout empty, the result is that one name.
  for (const auto& [name, filled] : hooks)
    if (!filled)
      empty << QString::fromLatin1(name);
  return empty;
}
