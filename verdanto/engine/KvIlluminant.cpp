#include "KvIlluminant.h"

#include "Vantor.h"

KvIlluminant::KvIlluminant(Kind kind) {
  int64_t error = 0;
  const int64_t h = kind == Standard
                        ? Vantor::call<int64_t(int32_t, int64_t*)>("KvIlluminantCreateForStandard", int32_t(1), &error)
                        : Vantor::call<int64_t(double, int64_t*)>("KvIlluminantCreateForDaylight", 6100.0, &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvIlluminant::~KvIlluminant() { destroy(); }

void KvIlluminant::cleanup() {
  if (handle > 0)
    Vantor::call<uint8_t(int64_t)>("KvIlluminantRelease", handle);
}
