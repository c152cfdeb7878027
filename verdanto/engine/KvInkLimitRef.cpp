#include "KvInkLimitRef.h"

KvInkLimitRef::KvInkLimitRef(int64_t h) { handle = h; }

KvInkLimitRef::KvInkLimitRef(Vantor::KvColorSpace space, int32_t totalLimit) {
  theLimit = totalLimit;
  int64_t error = 0;
  const int64_t h = Vantor::call<int64_t(int32_t, int32_t, int64_t*)>("KvInkLimitCreate", space, totalLimit, &error);
  handle = h;
  Vantor::LastError = error;
}

KvInkLimitRef::KvInkLimitRef(const std::shared_ptr<KvInkLimitRef>& source) {
  auto fn = Vantor::bind<int64_t(int64_t, int64_t*)>("KvInkLimitCopy");
  if (!source)
    Vantor::missing("KvInkLimitRef: no ink limit to copy");
  int64_t error = 0;
  const int64_t h = fn(source->getHandle(), &error);
  handle = h;
  Vantor::LastError = error;
}

KvInkLimitRef::~KvInkLimitRef() { destroy(); }

Vantor::KvColorSpace KvInkLimitRef::GetColorSpace() const {
  int64_t error = 0;
  const int32_t v = Vantor::call<int32_t(int64_t, int64_t*)>("KvInkLimitGetColorSpace", handle, &error);
  Vantor::LastError = error;
  return v;
}

int32_t KvInkLimitRef::GetInkValue() const {
  int64_t error = 0;
  const int32_t v = Vantor::call<int32_t(int64_t, int64_t*)>("KvInkLimitGetInkValue", handle, &error);
  Vantor::LastError = error;
  return v;
}

void KvInkLimitRef::cleanup() { Vantor::call<uint8_t(int64_t)>("KvInkLimitRelease", handle); }
