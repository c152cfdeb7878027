/*
 * Creates one of two fixed engine illuminants and owns its handle; after an engine error the new
 * handle is not stored, and cleanup releases only handles above zero.
 */
#include "KvIlluminant.h"
#include "ExportedFunctions.h"

#include "Vantor.h"

KvIlluminant::KvIlluminant(Kind kind) {
  int64_t error = 0;
  const int64_t h = kind == Standard
                        ? Vantor::call(VDT_FN(KvIlluminantCreateForStandard), int32_t(1), &error)
                        : Vantor::call(VDT_FN(KvIlluminantCreateForDaylight), 6100.0, &error);
  Vantor::LastError = error;
  if (error == 0)
    handle = h;
}

KvIlluminant::~KvIlluminant() { destroy(); }

void KvIlluminant::cleanup() {
  if (handle > 0)
    Vantor::call(VDT_FN(KvIlluminantRelease), handle);
}
