// Receipts, commands and command responses: one framework call per operation.
#include "KvDeviceCommandResponseRef.h"
#include "KvFramework.h"

namespace {
using Getter = int64_t(int64_t);
using Setter = void(int64_t, int64_t);

} // namespace

// ---- KvReceiptRef -------------------------------------------------------------

KvReceiptRef::KvReceiptRef() { adopt(kvfw::function<Getter>("KvReceiptCreate")(0), true); }

KvReceiptRef::KvReceiptRef(const std::shared_ptr<KvStringRef>& text) {
  auto fn = kvfw::function<Getter>("KvReceiptCreate");
  adopt(fn(kvfw::handleOf(text, "text")), true);
}

std::shared_ptr<KvStringRef> KvReceiptRef::context() const { return kvBorrowedString("KvReceiptGetContext", handle()); }
std::shared_ptr<KvStringRef> KvReceiptRef::source() const { return kvBorrowedString("KvReceiptGetSource", handle()); }
std::shared_ptr<KvStringRef> KvReceiptRef::ticket() const { return kvBorrowedString("KvReceiptGetTicket", handle()); }

void KvReceiptRef::setContext(const std::shared_ptr<KvStringRef>& text) {
  kvfw::setObject("KvReceiptSetContext", handle(), text, "text");
}

int64_t KvReceiptRef::compare(const std::shared_ptr<KvReceiptRef>& other) const {
  if (!other)
    return -1;
  return kvfw::function<int64_t(int64_t, int64_t)>("KvCompareObjects")(handle(), other->handle());
}

// ---- KvDeviceCommandRef ---------------------------------------------------------

KvDeviceCommandRef::KvDeviceCommandRef() { adopt(kvfw::function<Getter>("KvDeviceCommandCreate")(0), true); }

KvDeviceCommandRef::KvDeviceCommandRef(const std::shared_ptr<KvStringRef>& name) {
  auto fn = kvfw::function<Getter>("KvDeviceCommandCreate");
  adopt(fn(kvfw::handleOf(name, "name")), true);
}

std::shared_ptr<KvStringRef> KvDeviceCommandRef::argument(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function<int64_t(int64_t, int64_t)>("KvDeviceCommandGetArgument");
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

std::shared_ptr<KvStringRef> KvDeviceCommandRef::command() const {
  return kvBorrowedString("KvDeviceCommandGetCommand", handle());
}

std::shared_ptr<KvMeasurementSetRef> KvDeviceCommandRef::measurementSet() const {
  return kvWrapOrNull<KvMeasurementSetRef>(kvfw::function<Getter>("KvDeviceCommandCopyMeasurementSet")(handle()),
                                           true);
}

std::shared_ptr<KvReceiptRef> KvDeviceCommandRef::receipt() const {
  return kvWrap<KvReceiptRef>(kvfw::function<Getter>("KvDeviceCommandGetReceipt")(handle()), false);
}

void KvDeviceCommandRef::setArgument(const std::shared_ptr<KvStringRef>& key, const std::shared_ptr<KvStringRef>& value) {
  auto fn = kvfw::function<void(int64_t, int64_t, int64_t)>("KvDeviceCommandSetArgument");
  const int64_t k = kvfw::handleOf(key, "key");
  const int64_t v = kvfw::handleOf(value, "value");
  fn(handle(), k, v);
}

void KvDeviceCommandRef::setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set) {
  kvfw::setObject("KvDeviceCommandSetMeasurementSet", handle(), set, "measurement set");
}

// ---- KvDeviceCommandResponseRef -------------------------------------------------

KvDeviceCommandResponseRef::KvDeviceCommandResponseRef(const std::shared_ptr<KvDeviceCommandRef>& command) {
  auto fn = kvfw::function<Getter>("KvDeviceCommandResponseCreate");
  adopt(fn(kvfw::handleOf(command, "command")), true);
}

int64_t KvDeviceCommandResponseRef::code() const {
  return kvfw::function<Getter>("KvDeviceCommandResponseGetCode")(handle());
}

std::shared_ptr<KvDeviceCommandRef> KvDeviceCommandResponseRef::command() const {
  return kvWrap<KvDeviceCommandRef>(kvfw::function<Getter>("KvDeviceCommandResponseCopyCommand")(handle()), true);
}

bool KvDeviceCommandResponseRef::containsMeasurementSet() const {
  return kvfw::function<bool(int64_t)>("KvDeviceCommandResponseContainsMeasurementSet")(handle());
}

std::shared_ptr<KvDataRef> KvDeviceCommandResponseRef::data() const {
  return kvWrapOrNull<KvDataRef>(kvfw::function<Getter>("KvDeviceCommandResponseGetData")(handle()), false);
}

std::shared_ptr<KvMeasurementSetRef> KvDeviceCommandResponseRef::measurementSet() const {
  return kvWrapOrNull<KvMeasurementSetRef>(
      kvfw::function<Getter>("KvDeviceCommandResponseCopyMeasurementSet")(handle()), true);
}

std::shared_ptr<KvStringRef> KvDeviceCommandResponseRef::message() const {
  return kvBorrowedString("KvDeviceCommandResponseGetMessage", handle());
}

void KvDeviceCommandResponseRef::post() { kvfw::function<void(int64_t)>("KvDeviceCommandResponsePost")(handle()); }

std::shared_ptr<KvReceiptRef> KvDeviceCommandResponseRef::receipt() const { return command()->receipt(); }

void KvDeviceCommandResponseRef::setCode(int64_t code) {
  kvfw::function<void(int64_t, int64_t)>("KvDeviceCommandResponseSetCode")(handle(), code);
}

void KvDeviceCommandResponseRef::setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set) {
  kvfw::setObject("KvDeviceCommandResponseSetMeasurementSet", handle(), set, "measurement set");
}

void KvDeviceCommandResponseRef::setMessage(const std::shared_ptr<KvStringRef>& text) {
  kvfw::setObject("KvDeviceCommandResponseSetMessage", handle(), text, "text");
}

std::shared_ptr<KvStringRef> KvDeviceCommandResponseRef::sourceDeviceName() const {
  return kvBorrowedString("KvDeviceCommandResponseGetSourceDeviceName", handle());
}
