/*
 * Throws exceptions from timer slots, from a guarded call and from the crash hook itself, and
 * checks that they end up as reports and do not escape. The hook is shared by the whole process,
 * so each test sets its own and clears it at the end.
 */
#include "GuardedApplication.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using vdt::desktop::CrashReport;
using vdt::desktop::GuardedApplication;

namespace {
// The hook holds a pointer to this object, so the destructor must clear it before the reports go
// away.
struct HookCapture {
  std::vector<CrashReport> reports;
  HookCapture() {
    GuardedApplication::setCrashHook([this](const CrashReport& r) { reports.push_back(r); });
  }
  ~HookCapture() { GuardedApplication::setCrashHook({}); }
};
// Not derived from std::exception, so it has no message to offer and is known by its type alone.
struct CustomError {};
} // namespace

TEST(GuardedApplication, ExceptionInASlotReachesTheHookAndTheLoopGoesOn) {
  HookCapture capture;
  bool after = false;
  QTimer::singleShot(0, [] { throw std::runtime_error("boom in a slot"); });
  QTimer::singleShot(10, [] { throw CustomError{}; });
  // Runs last and is what ends the loop, so exec() returns 0 only if the loop outlived both
  // throws.
  QTimer::singleShot(20, [&] {
    after = true;
    QCoreApplication::quit();
  });
  EXPECT_EQ(QCoreApplication::exec(), 0);
  EXPECT_TRUE(after);
  ASSERT_EQ(capture.reports.size(), 2u);
  EXPECT_EQ(capture.reports[0].message, "boom in a slot");
  EXPECT_EQ(capture.reports[0].type, "std::runtime_error");
  EXPECT_TRUE(capture.reports[1].type.contains("CustomError"));
}

TEST(GuardedApplication, GuardedRunsAndReports) {
  HookCapture capture;
  EXPECT_TRUE(GuardedApplication::guarded([] {}, "nothing"));
  EXPECT_FALSE(GuardedApplication::guarded([] { throw std::logic_error("bad"); }, "start-up"));
  // One report for two calls: the function that did not throw left none.
  ASSERT_EQ(capture.reports.size(), 1u);
  EXPECT_EQ(capture.reports[0].context, "start-up");
  EXPECT_EQ(capture.reports[0].message, "bad");
}

TEST(GuardedApplication, AHookThatThrowsDoesNotEscape) {
  GuardedApplication::setCrashHook([](const CrashReport&) { throw std::runtime_error("hook"); });
  EXPECT_NO_THROW(GuardedApplication::reportException(std::make_exception_ptr(std::runtime_error("x")), "t"));
  GuardedApplication::setCrashHook({});
}
