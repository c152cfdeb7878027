/*
 * Keeps the reference count of a framework object in step with the life of its wrapper.
 * Construction goes through adopt, which retains; the destructor releases once for that and once
 * more for an owned reference. Views and copies are new wrappers that follow the same rule.
 */
#include "KvTypeRef.h"
#include "ExportedFunctions.h"

#include "KvArrayRef.h"
#include "KvDictionaryRef.h"
#include "KvFramework.h"
#include "KvStringRef.h"

KvTypeRef::KvTypeRef(int64_t handle, bool owns) { adopt(handle, owns); }

// The handle must be stored before retain, which reads it. An owned new object thus goes from one
// reference to two, and the destructor's two releases match that.
void KvTypeRef::adopt(int64_t handle, bool owns) {
  mOwns = owns;
  mHandle = handle;
  retain();
}

KvTypeRef::~KvTypeRef() {
  // A release that cannot be bound (the framework gone) cannot leave a
  // destructor; the reference is then lost with the library.
  try {
    if (mOwns)
      release();
    release();
  } catch (...) {
  }
  mHandle = 0;
}

KvTypeRef& KvTypeRef::retain() {
  if (mHandle)
    kvfw::function(VDT_FN(KvRetain))(mHandle);
  return *this;
}

void KvTypeRef::release() {
  if (mHandle)
    kvfw::function(VDT_FN(KvRelease))(mHandle);
}

// The views pass false because no reference is handed over; each wrapper's own retain keeps the
// object alive.
std::shared_ptr<KvArrayRef> KvTypeRef::asKvArray() const { return kvWrap<KvArrayRef>(mHandle, false); }
std::shared_ptr<KvDictionaryRef> KvTypeRef::asKvDictionary() const { return kvWrap<KvDictionaryRef>(mHandle, false); }
std::shared_ptr<KvStringRef> KvTypeRef::asKvString() const { return kvWrap<KvStringRef>(mHandle, false); }

std::shared_ptr<KvTypeRef> KvTypeRef::copy() const {
  auto fn = kvfw::function(VDT_FN(KvCopy));
  return kvWrap<KvTypeRef>(fn(mHandle), true);
}

std::shared_ptr<KvStringRef> KvTypeRef::copyDescription() const {
  auto fn = kvfw::function(VDT_FN(KvCopyDescription));
  return kvWrap<KvStringRef>(fn(mHandle), true);
}

void KvTypeRef::show() const { kvfw::function(VDT_FN(KvShow))(mHandle); }

int64_t KvTypeRef::compare(const KvTypeRef* other) const {
  if (other == this)
    return 0;
  if (!other)
    return 1;
  return kvfw::function(VDT_FN(KvCompareObjects))(mHandle, other->handle());
}

int64_t KvTypeRef::compare(const QString& text) const {
  const auto temporary = KvStringRef::fromText(text);
  return kvfw::function(VDT_FN(KvCompareObjects))(mHandle, temporary->handle());
}
