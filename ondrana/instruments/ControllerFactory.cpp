// The controller each instrument kind gets from the registry, compared in
// this order: handheld, scanning table, chart reader, colorimeter ("Qed3"),
// compact instrument, third-generation handheld, third scanning table. Each
// kind's row comes with its controller class; a kind without one gets none.

#include "instruments/BrioDeviceController.h"
#include "instruments/DeviceController.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/QeD3DeviceController.h"
#include "instruments/QeSortaDeviceController.h"
#include "instruments/QeTarvoDeviceController.h"
#include "instruments/ZaDavDeviceController.h"

namespace KorvelDevice {

DeviceController* DeviceController::createKnownController(const std::string& identifier) {
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav())
    return new ZaDavGen2DeviceController();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo())
    return new QeTarvoDeviceController(identifier);
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeSorta())
    return new QeSortaDeviceController();
  if (identifier == "Qed3")
    return new QeD3DeviceController();
  if (identifier == KorvelDevice::kKvDeviceIdentifierColorBrio())
    return new BrioDeviceController();
  if (identifier == KorvelDevice::kKvDeviceIdentifierZaDav3())
    return new ZaDav3DeviceController();
  if (identifier == KorvelDevice::kKvDeviceIdentifierQeTarvo3())
    return new QeTarvo3DeviceController();
  return nullptr;
}

} // namespace KorvelDevice
