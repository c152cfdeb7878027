#include "ProgramRegistration.h"

#include "AboutWin.h"
#include "AverageRegistration.h"
#include "ChartSources.h"
#include "CompareRegistration.h"
#include "Connections.h"
#include "CxF3Dialogs.h"
#include "DeviceServices.h"
#include "GamutRegistration.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "LibraryWorkflow.h"
#include "MeasuringCharts.h"
#include "OptimizationSources.h"
#include "OculaSerialInstrument.h"
#include "PanelRegistration.h"
#include "PreferencesWin.h"
#include "ProfileInfoRegistration.h"
#include "ProfilePopup.h"
#include "ProfilingRegistration.h"
#include "ReviewHooks.h"
#include "RowIdentificationThresholdWIndow.h"
#include "SimulateWorkflow.h"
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
  Connections::installAll();
  vdt::measuring::registerCharts();
  VDTWindow::registerWithShell();
  PreferencesWin::registerWithShell();
  RowIdentificationThresholdWIndow::registerWithShell();
  vdt::measuring::registerPanel();
  VerifyWorkflow::registerWorkflow();
  VerificationBuilder::registerWithWindow();
  vdt::profiling::registerWorkflow();
  vdt::spotcolour::registerSimulateWorkflow();
  vdt::spotcolour::registerLibraryWorkflow();
  vdt::spotcolour::registerOptimizationSources();
  vdt::workflows::registerAverage();
  vdt::profiling::registerOptimizeWorkflow();
  vdt::workflows::registerCompare();
  vdt::gamut::registerViewer();
  vdt::spotcolour::registerProfileInfo();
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
      {"DeviceServices::registerDeviceObserver", bool(DeviceServices::registerDeviceObserver)},
      {"DeviceServices::unregisterDeviceObserver", bool(DeviceServices::unregisterDeviceObserver)},
      {"DeviceServices::checkZaDav", bool(DeviceServices::checkZaDav)},
      {"DeviceServices::checkQeSorta", bool(DeviceServices::checkQeSorta)},
      {"DeviceServices::checkQeTarvo", bool(DeviceServices::checkQeTarvo)},
      {"DeviceServices::getZaDav", bool(DeviceServices::getZaDav)},
      {"DeviceServices::LastUsedZaDav", bool(DeviceServices::LastUsedZaDav)},
      {"DeviceServices::LastUsedQeSorta", bool(DeviceServices::LastUsedQeSorta)},
      {"DeviceServices::lastUsedTarvoZaDav", bool(DeviceServices::lastUsedTarvoZaDav)},
      {"KvDeviceHelper::updateDeviceButtonImages", bool(KvDeviceHelper::updateDeviceButtonImages)},
      {"KvDeviceHelper::updateCalibrationImages", bool(KvDeviceHelper::updateCalibrationImages)},
      {"ProfileSource::ListProfiles", bool(ProfileSource::ListProfiles)},
      {"ProfileSource::GetDescription", bool(ProfileSource::GetDescription)},
      {"ProfileSource::IsProfile", bool(ProfileSource::IsProfile)},
      {"Vantor::updateRegisteredProfilePopups", bool(Vantor::updateRegisteredProfilePopups)},
      {"Vantor::refreshRegisteredOptimizationLists", bool(Vantor::refreshRegisteredOptimizationLists)},
      {"AboutWin::deviceFrameworkVersion", bool(AboutWin::deviceFrameworkVersion)},
      {"AboutWin::engineVersion", bool(AboutWin::engineVersion)},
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
