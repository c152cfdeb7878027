#include "creator/Parallel.h"

#include <sched.h>

#include <algorithm>
#include <exception>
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

} // namespace vantor::creator
