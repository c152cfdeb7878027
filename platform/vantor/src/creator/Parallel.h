#pragma once
// The grid work of a build shared among threads. Tasks are numbered and
// each writes only its own results, so a build gives the same bytes
// whatever the number of threads that ran it.

#include <atomic>
#include <cstddef>
#include <functional>

namespace vantor::creator {

// Threads for a build: `requested` if positive, else the cores this process
// may run on.
int buildThreads(int requested);

// Runs task(i) for every i in [0, count) on up to `threads` threads, the
// calling one among them, taking the tasks in order. Once `cancelled` is
// set no task starts. `done(finished)` is called on the calling thread only,
// after each task it finishes, with the number of tasks finished so far.
// An exception in a task stops the others and is rethrown here.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& task,
                 const std::atomic<bool>* cancelled = nullptr,
                 const std::function<void(size_t)>& done = {});

// Where the members of a team meet between the steps of their work. It
// spins while it waits: a step of an iterative solve lasts microseconds,
// less than a sleeping thread takes to wake.
class TeamBarrier {
 public:
  explicit TeamBarrier(int members) : members_(members) {}
  // Returns once every member has arrived; throws Broken if a member
  // left the work with an exception, so that the others do not wait on it.
  void wait();
  void breakDown() { broken_.store(true, std::memory_order_release); }
  struct Broken {};

 private:
  const int members_;
  std::atomic<int> arrived_{0};
  std::atomic<unsigned> round_{0};
  std::atomic<bool> broken_{false};
};

// Runs work(member, members, barrier) on up to `threads` threads at once,
// the calling one as member 0, for work that goes in steps each member
// takes its share of. What a member computes must not depend on `members`
// if the result is to be the same on any number of threads. An exception
// in one member stops the others at their next wait and is rethrown here.
void together(int threads, const std::function<void(int member, int members, TeamBarrier& barrier)>& work);

} // namespace vantor::creator
