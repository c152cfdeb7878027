/*
 * Fills the hooks through which the window, the profile pop-ups and the About box reach the
 * bindings, and those through which the bindings ask for fresh pictures and lists. The window's
 * side knows DeviceView and DeviceObserver, the bindings know KvDeviceRef and KvDeviceObserver,
 * and two adapters translate between them. One forwarder serves each window observer from its
 * first registration to its last unregistration. Installing only stores the lambdas; their work is
 * done when they are called.
 */
#include "Connections.h"

#include "AboutWin.h"
#include "DeviceButton.h"
#include "DeviceServices.h"
#include "KvDeviceCenter.h"
#include "KvDeviceHelper.h"
#include "KvDeviceObservers.h"
#include "KvDeviceRef.h"
#include "KvProfileRef.h"
#include "ProfilePopup.h"
#include "Vantor.h"
#include "ZaDavCalibrationImage.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace {

// A framework device as the window sees it; holds the device while the
// window uses it.
class DeviceViewAdapter final : public DeviceView {
 public:
  // A null device is allowed: the getters then answer with empty text or false.
  explicit DeviceViewAdapter(std::shared_ptr<KvDeviceRef> device) : device_(std::move(device)) {}
  QString name() override { return device_ && device_->name() ? device_->name()->toText() : QString(); }
  bool connected() override { return device_ && device_->connected(); }
  bool available() override { return device_ && device_->available(); }
  bool enabled() override { return device_ && device_->enabled(); }
  bool calibrated() override { return device_ && device_->calibrated(); }
  QString GetAttribute(const QString& key) override {
    if (!device_)
      return {};
    const auto value = device_->GetAttribute(key);
    return value ? value->toText() : QString();
  }
  const std::shared_ptr<KvDeviceRef>& device() const { return device_; }

 private:
  std::shared_ptr<KvDeviceRef> device_;
};

// Gives null for a null view and for a DeviceView of another class; the check hooks pass that null
// on to KvDeviceHelper.
std::shared_ptr<KvDeviceRef> deviceOf(DeviceView* view) {
  auto* adapter = dynamic_cast<DeviceViewAdapter*>(view);
  return adapter ? adapter->device() : nullptr;
}

// Forwards the centre's events of one window observer. The centre keys its
// observers by object, so one forwarder serves every device name the window
// observer registered for.
class ObserverAdapter final : public KvDeviceObserver {
 public:
  explicit ObserverAdapter(DeviceObserver* target) : target_(target) {}
  ~ObserverAdapter() override = default;
  void deviceUpdated(const std::shared_ptr<KvDeviceRef>& device, int64_t event) override {
    // The view lives on the stack for this one call, so the observer must not keep the pointer. It
    // can still hand it to the check hooks, which take the shared device out of it.
    DeviceViewAdapter view(device);
    target_->deviceUpdated(device ? &view : nullptr, event);
  }
  QSet<QString> names;

 private:
  // Not owned: the observer has to unregister all its names before it is destroyed, or events
  // would reach a dead object.
  DeviceObserver* target_;
};

QHash<DeviceObserver*, ObserverAdapter*>& forwarders() {
  static QHash<DeviceObserver*, ObserverAdapter*> map;
  return map;
}

}  // namespace

namespace Connections {

void installProfileHooks() {
  ProfileSource::ListProfiles = [](qint32 colorSpace, const QString& profileClass, bool vantorOnly) {
    QVector<kvTag> tags;
    for (const KvProfileRefPtr& profile : Vantor::ListProfiles(colorSpace, profileClass, vantorOnly))
      tags.append(kvTag::of(profile));
    return tags;
  };
  ProfileSource::GetDescription = [](const kvTag& tag) {
    const auto profile = tag.as<KvProfileRef>();
    return profile ? profile->GetDescription() : QString();
  };
  ProfileSource::IsProfile = [](const kvTag& tag) { return tag.holds<KvProfileRef>(); };
  Vantor::updateRegisteredProfilePopups = [] { ProfilePopup::UpdateRegisteredLists(); };
}

void installDeviceHooks() {
  DeviceServices::registerDeviceObserver = [](DeviceObserver* observer, const QString& deviceName) {
    if (!observer)
      return;
    // Looking up a new observer adds a null entry, and the reference lets the forwarder be stored
    // straight into it.
    ObserverAdapter*& forwarder = forwarders()[observer];
    if (!forwarder)
      forwarder = new ObserverAdapter(observer);
    // A set counts a name registered twice once: after A, A and B, unregistering A and then B
    // deletes the forwarder.
    forwarder->names.insert(deviceName);
    KvDeviceCenter::sharedCenter()->registerDeviceObserver(forwarder, deviceName);
  };
  DeviceServices::unregisterDeviceObserver = [](DeviceObserver* observer, const QString& deviceName) {
    auto it = forwarders().find(observer);
    if (it == forwarders().end())
      return;
    ObserverAdapter* forwarder = it.value();
    // The centre has to let go of the forwarder before it is deleted below.
    KvDeviceCenter::sharedCenter()->unregisterDeviceObserver(forwarder, deviceName);
    forwarder->names.remove(deviceName);
    if (forwarder->names.isEmpty()) {
      forwarders().erase(it);
      delete forwarder;
    }
  };
  DeviceServices::checkZaDav = [](DeviceView* device) { KvDeviceHelper::checkZaDav(deviceOf(device)); };
  DeviceServices::checkQeSorta = [](DeviceView* device) { KvDeviceHelper::checkQeSorta(deviceOf(device)); };
  DeviceServices::checkQeTarvo = [](DeviceView* device) { KvDeviceHelper::checkQeTarvo(deviceOf(device)); };
  DeviceServices::getZaDav = []() -> std::shared_ptr<DeviceView> {
    // Each call wraps the device in a new adapter, so two results for one device are different
    // pointers.
    auto device = KvDeviceHelper::getZaDav();
    return device ? std::make_shared<DeviceViewAdapter>(std::move(device)) : nullptr;
  };
  // Reads the variable at each call, so changes made after installing are seen.
  DeviceServices::LastUsedZaDav = [] { return qint64(KvDeviceHelper::LastUsedZaDav); };
  DeviceServices::LastUsedQeSorta = [] { return qint64(KvDeviceHelper::LastUsedQeSorta); };
  DeviceServices::lastUsedTarvoZaDav = [] { return qint64(KvDeviceHelper::lastUsedTarvoZaDav); };
  KvDeviceHelper::updateDeviceButtonImages = [] { DeviceButton::updateImages(); };
  KvDeviceHelper::updateCalibrationImages = [] { ZaDavCalibrationImage::updateImages(); };
}

void installVersionHooks() {
  AboutWin::deviceFrameworkVersion = [] { return KvDeviceCenter::sharedCenter()->GetVersion(); };
  AboutWin::engineVersion = [] { return Vantor::Version(); };
}

void installAll() {
  installProfileHooks();
  installDeviceHooks();
  installVersionHooks();
}

}  // namespace Connections
