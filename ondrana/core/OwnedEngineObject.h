#pragma once
// An engine object that a record keeps for the code that made it: the
// handle and the engine's release function, both given by that code, so the
// record releases what it holds (when it is reset or destroyed) without
// knowing the engine.

#include <cstdint>
#include <utility>

class OwnedEngineObject {
 public:
  using Release = void (*)(int64_t handle);

  OwnedEngineObject() = default;
  ~OwnedEngineObject() { reset(); }
  OwnedEngineObject(const OwnedEngineObject&) = delete;
  OwnedEngineObject& operator=(const OwnedEngineObject&) = delete;

  // 0 for none.
  int64_t get() const { return handle_; }
  explicit operator bool() const { return handle_ != 0; }
  // Releases what is held, then keeps `handle`, released later by `release`.
  void reset(int64_t handle = 0, Release release = nullptr) {
    const int64_t old = std::exchange(handle_, handle);
    const Release oldRelease = std::exchange(release_, release);
    if (old && oldRelease)
      oldRelease(old);
  }

 private:
  int64_t handle_ = 0;
  Release release_ = nullptr;
};
