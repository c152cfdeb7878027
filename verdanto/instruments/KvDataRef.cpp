#include "KvDataRef.h"

#include "KvFramework.h"

std::shared_ptr<KvTypeRef> KvDataRef::decodeObject() const {
  auto fn = kvfw::function<int64_t(int64_t)>("KvCoderCopyDecodedObjectFromData");
  return kvWrapOrNull<KvTypeRef>(fn(handle()), true);
}
