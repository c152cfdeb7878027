/*
 * Makes Enter block until the holding thread calls Leave.
 */
#include "Lock.h"

namespace MCLInternal {

Lock::Lock() {
  pthread_mutex_init(&mMutex, nullptr);
}

Lock::~Lock() {
  // The mutex must be unlocked by now.
  pthread_mutex_destroy(&mMutex);
}

void Lock::Enter() {
  pthread_mutex_lock(&mMutex);
}

void Lock::Leave() {
  pthread_mutex_unlock(&mMutex);
}

} // namespace MCLInternal
