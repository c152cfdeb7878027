#include "KvDeviceCenter.h"
#include "ExportedFunctions.h"

#include "GuardedApplication.h"
#include "KvFramework.h"

namespace {
// The class-level state lives until the process ends and is never destroyed:
// the centre's handle is not given back while the program runs, and an
// observer that goes away late in the program's exit still finds its maps.
struct ClassState {
  std::shared_ptr<KvDeviceCenter> sharedInstance;
  std::map<int64_t, KvDeviceObserver*> deviceObservers;
  std::map<int64_t, KvDeviceCommandResponseObserver*> commandResponseObservers;
  std::map<int64_t, KvDeviceCommandObserver*> commandObservers;
};
ClassState& state() {
  static ClassState* s = new ClassState();
  return *s;
}

using DeviceCallback = void (*)(int64_t, int64_t, int64_t);
using ResponseCallback = void (*)(int64_t, int64_t);

// An error inside an observer must not unwind through the framework's run
// loop: it goes to the application's handler of unhandled errors, as any
// error that leaves an event handler does.
void dispatch(const std::function<void()>& fn, const char* what) {
  vdt::desktop::GuardedApplication::guarded(fn, QString::fromLatin1(what));
}
} // namespace

KvDeviceCenter::KvDeviceCenter() {
  adopt(kvfw::function(VDT_FN(KvDeviceCenterGetDistributedCenter))(), false);
  state().deviceObservers.clear();
  state().commandResponseObservers.clear();
  state().commandObservers.clear();
}

std::shared_ptr<KvDeviceCenter> KvDeviceCenter::sharedCenter() {
  if (!state().sharedInstance)
    state().sharedInstance = std::make_shared<KvDeviceCenter>();
  return state().sharedInstance;
}

void KvDeviceCenter::resetForTests() {
  state().sharedInstance.reset();
  state().deviceObservers.clear();
  state().commandResponseObservers.clear();
  state().commandObservers.clear();
}

std::map<int64_t, KvDeviceObserver*>& KvDeviceCenter::deviceObserverMap() { return state().deviceObservers; }
std::map<int64_t, KvDeviceCommandResponseObserver*>& KvDeviceCenter::commandResponseObserverMap() {
  return state().commandResponseObservers;
}
std::map<int64_t, KvDeviceCommandObserver*>& KvDeviceCenter::commandObserverMap() { return state().commandObservers; }

std::shared_ptr<KvDeviceRef> KvDeviceCenter::deviceByName(const std::shared_ptr<KvStringRef>& name) const {
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterGetDeviceByName));
  return kvWrapOrNull<KvDeviceRef>(fn(handle(), kvfw::handleOf(name, "name")), false);
}

std::shared_ptr<KvArrayRef> KvDeviceCenter::deviceList() const {
  return kvWrap<KvArrayRef>(kvfw::function(VDT_FN(KvDeviceCenterGetDeviceList))(handle()), false);
}

QString KvDeviceCenter::GetVersion() const {
  const int64_t h = kvfw::function(VDT_FN(KvDeviceCenterGetVersion))(handle());
  return kvWrap<KvStringRef>(h, false)->toText();
}

void KvDeviceCenter::registerSource(const QString& name) {
  const auto text = KvStringRef::fromText(name);
  kvfw::function(VDT_FN(KvDeviceRegisterSource))(handle(), text->handle());
}

void KvDeviceCenter::log(const QString& text) {
  const QByteArray bytes = (text + QLatin1Char('\n')).toUtf8();
  kvfw::function(VDT_FN(KvLogInfo))(bytes.constData(), 0);
}

void KvDeviceCenter::setLogFile(const QString& path) {
  const QByteArray bytes = path.toUtf8();
  kvfw::function(VDT_FN(KvLogSetOutputFile))(bytes.constData());
}

// ---- Registration ---------------------------------------------------------------
// The map entry is in place before the framework learns of the registration,
// so a callback delivered right after finds its observer.

void KvDeviceCenter::registerDeviceObserver(KvDeviceObserver* observer, const QString& deviceName) {
  const int64_t key = observerKey(observer);
  const auto name = KvStringRef::fromText(deviceName);
  state().deviceObservers[key] = observer;
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterRegisterDeviceObserver));
  fn(handle(), key, deviceName.isEmpty() ? 0 : name->handle(), &KvDeviceCenter::x_deviceObserverCallback);
}

void KvDeviceCenter::registerCommandResponseObserver(KvDeviceCommandResponseObserver* observer,
                                                     const QString& deviceName, bool flag) {
  const int64_t key = observerKey(observer);
  const auto name = KvStringRef::fromText(deviceName);
  state().commandResponseObservers[key] = observer;
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterRegisterCommandResponseObserver));
  fn(handle(), key, deviceName.isEmpty() ? 0 : name->handle(), &KvDeviceCenter::x_commandResponseObserverCallback,
     flag);
}

void KvDeviceCenter::registerCommandObserver(KvDeviceCommandObserver* observer, const QString& nameText, bool flag) {
  const int64_t key = observerKey(observer);
  const auto name = KvStringRef::fromText(nameText);
  state().commandObservers[key] = observer;
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterRegisterCommandObserver));
  fn(handle(), key, name->handle(), &KvDeviceCenter::x_commandObserverCallback, flag);
}

void KvDeviceCenter::unregisterDeviceObserver(KvDeviceObserver* observer, const QString& deviceName) {
  const int64_t key = observerKey(observer);
  const auto name = KvStringRef::fromText(deviceName);
  state().deviceObservers.erase(key);
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterUnregisterDeviceObserver));
  fn(handle(), key, deviceName.isEmpty() ? 0 : name->handle());
}

void KvDeviceCenter::unregisterCommandResponseObserver(KvDeviceCommandResponseObserver* observer,
                                                       const QString& deviceName) {
  const int64_t key = observerKey(observer);
  const auto name = KvStringRef::fromText(deviceName);
  state().commandResponseObservers.erase(key);
  auto fn = kvfw::function(VDT_FN(KvDeviceCenterUnregisterCommandResponseObserver));
  fn(handle(), key, deviceName.isEmpty() ? 0 : name->handle());
}

// ---- Dispatch ---------------------------------------------------------------------

void KvDeviceCenter::x_deviceObserverCallback(int64_t context, int64_t device, int64_t event) {
  const auto it = state().deviceObservers.find(context);
  if (it == state().deviceObservers.end())
    return;
  KvDeviceObserver* observer = it->second;
  dispatch(
      [&] {
        const auto wrapper = device ? kvWrap<KvDeviceRef>(device, false) : nullptr;
        observer->deviceUpdated(wrapper, event);
      },
      "device observer");
}

void KvDeviceCenter::x_commandResponseObserverCallback(int64_t context, int64_t response) {
  const auto it = state().commandResponseObservers.find(context);
  if (it == state().commandResponseObservers.end())
    return;
  KvDeviceCommandResponseObserver* observer = it->second;
  dispatch([&] { observer->commandResponseReceived(kvWrap<KvDeviceCommandResponseRef>(response, false)); },
           "command-response observer");
}

void KvDeviceCenter::x_commandObserverCallback(int64_t context, int64_t command) {
  const auto it = state().commandObservers.find(context);
  if (it == state().commandObservers.end())
    return;
  KvDeviceCommandObserver* observer = it->second;
  dispatch([&] { observer->commandReceived(kvWrap<KvDeviceCommandRef>(command, false)); }, "command observer");
}

// ---- Observers that go away while registered ------------------------------------------
// Their map entries go with them, and the framework is told to forget every
// registration of their key, so no callback reaches a destroyed object.

namespace {
template <typename Map>
void forget(Map& map, int64_t key, vdt::binder::Exported<void(int64_t, int64_t, int64_t)> unregisterFunction) {
  if (map.erase(key) == 0 || !state().sharedInstance)
    return;
  try {
    kvfw::function(unregisterFunction)(state().sharedInstance->handle(), key, 0);
  } catch (...) {
    // The map entry is gone; a callback that still comes finds no observer.
  }
}
} // namespace

KvDeviceObserver::~KvDeviceObserver() {
  forget(state().deviceObservers, KvDeviceCenter::observerKey(this), VDT_FN(KvDeviceCenterUnregisterDeviceObserver));
}

KvDeviceCommandResponseObserver::~KvDeviceCommandResponseObserver() {
  forget(state().commandResponseObservers, KvDeviceCenter::observerKey(this),
         VDT_FN(KvDeviceCenterUnregisterCommandResponseObserver));
}

KvDeviceCommandObserver::~KvDeviceCommandObserver() {
  // The framework has no unregistration of command observers; the map entry
  // going is what stops the callbacks.
  state().commandObservers.erase(KvDeviceCenter::observerKey(this));
}
