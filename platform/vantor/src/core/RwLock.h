#pragma once
// A small reader/writer lock for the handle table: a shared lock is one
// compare-and-swap and one subtraction, cheaper than pthread's rwlock on the
// engine's hot paths (a colour difference takes a shared lock once). A
// waiting writer stops new readers, so writers are not starved; every hold
// is short (a table lookup or insertion), so waiting spins, then yields.

#include <atomic>
#include <cstdint>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vantor {

class RwLock {
 public:
  void lock_shared() {
    for (int spins = 0;; ++spins) {
      uint32_t s = state_.load(std::memory_order_relaxed);
      if (!(s & kWriter) && state_.compare_exchange_weak(s, s + 1, std::memory_order_acquire))
        return;
      backoff(spins);
    }
  }
  void unlock_shared() { state_.fetch_sub(1, std::memory_order_release); }

  void lock() {
    for (int spins = 0;; ++spins) {
      uint32_t s = state_.load(std::memory_order_relaxed);
      if (!(s & kWriter) && state_.compare_exchange_weak(s, s | kWriter, std::memory_order_acquire))
        break;
      backoff(spins);
    }
    for (int spins = 0; (state_.load(std::memory_order_acquire) & ~kWriter) != 0; ++spins)
      backoff(spins);
  }
  void unlock() { state_.store(0, std::memory_order_release); }

 private:
  static constexpr uint32_t kWriter = 0x80000000u;
  static void backoff(int spins) {
    if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
      _mm_pause();
#endif
    } else {
      std::this_thread::yield();
    }
  }
  std::atomic<uint32_t> state_{0};
};

} // namespace vantor
