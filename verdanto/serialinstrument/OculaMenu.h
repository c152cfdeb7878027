#pragma once
// The "Ocula" entry of the measurements menu: "Connect..." with one item per
// serial port, "Disconnect" and "Filter...". The items are enabled from the
// instrument object's state each time the menu is about to show; every
// handler reads OculaModule::ocl afresh.

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>

#include <functional>

class QDialog;

namespace OculaUi {
// A serial port as the menu offers it: its name and the path opened.
struct Port {
  QString name;
  QString location;
};
// The platform's serial ports in its order, then the simulator's port when
// its settings name one (the platform lists no pseudo-terminal).
QList<Port> availablePorts();
// Seams the tests replace: the port list, the modal message box and the
// modal run of a window.
extern std::function<QList<Port>()> portSource;
extern std::function<void(const QString& text)> messageBox;
extern std::function<void(QDialog* window)> runModal;
} // namespace OculaUi

class OculaSerialPortConnecterMenu : public QAction {
  Q_OBJECT
 public:
  OculaSerialPortConnecterMenu(const OculaUi::Port& port, QObject* parent);
  void Action();
  void EnableMenu();
};

class OculaConnectMenu : public QMenu {
  Q_OBJECT
 public:
  explicit OculaConnectMenu(QWidget* parent = nullptr);
  void EnableMenu();
  QList<OculaSerialPortConnecterMenu*> ports() const { return ports_; }

 private:
  QList<OculaSerialPortConnecterMenu*> ports_;
};

class OculaDisconnectMenu : public QAction {
  Q_OBJECT
 public:
  explicit OculaDisconnectMenu(QObject* parent);
  void Action();
  void EnableMenu();
};

class OculaFilterMenu : public QAction {
  Q_OBJECT
 public:
  explicit OculaFilterMenu(QObject* parent);
  void Action();
  void EnableMenu();
};

class OculaMenu : public QMenu {
  Q_OBJECT
 public:
  explicit OculaMenu(QWidget* parent = nullptr);
  // The parent entry's own command, should one arrive: a beep.
  void Action();
  // Every child's EnableMenu.
  void enableItems();

  OculaConnectMenu* connectMenu() const { return connect_; }
  OculaDisconnectMenu* disconnectItem() const { return disconnect_; }
  OculaFilterMenu* filterItem() const { return filter_; }

 private:
  OculaConnectMenu* connect_;
  OculaDisconnectMenu* disconnect_;
  OculaFilterMenu* filter_;
};
