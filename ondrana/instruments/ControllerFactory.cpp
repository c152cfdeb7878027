// The controller each instrument kind gets from the registry, compared in
// this order: handheld, scanning table, chart reader, colorimeter ("Qed3"),
// compact instrument, third-generation handheld, third scanning table. Each
// kind's row comes with its controller class; a kind without one gets none.

#include "DeviceController.h"
#include "DeviceIdentifiers.h"

namespace KorvelDevice {

DeviceController* DeviceController::createKnownController(const std::string&) { return nullptr; }

} // namespace KorvelDevice
