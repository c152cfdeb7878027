#pragma once
// One measurement: a name, a mode ("Reflective", "REZ") and its measured
// colours in order.

#include "KvMeasurementColorRef.h"

class KvMeasurementRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvMeasurementCreate, owned.
  KvMeasurementRef();

  void addColor(const std::shared_ptr<KvMeasurementColorRef>& color);
  // Borrowed; each call gives a new wrapper.
  std::shared_ptr<KvMeasurementColorRef> colorAtIndex(int64_t index) const;
  int64_t colorCount() const;
  std::shared_ptr<KvStringRef> mode() const;
  std::shared_ptr<KvStringRef> name() const;
  void setMode(const std::shared_ptr<KvStringRef>& mode);
  void setName(const std::shared_ptr<KvStringRef>& name);
};
