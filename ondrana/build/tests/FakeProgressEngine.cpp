// A scripted stand-in for the colour engine's progress controls, for the
// readings the built engine never gives on its own: values past the
// maximum, values that fall, failing reads and refused stops. Tests script
// it with FakeSetProgress and count stop requests with FakeStopCount.

#include <cstdint>
#include <set>

#define EXPORT extern "C" __attribute__((visibility("default")))

// The library's own declarations: a stand-in whose signature differs from
// one of them does not compile.
#include "ExportedFunctions.h"

namespace {
int32_t value = 0;
int64_t readError = 0;
int64_t stopError = 0;
int64_t createError = 0;
int32_t stops = 0;
std::set<int64_t> live;
int64_t nextHandle = 500;
} // namespace

EXPORT void FakeSetProgress(int32_t current, int64_t readCode, int64_t stopCode, int64_t createCode) {
  value = current;
  readError = readCode;
  stopError = stopCode;
  createError = createCode;
}
EXPORT int32_t FakeStopCount() { return stops; }
EXPORT int32_t FakeLiveControls() { return int32_t(live.size()); }

EXPORT int64_t KvProgressControlObjectCreate(int32_t, int64_t* error) {
  *error = createError;
  if (createError != 0)
    return 0;
  live.insert(++nextHandle);
  return nextHandle;
}
EXPORT int32_t KvProgressControlGetCurrentValue(int64_t control, int64_t* error) {
  *error = live.count(control) ? readError : 21;
  return *error == 0 ? value : 0;
}
EXPORT uint8_t KvProgressControlStopProcess(int64_t control, int64_t* error) {
  ++stops;
  *error = live.count(control) ? stopError : 21;
  return *error == 0 ? 1 : 0;
}
EXPORT uint8_t KvProgressControlObjectRelease(int64_t control) { return live.erase(control) ? 1 : 0; }
