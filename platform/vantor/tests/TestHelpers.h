#pragma once
// Small helpers for the engine's tests: owned handles and error codes.

#include "Vantor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::test {

inline KvHandle color(int32_t space, std::vector<double> v) {
  int64_t err = 0;
  KvHandle h = KvColorCreate(v.data(), static_cast<int32_t>(v.size()), space, 0, &err);
  return err == 0 ? h : 0;
}
inline KvHandle lab(double L, double a, double b) { return color(KV_CS_LAB, {L, a, b}); }
inline KvHandle lab_(const std::vector<double>& v) { return color(KV_CS_LAB, v); }

inline std::vector<double> coordinates(KvHandle c) {
  int64_t err = 0;
  const int64_t n = KvColorGetNumberOfCoordinates(c, &err);
  std::vector<double> v(static_cast<size_t>(n));
  if (n > 0)
    KvColorGetCoordinates(c, v.data(), &err);
  return err == 0 ? v : std::vector<double>{};
}

// Takes an engine string handle over and returns its text.
inline std::string take(KvHandle s) {
  std::string t = KvUniStringToUtf8(s);
  KvUniStringRelease(s);
  return t;
}

struct Str {
  explicit Str(const std::string& s) : h(KvUniStringCreate(s.c_str())) {}
  ~Str() { KvUniStringRelease(h); }
  KvHandle h;
};

} // namespace vantor::test
