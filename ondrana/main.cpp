// Ondrana, the profiling program.
#include "ConnectedDevices.h"
#include "Customization.h"
#include "DeviceIdentifiers.h"
#include "DeviceSDKWrapper.h"
#include "Logger.h"
#include "MultiLogger.h"
#include "OndranaSettings.h"
#include "PowerAwareApplication.h"
#include "ProductInfo.h"
#include "SettingsDialog.h"
#include "ShowHiddenMsgDialog.h"
#include "VantorSDKWrapper.h"
#include "WorkflowSettings.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

namespace {

// A new non-modal window with the opener as parent on every request; the
// parent keeps it.
template <typename Window>
void openWindow(QWidget* opener) {
  auto* window = new Window(opener);
  window->setModal(false);
  window->show();
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
  PowerAwareApplication app(argc, argv);
  // A second instance leaves before it touches any log of the first.
  if (app.isRunning())
    return 0;
  Customization* customization = Customization::instance();
  QCoreApplication::setApplicationName(customization->applicationName());
  QCoreApplication::setOrganizationName(customization->organizationName());
  // The toolkit's six message streams exist before anything writes to them.
  KvCT::ColorToolsLogger::getInstance();
  initLogging();
  // Both settings stores get their first-use values at start.
  WorkflowSettings::instance()->store()->sync();
  OndranaSettings::instance()->sync();
  // The instrument controllers compare with copies of the framework's texts,
  // made before any of them exists; then the program registers with the
  // device centre, before any view or controller.
  KorvelDevice::initializeControllerConstants();
  auto* deviceSDK = new DeviceSDKWrapper;
  deviceSDK->open();
  // The engine wrapper is made here, on the user-interface thread, before
  // any worker thread can ask for it.
  VantorSDKWrapper::instance();

  // A plain window until the main frame lands.
  QMainWindow window;
  window.setWindowTitle(customization->applicationName());
  window.resize(1000, 700);
  // The information commands of the main frame, by their shortcuts.
  const struct {
    const char* name;
    const char* keys;
    void (*open)(QWidget*);
  } commands[] = {
      {"Product Information", "Ctrl+Shift+Alt+I", &openWindow<ProductInfoDialog>},
      {"Connected Devices", "Ctrl+Shift+Alt+C", &openWindow<ConnectedDevicesDialog>},
      {"Hidden Messages", "Ctrl+Shift+Alt+M", &openWindow<ShowHiddenMsgDialog>},
  };
  for (const auto& command : commands) {
    auto* action = new QAction(QCoreApplication::translate("MainFrame", command.name), &window);
    action->setShortcut(QKeySequence(QString::fromLatin1(command.keys)));
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, &window, [&window, open = command.open] { open(&window); });
    window.addAction(action);
  }
  QMenu* tools = window.menuBar()->addMenu(QCoreApplication::translate("MainFrame", "&Tools"));
  QObject::connect(tools->addAction(QCoreApplication::translate("MainFrame", "Settings...")), &QAction::triggered,
                   &window, [&window] { openWindow<SettingsDialog>(&window); });
  window.show();
  const int result = app.exec();
  delete deviceSDK;
  return result;
}
