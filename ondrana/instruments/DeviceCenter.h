#pragma once
// The process-wide device centre of the object layer: the framework's
// distributed centre, a cache of the devices it has reported (kept up to
// date by its own device observer), and the registration of observers whose
// framework callbacks catch every exception, so none reaches the framework.

#include "instruments/KorvelDeviceObjects.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KorvelDevice {

class IDeviceObserver {
 public:
  virtual void deviceUpdated(const Device& device, int event) = 0;

 protected:
  ~IDeviceObserver() = default;
};

class ICommandResponseObserver {
 public:
  virtual void commandResponseReceived(const CommandResponse& response) = 0;

 protected:
  ~ICommandResponseObserver() = default;
};

class DeviceCenter : public Type {
 public:
  // The shared centre, made by its first user (from any thread: the first
  // creation runs once) and kept to the end of the process.
  static DeviceCenter* sharedInstance();

  // The cached device of the path; null for a path never seen (or gone).
  Device* deviceByPath(const std::string& path) const;

  // An empty name stands for every device.
  void registerDeviceObserver(IDeviceObserver* observer, const std::string& name);
  void unregisterDeviceObserver(IDeviceObserver* observer, const std::string& name);
  void registerCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name, bool flag);
  void unregisterCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name);

  // The centre's own device callback: keeps the cache (event 2 removes).
  void handleDeviceEvent(KvTypeRef device, int64_t event);

 private:
  DeviceCenter();

  std::vector<std::unique_ptr<Device>> devices_;
  std::map<std::string, Device*> byPath_;
};

} // namespace KorvelDevice
