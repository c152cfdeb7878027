#pragma once
// Shared helpers of the instrument tests: the built framework with simulated
// instruments, framework calls by name, pumping, and the reference balance.

#include "Binder.h"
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

// Delivers everything queued.
inline int64_t runUntilIdle() { return kvCall<int64_t()>("KvSimulatorRunUntilIdle"); }
inline int64_t liveObjects() { return kvCall<int64_t()>("KvSimulatorLiveObjectCount"); }
inline int64_t retainCalls() { return kvCall<int64_t()>("KvSimulatorRetainCallCount"); }
inline int64_t releaseCalls() { return kvCall<int64_t()>("KvSimulatorReleaseCallCount"); }
inline int64_t retainCount(KvTypeRef o) { return kvCall<int64_t(int64_t)>("KvSimulatorGetRetainCount", o); }
inline KvTypeRef attach(const char* model) { return kvCall<int64_t(const char*)>("KvSimulatorAttach", model); }
inline void detachAll() { kvCall<void()>("KvSimulatorDetachAll"); }
inline void setAttribute(const char* device, const char* key, const char* value) {
  kvCall<void(const char*, const char*, const char*)>("KvSimulatorSetAttribute", device, key, value);
}

// A colorimeter's indicator as it was last set, once the commands are
// delivered: "PULSE 7.5 1.4 128"; empty before the first.
inline std::string ledPattern(const char* device) {
  runUntilIdle();
  char buffer[64] = {};
  kvCall<int64_t(const char*, char*, int64_t)>("KvSimulatorGetLedPattern", device, buffer, int64_t(sizeof buffer));
  return buffer;
}

// An owned framework string for a test, given back at scope end.
struct Str {
  explicit Str(const char* t) : h(kvCall<int64_t(const char*)>("KvStringCreateWithCString", t)) {}
  ~Str() { kvCall<void(int64_t)>("KvRelease", h); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  KvTypeRef h;
};

// What the framework keeps with no instrument attached: the baseline that a
// test returns to once it has detached everything.
inline int64_t emptyFrameworkObjects() {
  kvCall<int64_t()>("KvDeviceCenterGetDistributedCenter");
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
  const KvTypeRef centre = kvCall<int64_t()>("KvDeviceCenterGetDistributedCenter");
  Str n(name);
  return kvCall<int64_t(int64_t, int64_t)>("KvDeviceCenterGetDeviceByName", centre, n.h);
}

// The attached device at that position of the centre's list (borrowed).
inline KvTypeRef deviceAt(int64_t index) {
  const KvTypeRef centre = kvCall<int64_t()>("KvDeviceCenterGetDistributedCenter");
  const KvTypeRef list = kvCall<int64_t(int64_t)>("KvDeviceCenterGetDeviceList", centre);
  return kvCall<int64_t(int64_t, int64_t)>("KvArrayGetValueAtIndex", list, index);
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
    kvCall<int64_t(int64_t)>("KvSimulatorRunFor", 100);
    QCoreApplication::processEvents();
  }
  pumpWithEvents();
}

} // namespace instrtest
