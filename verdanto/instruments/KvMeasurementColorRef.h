#pragma once
// One measured colour: the name of its colour space ("Lab", "Spectral"), its
// values and text attributes ("Illumination", "Row", "Column", ...).

#include "KvArrayRef.h"
#include "KvStringRef.h"

class KvMeasurementColorRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvMeasurementColorCreate, owned.
  KvMeasurementColorRef();

  // Borrowed; a colour without the attribute reads as "".
  std::shared_ptr<KvStringRef> attribute(const std::shared_ptr<KvStringRef>& key) const;
  std::shared_ptr<KvStringRef> attribute(const QString& key) const { return attribute(KvStringRef::fromText(key)); }
  std::shared_ptr<KvStringRef> colorSpace() const;
  void setAttribute(const std::shared_ptr<KvStringRef>& key, const std::shared_ptr<KvStringRef>& value);
  void setColorSpace(const std::shared_ptr<KvStringRef>& colorSpace);
  void setValues(const std::shared_ptr<KvArrayRef>& values);
  // A new copy of the values, owned by the caller.
  std::shared_ptr<KvArrayRef> values() const;
};
