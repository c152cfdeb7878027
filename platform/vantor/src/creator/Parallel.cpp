#include "creator/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vantor::creator {

int buildThreads(int requested) {
  if (requested > 0)
    return requested;
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  // A process held to fewer cores (taskset, a container's CPU set) gains
  // nothing from more threads.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int allowed = CPU_COUNT(&set);
    if (allowed > 0)
      cores = cores > 0 ? std::min(cores, allowed) : allowed;
  }
  return std::max(cores, 1);
}

void parallelFor(size_t count, int threads, const std::function<void(size_t)>& task,
                 const std::atomic<bool>* cancelled, const std::function<void(size_t)>& done) {
  std::atomic<size_t> next{0}, finished{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorMutex;
  auto stopping = [&] { return failed.load(std::memory_order_relaxed) || (cancelled && cancelled->load()); };
  auto work = [&](bool caller) {
    try {
      for (size_t i = next++; i < count && !stopping(); i = next++) {
        task(i);
        const size_t n = ++finished;
        if (caller && done)
          done(n);
      }
    } catch (...) {
      std::lock_guard lock(errorMutex);
      if (!error)
        error = std::current_exception();
      failed = true;
    }
  };
  const size_t helpers = std::min(count, static_cast<size_t>(std::max(threads, 1))) - (count > 0 ? 1 : 0);
  std::vector<std::thread> pool;
  pool.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) {
    try {
      pool.emplace_back(work, false);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those there are do the work
    }
  }
  work(true);
  for (std::thread& t : pool)
    t.join();
  if (error)
    std::rethrow_exception(error);
}

void TeamBarrier::wait() {
  const unsigned round = round_.load(std::memory_order_acquire);
  if (arrived_.fetch_add(1, std::memory_order_acq_rel) + 1 == members_) {
    arrived_.store(0, std::memory_order_relaxed);
    round_.store(round + 1, std::memory_order_release);
    return;
  }
  for (unsigned spins = 0; round_.load(std::memory_order_acquire) == round; ++spins) {
    if (broken_.load(std::memory_order_acquire))
      throw Broken{};
    // A member held up (a machine with more threads than cores) is let run.
    if (spins < 8192) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    } else {
      std::this_thread::yield();
    }
  }
}

void together(int threads, const std::function<void(int, int, TeamBarrier&)>& work) {
  // The members are counted once every thread that could be had has been
  // started: they wait for the count before they begin.
  std::atomic<int> members{0};
  std::atomic<bool> counted{false};
  std::unique_ptr<TeamBarrier> barrier;
  std::exception_ptr error;
  std::mutex errorMutex;
  auto run = [&](int member) {
    while (!counted.load(std::memory_order_acquire))
      std::this_thread::yield();
    try {
      work(member, members.load(std::memory_order_relaxed), *barrier);
    } catch (const TeamBarrier::Broken&) {
    } catch (...) {
      {
        std::lock_guard lock(errorMutex);
        if (!error)
          error = std::current_exception();
      }
      barrier->breakDown();
    }
  };
  std::vector<std::thread> pool;
  const int wanted = std::max(threads, 1);
  pool.reserve(static_cast<size_t>(wanted - 1));
  for (int t = 1; t < wanted; ++t) {
    try {
      pool.emplace_back(run, t);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those there are do the work
    }
  }
  members = static_cast<int>(pool.size()) + 1;
  barrier = std::make_unique<TeamBarrier>(members.load());
  counted.store(true, std::memory_order_release);
  run(0);
  for (std::thread& t : pool)
    t.join();
  if (error)
    std::rethrow_exception(error);
}

} // namespace vantor::creator
