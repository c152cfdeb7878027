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
// pass after another (the steps of an iterative solve), in lanes that are
// independent of each other (the channels of a fit): the lanes run side by
// side, each pass of a lane is shared among the threads. While one lane
// waits for the last task of its pass, the threads take the other lanes'
// tasks. A task is kept on the thread that ran it in the pass before where
// that thread is free, its cache holding what the task reads.
class Passes {
 public:
  Passes(int threads, size_t lanes, size_t tasks);
  ~Passes();
  Passes(const Passes&) = delete;
  Passes& operator=(const Passes&) = delete;

  // Runs steps(lane) for every lane, side by side on the threads at hand,
  // and returns once all are done; an exception in one ends the others at
  // their next pass and is rethrown here.
  void run(const std::function<void(size_t lane)>& steps);
  // Within the lane's steps: task(i) for every i in [0, tasks), returning
  // once every one is done.
  void pass(size_t lane, const std::function<void(size_t)>& task);

 private:
  struct Shared;
  size_t lanes_, tasks_;
  std::unique_ptr<Shared> shared_;  // none on one thread
};

} // namespace vantor::creator
