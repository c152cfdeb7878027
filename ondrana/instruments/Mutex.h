#pragma once
// A thin wrapper of a system mutex, and a locker that holds one for its scope
// (also when an exception leaves the scope).

#include <pthread.h>

class Mutex {
 public:
  Mutex() = default;
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Each passes straight to the system call and gives its result.
  int init() { return pthread_mutex_init(&mutex_, nullptr); }
  int destroy() { return pthread_mutex_destroy(&mutex_); }
  int lock() { return pthread_mutex_lock(&mutex_); }
  int unlock() { return pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

class MutexLocker {
 public:
  explicit MutexLocker(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
  ~MutexLocker() { mutex_.unlock(); }
  MutexLocker(const MutexLocker&) = delete;
  MutexLocker& operator=(const MutexLocker&) = delete;

 private:
  Mutex& mutex_;
};
