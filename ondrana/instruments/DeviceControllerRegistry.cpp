// The controller registry: one shared controller per instrument kind for the
// whole process, made and registered with the device centre on the first
// request, from any thread.

#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "core/Logger.h"
#include "instruments/Mutex.h"
#include "core/Product.h"

#include <QString>

#include <map>

namespace KorvelDevice {

namespace {

// Initialised before the program's main code runs, destroyed at exit.
struct RegistryMutex {
  RegistryMutex() { mutex.init(); }
  ~RegistryMutex() { mutex.destroy(); }
  Mutex mutex;
} registryMutex;

// Entries are only ever added; the controllers are never destroyed.
std::map<std::string, DeviceController*>& registryMap() {
  static auto* const map = new std::map<std::string, DeviceController*>;
  return *map;
}

DeviceController::ControllerMaker controllerMaker = nullptr;

} // namespace

DeviceController* DeviceController::controllerForDevice(const std::string& identifier) {
  if (!isDeviceSupported(identifier))
    return nullptr;
  MutexLocker locker(registryMutex.mutex);
  std::map<std::string, DeviceController*>& map = registryMap();
  const auto it = map.find(identifier);
  if (it != map.end())
    return it->second;
  DeviceController* controller = createController(identifier);
  if (!controller)
    return nullptr;
  map[identifier] = controller;
  controller->registerObservers();
  return controller;
}

bool DeviceController::isDeviceSupported(const std::string& identifier) {
  // The controllers compare with copies made before the first of them.
  initializeControllerConstants();
  if (identifier == KorvelDevice::kKvDeviceIdentifierColorBrio())
    return Product::supportsBrioDevice();
  if (identifier == kQed3DeviceIdentifier())
    return Product::supportsQeD3Device();
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav())
    return Product::supportsZaDavDevice();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo())
    return Product::supportsQeTarvoDevice();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeSorta())
    return Product::supportsQeSortaDevice();
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav3())
    return Product::supportsZaDav3Device();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo3())
    return Product::supportsQeTarvo3Device();
  logError(LOG_LOCATION, QStringLiteral("Unhandled device: %1").arg(QString::fromUtf8(identifier.c_str())));
  return false;
}

DeviceController* DeviceController::createController(const std::string& identifier) {
  if (controllerMaker)
    return controllerMaker(identifier);
  return createKnownController(identifier);
}

void DeviceController::setControllerMaker(ControllerMaker maker) { controllerMaker = maker; }

} // namespace KorvelDevice
