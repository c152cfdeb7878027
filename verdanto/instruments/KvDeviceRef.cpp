#include "KvDeviceRef.h"

#include "KvFramework.h"

namespace {
using Getter = int64_t(int64_t);
using Flag = bool(int64_t);

std::shared_ptr<KvReceiptRef> receipt(int64_t handle) { return kvWrap<KvReceiptRef>(handle, false); }
} // namespace

std::shared_ptr<KvDeviceRef> KvDeviceRef::fromValue(const std::shared_ptr<KvTypeRef>& value) {
  return kvWrap<KvDeviceRef>(kvfw::handleOf(value, "value"), false);
}

std::shared_ptr<KvStringRef> KvDeviceRef::attribute(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceGetAttribute");
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

bool KvDeviceRef::available() const { return kvfw::function<Flag>("KvDeviceGetAvailable")(handle()); }

KvDeviceRef::KvCalibrationStatus KvDeviceRef::calibrationStatus() const {
  return kvfw::function<Getter>("KvDeviceGetCalibrationStatus")(handle());
}

bool KvDeviceRef::connected() const { return kvfw::function<Flag>("KvDeviceGetConnected")(handle()); }

QString KvDeviceRef::displayName() const { return kvBorrowedString("KvDeviceGetDisplayName", handle())->toText(); }

std::shared_ptr<KvReceiptRef> KvDeviceRef::doCalibrate() {
  return receipt(kvfw::function<Getter>("KvDeviceSendCalibrateCommand")(handle()));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doCommand(const std::shared_ptr<KvDeviceCommandRef>& command) {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceSendCommand");
  return receipt(fn(handle(), kvfw::handleOf(command, "command")));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doEnable(bool enable) {
  return receipt(kvfw::function<int64_t(int64_t, bool)>("KvDeviceSendEnableCommand")(handle(), enable));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doMeasure() {
  return receipt(kvfw::function<Getter>("KvDeviceSendMeasureCommand")(handle()));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doSetMode(const std::shared_ptr<KvStringRef>& mode) {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceSendSetModeCommand");
  return receipt(fn(handle(), kvfw::handleOf(mode, "mode")));
}

bool KvDeviceRef::enabled() const { return kvfw::function<Flag>("KvDeviceGetEnabled")(handle()); }

std::shared_ptr<KvStringRef> KvDeviceRef::GetAttribute(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceGetAttributeForKeyAsString");
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

QStringList KvDeviceRef::GetAttributeArray(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceGetAttributeForKeyAsArray");
  const auto array = kvWrap<KvArrayRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
  QStringList texts;
  // A wrapper over no array counts nothing (the framework answers 0 for it).
  const int64_t n = array->handle() ? array->count() : 0;
  for (int64_t i = 0; i < n; ++i)
    texts.append(array->stringValueAtIndex(i));
  return texts;
}

std::shared_ptr<KvDictionaryRef> KvDeviceRef::GetAttributes() const {
  return kvWrap<KvDictionaryRef>(kvfw::function<Getter>("KvDeviceGetAttributes")(handle()), false);
}

std::shared_ptr<KvStringRef> KvDeviceRef::mode() const { return kvBorrowedString("KvDeviceGetMode", handle()); }

std::shared_ptr<KvArrayRef> KvDeviceRef::modes() const {
  return kvWrap<KvArrayRef>(kvfw::function<Getter>("KvDeviceGetModes")(handle()), false);
}

std::shared_ptr<KvStringRef> KvDeviceRef::name() const { return kvBorrowedString("KvDeviceGetName", handle()); }

std::shared_ptr<KvReceiptRef> KvDeviceRef::SendGetSupportedCommands() {
  return receipt(kvfw::function<Getter>("KvDeviceSendGetSupportedCommandsCommand")(handle()));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::SendSetAttributeCommand(const std::shared_ptr<KvStringRef>& key,
                                                                   const std::shared_ptr<KvStringRef>& value) {
  auto fn = kvfw::function<int64_t(int64_t, int64_t, int64_t)>("KvDeviceSendSetAttributeCommand");
  const int64_t k = kvfw::handleOf(key, "key");
  const int64_t v = kvfw::handleOf(value, "value");
  return receipt(fn(handle(), k, v));
}

std::shared_ptr<KvStringRef> KvDeviceRef::serialNumber() const {
  return kvBorrowedString("KvDeviceGetSerialNumber", handle());
}

bool KvDeviceRef::softwareMeasureAvailable() const {
  return kvfw::function<Flag>("KvDeviceGetSoftwareMeasureAvailable")(handle());
}
