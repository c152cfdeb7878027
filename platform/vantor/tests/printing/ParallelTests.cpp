// A team of threads working in steps: every member sees the others' step
// done before it takes the next, and a failing member does not leave the
// others waiting.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "creator/Parallel.h"

namespace {

using vantor::creator::TeamBarrier;
using vantor::creator::together;

TEST(Team, EveryMemberSeesEveryStepDoneBeforeTheNext) {
  for (int threads : {1, 3, 6}) {
    std::vector<int> step(static_cast<size_t>(threads), -1);
    std::vector<int> seen(static_cast<size_t>(threads), 0);
    int counted = 0;
    together(threads, [&](int member, int members, TeamBarrier& barrier) {
      if (member == 0)
        counted = members;
      for (int s = 0; s < 300; ++s) {
        step[static_cast<size_t>(member)] = s;
        barrier.wait();
        for (int other = 0; other < members; ++other)
          if (step[static_cast<size_t>(other)] == s)
            ++seen[static_cast<size_t>(member)];
        barrier.wait();
      }
    });
    ASSERT_EQ(counted, threads);
    for (int member = 0; member < threads; ++member)
      EXPECT_EQ(seen[static_cast<size_t>(member)], 300 * threads) << member << " of " << threads;
  }
}

TEST(Team, AFailingMemberStopsTheOthersAndItsErrorIsRethrown) {
  int waitsAfter = 0;
  try {
    together(4, [&](int member, int, TeamBarrier& barrier) {
      for (int s = 0; s < 100; ++s) {
        if (member == 2 && s == 10)
          throw std::runtime_error("member 2 failed");
        barrier.wait();
        if (s > 10 && member == 0)
          ++waitsAfter;
      }
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "member 2 failed");
  }
  EXPECT_EQ(waitsAfter, 0);
}

}  // namespace
