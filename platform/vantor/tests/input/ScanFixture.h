#pragma once
// The scanner profile tests: builds as the profiling program makes them
// (ScanBuild.h), and their figures and statistics read with the tests'
// expectations.

#include "ScanBuild.h"

#include <gtest/gtest.h>

namespace scantest {

inline double figure(const Build& b, const char* getter) {
  int64_t error = 0;
  const double v = engine().call<double(KvHandle, int64_t*)>(getter, b.params, &error);
  EXPECT_EQ(error, 0) << getter;
  return v;
}

inline double statistic(const Build& b, const char* getter) {
  int64_t error = 0;
  double v = -1;
  EXPECT_EQ((engine().call<uint8_t(KvHandle, double*, int64_t*)>(getter, b.profile, &v, &error)), 1) << getter;
  EXPECT_EQ(error, 0) << getter;
  return v;
}

} // namespace scantest
