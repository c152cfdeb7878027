// Verdanto, the main program.
#include "App.h"
#include "GuardedApplication.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "LoadingConfiguration.h"
#include "MenuBar1.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {
// Until the main window lands: a plain window with the menu bar, which closes
// the loading window once it is up, as the main window's open handler does.
QWidget* plainMainWindow() {
  static QPointer<QMainWindow> window;
  if (!window) {
    window = new QMainWindow();
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Verdanto"));
    window->resize(1000, 700);
    MenuBar1::instance().attach(window->menuBar());
    LoadingConfiguration::closeFirstOpen();
  }
  return window;
}
} // namespace

int main(int argc, char** argv) {
  vdt::desktop::GuardedApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Verdanto"));
  QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
  // Start-up switches automatic quit on once it runs.
  QGuiApplication::setQuitOnLastWindowClosed(false);

  App verdanto;
  // The subsystems that reach the shell through Hooks set theirs here, before
  // the start-up runs.
  KvDeviceHelper::installHooks();
  if (!Hooks::mainWindow)
    Hooks::mainWindow = plainMainWindow;

  // The start-up runs inside the event loop, like the framework's Open event;
  // an error in it goes to the crash log and the program keeps running.
  QTimer::singleShot(0, &verdanto, [&verdanto] {
    vdt::desktop::GuardedApplication::guarded([&verdanto] { verdanto.Event_Open(); }, QStringLiteral("start-up"));
  });
  return app.exec();
}
