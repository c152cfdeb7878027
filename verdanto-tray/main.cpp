// VerdantoTray, the tray reminder.
#include "GuardedApplication.h"
#include "TrayApp.h"

#include <QTimer>

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("VerdantoTray"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  QGuiApplication::setQuitOnLastWindowClosed(false);
  tray::App reminder;
  bool first = true;
  // The start-up runs as the framework's Open event would; an error in it
  // ends that step only, and the tray keeps what it has set up.
  vdt::desktop::GuardedApplication::guarded([&] { first = reminder.Event_Open(); }, QStringLiteral("start-up"));
  if (!first)
    return 0;  // another tray reminder runs
  const int code = app.exec();
  reminder.Event_Close();
  return code;
}
