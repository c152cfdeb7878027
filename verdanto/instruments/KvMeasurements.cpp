// The three measurement wrappers: one framework call per member.
#include "KvFramework.h"
#include "ExportedFunctions.h"
#include "KvMeasurementSetRef.h"

namespace {
using Getter = int64_t(int64_t);
using Setter = void(int64_t, int64_t);
using IndexGetter = int64_t(int64_t, int64_t);

} // namespace

// ---- KvMeasurementColorRef ------------------------------------------------

KvMeasurementColorRef::KvMeasurementColorRef() {
  // The create call hands over one reference and adopt takes another, so the flag must be true for
  // the destructor to give back both.
  adopt(kvfw::function(VDT_FN(KvMeasurementColorCreate))(), true);
}

// The function is looked up before the key is checked, so a missing export is reported ahead of an
// absent key. The result is wrapped as borrowed: the wrapper takes and gives back just its own
// reference, never the colour's.
std::shared_ptr<KvStringRef> KvMeasurementColorRef::attribute(const std::shared_ptr<KvStringRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvMeasurementColorGetAttribute));
  return kvWrap<KvStringRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}

std::shared_ptr<KvStringRef> KvMeasurementColorRef::colorSpace() const {
  return kvBorrowedString(VDT_FN(KvMeasurementColorGetColorSpace), handle());
}

void KvMeasurementColorRef::setAttribute(const std::shared_ptr<KvStringRef>& key,
                                         const std::shared_ptr<KvStringRef>& value) {
  auto fn = kvfw::function(VDT_FN(KvMeasurementColorSetAttribute));
  // Both handles are fetched into named values before the call. That fixes the order of the
  // checks: with key and value both absent, the failure names "key". As call arguments they could
  // be evaluated in either order.
  const int64_t k = kvfw::handleOf(key, "key");
  const int64_t v = kvfw::handleOf(value, "value");
  fn(handle(), k, v);
}

void KvMeasurementColorRef::setColorSpace(const std::shared_ptr<KvStringRef>& colorSpace) {
  kvfw::setObject(VDT_FN(KvMeasurementColorSetColorSpace), handle(), colorSpace, "colour space");
}

void KvMeasurementColorRef::setValues(const std::shared_ptr<KvArrayRef>& values) {
  kvfw::setObject(VDT_FN(KvMeasurementColorSetValues), handle(), values, "values");
}

// The Copy function hands its reference to the caller, hence true, unlike the Get functions here.
// With false, that reference would never be given back.
std::shared_ptr<KvArrayRef> KvMeasurementColorRef::values() const {
  return kvWrap<KvArrayRef>(kvfw::function(VDT_FN(KvMeasurementColorCopyValues))(handle()), true);
}

// ---- KvMeasurementRef ---------------------------------------------------------

KvMeasurementRef::KvMeasurementRef() { adopt(kvfw::function(VDT_FN(KvMeasurementCreate))(), true); }

// An absent colour raises MissingObjectException naming "colour" and nothing is added. A wrapper
// that exists but holds zero passes this check, and the zero goes on to the framework.
void KvMeasurementRef::addColor(const std::shared_ptr<KvMeasurementColorRef>& color) {
  kvfw::setObject(VDT_FN(KvMeasurementAddColor), handle(), color, "colour");
}

// The index is passed on without a range check, so callers stay between 0 and colorCount() - 1. A
// zero result still gives a wrapper, one whose handle is zero; test the handle, not the pointer.
std::shared_ptr<KvMeasurementColorRef> KvMeasurementRef::colorAtIndex(int64_t index) const {
  auto fn = kvfw::function(VDT_FN(KvMeasurementGetColorAtIndex));
  return kvWrap<KvMeasurementColorRef>(fn(handle(), index), false);
}

int64_t KvMeasurementRef::colorCount() const {
  return kvfw::function(VDT_FN(KvMeasurementGetColorCount))(handle());
}

std::shared_ptr<KvStringRef> KvMeasurementRef::mode() const { return kvBorrowedString(VDT_FN(KvMeasurementGetMode), handle()); }
std::shared_ptr<KvStringRef> KvMeasurementRef::name() const { return kvBorrowedString(VDT_FN(KvMeasurementGetName), handle()); }

void KvMeasurementRef::setMode(const std::shared_ptr<KvStringRef>& mode) {
  kvfw::setObject(VDT_FN(KvMeasurementSetMode), handle(), mode, "mode");
}

void KvMeasurementRef::setName(const std::shared_ptr<KvStringRef>& name) {
  kvfw::setObject(VDT_FN(KvMeasurementSetName), handle(), name, "name");
}

// ---- KvMeasurementSetRef ------------------------------------------------------

KvMeasurementSetRef::KvMeasurementSetRef() { adopt(kvfw::function(VDT_FN(KvMeasurementSetCreate))(), true); }

void KvMeasurementSetRef::addMeasurement(const std::shared_ptr<KvMeasurementRef>& measurement) {
  kvfw::setObject(VDT_FN(KvMeasurementSetAddMeasurement), handle(), measurement, "measurement");
}

// The measurement stays the set's own, hence false. The wrapper retains it all the same, so it can
// be held after the set's wrapper has gone.
std::shared_ptr<KvMeasurementRef> KvMeasurementSetRef::measurementAtIndex(int64_t index) const {
  auto fn = kvfw::function(VDT_FN(KvMeasurementSetGetMeasurementAtIndex));
  return kvWrap<KvMeasurementRef>(fn(handle(), index), false);
}

int64_t KvMeasurementSetRef::measurementCount() const {
  return kvfw::function(VDT_FN(KvMeasurementSetGetCount))(handle());
}

std::shared_ptr<KvStringRef> KvMeasurementSetRef::name() const {
  return kvBorrowedString(VDT_FN(KvMeasurementSetGetName), handle());
}

void KvMeasurementSetRef::setName(const std::shared_ptr<KvStringRef>& name) {
  kvfw::setObject(VDT_FN(KvMeasurementSetSetName), handle(), name, "name");
}
