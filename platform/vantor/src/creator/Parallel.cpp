#include "creator/Parallel.h"

#include <sched.h>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/partitioner.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <thread>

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
  explicit Shared(int threads) : arena(threads) {}
  tbb::task_arena arena;
  tbb::affinity_partitioner affinity;  // which thread ran which task
};

Passes::Passes(int threads, size_t tasks) : tasks_(tasks) {
  const int wanted = static_cast<int>(std::min(tasks, static_cast<size_t>(std::max(threads, 1))));
  if (wanted > 1)
    shared_ = std::make_unique<Shared>(wanted);
}

Passes::~Passes() = default;

void Passes::run(const std::function<void()>& steps) {
  if (shared_)
    shared_->arena.execute(steps);
  else
    steps();
}

void Passes::pass(const std::function<void(size_t)>& task) {
  if (!shared_) {
    for (size_t i = 0; i < tasks_; ++i)
      task(i);
    return;
  }
  tbb::parallel_for(
      tbb::blocked_range<size_t>(0, tasks_, 1),
      [&](const tbb::blocked_range<size_t>& range) {
        for (size_t i = range.begin(); i != range.end(); ++i)
          task(i);
      },
      shared_->affinity);
}

} // namespace vantor::creator
