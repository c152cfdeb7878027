#pragma once
// An ink limit of the engine: a total area coverage for one colour space.

#include "KvObject.h"
#include "Vantor.h"

#include <memory>

class KvInkLimitRef : public KvObject {
 public:
  // Owns the handle from now on.
  explicit KvInkLimitRef(int64_t handle);
  // KvInkLimitCreate; keeps the returned handle whatever the error.
  KvInkLimitRef(Vantor::KvColorSpace space, int32_t totalLimit);
  // KvInkLimitCopy of the source; a null source raises the null-object
  // exception after the function was looked up.
  explicit KvInkLimitRef(const std::shared_ptr<KvInkLimitRef>& source);
  ~KvInkLimitRef() override;

  Vantor::KvColorSpace GetColorSpace() const;
  int32_t GetInkValue() const;

  // The limit given to the constructor from a colour space, else 0.
  int64_t theLimit = 0;

 protected:
  void cleanup() override;
};
using KvInkLimitRefPtr = std::shared_ptr<KvInkLimitRef>;
