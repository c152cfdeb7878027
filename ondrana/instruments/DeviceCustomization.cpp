/*
 * Answers what the chosen display instrument can do, from one current object that setCurrent swaps
 * and the static functions ask. create picks the class from a device type text. The classes answer
 * with constants, except the PLUS one, which for all but spareOption looks at the colorimeter's
 * serial number on each call. setCurrent takes ownership of what it is given, so a result of
 * create handed to it must not be deleted by the caller.
 */
#include "instruments/DeviceCustomization.h"

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"

#include <memory>
#include <vector>

namespace {

struct CurrentDeviceCustomization {
  DeviceCustomization* current = nullptr;
  std::vector<std::unique_ptr<DeviceCustomization>> kept;
};

// Never destroyed: the display pages may ask while the process winds down.
CurrentDeviceCustomization& currentDeviceCustomization() {
  static CurrentDeviceCustomization* const made = new CurrentDeviceCustomization;
  return *made;
}

} // namespace

void DeviceCustomization::setCurrent(DeviceCustomization* customization) {
  CurrentDeviceCustomization& state = currentDeviceCustomization();
  if (customization == state.current)
    return;
  // An object made current earlier may come back: setting A, B, then A again leaves two entries,
  // since a second unique_ptr to A would own it twice. Null is not stored and leaves the earlier
  // objects alive.
  bool kept = false;
  for (const auto& made : state.kept)
    kept = kept || made.get() == customization;
  if (customization && !kept)
    state.kept.emplace_back(customization);
  state.current = customization;
}

DeviceCustomization* DeviceCustomization::current() { return currentDeviceCustomization().current; }

bool DeviceCustomization::currentIsPlusModel() { return current() && current()->isPlusModel(); }
bool DeviceCustomization::currentSupportsBt1886() { return current() ? current()->supportsBt1886() : true; }
// Without a current object the limit is 1000, while a plain DeviceCustomization answers 5000, so
// null and the plain kind are not interchangeable.
int DeviceCustomization::currentMaximumLuminance() { return current() ? current()->maximumLuminance() : 1000; }
int DeviceCustomization::currentPercentValue() { return current() ? current()->percentValue() : 100; }

DeviceCustomization* DeviceCustomization::create(const QString& deviceType) {
  if (deviceType == QLatin1String("QeDisplay"))
    return new QeDisplayProDeviceCustomization;
  if (deviceType == QLatin1String("QeDisplay PLUS"))
    return new QeDisplayPlusDeviceCustomization;
  if (deviceType == QLatin1String("ZaDav 2"))
    return new ZaDav2DeviceCustomization;
  return new DeviceCustomization;
}

bool DeviceCustomization::isQeDisplayPlusConnected() {
  using KorvelDevice::DeviceController;
  DeviceController* controller = DeviceController::controllerForDevice(KorvelDevice::kQed3DeviceIdentifier());
  // A null controller, given for a kind that is not offered, ends here too, as dynamic_cast of
  // null yields null.
  if (!dynamic_cast<KorvelDevice::QeD3DeviceController*>(controller))
    return false;
  const std::string serial = controller->serialNumber();
  // The length is tested first, so an empty or one-character serial gives false without being
  // indexed: "PL12" passes, "P" does not.
  return serial.size() >= 2 && serial[0] == 'P' && serial[1] == 'L';
}

bool DeviceCustomization::isPlusModel() const { return false; }
bool DeviceCustomization::supportsBt1886() const { return true; }
int DeviceCustomization::maximumLuminance() const { return 5000; }
bool DeviceCustomization::spareOption() const { return false; }
int DeviceCustomization::percentValue() const { return 100; }

bool QeDisplayProDeviceCustomization::isPlusModel() const { return false; }
bool QeDisplayProDeviceCustomization::supportsBt1886() const { return false; }
int QeDisplayProDeviceCustomization::maximumLuminance() const { return 1000; }

bool ZaDav2DeviceCustomization::isPlusModel() const { return false; }
bool ZaDav2DeviceCustomization::supportsBt1886() const { return true; }
int ZaDav2DeviceCustomization::maximumLuminance() const { return 4000; }
bool ZaDav2DeviceCustomization::spareOption() const { return false; }
int ZaDav2DeviceCustomization::percentValue() const { return 100; }

bool QeDisplayPlusDeviceCustomization::isPlusModel() const { return isQeDisplayPlusConnected(); }
bool QeDisplayPlusDeviceCustomization::supportsBt1886() const { return isQeDisplayPlusConnected(); }
// Follows the connected colorimeter, not the chosen name: without a "PL" serial the answer drops
// to the standard model's 1000.
int QeDisplayPlusDeviceCustomization::maximumLuminance() const { return isQeDisplayPlusConnected() ? 2000 : 1000; }
bool QeDisplayPlusDeviceCustomization::spareOption() const { return false; }
int QeDisplayPlusDeviceCustomization::percentValue() const { return isQeDisplayPlusConnected() ? 25 : 100; }
