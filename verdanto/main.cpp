// Verdanto, the main program.
#include "App.h"
#include "GuardedApplication.h"
#include "ProgramRegistration.h"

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
  // Every library serving an extension point of a library below it fills it
  // here, before the start-up runs.
  registerProgramServices();

  // The start-up runs inside the event loop, like the framework's Open event;
  // an error in it goes to the crash log and the program keeps running.
  QTimer::singleShot(0, &verdanto, [&verdanto] {
    vdt::desktop::GuardedApplication::guarded([&verdanto] { verdanto.Event_Open(); }, QStringLiteral("start-up"));
  });
  return app.exec();
}
