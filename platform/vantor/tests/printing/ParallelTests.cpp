// The build's shared work: lanes of passes that each see their pass before
// done, loops whose failures and stops reach the caller, and never more
// threads than the cores the process may run on.

#include <gtest/gtest.h>

#include <sched.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "creator/Parallel.h"

namespace {

using vantor::creator::buildThreads;
using vantor::creator::parallelFor;
using vantor::creator::Passes;

// Each lane alternates a writing pass with a reading pass over the same twelve slots. The slots
// are plain ints, so a pass must also make its tasks' writes visible to whatever runs next in that
// lane, on whichever thread.
TEST(Passes, EveryTaskSeesEveryTaskOfItsLanesPassBeforeDone) {
  // These counts lie below, at and above the three lanes.
  for (int threads : {1, 3, 6}) {
    constexpr size_t kLanes = 3, kTasks = 12;
    std::array<std::vector<int>, kLanes> step, seen;
    std::array<int, kLanes> between{};
    for (size_t lane = 0; lane < kLanes; ++lane) {
      // Starting at -1 keeps a task that has not run from passing for one that ran in round 0.
      step[lane].assign(kTasks, -1);
      seen[lane].assign(kTasks, 0);
    }
    Passes passes(threads, kLanes, kTasks);
    passes.run([&](size_t lane) {
      std::vector<int>& mine = step[lane];
      for (int s = 0; s < 300; ++s) {
        passes.pass(lane, [&](size_t t) { mine[t] = s; });
        // What lies between the passes sees the whole pass.
        for (int v : mine)
          between[lane] += v == s;
        // Each task reads all twelve slots but writes only its own counter. A task that started
        // before the writing pass ended would find s - 1 in some slot and count fewer than 12 for
        // the round.
        passes.pass(lane, [&](size_t t) {
          for (int v : mine)
            seen[lane][t] += v == s;
        });
      }
    });
    for (size_t lane = 0; lane < kLanes; ++lane) {
      // 300 rounds of 12 matching slots make 3600, so a single stale read leaves the sum short.
      EXPECT_EQ(between[lane], 300 * static_cast<int>(kTasks)) << "lane " << lane << " on " << threads << " threads";
      for (size_t t = 0; t < kTasks; ++t)
        EXPECT_EQ(seen[lane][t], 300 * static_cast<int>(kTasks))
            << "lane " << lane << ", task " << t << " on " << threads << " threads";
    }
  }
}

TEST(Passes, AFailingTaskEndsTheWorkAndItsErrorIsRethrown) {
  for (int threads : {1, 4}) {
    std::atomic<int> passesAfter{0};
    Passes passes(threads, 3, 8);
    try {
      passes.run([&](size_t lane) {
        for (int s = 0; s < 100; ++s)
          passes.pass(lane, [&](size_t t) {
            if (lane == 1 && t == 5 && s == 10)
              throw std::runtime_error("task 5 failed");
            // Only later rounds of the failing lane count. Other tasks of round 10 may already be
            // running when task 5 throws, and the other lanes may be at any round.
            if (lane == 1 && s > 10)
              ++passesAfter;
          });
      });
      FAIL() << "no exception on " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 5 failed");
    }
    EXPECT_EQ(passesAfter.load(), 0) << threads << " threads";
  }
}

TEST(ParallelFor, EveryTaskRunsOnceAndProgressIsToldOnTheCallingThread) {
  for (int threads : {1, 2, 5}) {
    constexpr size_t kCount = 500;
    // The vector gets its full size here because atomics can be neither copied nor moved.
    std::vector<std::atomic<int>> runs(kCount);
    const std::thread::id caller = std::this_thread::get_id();
    size_t last = 0;
    bool increasing = true, onCaller = true;
    parallelFor(
        kCount, threads, [&](size_t i) { ++runs[i]; }, nullptr,
        [&](size_t finished) {
          // These flags are plain variables, which is sound only while progress is told on the
          // calling thread.
          onCaller = onCaller && std::this_thread::get_id() == caller;
          // Reports may skip numbers, say from 3 to 7, but may not repeat or fall back.
          increasing = increasing && finished > last && finished <= kCount;
          last = finished;
        });
    for (size_t i = 0; i < kCount; ++i)
      ASSERT_EQ(runs[i].load(), 1) << "task " << i << " on " << threads << " threads";
    EXPECT_TRUE(onCaller);
    EXPECT_TRUE(increasing);
    EXPECT_GT(last, 0u);
  }
}

TEST(ParallelFor, AStoppedLoopStartsNoTaskAndAFailureIsRethrown) {
  for (int threads : {1, 4}) {
    // The flag is set before the loop begins, so even one started task is an error and not a
    // matter of timing.
    const std::atomic<bool> stopped{true};
    std::atomic<int> started{0};
    parallelFor(100, threads, [&](size_t) { ++started; }, &stopped);
    EXPECT_EQ(started.load(), 0) << threads << " threads";
    try {
      parallelFor(100, threads, [&](size_t i) {
        if (i == 7)
          throw std::runtime_error("task 7 failed");
      });
      FAIL() << "no exception on " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 7 failed");
    }
  }
}

// A process held to two cores (taskset, a container) gets two threads,
// however many are asked for.
TEST(BuildThreads, NeverMoreThanTheCoresTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  std::vector<int> cores;
  // The two cores come from the process's own mask, as cores 0 and 1 may be closed to it.
  for (int c = 0; c < CPU_SETSIZE && cores.size() < 2; ++c)
    if (CPU_ISSET(c, &all))
      cores.push_back(c);
  EXPECT_EQ(buildThreads(0), CPU_COUNT(&all));
  EXPECT_EQ(buildThreads(1), 1);
  if (cores.size() < 2)
    GTEST_SKIP() << "one core only";
  int unasked = 0, asked = 0;
  // sched_getaffinity(0) is the calling thread's: a thread of its own is
  // held to two cores.
  std::thread held([&] {
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int c : cores)
      CPU_SET(c, &two);
    // On failure both results stay 0 and the checks after the join fail.
    if (sched_setaffinity(0, sizeof two, &two) != 0)
      return;
    unasked = buildThreads(0);
    asked = buildThreads(8);
  });
  // The join makes the thread's writes to the two plain ints visible here.
  held.join();
  EXPECT_EQ(unasked, 2);
  EXPECT_EQ(asked, 2);
}

}  // namespace
