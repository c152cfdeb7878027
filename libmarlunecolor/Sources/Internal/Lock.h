#pragma once
// One non-recursive mutex of the threads library, with default attributes.

#include <pthread.h>

namespace MCLInternal {

class Lock {
public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void Enter();
  void Leave();

private:
  pthread_mutex_t mMutex;
};

// Holds a lock for the life of a scope.
class Locker {
public:
  explicit Locker(Lock& lock) : mLock(lock) { mLock.Enter(); }
  ~Locker() { mLock.Leave(); }
  Locker(const Locker&) = delete;
  Locker& operator=(const Locker&) = delete;

private:
  Lock& mLock;
};

} // namespace MCLInternal
