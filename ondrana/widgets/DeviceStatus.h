#pragma once
// Whether a page's instrument is online. A page sets it whenever its
// instrument comes or goes; the reconnect widgets follow the signal.

#include <QObject>

class IDeviceStatus : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual void setDeviceOnline(bool online) = 0;
  virtual bool isDeviceOnline() const = 0;

 signals:
  void deviceStatusChanged();
};

class DeviceStatus : public IDeviceStatus {
  Q_OBJECT
 public:
  DeviceStatus() = default;
  // Emits deviceStatusChanged() on every call, also when nothing changed, so
  // a listener that joined late still hears the current state.
  void setDeviceOnline(bool online) override;
  bool isDeviceOnline() const override { return online_; }

 private:
  bool online_ = false;
};
