#pragma once
// The program's one entry to the framework's device centre: instruments by
// name, the version, the program's source name, the log, and the only road by
// which the framework's notifications (device changes, command responses,
// commands) reach the program's observers.
//
// The framework calls the callbacks on the main thread, from the event loop;
// nothing here takes a lock. Each observer is kept once per map under its
// identity (its address), which is also the context given to the framework.

#include "KvDeviceCommandResponseRef.h"
#include "KvDeviceObservers.h"
#include "KvDeviceRef.h"

#include <map>

class KvDeviceCenter : public KvTypeRef {
 public:
  // KvDeviceCenterGetDistributedCenter, borrowed; empties the observer maps.
  // Only sharedCenter makes one.
  KvDeviceCenter();

  // The single centre, made at the first call that succeeds.
  static std::shared_ptr<KvDeviceCenter> sharedCenter();

  // No wrapper for a name that the framework does not know.
  std::shared_ptr<KvDeviceRef> deviceByName(const std::shared_ptr<KvStringRef>& name) const;
  std::shared_ptr<KvDeviceRef> deviceByName(const QString& name) const { return deviceByName(KvStringRef::fromText(name)); }
  std::shared_ptr<KvArrayRef> deviceList() const;
  QString GetVersion() const;
  void registerSource(const QString& name);
  // The text and a line end to the framework's log.
  void log(const QString& text);
  void setLogFile(const QString& path);

  void registerDeviceObserver(KvDeviceObserver* observer, const QString& deviceName);
  void registerCommandResponseObserver(KvDeviceCommandResponseObserver* observer, const QString& deviceName,
                                       bool flag);
  void registerCommandObserver(KvDeviceCommandObserver* observer, const QString& name, bool flag);
  void unregisterDeviceObserver(KvDeviceObserver* observer, const QString& deviceName);
  void unregisterCommandResponseObserver(KvDeviceCommandResponseObserver* observer, const QString& deviceName);

  // The observer keys: the identity of the observer object.
  static int64_t observerKey(const void* observer) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(observer)); }

  // The callbacks the framework calls: the context alone leads to the observer.
  static void x_deviceObserverCallback(int64_t context, int64_t device, int64_t event);
  static void x_commandResponseObserverCallback(int64_t context, int64_t response);
  static void x_commandObserverCallback(int64_t context, int64_t command);

  // The registered observers (for the interfaces' destructors and for tests).
  static std::map<int64_t, KvDeviceObserver*>& deviceObserverMap();
  static std::map<int64_t, KvDeviceCommandResponseObserver*>& commandResponseObserverMap();
  static std::map<int64_t, KvDeviceCommandObserver*>& commandObserverMap();

  // Tests: forget the shared centre and the maps, as at program start.
  static void resetForTests();
};
