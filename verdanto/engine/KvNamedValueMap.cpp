/*
 * Wraps the engine's name/value map by passing the owned handle to one engine function per
 * operation. Each call that reports an error stores it in Vantor::LastError, zero included, so a
 * caller must read it before the next operation overwrites it.
 */
#include "KvNamedValueMap.h"
#include "ExportedFunctions.h"

#include "Vantor.h"

KvNamedValueMap::KvNamedValueMap() {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvNameValueMapCreate), &error);
  handle = h;
  Vantor::LastError = error;
}

KvNamedValueMap::KvNamedValueMap(int64_t h) { handle = h; }

KvNamedValueMap::~KvNamedValueMap() { destroy(); }

void KvNamedValueMap::AddValue(const QString& name, const QString& value) {
  KvUniString n(name, false);
  KvUniString v(value, false);
  int64_t error = 0;
  Vantor::call(VDT_FN(KvNameValueMapAddValue), handle, n.getHandle(),
               v.getHandle(), &error);
  Vantor::LastError = error;
}

void KvNamedValueMap::Append(const std::shared_ptr<KvNamedValueMap>& other) {
  // The lookup comes before the null check, so a missing engine function is reported ahead of a
  // missing map.
  auto fn = Vantor::bind(VDT_FN(KvNameValueMapAppend));
  if (!other)
    Vantor::missing("KvNamedValueMap.Append: no map");
  int64_t error = 0;
  fn(handle, other->getHandle(), &error);
  Vantor::LastError = error;
}

std::shared_ptr<KvNamedValueMap> KvNamedValueMap::Copy() const {
  int64_t error = 0;
  const int64_t h = Vantor::call(VDT_FN(KvNameValueMapCopy), handle, &error);
  Vantor::LastError = error;
  // On an error the returned number is dropped and not wrapped, so null is the sign of failure.
  if (error != 0)
    return nullptr;
  return std::make_shared<KvNamedValueMap>(h);
}

QString KvNamedValueMap::GetValue(const KvUniStringPtr& name) const {
  auto fn = Vantor::bind(VDT_FN(KvNameValueMapGetValue));
  if (!name)
    Vantor::missing("KvNamedValueMap.GetValue: no name");
  int64_t error = 0;
  const int64_t s = fn(handle, name->getHandle(), &error);
  Vantor::LastError = error;
  // An empty text can also be a stored value; LastError tells the two apart.
  if (error != 0)
    return QString();
  return KvUniString::RefToString(s);
}

void KvNamedValueMap::cleanup() { Vantor::call(VDT_FN(KvNameValueMapRelease), handle); }
