#pragma once
// The connected instruments: one row per instrument the framework reports
// connected, available and enabled, with its name and serial number. The
// table rebuilds itself when shown, on Refresh, and when a handheld
// spectrophotometer or colorimeter comes or goes. ConnectedDevicesDialog
// shows it in its own window; SettingsConnectedDevicesTab is the same as a
// page with only Refresh.

#include "instruments/ZaDavDeviceController.h"

#include <QDialog>
#include <QWidget>

#include <string>
#include <vector>

class QDialogButtonBox;
class QTableWidget;

// What both forms share: the controllers, the table and its rebuilding, and
// the listener interface of which only the status callback acts.
class ConnectedDevicesTable : public KorvelDevice::ZaDavDeviceControllerListener {
 public:
  // The Device Name cell of one instrument: its framework display name, the
  // handheld's type and, for a scanning table, its controller's mode.
  static QString deviceNameText(const std::string& name, const std::string& deviceType,
                                const std::string& controllerMode);

  QTableWidget* table() const { return table_; }
  const std::vector<KorvelDevice::DeviceController*>& controllers() const { return controllers_; }

  void refreshDevices();
  void addControllerDevices(KorvelDevice::DeviceController* controller);

  void deviceControllerStepChanged(KorvelDevice::DeviceController* controller,
                                   KorvelDevice::DeviceControllerStep step) override;
  void deviceControllerDidReceiveMeasurement(KorvelDevice::DeviceController*,
                                             const std::vector<KorvelDevice::Measurement>&) override {}
  void deviceControllerDidBeginCalibration(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidCalibrate(KorvelDevice::DeviceController*, bool, int) override {}
  void deviceControllerModeChanged(KorvelDevice::DeviceController*, const std::string&) override {}
  void deviceControllerCalibrationStatusChanged(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerError(KorvelDevice::DeviceController*, int) override {}
  void deviceControllerAttributesChanged(KorvelDevice::DeviceController*,
                                         const std::map<std::string, std::string>&) override {}
  void deviceControllerDidUpdate(KorvelDevice::DeviceController*) override {}
  void deviceControllerDidBeginMeasurement(KorvelDevice::DeviceController*, bool) override {}

  // An instrument kind became unavailable, or available.
  virtual void deviceKindUnavailable(const QString& deviceName);
  virtual void deviceKindAvailable(const QString& deviceName);

 protected:
  explicit ConnectedDevicesTable(QWidget* owner);
  virtual ~ConnectedDevicesTable();

  // Shown: listen to the five kinds that announce themselves, and rebuild.
  void registerListeners();
  void unregisterListeners();
  // The box under the table with its Refresh button.
  QDialogButtonBox* makeButtonBox(QWidget* owner, bool withClose);

  QTableWidget* table_;
  QDialogButtonBox* buttonBox_ = nullptr;

 private:
  std::vector<KorvelDevice::DeviceController*> controllers_;
  std::vector<KorvelDevice::DeviceController*> listenedTo_;
  int rowCount_ = 0;
};

class ConnectedDevicesDialog : public QDialog, public ConnectedDevicesTable {
  Q_OBJECT
 public:
  explicit ConnectedDevicesDialog(QWidget* parent);
  ~ConnectedDevicesDialog() override;
  QDialogButtonBox* buttonBox() const { return buttonBox_; }

 public slots:
  void on_applyButtonBox_clicked();

 protected:
  void showEvent(QShowEvent* event) override;
};

class SettingsConnectedDevicesTab : public QWidget, public ConnectedDevicesTable {
  Q_OBJECT
 public:
  explicit SettingsConnectedDevicesTab(QWidget* parent = nullptr);
  ~SettingsConnectedDevicesTab() override;
  QDialogButtonBox* buttonBox() const { return buttonBox_; }

 public slots:
  void on_applyButtonBox_clicked();

 protected:
  void showEvent(QShowEvent* event) override;
};
