/*
 * Builds the instrument's menu and passes its clicks on to the object behind OculaModule::ocl. The
 * ports come from portSource once, when the Connect submenu is built, and each item carries its
 * path to Ocula::Connect. No connection state is kept here: the EnableMenu methods ask
 * oculaConnected, so the connecting items are enabled exactly when Disconnect and Filter are not.
 * Message boxes and the filter window go through replaceable functions.
 */
#include "OculaMenu.h"

#include "MenuBar1.h"
#include "Ocula.h"
#include "OculaModule.h"
#include "OculaSimulator.h"
#include "OculaWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QSerialPortInfo>

namespace OculaUi {

QList<Port> availablePorts() {
  QList<Port> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    ports.append({info.portName(), info.systemLocation()});
  const QString simulated = OculaSimulator::configuredPort();
  if (!simulated.isEmpty())
    ports.append({simulated, simulated});
  return ports;
}

std::function<QList<Port>()> portSource = availablePorts;

std::function<void(const QString&)> messageBox = [](const QString& text) {
  QMessageBox box;
  box.setText(text);
  box.exec();
};

std::function<void(QDialog*)> runModal = [](QDialog* window) { window->exec(); };

} // namespace OculaUi

namespace {
// A null ocl counts as not connected, so callers need no pointer test of their own.
bool oculaConnected() { return OculaModule::ocl && OculaModule::ocl->isConnected(); }
} // namespace

OculaSerialPortConnecterMenu::OculaSerialPortConnecterMenu(const OculaUi::Port& port, QObject* parent)
    : QAction(port.name, parent) {
  // The action shows the port's name, while Action opens the path stored here.
  setData(port.location);
  connect(this, &QAction::triggered, this, &OculaSerialPortConnecterMenu::Action);
}

void OculaSerialPortConnecterMenu::Action() {
  Ocula* ocula = OculaModule::ocl;
  if (!ocula)
    return;
  // Connect waits on this thread while it tries the speeds, so the box appears only after the
  // search has ended.
  if (ocula->Connect(data().toString()))
    OculaUi::messageBox(QStringLiteral("Ocula Connected"));
  else
    OculaUi::messageBox(QStringLiteral("Could not connect to the Ocula.\nPlease double check connections."));
}

void OculaSerialPortConnecterMenu::EnableMenu() { setEnabled(!oculaConnected()); }

OculaConnectMenu::OculaConnectMenu(QWidget* parent) : QMenu(QStringLiteral("Connect..."), parent) {
  menuAction()->setObjectName(QStringLiteral("OculaConnectMenu"));
  // An empty portSource gives an empty submenu, since calling it would throw.
  const QList<OculaUi::Port> list = OculaUi::portSource ? OculaUi::portSource() : QList<OculaUi::Port>();
  for (const OculaUi::Port& port : list) {
    auto* item = new OculaSerialPortConnecterMenu(port, this);
    addAction(item);
    ports_.append(item);
  }
  connect(this, &QMenu::aboutToShow, this, [this] {
    for (OculaSerialPortConnecterMenu* item : ports_)
      item->EnableMenu();
  });
}

void OculaConnectMenu::EnableMenu() { menuAction()->setEnabled(!oculaConnected()); }

OculaDisconnectMenu::OculaDisconnectMenu(QObject* parent) : QAction(QStringLiteral("Disconnect"), parent) {
  connect(this, &QAction::triggered, this, &OculaDisconnectMenu::Action);
}

void OculaDisconnectMenu::Action() {
  if (oculaConnected())
    OculaModule::ocl->Disconnect();
}

void OculaDisconnectMenu::EnableMenu() { setEnabled(oculaConnected()); }

OculaFilterMenu::OculaFilterMenu(QObject* parent) : QAction(QStringLiteral("Filter..."), parent) {
  connect(this, &QAction::triggered, this, &OculaFilterMenu::Action);
}

void OculaFilterMenu::Action() {
  // The window is destroyed when this method returns, so runModal must not keep the pointer
  // afterwards.
  OculaWindow window;
  OculaUi::runModal(&window);
}

void OculaFilterMenu::EnableMenu() { setEnabled(oculaConnected()); }

OculaMenu::OculaMenu(QWidget* parent) : QMenu(QStringLiteral("Ocula"), parent) {
  menuAction()->setObjectName(QStringLiteral("OculaMenu"));
  // All three children are made before the enabler and the signal are hooked up, since enableItems
  // uses them without a null check.
  connect_ = new OculaConnectMenu(this);
  addMenu(connect_);
  disconnect_ = new OculaDisconnectMenu(this);
  addAction(disconnect_);
  filter_ = new OculaFilterMenu(this);
  addAction(filter_);
  MenuBar1::instance().addEnabler([this] { enableItems(); }, this);
  connect(this, &QMenu::aboutToShow, this, &OculaMenu::enableItems);
}

void OculaMenu::Action() { QApplication::beep(); }

void OculaMenu::enableItems() {
  // The top entry stays enabled without a connection, as otherwise Connect could not be reached.
  menuAction()->setEnabled(true);
  connect_->EnableMenu();
  for (OculaSerialPortConnecterMenu* item : connect_->ports())
    item->EnableMenu();
  disconnect_->EnableMenu();
  filter_->EnableMenu();
}
