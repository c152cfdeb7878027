#pragma once
// A framework dictionary; dictionaries come from the framework only.

#include "KvTypeRef.h"

class KvDictionaryRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;

  // Owned copies; no wrapper where the framework gives none.
  std::shared_ptr<KvArrayRef> allKeys() const;
  std::shared_ptr<KvArrayRef> allValues() const;
  int64_t count() const;
  // Borrowed; no wrapper where the framework gives none.
  std::shared_ptr<KvTypeRef> keyAtIndex(int64_t index) const;
  std::shared_ptr<KvTypeRef> objectForKey(const std::shared_ptr<KvTypeRef>& key) const;
};
