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

} // namespace vantor::creator
