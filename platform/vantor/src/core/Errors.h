#pragma once
// Engine errors inside the library: a failure throws vantor::Error with its
// KV_ERR_* code; the exported function's guard turns it into the caller's
// error code and the function's neutral result. Nothing escapes the C
// interface.

#include "Vantor.h"

#include <cstdint>
#include <new>
#include <utility>

namespace vantor {

class Error {
 public:
  explicit Error(int64_t code) : code_(code) {}
  int64_t code() const { return code_; }

 private:
  int64_t code_;
};

[[noreturn]] inline void fail(int64_t code) { throw Error(code); }

inline void require(bool condition, int64_t code) {
  if (!condition)
    fail(code);
}

// Runs body; on success writes 0 to *error and returns body's result, on
// failure writes the code and returns fallback.
template <typename R, typename F>
R guarded(int64_t* error, R fallback, F&& body) noexcept {
  try {
    R result = std::forward<F>(body)();
    if (error)
      *error = KV_OK;
    return result;
  } catch (const Error& e) {
    if (error)
      *error = e.code();
  } catch (const std::bad_alloc&) {
    if (error)
      *error = KV_ERR_MEM_ALLOC;
  } catch (...) {
    if (error)
      *error = KV_ERR_UNEXPECTED_EXCEPTION;
  }
  return fallback;
}

// For functions without an error code (releases, strings, versions).
template <typename R, typename F>
R quiet(R fallback, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return fallback;
  }
}

} // namespace vantor
