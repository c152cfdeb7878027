#include "instruments/DeviceCenter.h"

#include <algorithm>
#include <cstdint>

namespace KorvelDevice {

namespace {

void centreEventCallback(int64_t context, KvTypeRef device, int64_t event) {
  try {
    reinterpret_cast<DeviceCenter*>(context)->handleDeviceEvent(device, event);
  } catch (...) {
    // Nothing may reach the framework.
  }
}

void observerDeviceCallback(int64_t context, KvTypeRef device, int64_t event) {
  if (!context || !device)
    return;
  try {
    const Device wrapped(device, true);
    reinterpret_cast<IDeviceObserver*>(context)->deviceUpdated(wrapped, int(event));
  } catch (...) {
  }
}

void observerResponseCallback(int64_t context, KvTypeRef response) {
  if (!context || !response)
    return;
  try {
    const CommandResponse wrapped(response, true);
    reinterpret_cast<ICommandResponseObserver*>(context)->commandResponseReceived(wrapped);
  } catch (...) {
  }
}

// The framework's "every device" is a null name.
struct ObserverName {
  explicit ObserverName(const std::string& name) {
    if (!name.empty())
      text = std::make_unique<FrameworkString>(name);
  }
  KvTypeRef ref() const { return text ? text->ref() : 0; }
  std::unique_ptr<FrameworkString> text;
};

} // namespace

DeviceCenter* DeviceCenter::sharedInstance() {
  // A function-local static is initialised once even when several threads
  // ask at the same time; a failed construction is tried again next time.
  static DeviceCenter* const centre = new DeviceCenter;
  return centre;
}

// The distributed centre lives as long as the framework: never given back.
DeviceCenter::DeviceCenter() : Type(kv::KvDeviceCenterGetDistributedCenter(), false) {
  kv::KvDeviceCenterRegisterDeviceObserver(reference(), reinterpret_cast<int64_t>(this), 0, &centreEventCallback);
}

Device* DeviceCenter::deviceByPath(const std::string& path) const {
  const auto it = byPath_.find(path);
  return it == byPath_.end() ? nullptr : it->second;
}

void DeviceCenter::handleDeviceEvent(KvTypeRef device, int64_t event) {
  if (!device)
    return;
  const Device wrapped(device, true);
  const std::string path = wrapped.path();
  if (byPath_.find(path) == byPath_.end()) {
    devices_.push_back(std::make_unique<Device>(device, true));
    byPath_[path] = devices_.back().get();
  }
  if (event == 2) {
    Device* gone = byPath_[path];
    byPath_.erase(path);
    const auto it = std::find_if(devices_.begin(), devices_.end(), [gone](const auto& d) { return d.get() == gone; });
    if (it != devices_.end())
      devices_.erase(it);
  }
}

void DeviceCenter::registerDeviceObserver(IDeviceObserver* observer, const std::string& name) {
  checkReference(__PRETTY_FUNCTION__);
  if (!observer)
    throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "NULL value");
  ObserverName n(name);
  kv::KvDeviceCenterRegisterDeviceObserver(reference(), reinterpret_cast<int64_t>(observer), n.ref(),
                                           &observerDeviceCallback);
}

void DeviceCenter::unregisterDeviceObserver(IDeviceObserver* observer, const std::string& name) {
  checkReference(__PRETTY_FUNCTION__);
  if (!observer)
    throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "NULL value");
  ObserverName n(name);
  kv::KvDeviceCenterUnregisterDeviceObserver(reference(), reinterpret_cast<int64_t>(observer), n.ref());
}

void DeviceCenter::registerCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name,
                                                   bool flag) {
  checkReference(__PRETTY_FUNCTION__);
  if (!observer)
    throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "NULL value");
  ObserverName n(name);
  kv::KvDeviceCenterRegisterCommandResponseObserver(reference(), reinterpret_cast<int64_t>(observer), n.ref(),
                                                    &observerResponseCallback, flag);
}

void DeviceCenter::unregisterCommandResponseObserver(ICommandResponseObserver* observer, const std::string& name) {
  checkReference(__PRETTY_FUNCTION__);
  if (!observer)
    throw DeviceException(__LINE__, __PRETTY_FUNCTION__, __FILE__, "NULL value");
  ObserverName n(name);
  kv::KvDeviceCenterUnregisterCommandResponseObserver(reference(), reinterpret_cast<int64_t>(observer), n.ref());
}

} // namespace KorvelDevice
