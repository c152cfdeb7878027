/*
 * Owns an engine ink limit, either taken over by handle, created from a colour space and a total,
 * or copied from another. Getters ask the engine each time and leave its error in
 * Vantor::LastError.
 */
#include "KvInkLimitRef.h"
#include "ExportedFunctions.h"

KvInkLimitRef::KvInkLimitRef(int64_t h) { handle = h; }

KvInkLimitRef::KvInkLimitRef(Vantor::KvColorSpace space, int32_t totalLimit) {
  theLimit = totalLimit;
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvInkLimitCreate), space, totalLimit, &error);
  // Stored whatever the error, so callers check LastError after construction.
  handle = h;
  Vantor::LastError = error;
}

KvInkLimitRef::KvInkLimitRef(const std::shared_ptr<KvInkLimitRef>& source) {
  auto fn = Vantor::bind(VDT_FN(KvInkLimitCopy));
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
  const int32_t v = Vantor::call(VDT_FN(KvInkLimitGetColorSpace), handle, &error);
  Vantor::LastError = error;
  return v;
}

int32_t KvInkLimitRef::GetInkValue() const {
  int64_t error = 0;
  const int32_t v = Vantor::call(VDT_FN(KvInkLimitGetInkValue), handle, &error);
  Vantor::LastError = error;
  // The engine's answer, not theLimit, and returned even after an error.
  return v;
}

void KvInkLimitRef::cleanup() { Vantor::call(VDT_FN(KvInkLimitRelease), handle); }
