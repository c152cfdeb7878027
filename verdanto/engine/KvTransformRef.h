#pragma once
// A colour transform of the engine through a chain of profiles (the first
// the source, the last the destination), converting one colour at a time.

#include "KvColorRef.h"
#include "KvProfileRef.h"

class KvTransformRef : public KvObject {
 public:
  // A null list or a null profile raises the null-object exception before
  // the engine is called.
  KvTransformRef(const QVector<KvProfileRefPtr>* profiles, const QVector<Vantor::KvRenderingIntent>* intents,
                 bool fast);
  KvTransformRef(const QVector<KvProfileRefPtr>& profiles, const QVector<Vantor::KvRenderingIntent>& intents,
                 bool fast)
      : KvTransformRef(&profiles, &intents, fast) {}
  ~KvTransformRef() override;

  // The converted colour, or none when the engine reports an error.
  KvColorRefPtr DoTransform(const KvColorRefPtr& colour) const;

 protected:
  void cleanup() override;
};
using KvTransformRefPtr = std::shared_ptr<KvTransformRef>;
