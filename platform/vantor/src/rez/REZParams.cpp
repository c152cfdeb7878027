/*
 * Stores the brightener chart's readings, which callers pass as handles, and gives them back as
 * new handles. A setter checks its arrays, looks the object up, copies the colours and only then
 * moves the finished lists in, so a failed copy leaves the object as it was. A getter copies the
 * lists out, makes a colour object for each entry and returns pointers to per-thread arrays of
 * handles. Such an array stays valid until the same getter next succeeds on that thread, or the
 * thread ends.
 */
#include "rez/REZParams.h"

#include "VantorProfiling.h"
#include "core/Errors.h"

using namespace vantor;

namespace {

// The limit itself is still allowed. It bounds the memory that copyColors reserves for a wrong
// count.
constexpr int32_t kMaxRezPatches = 100000;

// Copies of `count` colours; throws for a bad handle before anything changes.
std::vector<Color> copyColors(const KvHandle* colors, int32_t count) {
  std::vector<Color> out;
  // A negative count would turn into a huge size_t here, so requireArrays has to run first.
  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    out.push_back(handles().visit<Color>(colors[i], [](const Color& c) { return c; }));
  return out;
}

// Count 0 passes even with null pointers; a setter called that way empties its lists.
void requireArrays(int32_t count, std::initializer_list<const KvHandle*> arrays) {
  require(count >= 0 && count <= kMaxRezPatches, KV_ERR_OUT_OF_RANGE);
  for (const KvHandle* a : arrays)
    require(a || count == 0, KV_ERR_INVALID_PTR);
}

// New colour handles in `out` (the engine's array); all or none are made.
void handOutColors(const std::vector<Color>& colors, std::vector<KvHandle>& out) {
  std::vector<KvHandle> made;
  // With the room reserved, push_back cannot fail once add has made a handle. Otherwise that
  // handle would be in no list and the catch below could not release it.
  made.reserve(colors.size());
  try {
    for (const Color& c : colors)
      made.push_back(handles().add(std::make_shared<Color>(c)));
  } catch (...) {
    for (KvHandle h : made)
      handles().release(h, Kind::Color);
    throw;
  }
  out = std::move(made);
}

} // namespace

extern "C" {

KV_EXPORT KvHandle KvProfileREZParamsCreate(int64_t* error) {
  return guarded<int64_t>(error, 0, [] { return makeHandle<REZParams>(); });
}

KV_EXPORT uint8_t KvProfileREZParamsRelease(KvHandle h) {
  // There is no error argument, so 0 is all a caller learns of a failure.
  return quiet<uint8_t>(0, [&] { return handles().release(h, Kind::REZParams) ? 1 : 0; });
}

KV_EXPORT void KvProfileREZParamsSetREZCustomAttributes(KvHandle h, KvHandle map, int64_t* error) {
  guarded<int>(error, 0, [&] {
    NameValuePairs pairs = handles().visit<NameValueMap>(map, [](const NameValueMap& m) { return m.pairs; });
    // The new pairs replace the earlier attributes as a whole; nothing is merged.
    handles().modify<REZParams>(h, [&](REZParams& r) { r.attributes = std::move(pairs); });
    return 0;
  });
}

// M2 comes before M0 here, unlike in the getter and the chart functions. Both have the same type,
// so the compiler does not notice a swap.
KV_EXPORT void KvProfileREZParamsSetGrayPatches(KvHandle h, const KvHandle* targets, const KvHandle* m2,
                                                const KvHandle* m0, int32_t count, int64_t* error) {
  guarded<int>(error, 0, [&] {
    requireArrays(count, {targets, m2, m0});
    handles().visit<REZParams>(h, [](const REZParams&) { return 0; });
    std::vector<Color> t = copyColors(targets, count), a = copyColors(m0, count), b = copyColors(m2, count);
    handles().modify<REZParams>(h, [&](REZParams& r) {
      r.grayTargets = std::move(t);
      r.grayM0 = std::move(a);
      r.grayM2 = std::move(b);
    });
    return 0;
  });
}

KV_EXPORT uint8_t KvProfileREZParamsGetGrayPatches(KvHandle h, const KvHandle** targets, const KvHandle** m0,
                                                   const KvHandle** m2, int32_t* count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(targets && m0 && m2 && count, KV_ERR_INVALID_PTR);
    const REZParams copy = handles().visit<REZParams>(h, [](const REZParams& r) { return r; });
    thread_local std::vector<KvHandle> outTargets, outM0, outM2;
    std::vector<KvHandle> t, a, b;
    handOutColors(copy.grayTargets, t);
    try {
      handOutColors(copy.grayM0, a);
      handOutColors(copy.grayM2, b);
    } catch (...) {
      // b needs no release: handOutColors fills its list as its last step, so b is still empty if
      // either call throws, and a is too if the first one does.
      for (const auto* list : {&t, &a})
        for (KvHandle x : *list)
          handles().release(x, Kind::Color);
      throw;
    }
    // Replacing an array does not release the handles of an earlier call; those are left to the
    // caller.
    outTargets = std::move(t);
    outM0 = std::move(a);
    outM2 = std::move(b);
    *targets = outTargets.data();
    *m0 = outM0.data();
    *m2 = outM2.data();
    *count = static_cast<int32_t>(outTargets.size());
    return static_cast<uint8_t>(1);
  });
}

KV_EXPORT void KvProfileREZParamsSetMeasuredUVSpectrals(KvHandle h, const KvHandle* m0, const KvHandle* m2,
                                                        int32_t count, int64_t* error) {
  guarded<int>(error, 0, [&] {
    requireArrays(count, {m0, m2});
    handles().visit<REZParams>(h, [](const REZParams&) { return 0; });
    std::vector<Color> a = copyColors(m0, count), b = copyColors(m2, count);
    handles().modify<REZParams>(h, [&](REZParams& r) {
      r.chartM0 = std::move(a);
      r.chartM2 = std::move(b);
    });
    return 0;
  });
}

KV_EXPORT uint8_t KvProfileREZParamsGetMeasuredUVSpectrals(KvHandle h, const KvHandle** m0, const KvHandle** m2,
                                                           int32_t* count, int64_t* error) {
  return guarded<uint8_t>(error, 0, [&] {
    require(m0 && m2 && count, KV_ERR_INVALID_PTR);
    // Both lists are copied in one visit, so they belong to the same state and stay parallel.
    const auto [first, second] = handles().visit<REZParams>(
        h, [](const REZParams& r) { return std::pair(r.chartM0, r.chartM2); });
    thread_local std::vector<KvHandle> outM0, outM2;
    std::vector<KvHandle> a, b;
    handOutColors(first, a);
    try {
      handOutColors(second, b);
    } catch (...) {
      for (KvHandle x : a)
        handles().release(x, Kind::Color);
      throw;
    }
    outM0 = std::move(a);
    outM2 = std::move(b);
    *m0 = outM0.data();
    *m2 = outM2.data();
    *count = static_cast<int32_t>(outM0.size());
    return static_cast<uint8_t>(1);
  });
}

} // extern "C"
