// VerdantoTray, the tray reminder.
#include "GuardedApplication.h"

#include <QWidget>

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("VerdantoTray"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  // A plain window until the status-bar item lands.
  QWidget window;
  window.setWindowTitle(QStringLiteral("Verdanto Tray"));
  window.resize(400, 300);
  window.show();
  return app.exec();
}
