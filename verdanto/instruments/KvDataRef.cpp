/*
 * Decodes a framework data block into a wrapped object that the caller owns.
 */
#include "KvDataRef.h"
#include "ExportedFunctions.h"

#include "KvFramework.h"

std::shared_ptr<KvTypeRef> KvDataRef::decodeObject() const {
  auto fn = kvfw::function(VDT_FN(KvCoderCopyDecodedObjectFromData));
  return kvWrapOrNull<KvTypeRef>(fn(handle()), true);
}
