#include "instruments/ControllerSupport.h"
#include "ExportedFunctions.h"

#include "instruments/DeviceController.h"

#include <cstdio>

namespace KorvelDevice::detail {

Command setAttributeCommand(const std::string& key, const std::string& value) {
  Command command = Command::create(KorvelDevice::kKvDeviceCommandSetAttribute());
  command.setArgumentForKey(key, "key");
  command.setArgumentForKey(value, "value");
  return command;
}

std::string fixedText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

std::string dataBytes(const Data& data) {
  const KvTypeRef ref = data.reference();
  const int64_t length = kv::call(VDT_FN(KvDataGetLength), ref);
  const void* bytes = kv::call(VDT_FN(KvDataGetBytes), ref);
  if (!bytes || length <= 0)
    return std::string();
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

std::vector<std::string> listAttribute(const Device& device, const std::string& key) {
  std::vector<std::string> texts;
  const KvTypeRef name = kv::KvStringCreateWithCString(key.c_str());
  const KvTypeRef list = kv::KvDeviceGetAttributeForKey(device.reference(), name);
  kv::KvRelease(name);
  if (!list || kv::KvGetTypeID(list) != kv::KvArrayGetTypeID())
    return texts;
  const int64_t count = kv::KvArrayGetCount(list);
  for (int64_t i = 0; i < count; ++i) {
    const KvTypeRef item = kv::KvArrayGetValueAtIndex(list, i);
    if (item && kv::KvGetTypeID(item) == kv::KvStringGetTypeID())
      if (const char* text = kv::KvStringGetCString(item))
        texts.emplace_back(text);
  }
  return texts;
}

} // namespace KorvelDevice::detail
