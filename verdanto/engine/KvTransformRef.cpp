/*
 * Builds an engine transform from a list of profiles and a list of rendering intents, then
 * converts colours through it one at a time. The constructor packs both lists into flat arrays for
 * a single engine call, and DoTransform uses the resulting handle until cleanup() releases it.
 */
#include "KvTransformRef.h"
#include "ExportedFunctions.h"

#include <cstring>

KvTransformRef::KvTransformRef(const QVector<KvProfileRefPtr>* profiles,
                               const QVector<Vantor::KvRenderingIntent>* intents, bool fast) {
  if (!profiles || !intents)
    Vantor::missing("KvTransformRef: no profile or intent list");
  const int n = profiles->size();
  const int m = intents->size();
  QByteArray profileBuffer(n * 8, '\0');
  QByteArray intentBuffer(m * 4, '\0');
  for (int i = 0; i < n; ++i) {
    if (!profiles->at(i))
      Vantor::missing("KvTransformRef: no profile");
    const int64_t h = profiles->at(i)->getHandle();
    // Handles take 8 bytes and intents 4, so the third profile starts at byte 16 and the third
    // intent at byte 8.
    std::memcpy(profileBuffer.data() + 8 * i, &h, 8);
  }
  for (int j = 0; j < m; ++j) {
    const int32_t intent = intents->at(j);
    std::memcpy(intentBuffer.data() + 4 * j, &intent, 4);
  }
  int64_t error = 0;
  // Only the number of profiles is passed; the engine is not told the length of the intent list.
  // Empty lists go in as null pointers.
  const int64_t h = Vantor::call(
      fast ? VDT_FN(KvTransformCreateFast) : VDT_FN(KvTransformCreate),
      n ? reinterpret_cast<const int64_t*>(profileBuffer.constData()) : nullptr, int32_t(n),
      m ? reinterpret_cast<const int32_t*>(intentBuffer.constData()) : nullptr, &error);
  handle = h;
  Vantor::LastError = error;
}

KvTransformRef::~KvTransformRef() { destroy(); }

KvColorRefPtr KvTransformRef::DoTransform(const KvColorRefPtr& colour) const {
  // Bound before the colour is checked, so a failure raised by bind comes ahead of the null-object
  // exception.
  auto fn = Vantor::bind(VDT_FN(KvTransformDoTransform));
  if (!colour)
    Vantor::missing("KvTransformRef.DoTransform: no colour");
  int64_t error = 0;
  const int64_t h = fn(handle, colour->getHandle(), &error);
  Vantor::LastError = error;
  if (error != 0)
    return nullptr;
  return std::make_shared<KvColorRef>(h);
}

void KvTransformRef::cleanup() { Vantor::call(VDT_FN(KvTransformRelease), handle); }
