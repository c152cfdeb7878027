#pragma once
// The grid work of a build shared among threads. Tasks are numbered and
// each writes only its own results, so a build gives the same bytes
// whatever the number of threads that ran it.
//
// The threads are oneTBB's: a task is taken by whichever thread is free,
// so a thread the system holds up (another program on its core) delays
// only the task it is running, never those it has not started, and a
// thread with nothing to do sleeps instead of spinning.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace vantor::creator {

// Threads for a build: `requested` if positive, else as many as there are
// cores; never more than the cores this process may run on.
int buildThreads(int requested);

// Runs task(i) for every i in [0, count) on up to `threads` threads, the
// calling one among them. Once `cancelled` is set no task starts.
// `done(finished)` is called on the calling thread only, after each task it
// finishes, with the number of tasks finished so far. An exception in a
// task stops the others and is rethrown here.
void parallelFor(size_t count, int threads, const std::function<void(size_t)>& task,
                 const std::atomic<bool>* cancelled = nullptr,
                 const std::function<void(size_t)>& done = {});

// Work that goes in many short passes over the same numbered tasks, one
// pass after another (the steps of an iterative solve): the calling thread
// runs the steps and what lies between the passes, each pass is shared
// among the threads. A task is kept on the thread that ran it in the pass
// before where that thread is free, its cache holding what the task reads.
class Passes {
 public:
  Passes(int threads, size_t tasks);
  ~Passes();
  Passes(const Passes&) = delete;
  Passes& operator=(const Passes&) = delete;

  // Runs steps() on the calling thread with the threads at hand; what it
  // throws is rethrown here.
  void run(const std::function<void()>& steps);
  // Within run(): task(i) for every i in [0, tasks), returning once every
  // one is done. An exception in a task stops the pass and is rethrown.
  void pass(const std::function<void(size_t)>& task);

 private:
  struct Shared;
  size_t tasks_;
  std::unique_ptr<Shared> shared_;  // none on one thread
};

} // namespace vantor::creator
