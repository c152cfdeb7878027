#pragma once
// The chart wrapper's ways into the engine: the library, and engine colour
// handles as the toolkit's colours and back.

#include "Binder.h"
#include "ExportedFunctions.h"

#include <cstdint>
#include <vector>

struct _KvColor;

namespace chartengine {

using Handle = int64_t;

inline vdt::binder::Library& engine() { return vdt::binder::vantor(); }

inline _KvColor* colorOf(Handle handle) { return reinterpret_cast<_KvColor*>(static_cast<intptr_t>(handle)); }
inline Handle handleOf(_KvColor* color) { return static_cast<Handle>(reinterpret_cast<intptr_t>(color)); }

inline std::vector<Handle> handlesOf(const std::vector<_KvColor*>& colors) {
  std::vector<Handle> handles;
  handles.reserve(colors.size());
  for (_KvColor* color : colors)
    handles.push_back(handleOf(color));
  return handles;
}

// Releases a colour array the engine made.
inline void releaseColors(const Handle* colors, int count) {
  if (colors && count > 0)
    engine().call(VDT_FN(KvReleaseChart), colors, int32_t(count));
}

}  // namespace chartengine
