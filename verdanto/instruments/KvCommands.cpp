// Receipts, commands and command responses: one framework call per operation.
#include "KvDeviceCommandResponseRef.h"
#include "ExportedFunctions.h"
#include "KvFramework.h"

namespace {
using Getter = int64_t(int64_t);
using Setter = void(int64_t, int64_t);

} // namespace

// ---- KvReceiptRef -------------------------------------------------------------

KvReceiptRef::KvReceiptRef() { adopt(kvfw::function(VDT_FN(KvReceiptCreate))(0), true); }

// Unlike the default constructor, which passes 0 for the text, this one needs a text: an absent
// one fails before a receipt is created.
KvReceiptRef::KvReceiptRef(const std::shared_ptr<KvStringRef>& text) {
  auto fn = kvfw::function(VDT_FN(KvReceiptCreate));
  adopt(fn(kvfw::handleOf(text, "text")), true);
}

// These three strings are borrowed from the receipt, so the wrappers do not own what they hold.
std::shared_ptr<KvStringRef> KvReceiptRef::context() const { return kvBorrowedString(VDT_FN(KvReceiptGetContext), handle()); }
std::shared_ptr<KvStringRef> KvReceiptRef::source() const { return kvBorrowedString(VDT_FN(KvReceiptGetSource), handle()); }
std::shared_ptr<KvStringRef> KvReceiptRef::ticket() const { return kvBorrowedString(VDT_FN(KvReceiptGetTicket), handle()); }

void KvReceiptRef::setContext(const std::shared_ptr<KvStringRef>& text) {
  kvfw::setObject(VDT_FN(KvReceiptSetContext), handle(), text, "text");
}

// An absent receipt gives -1 without asking the framework; otherwise its comparison result is
// returned unchanged.
int64_t KvReceiptRef::compare(const std::shared_ptr<KvReceiptRef>& other) const {
  if (!other)
    return -1;
  return kvfw::function(VDT_FN(KvCompareObjects))(handle(), other->handle());
}

// ---- KvDeviceCommandRef ---------------------------------------------------------

KvDeviceCommandRef::KvDeviceCommandRef() { adopt(kvfw::function(VDT_FN(KvDeviceCommandCreate))(0), true); }

// The name is checked before the create call, so a failure leaves no framework object behind.
KvDeviceCommandRef::KvDeviceCommandRef(const std::shared_ptr<KvStringRef>& name) {
  auto fn = kvfw::function(VDT_FN(KvDeviceCommandCreate));
  adopt(fn(kvfw::handleOf(name, "name")), true);
}

// Wraps with kvWrap, not kvWrapOrNull, so do not rely on a null pointer to tell that an argument
// is absent. The result is borrowed.
std::shared_ptr<KvStringRef> KvDeviceCommandRef::argument(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvDeviceCommandGetArgument));
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

std::shared_ptr<KvStringRef> KvDeviceCommandRef::command() const {
  return kvBorrowedString(VDT_FN(KvDeviceCommandGetCommand), handle());
}

// The framework function is a Copy, so the wrapper owns the result (true). Passing false would
// leave the copy without an owner. A command with no measurement set gives a null pointer.
std::shared_ptr<KvMeasurementSetRef> KvDeviceCommandRef::measurementSet() const {
  return kvWrapOrNull<KvMeasurementSetRef>(kvfw::function(VDT_FN(KvDeviceCommandCopyMeasurementSet))(handle()),
                                           true);
}

// A Get function, so the receipt is borrowed (false), unlike the measurement set above.
std::shared_ptr<KvReceiptRef> KvDeviceCommandRef::receipt() const {
  return kvWrap<KvReceiptRef>(kvfw::function(VDT_FN(KvDeviceCommandGetReceipt))(handle()), false);
}

void KvDeviceCommandRef::setArgument(const std::shared_ptr<KvStringRef>& key, const std::shared_ptr<KvStringRef>& value) {
  auto fn = kvfw::function(VDT_FN(KvDeviceCommandSetArgument));
  // Separate statements fix the order: a missing key is reported before a missing value. Inside
  // one argument list C++ leaves that order open. Both are checked before the command is changed.
  const int64_t k = kvfw::handleOf(key, "key");
  const int64_t v = kvfw::handleOf(value, "value");
  fn(handle(), k, v);
}

void KvDeviceCommandRef::setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set) {
  kvfw::setObject(VDT_FN(KvDeviceCommandSetMeasurementSet), handle(), set, "measurement set");
}

// ---- KvDeviceCommandResponseRef -------------------------------------------------

KvDeviceCommandResponseRef::KvDeviceCommandResponseRef(const std::shared_ptr<KvDeviceCommandRef>& command) {
  // A response is always made for a command; an absent one fails before anything is created.
  auto fn = kvfw::function(VDT_FN(KvDeviceCommandResponseCreate));
  adopt(fn(kvfw::handleOf(command, "command")), true);
}

int64_t KvDeviceCommandResponseRef::code() const {
  return kvfw::function(VDT_FN(KvDeviceCommandResponseGetCode))(handle());
}

// Each call makes a new owned copy, so two results are different wrappers.
std::shared_ptr<KvDeviceCommandRef> KvDeviceCommandResponseRef::command() const {
  return kvWrap<KvDeviceCommandRef>(kvfw::function(VDT_FN(KvDeviceCommandResponseCopyCommand))(handle()), true);
}

bool KvDeviceCommandResponseRef::containsMeasurementSet() const {
  return kvfw::function(VDT_FN(KvDeviceCommandResponseContainsMeasurementSet))(handle());
}

// Borrowed, and null where the response carries no data, so callers must test it before decoding.
std::shared_ptr<KvDataRef> KvDeviceCommandResponseRef::data() const {
  return kvWrapOrNull<KvDataRef>(kvfw::function(VDT_FN(KvDeviceCommandResponseGetData))(handle()), false);
}

// Owned, unlike data(), because this is a Copy function; null where there is no set.
std::shared_ptr<KvMeasurementSetRef> KvDeviceCommandResponseRef::measurementSet() const {
  return kvWrapOrNull<KvMeasurementSetRef>(
      kvfw::function(VDT_FN(KvDeviceCommandResponseCopyMeasurementSet))(handle()), true);
}

std::shared_ptr<KvStringRef> KvDeviceCommandResponseRef::message() const {
  return kvBorrowedString(VDT_FN(KvDeviceCommandResponseGetMessage), handle());
}

// Passes only the handle: code, message and measurement set go to the framework through their own
// setters, and none of them is checked here.
void KvDeviceCommandResponseRef::post() { kvfw::function(VDT_FN(KvDeviceCommandResponsePost))(handle()); }

// The receipt is that of the command being answered, so this takes two framework calls, one for
// the command and one for its receipt.
std::shared_ptr<KvReceiptRef> KvDeviceCommandResponseRef::receipt() const { return command()->receipt(); }

// The code is passed on as it is, with no range check.
void KvDeviceCommandResponseRef::setCode(int64_t code) {
  kvfw::function(VDT_FN(KvDeviceCommandResponseSetCode))(handle(), code);
}

void KvDeviceCommandResponseRef::setMeasurementSet(const std::shared_ptr<KvMeasurementSetRef>& set) {
  kvfw::setObject(VDT_FN(KvDeviceCommandResponseSetMeasurementSet), handle(), set, "measurement set");
}

void KvDeviceCommandResponseRef::setMessage(const std::shared_ptr<KvStringRef>& text) {
  kvfw::setObject(VDT_FN(KvDeviceCommandResponseSetMessage), handle(), text, "text");
}

// Borrowed from the response, as message() is.
std::shared_ptr<KvStringRef> KvDeviceCommandResponseRef::sourceDeviceName() const {
  return kvBorrowedString(VDT_FN(KvDeviceCommandResponseGetSourceDeviceName), handle());
}
