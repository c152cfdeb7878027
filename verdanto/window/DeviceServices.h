#pragma once
// What the instrument buttons and the calibration indicator need of the
// instrument-framework bindings: a device as the framework reports it, the
// observer interface of the device centre, and the last-used instrument
// models. The bindings fill these when the program starts; until then no
// button is registered anywhere and every model code reads 0.

#include <QString>

#include <functional>
#include <memory>

// One device of the framework (KvDeviceRef).
class DeviceView {
 public:
  virtual ~DeviceView() = default;
  virtual QString name() = 0;
  virtual bool connected() = 0;
  virtual bool available() = 0;
  virtual bool enabled() = 0;
  // The framework's calibration status is 1.
  virtual bool calibrated() = 0;
  virtual QString GetAttribute(const QString& key) = 0;
};

// KvDeviceObserver: every framework event of a registered device, on the
// user-interface thread.
class DeviceObserver {
 public:
  virtual ~DeviceObserver() = default;
  virtual void deviceUpdated(DeviceView* device, qint64 event) = 0;
};

namespace DeviceServices {
// KvDeviceCenter.sharedCenter.registerDeviceObserver / unregisterDeviceObserver.
extern std::function<void(DeviceObserver* observer, const QString& deviceName)> registerDeviceObserver;
extern std::function<void(DeviceObserver* observer, const QString& deviceName)> unregisterDeviceObserver;
// KvDeviceHelper.checkZaDav, checkQeSorta, checkQeTarvo: refresh the last-used
// model codes from an attached device (and call DeviceButton.updateImages
// when one changes).
extern std::function<void(DeviceView* device)> checkZaDav;
extern std::function<void(DeviceView* device)> checkQeSorta;
extern std::function<void(DeviceView* device)> checkQeTarvo;
// KvDeviceHelper.getZaDav: the handheld spectrophotometer, or none.
extern std::function<std::shared_ptr<DeviceView>()> getZaDav;
// KvDeviceHelper.LastUsedZaDav, LastUsedQeSorta, lastUsedTarvoZaDav.
extern std::function<qint64()> LastUsedZaDav;
extern std::function<qint64()> LastUsedQeSorta;
extern std::function<qint64()> lastUsedTarvoZaDav;
}  // namespace DeviceServices
