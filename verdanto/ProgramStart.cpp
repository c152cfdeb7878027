#include "ProgramStart.h"

#include "App.h"
#include "DialogStacking.h"
#include "GuardedApplication.h"
#include "ProgramRegistration.h"
#include "TerminationSignals.h"
#include "VDTWindow.h"

#include <QTimer>

int runVerdanto(int argc, char** argv, const ProgramStartOptions& options) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  // Start-up switches automatic quit on once it runs.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  // A library's dialog or a box given no owner stays in front of the window
  // it was opened from, and hands the keyboard back when it closes.
  vdt::desktop::keepDialogsInFront(app);

  App verdanto;
#ifdef VDT_OCULA_ENABLED
  // Builds made with the serial handheld instrument switched on.
  verdanto.OculaEnabled = true;
#endif
  // Every library serving an extension point of a library below it fills it
  // here, before the start-up runs.
  registerProgramServices();

  // The session's end (SIGTERM) and Ctrl+C (SIGINT) quit as a quit does:
  // the preferences are written and the temporary folders go with the
  // program. Nobody is there to answer, so nothing is asked.
  const vdt::desktop::TerminationSignals terminationSignals([&verdanto](int signal) {
    vdt::desktop::GuardedApplication::guarded([&] { verdanto.QuitBySignal(signal); }, QStringLiteral("signal"));
  });

  // The start-up runs inside the event loop, like the framework's Open event;
  // an error in it goes to the crash log and the program keeps running.
  QTimer::singleShot(0, &verdanto, [&verdanto, &options] {
    vdt::desktop::GuardedApplication::guarded([&verdanto] { verdanto.Event_Open(); }, QStringLiteral("start-up"));
    if (!options.whenShown)
      return;
    // What comes after the start-up sees the program as the start left it,
    // with the events the start-up queued still to come.
    QTimer::singleShot(0, &verdanto, [&options] {
      if (VDTWindow* window = VDTWindow::instance())
        options.whenShown(*window);
      else
        QCoreApplication::exit(1);
    });
  });
  return app.exec();
}
