/*
 * Forwards each method to one exported framework function, found through kvfw::function and called
 * with this wrapper's handle. Nothing is cached, so two reads in a row may differ if the
 * instrument changes in between. Framework objects come back as borrowed handles in new wrappers,
 * while flags and the status are returned as plain values. The sending methods share one helper
 * that wraps the receipt.
 */
#include "KvDeviceRef.h"
#include "ExportedFunctions.h"

#include "KvFramework.h"

namespace {
using Getter = int64_t(int64_t);
using Flag = bool(int64_t);

// The false marks the handle as borrowed: the wrapper does not own the receipt.
std::shared_ptr<KvReceiptRef> receipt(int64_t handle) { return kvWrap<KvReceiptRef>(handle, false); }
} // namespace

// The type is not checked; the caller must know that the value really is a device.
std::shared_ptr<KvDeviceRef> KvDeviceRef::fromValue(const std::shared_ptr<KvTypeRef>& value) {
  return kvWrap<KvDeviceRef>(kvfw::handleOf(value, "value"), false);
}

// Wraps the result of the plain attribute call as a string without checking its type; GetAttribute
// goes through the framework's AsString call instead.
std::shared_ptr<KvStringRef> KvDeviceRef::attribute(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvDeviceGetAttribute));
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

bool KvDeviceRef::available() const { return kvfw::function(VDT_FN(KvDeviceGetAvailable))(handle()); }

KvDeviceRef::KvCalibrationStatus KvDeviceRef::calibrationStatus() const {
  return kvfw::function(VDT_FN(KvDeviceGetCalibrationStatus))(handle());
}

bool KvDeviceRef::connected() const { return kvfw::function(VDT_FN(KvDeviceGetConnected))(handle()); }

QString KvDeviceRef::displayName() const { return kvBorrowedString(VDT_FN(KvDeviceGetDisplayName), handle())->toText(); }

std::shared_ptr<KvReceiptRef> KvDeviceRef::doCalibrate() {
  return receipt(kvfw::function(VDT_FN(KvDeviceSendCalibrateCommand))(handle()));
}

// The receipt may be dropped at once, as the helper's send does, without taking the command back.
std::shared_ptr<KvReceiptRef> KvDeviceRef::doCommand(const std::shared_ptr<KvDeviceCommandRef>& command) {
  auto fn = kvfw::function(VDT_FN(KvDeviceSendCommand));
  return receipt(fn(handle(), kvfw::handleOf(command, "command")));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doEnable(bool enable) {
  return receipt(kvfw::function(VDT_FN(KvDeviceSendEnableCommand))(handle(), enable));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::doMeasure() {
  return receipt(kvfw::function(VDT_FN(KvDeviceSendMeasureCommand))(handle()));
}

// The mode name is passed on as given and not compared with modes() first.
std::shared_ptr<KvReceiptRef> KvDeviceRef::doSetMode(const std::shared_ptr<KvStringRef>& mode) {
  auto fn = kvfw::function(VDT_FN(KvDeviceSendSetModeCommand));
  return receipt(fn(handle(), kvfw::handleOf(mode, "mode")));
}

bool KvDeviceRef::enabled() const { return kvfw::function(VDT_FN(KvDeviceGetEnabled))(handle()); }

std::shared_ptr<KvStringRef> KvDeviceRef::GetAttribute(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvDeviceGetAttributeForKeyAsString));
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

QStringList KvDeviceRef::GetAttributeArray(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvDeviceGetAttributeForKeyAsArray));
  // kvWrap gives a wrapper even for a null handle, so the pointer can be used, and only handle()
  // tells whether there is an array.
  const auto array = kvWrap<KvArrayRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
  QStringList texts;
  // A wrapper over no array counts nothing (the framework answers 0 for it).
  const int64_t n = array->handle() ? array->count() : 0;
  // The texts are copied out, so the returned list does not depend on the borrowed array.
  for (int64_t i = 0; i < n; ++i)
    texts.append(array->stringValueAtIndex(i));
  return texts;
}

std::shared_ptr<KvDictionaryRef> KvDeviceRef::GetAttributes() const {
  return kvWrap<KvDictionaryRef>(kvfw::function(VDT_FN(KvDeviceGetAttributes))(handle()), false);
}

std::shared_ptr<KvStringRef> KvDeviceRef::mode() const { return kvBorrowedString(VDT_FN(KvDeviceGetMode), handle()); }

// Borrowed, and wrapped even when the framework returns nothing, so a null pointer test does not
// detect missing modes.
std::shared_ptr<KvArrayRef> KvDeviceRef::modes() const {
  return kvWrap<KvArrayRef>(kvfw::function(VDT_FN(KvDeviceGetModes))(handle()), false);
}

std::shared_ptr<KvStringRef> KvDeviceRef::name() const { return kvBorrowedString(VDT_FN(KvDeviceGetName), handle()); }

std::shared_ptr<KvReceiptRef> KvDeviceRef::SendGetSupportedCommands() {
  return receipt(kvfw::function(VDT_FN(KvDeviceSendGetSupportedCommandsCommand))(handle()));
}

std::shared_ptr<KvReceiptRef> KvDeviceRef::SendSetAttributeCommand(const std::shared_ptr<KvStringRef>& key,
                                                                   const std::shared_ptr<KvStringRef>& value) {
  auto fn = kvfw::function(VDT_FN(KvDeviceSendSetAttributeCommand));
  // Both handles are taken in separate statements to fix the order, key before value; C++ leaves
  // the evaluation order of call arguments open.
  const int64_t k = kvfw::handleOf(key, "key");
  const int64_t v = kvfw::handleOf(value, "value");
  return receipt(fn(handle(), k, v));
}

std::shared_ptr<KvStringRef> KvDeviceRef::serialNumber() const {
  return kvBorrowedString(VDT_FN(KvDeviceGetSerialNumber), handle());
}

bool KvDeviceRef::softwareMeasureAvailable() const {
  return kvfw::function(VDT_FN(KvDeviceGetSoftwareMeasureAvailable))(handle());
}
