#include "UmaskProbe.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <atomic>

namespace {
std::atomic<int> changes{0};
}

// Linked into a test program, this umask() is the one the code under test
// calls; it passes the call on to the C library's.
extern "C" mode_t umask(mode_t mask) noexcept {
  using Real = mode_t (*)(mode_t);
  static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "umask"));
  const mode_t old = real(mask);
  if ((old & 0777) != (mask & 0777))
    changes.fetch_add(1);
  return old;
}

namespace vdt::test {

int umaskChanges() { return changes.load(); }

ScopedUmask::ScopedUmask(mode_t mask) : saved_(::umask(mask)) {}

ScopedUmask::~ScopedUmask() { ::umask(saved_); }

int fileMode(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0)
    return -1;
  return static_cast<int>(st.st_mode & 07777);
}

} // namespace vdt::test
