#include "ProgramRegistration.h"

#include "AverageRegistration.h"
#include "ChartSources.h"
#include "CompareRegistration.h"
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
#include "VerificationBuilder.h"
#include "VerifyWorkflow.h"
#include "WorkflowList.h"

#include <utility>
#include <vector>

void registerProgramServices() {
  Hooks::loadProfiles = [] { Vantor::LoadProfiles(); };
  KvDeviceHelper::installHooks();
  OculaSerialInstrument::installHooks();
  ProfilePopup::registerWithEngine();
  VDTWindow::registerServices();
  PreferencesWin::registerWithShell();
  vdt::measuring::registerServices();
  VerifyWorkflow::registerWorkflow();
  VerificationBuilder::registerWithWindow();
  vdt::profiling::registerServices();
  vdt::spotcolour::registerServices();
  vdt::workflows::registerAverage();
  vdt::workflows::registerCompare();
  vdt::gamut::registerViewer();
}

QStringList unregisteredHooks() {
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
      {"VDTWindow::showVerificationBuilder", bool(VDTWindow::showVerificationBuilder)},
      {"Utilities::CxF3QtDialogs::conditionChanger", bool(Utilities::CxF3QtDialogs::conditionChanger)},
      {"WorkflowList::Profile", WorkflowList::isRegistered(WorkflowList::Profile)},
      {"WorkflowList::Average", WorkflowList::isRegistered(WorkflowList::Average)},
      {"WorkflowList::Optimize", WorkflowList::isRegistered(WorkflowList::Optimize)},
      {"WorkflowList::Verify", WorkflowList::isRegistered(WorkflowList::Verify)},
      {"WorkflowList::Simulate", WorkflowList::isRegistered(WorkflowList::Simulate)},
      {"WorkflowList::Library", WorkflowList::isRegistered(WorkflowList::Library)},
      {"WorkflowList::Compare", WorkflowList::isRegistered(WorkflowList::Compare)},
  };
  QStringList empty;
  for (const auto& [name, filled] : hooks)
    if (!filled)
      empty << QString::fromLatin1(name);
  return empty;
}
