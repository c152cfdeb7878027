#pragma once
// The measurements that a command or a command response carries, in order.

#include "KvMeasurementRef.h"

class KvMeasurementSetRef : public KvTypeRef {
 public:
  using KvTypeRef::KvTypeRef;
  // KvMeasurementSetCreate, owned.
  KvMeasurementSetRef();

  void addMeasurement(const std::shared_ptr<KvMeasurementRef>& measurement);
  // Borrowed; each call gives a new wrapper.
  std::shared_ptr<KvMeasurementRef> measurementAtIndex(int64_t index) const;
  int64_t measurementCount() const;
  std::shared_ptr<KvStringRef> name() const;
  void setName(const std::shared_ptr<KvStringRef>& name);
};
