#pragma once
// The base of every wrapper that owns a handle of an outside library. The
// wrapper owns the handle from the constructor that stores it until it is
// destroyed; then the subclass's cleanup releases it, once, and only when the
// handle is valid (greater than 0). Wrappers are shared (std::shared_ptr),
// never copied.

#include <cstdint>

class KvObject {
 public:
  KvObject() = default;
  KvObject(const KvObject&) = delete;
  KvObject& operator=(const KvObject&) = delete;
  virtual ~KvObject() = default;

  int64_t getHandle() const { return handle; }
  virtual bool isValid() const { return handle > 0; }

 protected:
  // Each subclass calls this from its own destructor, where its cleanup is
  // still the one a virtual call reaches. A release that fails (the engine
  // function missing) cannot leave a destructor; the handle is then lost.
  void destroy() noexcept;
  // Releases the handle with the engine's release function of its kind.
  virtual void cleanup() = 0;

  int64_t handle = 0;
};
