// Name/value maps: texts keyed by texts, in the order the names were first
// added; adding a name again replaces its value.

#include "core/Handles.h"
#include "strings/UniString.h"

#include <string>
#include <utility>
#include <vector>

namespace vantor {

class NameValueMap : public TypedObject<Kind::NameValueMap> {
 public:
  std::vector<std::pair<std::string, std::string>> pairs;

  void set(const std::string& name, const std::string& value) {
    for (auto& p : pairs)
      if (p.first == name) {
        p.second = value;
        return;
      }
    pairs.emplace_back(name, value);
  }
};

} // namespace vantor

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvNameValueMapCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<NameValueMap>(); });
}

KV_EXPORT uint8_t KvNameValueMapAddValue(KvHandle map, KvHandle name, KvHandle value, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const std::string n = stringText(name), v = stringText(value);
    return handles().modify<NameValueMap>(map, [&](NameValueMap& m) {
      m.set(n, v);
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvNameValueMapAppend(KvHandle map, KvHandle other, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    const auto pairs = handles().visit<NameValueMap>(other, [](const NameValueMap& m) { return m.pairs; });
    return handles().modify<NameValueMap>(map, [&](NameValueMap& m) {
      for (const auto& p : pairs)
        m.set(p.first, p.second);
      return uint8_t{1};
    });
  });
}

KV_EXPORT KvHandle KvNameValueMapCopy(KvHandle map, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    auto copy = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return std::make_shared<NameValueMap>(m); });
    return handles().add(std::move(copy));
  });
}

KV_EXPORT KvHandle KvNameValueMapGetValue(KvHandle map, KvHandle name, int64_t* error) {
  return guarded<int64_t>(error, 0, [&] {
    const std::string n = stringText(name);
    std::string value = handles().visit<NameValueMap>(map, [&](const NameValueMap& m) {
      for (const auto& p : m.pairs)
        if (p.first == n)
          return p.second;
      fail(KV_ERR_NOT_PRESENT);
    });
    return makeString(std::move(value));
  });
}

KV_EXPORT uint8_t KvNameValueMapRelease(KvHandle map) {
  return quiet<uint8_t>(0, [&] { return handles().release(map, Kind::NameValueMap) ? 1 : 0; });
}

} // extern "C"
