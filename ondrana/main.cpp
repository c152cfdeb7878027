// Ondrana, the profiling program.
#include "GuardedApplication.h"

#include <QMainWindow>

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto Display"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  // A plain window until the main frame lands.
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Verdanto Display"));
  window.resize(1000, 700);
  window.show();
  return app.exec();
}
