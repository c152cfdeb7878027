// Verdanto, the main program.
#include "App.h"
#include "AverageRegistration.h"
#include "CompareRegistration.h"
#include "Connections.h"
#include "GamutRegistration.h"
#include "GuardedApplication.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "MeasuringCharts.h"
#include "OculaSerialInstrument.h"
#include "CMYKSwatch.h"
#include "LibraryWorkflow.h"
#include "OptimizationSources.h"
#include "SimulateWorkflow.h"
#include "PanelRegistration.h"
#include "PreferencesWin.h"
#include "ProfileInfoRegistration.h"
#include "ProfilingRegistration.h"
#include "RowIdentificationThresholdWIndow.h"
#include "VDTWindow.h"
#include "Vantor.h"
#include "VerificationBuilder.h"
#include "VerifyWorkflow.h"

#include <QTimer>

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  // Start-up switches automatic quit on once it runs.
  QGuiApplication::setQuitOnLastWindowClosed(false);

  App verdanto;
#ifdef VDT_OCULA_ENABLED
  // Builds made with the serial handheld instrument switched on.
  verdanto.OculaEnabled = true;
#endif
  // The subsystems that reach the shell through Hooks set theirs here, before
  // the start-up runs.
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
  vdt::spotcolour::registerSimulation();
  vdt::spotcolour::registerOptimizationSources();
  vdt::workflows::registerAverage();
  vdt::profiling::registerOptimizeWorkflow();
  vdt::workflows::registerCompare();
  vdt::gamut::registerViewer();
  vdt::spotcolour::registerProfileInfo();

  // The start-up runs inside the event loop, like the framework's Open event;
  // an error in it goes to the crash log and the program keeps running.
  QTimer::singleShot(0, &verdanto, [&verdanto] {
    vdt::desktop::GuardedApplication::guarded([&verdanto] { verdanto.Event_Open(); }, QStringLiteral("start-up"));
  });
  return app.exec();
}
