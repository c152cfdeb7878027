// Verdanto, the main program.
#include "GuardedApplication.h"
#include "Hooks.h"
#include "VDTWindow.h"

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  VDTWindow::registerWithShell();
  Hooks::mainWindow()->show();
  return app.exec();
}
