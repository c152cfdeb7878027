// VerdantoTray, the tray reminder.
#include "GuardedApplication.h"
#include "TerminationSignals.h"
#include "TrayApp.h"

#include <QTimer>

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("VerdantoTray"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  tray::App reminder;
  // The session's end (SIGTERM) and Ctrl+C (SIGINT) end the tray as its
  // Quit item does, so that it lets go of its lock and its icon. Heard from
  // before the start-up takes the lock: a signal that comes while it runs
  // ends the tray as one that comes later, never with the lock left behind.
  bool ended = false;
  const vdt::desktop::TerminationSignals terminationSignals([&ended](int signal) {
    qWarning("Signal %d: the tray reminder quits.", signal);
    ended = true;
    QCoreApplication::exit(0);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  });
  bool first = true;
  // The start-up runs as the framework's Open event would; an error in it
  // ends that step only, and the tray keeps what it has set up.
  vdt::desktop::GuardedApplication::guarded([&] { first = reminder.Event_Open(); }, QStringLiteral("start-up"));
  if (!first)
    return 0;  // another tray reminder runs
  // A signal handled in a window the start-up showed has ended the tray
  // already; one still in the pipe is handled as the loop starts.
  const int code = ended ? 0 : app.exec();
  reminder.Event_Close();
  return code;
}
