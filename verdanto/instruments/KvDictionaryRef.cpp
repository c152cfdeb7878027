/*
 * Reads a framework dictionary through its exported functions, giving no wrapper where the
 * framework returns no object.
 */
#include "KvDictionaryRef.h"
#include "ExportedFunctions.h"

#include "KvArrayRef.h"
#include "KvFramework.h"

std::shared_ptr<KvArrayRef> KvDictionaryRef::allKeys() const {
  // The Copy functions hand over a new array, so true makes the wrapper its owner; with false it
  // would leak. Single keys and values below are borrowed.
  return kvWrapOrNull<KvArrayRef>(kvfw::function(VDT_FN(KvDictionaryCopyAllKeys))(handle()), true);
}

std::shared_ptr<KvArrayRef> KvDictionaryRef::allValues() const {
  return kvWrapOrNull<KvArrayRef>(kvfw::function(VDT_FN(KvDictionaryCopyAllValues))(handle()), true);
}

int64_t KvDictionaryRef::count() const { return kvfw::function(VDT_FN(KvDictionaryGetCount))(handle()); }

std::shared_ptr<KvTypeRef> KvDictionaryRef::keyAtIndex(int64_t index) const {
  auto fn = kvfw::function(VDT_FN(KvDictionaryGetKeyAtIndex));
  return kvWrapOrNull<KvTypeRef>(fn(handle(), index), false);
}

std::shared_ptr<KvTypeRef> KvDictionaryRef::objectForKey(const std::shared_ptr<KvTypeRef>& key) const {
  auto fn = kvfw::function(VDT_FN(KvDictionaryGetObjectForKey));
  return kvWrapOrNull<KvTypeRef>(fn(handle(), kvfw::handleOf(key, "key")), false);
}
