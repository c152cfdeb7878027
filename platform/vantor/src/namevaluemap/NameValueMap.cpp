// Name/value maps (see NameValueMap.h).

#include "namevaluemap/NameValueMap.h"

#include "strings/UniString.h"

#include <string>
#include <utility>
#include <vector>

using namespace vantor;

extern "C" {

KV_EXPORT KvHandle KvNameValueMapCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<NameValueMap>(); });
}

KV_EXPORT uint8_t KvNameValueMapAddValue(KvHandle map, KvHandle name, KvHandle value, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // Both texts are fetched before the map is entered, so a bad text handle fails with the map
    // unchanged. A name already there keeps its place and only its value changes.
    const std::string n = stringText(name), v = stringText(value);
    return handles().modify<NameValueMap>(map, [&](NameValueMap& m) {
      m.set(n, v);
      return uint8_t{1};
    });
  });
}

KV_EXPORT uint8_t KvNameValueMapAppend(KvHandle map, KvHandle other, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    // The pairs are copied out first, so the two maps are never visited at once and a map can be
    // appended to itself. Appending b=3, c=4 to a=1, b=2 gives a=1, b=3, c=4.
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
    // The copy holds its own strings, so later changes to either map do not reach the other.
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
      // A missing name is an error, which keeps it distinct from a name whose value is an empty
      // text.
      fail(KV_ERR_NOT_PRESENT);
    });
    return makeString(std::move(value));
  });
}

KV_EXPORT const KvHandle* KvNameValueMapGetNames(KvHandle map, int32_t* count, int64_t* error) {
  // The array stays the engine's until this thread asks again; the names in
  // it are the caller's.
  thread_local std::vector<KvHandle> array;
  return guarded<const KvHandle*>(error, nullptr, [&]() -> const KvHandle* {
    require(count != nullptr, KV_ERR_INVALID_PTR);
    *count = 0;
    const auto pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    std::vector<KvHandle> made;
    made.reserve(pairs.size());
    try {
      for (const auto& p : pairs)
        made.push_back(makeString(p.first));
    } catch (...) {
      // No caller has seen these strings yet, so they are released here.
      for (KvHandle h : made)
        handles().release(h, Kind::String);
      throw;
    }
    // The previous array is replaced only once every name is made. A later successful call on this
    // thread, for whichever map, invalidates the pointer.
    array = std::move(made);
    *count = static_cast<int32_t>(array.size());
    // An empty map still answers an array, so a null result always means
    // failure.
    static const KvHandle kNoNames = 0;
    return array.empty() ? &kNoNames : array.data();
  });
}

// There is no error argument: a handle that cannot be released as a map just answers 0.
KV_EXPORT uint8_t KvNameValueMapRelease(KvHandle map) {
  return quiet<uint8_t>(0, [&] { return handles().release(map, Kind::NameValueMap) ? 1 : 0; });
}

} // extern "C"
