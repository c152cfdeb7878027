#include "DeviceIdentifiers.h"

#include "Binder.h"

#include <cstdint>
#include <exception>

namespace KorvelDevice {

std::string frameworkStringConstant(const char* name) {
  try {
    auto& framework = vdt::binder::korvelDevice();
    const auto* handle = static_cast<const int64_t*>(framework.symbol(name));
    if (!handle || *handle == 0)
      return std::string();
    const char* text = framework.call<const char*(int64_t)>("KvStringGetCString", *handle);
    return text ? std::string(text) : std::string();
  } catch (const std::exception&) {
    return std::string();
  }
}

#define FRAMEWORK_CONSTANT(name)                                      \
  const std::string& name() {                                         \
    static const std::string text = frameworkStringConstant(#name);   \
    return text;                                                      \
  }

FRAMEWORK_CONSTANT(kKvDeviceIdentifierZaDav3)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierZaDav)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeTarvo)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeTarvo3)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierQeSorta)
FRAMEWORK_CONSTANT(kKvDeviceIdentifierColorBrio)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceTypeKey)
FRAMEWORK_CONSTANT(kKvDeviceZaDavDeviceTypeZaDav3LA)
#undef FRAMEWORK_CONSTANT

} // namespace KorvelDevice
