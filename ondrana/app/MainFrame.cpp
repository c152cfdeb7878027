#include "MainFrame.h"

#include "ProductVersion.h"

#include "Customization.h"
#include "Logger.h"
#include "MainFramePages.h"
#include "PageRegistry.h"

#include <QTimer>

MainFrame::MainFrame(ModelFactory* factory, DisplayModelFactory* displayFactory, CxfWrapper* cxf)
    : QMainWindow(nullptr), _modelFactory(factory), _displayModelFactory(displayFactory), _cxfWrapper(cxf) {
  gMainFrame = this;
  setupUi(this);
  gWorkflowView = _workflowFrame;
  _helpTimer = new QTimer(this);
  _helpTimer->setSingleShot(true);
}

MainFrame::~MainFrame() {
  if (gMainFrame == this) gMainFrame = nullptr;
  if (gWorkflowView == _workflowFrame) gWorkflowView = nullptr;
}

QObject* MainFrame::page(const QString& role) const { return _pages.value(role, nullptr); }

QString MainFrame::productVersionText() { return ::productVersionText(); }

void MainFrame::addPage(const QString& role, QObject* object) {
  if (!object) {
    Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))
        ->error(LOG_LOCATION, QStringLiteral("No page registered for %1").arg(role));
    return;
  }
  _pages.insert(role, object);
  _pageRoles << role;
}

QObject* MainFrame::createRegisteredPage(const QString& role) {
  QObject* object = PageRegistry::create(role, this);
  addPage(role, object);
  return object;
}

void MainFrame::createNavigationBar() {}
void MainFrame::fillDeviceCombo() {}
void MainFrame::applyCustomization() {}
void MainFrame::restoreDeviceSelection() {}
void MainFrame::on_cbColorSpace_activated(int) {}
