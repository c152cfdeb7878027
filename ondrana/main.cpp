// Ondrana, the profiling program.
#include "Customization.h"
#include "DeviceIdentifiers.h"
#include "DeviceSDKWrapper.h"
#include "Logger.h"
#include "MultiLogger.h"
#include "OndranaSettings.h"
#include "PowerAwareApplication.h"
#include "WorkflowSettings.h"

#include <QMainWindow>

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

  // A plain window until the main frame lands.
  QMainWindow window;
  window.setWindowTitle(customization->applicationName());
  window.resize(1000, 700);
  window.show();
  const int result = app.exec();
  delete deviceSDK;
  return result;
}
