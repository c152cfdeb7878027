#pragma once
// An engine object held for one scope: released through its release call
// when the scope ends, whatever way it ends, unless handed on first.

#include "Binder.h"

#include <cstdint>

class EngineHandle {
 public:
  EngineHandle(vdt::binder::Exported<uint8_t(int64_t)> releaseCall, int64_t handle) : release_(releaseCall), handle_(handle) {}
  ~EngineHandle() { reset(); }
  EngineHandle(const EngineHandle&) = delete;
  EngineHandle& operator=(const EngineHandle&) = delete;

  int64_t get() const { return handle_; }
  // Gives the handle up without releasing it.
  int64_t take() {
    const int64_t handle = handle_;
    handle_ = 0;
    return handle;
  }
  // Releases what it holds and holds `handle` instead.
  void reset(int64_t handle = 0) {
    if (handle_)
      vdt::binder::vantor().call(release_, handle_);
    handle_ = handle;
  }

 private:
  vdt::binder::Exported<uint8_t(int64_t)> release_;
  int64_t handle_;
};
