#pragma once
// Shared helpers of the instrument tests: the built framework with simulated
// instruments, framework calls by name, pumping, and the reference balance.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/KorvelDeviceFramework.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace instrtest {

using KorvelDevice::KvTypeRef;

// Loads the bundled framework with these simulated instruments (a comma list,
// empty for none). Call before anything touches the framework.
inline void useSimulator(const char* models) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", models, 1);
  vdt::binder::korvelDevice().reset();
}

template <typename Signature, typename... Args>
auto kvCall(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto kvCall(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

// Delivers everything queued.
inline int64_t runUntilIdle() { return kvCall(VDT_FN(KvSimulatorRunUntilIdle)); }
inline int64_t liveObjects() { return kvCall(VDT_FN(KvSimulatorLiveObjectCount)); }
inline int64_t retainCalls() { return kvCall(VDT_FN(KvSimulatorRetainCallCount)); }
inline int64_t releaseCalls() { return kvCall(VDT_FN(KvSimulatorReleaseCallCount)); }
inline int64_t retainCount(KvTypeRef o) { return kvCall(VDT_FN(KvSimulatorGetRetainCount), o); }
inline KvTypeRef attach(const char* model) { return kvCall(VDT_FN(KvSimulatorAttach), model); }
inline void detachAll() { kvCall(VDT_FN(KvSimulatorDetachAll)); }
inline void setAttribute(const char* device, const char* key, const char* value) {
  kvCall(VDT_FN(KvSimulatorSetAttribute), device, key, value);
}

// A colorimeter's indicator as it was last set, once the commands are
// delivered: "PULSE 7.5 1.4 128"; empty before the first.
inline std::string ledPattern(const char* device) {
  runUntilIdle();
  char buffer[64] = {};
  kvCall(VDT_FN(KvSimulatorGetLedPattern), device, buffer, int64_t(sizeof buffer));
  return buffer;
}

// An owned framework string for a test, given back at scope end.
struct Str {
  explicit Str(const char* t) : h(kvCall(VDT_FN(KvStringCreateWithCString), t)) {}
  ~Str() { kvCall(VDT_FN(KvRelease), h); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  KvTypeRef h;
};

// What the framework keeps with no instrument attached: the baseline that a
// test returns to once it has detached everything.
inline int64_t emptyFrameworkObjects() {
  kvCall(VDT_FN(KvDeviceCenterGetDistributedCenter));
  runUntilIdle();
  return liveObjects();
}

// Detaches everything and delivers the removals.
inline void detachAndSettle() {
  detachAll();
  runUntilIdle();
}

// The first attached device of that framework name (borrowed), 0 if none.
inline KvTypeRef deviceNamed(const char* name) {
  const KvTypeRef centre = kvCall(VDT_FN(KvDeviceCenterGetDistributedCenter));
  Str n(name);
  return kvCall(VDT_FN(KvDeviceCenterGetDeviceByName), centre, n.h);
}

// The attached device at that position of the centre's list (borrowed).
inline KvTypeRef deviceAt(int64_t index) {
  const KvTypeRef centre = kvCall(VDT_FN(KvDeviceCenterGetDistributedCenter));
  const KvTypeRef list = kvCall(VDT_FN(KvDeviceCenterGetDeviceList), centre);
  return kvCall(VDT_FN(KvArrayGetValueAtIndex), list, index);
}

// Delivers the framework's queue and the events it causes, until both are
// quiet (at most 20 rounds).
inline void pumpWithEvents() {
  for (int i = 0; i < 20 && runUntilIdle() > 0; ++i)
    QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Runs the simulator's clock on in steps of 100 ms, for answers that take
// their time, with the events of each step delivered.
inline void runSimulatorFor(int ms) {
  for (int t = 0; t < ms; t += 100) {
    kvCall(VDT_FN(KvSimulatorRunFor), 100);
    QCoreApplication::processEvents();
  }
  pumpWithEvents();
}

} // namespace instrtest
