#pragma once
// A name/value map of the engine: texts keyed by texts, handed to engine
// calls that carry free-form attributes.

#include "KvObject.h"
#include "KvUniString.h"

class KvNamedValueMap : public KvObject {
 public:
  // KvNameValueMapCreate; the returned value becomes the handle whatever the error.
  KvNamedValueMap();
  // Owns the handle from now on, unchecked.
  explicit KvNamedValueMap(int64_t handle);
  ~KvNamedValueMap() override;

  void AddValue(const QString& name, const QString& value);
  void Append(const std::shared_ptr<KvNamedValueMap>& other);
  // An independent copy, or none on an engine error.
  std::shared_ptr<KvNamedValueMap> Copy() const;
  // The value, or "" on an engine error.
  QString GetValue(const KvUniStringPtr& name) const;

 protected:
  void cleanup() override;
};
using KvNamedValueMapPtr = std::shared_ptr<KvNamedValueMap>;
