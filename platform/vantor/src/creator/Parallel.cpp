#include "creator/Parallel.h"

#include <sched.h>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace vantor::creator {

namespace {

// The cores this process may run on (taskset, a container's CPU set).
int allowedCores() {
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0)
      cores = cores > 0 ? std::min(cores, allowed) : allowed;
  }
  return std::max(cores, 1);
}

} // namespace

int buildThreads(int requested) {
  const int cores = allowedCores();
  // More threads than cores only take turns at them.
  return requested > 0 ? std::min(requested, cores) : cores;
}

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& task,
                 const std::atomic<bool>* cancelled, const std::function<void(size_t)>& done) {
  auto stopping = [&] { return cancelled && cancelled->load(std::memory_order_relaxed); };
  const size_t wanted = std::min(count, static_cast<size_t>(std::max(threads, 1)));
  if (wanted <= 1) {
    for (size_t i = 0; i < count && !stopping(); ++i) {
      task(i);
      if (done)
        done(i + 1);
    }
    return;
  }
  std::atomic<size_t> finished{0};
  const std::thread::id caller = std::this_thread::get_id();
  tbb::task_arena arena(static_cast<int>(wanted));
  arena.execute([&] {
    // One task at a time, so that a thread held up holds up one task only.
    tbb::parallel_for(
        tbb::blocked_range<size_t>(0, count, 1),
        [&](const tbb::blocked_range<size_t>& range) {
          for (size_t i = range.begin(); i != range.end(); ++i) {
            if (stopping())
              return;
            task(i);
            const size_t n = ++finished;
            if (done && std::this_thread::get_id() == caller)
              done(n);
          }
        },
        tbb::simple_partitioner());
  });
}

struct Passes::Shared {
  Shared(int threads, size_t lanes) : arena(threads), affinity(lanes) {}
  tbb::task_arena arena;
  std::vector<tbb::affinity_partitioner> affinity;  // per lane: which thread ran which task
};

namespace {

// Ends a lane whose fellow lane failed; the failure is what is rethrown.
struct LaneStopped {};

} // namespace

Passes::Passes(int threads, size_t lanes, size_t tasks) : lanes_(lanes), tasks_(tasks) {
  const int wanted = static_cast<int>(std::min(lanes * tasks, static_cast<size_t>(std::max(threads, 1))));
  if (wanted > 1)
    shared_ = std::make_unique<Shared>(wanted, lanes);
}

Passes::~Passes() = default;

void Passes::run(const std::function<void(size_t)>& steps) {
  if (!shared_) {
    for (size_t lane = 0; lane < lanes_; ++lane)
      steps(lane);
    return;
  }
  shared_->arena.execute([&] {
    tbb::parallel_for(
        tbb::blocked_range<size_t>(0, lanes_, 1),
        [&](const tbb::blocked_range<size_t>& range) {
          for (size_t lane = range.begin(); lane != range.end(); ++lane) {
            try {
              steps(lane);
            } catch (const LaneStopped&) {
            }
          }
        },
        tbb::simple_partitioner());
  });
}

void Passes::pass(size_t lane, const std::function<void(size_t)>& task) {
  if (!shared_) {
    for (size_t i = 0; i < tasks_; ++i)
      task(i);
    return;
  }
  // A thread waiting for the pass takes only this pass's tasks, never
  // another lane's whole steps, which would hold this lane up until they
  // end.
  tbb::this_task_arena::isolate([&] {
    tbb::parallel_for(
        tbb::blocked_range<size_t>(0, tasks_, 1),
        [&](const tbb::blocked_range<size_t>& range) {
          for (size_t i = range.begin(); i != range.end(); ++i)
            task(i);
        },
        shared_->affinity[lane]);
  });
  // Another lane failed: its error is rethrown, this lane's results are not
  // looked at.
  if (tbb::is_current_task_group_canceling())
    throw LaneStopped{};
}

} // namespace vantor::creator
