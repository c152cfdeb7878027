#pragma once
// CTest runs a suite's tests in one process. Between two of them the process
// gets a fresh private home (renewHome), unless the executable's tests share
// one start on purpose (VDT_TEST_ONE_HOME, set by vdt_test's SUITES), and a sanitizer report that stops
// the process names the test that was running, besides GoogleTest's last
// "[ RUN      ]" line. Included once, by each test main.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define VDT_TEST_DEATH_CALLBACK 1
#endif
#endif

namespace vdt::test {

class EachTestApart : public ::testing::EmptyTestEventListener {
 public:
  static void install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachTestApart(std::getenv("VDT_TEST_ONE_HOME") == nullptr));
#ifdef VDT_TEST_DEATH_CALLBACK
    __sanitizer_set_death_callback(&EachTestApart::reportRunningTest);
#endif
  }

 private:
  explicit EachTestApart(bool renewHomes) : renewHomes_(renewHomes) {}
  static std::string& running() {
    static std::string name;
    return name;
  }
  static void reportRunningTest() {
    if (!running().empty())
      std::fprintf(stderr, "[  FAILED  ] %s: stopped by the sanitizer while it ran\n", running().c_str());
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    running() = std::string(test.test_suite_name()) + '.' + test.name();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    running().clear();
    if (renewHomes_)
      renewHome();
  }
  const bool renewHomes_;
};

} // namespace vdt::test
