#pragma once
// The device centre's observer interfaces. An observer registers with
// KvDeviceCenter (usually in its Open event) and unregisters in its Close
// event; one that is destroyed while still registered is forgotten by the
// centre, so no callback reaches a dead object.

#include <cstdint>
#include <memory>

class KvDeviceRef;
class KvDeviceCommandResponseRef;
class KvDeviceCommandRef;

class KvDeviceObserver {
 public:
  // device is empty when the framework reports an event without a device.
  virtual void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) = 0;

 protected:
  virtual ~KvDeviceObserver();
};

class KvDeviceCommandResponseObserver {
 public:
  virtual void commandResponseReceived(const std::shared_ptr<KvDeviceCommandResponseRef>& response) = 0;

 protected:
  virtual ~KvDeviceCommandResponseObserver();
};

class KvDeviceCommandObserver {
 public:
  virtual void commandReceived(const std::shared_ptr<KvDeviceCommandRef>& command) = 0;

 protected:
  virtual ~KvDeviceCommandObserver();
};
