// Progress controls: value, stop and release, from several threads.

#include "VantorProfiling.h"
#include "creator/Progress.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using vantor::ProgressControl;

// Drives a progress control both through its C handle interface and through the shared object
// behind the handle, and checks that the two see the same state. progressControlOf turns a handle
// into a shared pointer, and buildContextOf turns that pointer into what a build uses: a progress
// callback taking a fraction, and a cancelled flag. Fractions reported through the callback are
// read back by handle as whole numbers, and a stop requested by handle is read back through the
// flag. The last case does this from several threads at once.
TEST(ProgressControl, StartsAtZeroAndStops) {
  int64_t err = -1;
  const KvHandle c = KvProgressControlObjectCreate(100, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(c, 0);
  EXPECT_EQ(KvProgressControlGetCurrentValue(c, &err), 0);
  EXPECT_EQ(err, 0);
  // Reset so that the 0 checked below must have been written by the stop call and is not left from
  // the call before.
  err = -1;
  EXPECT_EQ(KvProgressControlStopProcess(c, &err), 1);
  EXPECT_EQ(err, 0);
  // Stopping again is harmless.
  EXPECT_EQ(KvProgressControlStopProcess(c, &err), 1);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(vantor::progressControlOf(c)->stopped());
  EXPECT_EQ(KvProgressControlObjectRelease(c), 1);
  // The first release took the handle away, so the second finds nothing to release and says so
  // with 0.
  EXPECT_EQ(KvProgressControlObjectRelease(c), 0);
}

TEST(ProgressControl, BadArgumentsGiveCodes) {
  int64_t err = 0;
  EXPECT_EQ(KvProgressControlObjectCreate(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvProgressControlObjectCreate(-100, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(KvProgressControlGetCurrentValue(0, &err), -1);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(KvProgressControlStopProcess(12345, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // A handle of another kind is refused, not cast.
  KvHandle map = KvNameValueMapCreate(&err);
  EXPECT_EQ(KvProgressControlStopProcess(map, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // A refused release must leave the map alive, because its own release function still has to run
  // on it.
  EXPECT_EQ(KvProgressControlObjectRelease(map), 0);
  KvNameValueMapRelease(map);
  EXPECT_EQ(KvProgressControlObjectRelease(0), 0);
  // Null error addresses are allowed.
  const KvHandle c = KvProgressControlObjectCreate(100, nullptr);
  EXPECT_GT(c, 0);
  EXPECT_EQ(KvProgressControlGetCurrentValue(c, nullptr), 0);
  KvProgressControlObjectRelease(c);
}

TEST(ProgressControl, ValueFollowsTheBuildAndNeverFalls) {
  int64_t err = 0;
  const KvHandle h = KvProgressControlObjectCreate(100, &err);
  auto c = vantor::progressControlOf(h);
  const auto ctx = vantor::buildContextOf(c);
  ASSERT_TRUE(ctx.progress);
  ctx.progress(0.25);
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), 25);
  ctx.progress(0.1);  // late report of an earlier stage
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), 25);
  ctx.progress(1.0);
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), 100);
  // A fraction above 1 is held at the maximum: 7.0 reads as 100, not 700.
  ctx.progress(7.0);
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), 100);
  EXPECT_FALSE(ctx.cancelled->load());
  KvProgressControlStopProcess(h, &err);
  EXPECT_TRUE(ctx.cancelled->load());
  KvProgressControlObjectRelease(h);

  // Another maximum scales the same way.
  const KvHandle h7 = KvProgressControlObjectCreate(7, &err);
  vantor::buildContextOf(vantor::progressControlOf(h7)).progress(0.5);
  // 0.5 * 7 = 3.5 reads as 3, so a half is not rounded up.
  EXPECT_EQ(KvProgressControlGetCurrentValue(h7, &err), 3);
  KvProgressControlObjectRelease(h7);
}

// A build holds its control: releasing the handle while it runs leaves the
// build's reports and stop check working.
TEST(ProgressControl, ReleaseWhileABuildHoldsIt) {
  int64_t err = 0;
  const KvHandle h = KvProgressControlObjectCreate(100, &err);
  // This second owner keeps the control alive once the handle is gone; after that the value can be
  // read from the object but no longer by handle.
  std::shared_ptr<ProgressControl> held = vantor::progressControlOf(h);
  const auto ctx = vantor::buildContextOf(held);
  EXPECT_EQ(KvProgressControlObjectRelease(h), 1);
  ctx.progress(0.5);
  EXPECT_EQ(held->value(), 50);
  EXPECT_FALSE(ctx.cancelled->load());
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), -1);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(vantor::progressControlOf(0), nullptr);
  EXPECT_FALSE(vantor::buildContextOf(nullptr).progress);
}

TEST(ProgressControl, ThreadsRaiseReadAndStopTogether) {
  int64_t err = 0;
  const KvHandle h = KvProgressControlObjectCreate(100, &err);
  const auto ctx = vantor::buildContextOf(vantor::progressControlOf(h));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&ctx, t] {
      // The largest fraction is (1000 + 3) / 1003.0 = 1, so just the last report of thread 3
      // reaches the maximum of 100.
      for (int i = 0; i <= 1000; ++i)
        ctx.progress((i + t) / 1003.0);
    });
  // Written by the reader thread alone and looked at after its join, so a plain bool is enough.
  bool monotone = true;
  std::thread reader([&] {
    int32_t last = 0;
    for (int i = 0; i < 2000; ++i) {
      int64_t e = 0;
      const int32_t v = KvProgressControlGetCurrentValue(h, &e);
      monotone = monotone && e == 0 && v >= last && v <= 100;
      last = v;
    }
    // The stop may land while the other threads still report. The value must reach 100 either way,
    // so a stop must not block later reports.
    int64_t e = 0;
    KvProgressControlStopProcess(h, &e);
  });
  for (auto& t : threads)
    t.join();
  reader.join();
  EXPECT_TRUE(monotone);
  EXPECT_EQ(KvProgressControlGetCurrentValue(h, &err), 100);
  EXPECT_TRUE(ctx.cancelled->load());
  KvProgressControlObjectRelease(h);
}

} // namespace
