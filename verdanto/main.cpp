// Verdanto, the main program.
#include "App.h"
#include "Extensions.h"
#include "GuardedApplication.h"
#include "Hooks.h"
#include "LoadingConfiguration.h"
#include "MenuBar1.h"

#include <QAction>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {
// Until the main window lands: a plain window with the menu bar that opens as
// the main window's open handler does (place restored, the launch update
// check scheduled when its menu item is checked, the loading window closed)
// and keeps its place when it closes.
class PlainMainWindow : public QMainWindow {
 public:
  PlainMainWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Verdanto"));
    resize(1000, 700);
    MenuBar1::instance().attach(menuBar());
    Extensions::RestoreWindowLocation(this, QStringLiteral("VDTMainWindow"), false, false);
    if (MenuBar1::instance().item(QStringLiteral("HelpAutoUpdateCheckatLaunch"))->isChecked()) {
      QTimer::singleShot(2000, this, [] {
        vdt::desktop::GuardedApplication::guarded([] { App::instance()->CheckForUpdates(false); },
                                                  QStringLiteral("update check"));
      });
    }
    LoadingConfiguration::closeFirstOpen();
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    Extensions::SaveWindowLocation(this, QStringLiteral("VDTMainWindow"), true, true);
    QMainWindow::closeEvent(event);
  }
};

QWidget* plainMainWindow() {
  static QPointer<PlainMainWindow> window;
  if (!window)
    window = new PlainMainWindow();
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
  if (!Hooks::mainWindow)
    Hooks::mainWindow = plainMainWindow;

  // The start-up runs inside the event loop, like the framework's Open event;
  // an error in it goes to the crash log and the program keeps running.
  QTimer::singleShot(0, &verdanto, [&verdanto] {
    vdt::desktop::GuardedApplication::guarded([&verdanto] { verdanto.Event_Open(); }, QStringLiteral("start-up"));
  });
  return app.exec();
}
