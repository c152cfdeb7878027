#pragma once
// A framework data block; data blocks come from the framework only.

#include "KvTypeRef.h"

class KvDataRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvCoderCopyDecodedObjectFromData: owned; no wrapper when it decodes to nothing.
  std::shared_ptr<KvTypeRef> decodeObject() const;
};
