#pragma once
// Watches the process's file-creation mask. Code that reads the mask by
// setting it (umask(0), then back) changes it for every thread in between, and
// a file another thread creates in that moment gets the wrong permissions. The
// probe sees every such change, however short: it stands in for umask() in the
// test program and counts the calls that set a different mask.

#include <sys/types.h>

namespace vdt::test {

// Calls so far, from any thread, that set a mask other than the current one.
int umaskChanges();

// Sets the mask for a scope, then puts the old one back.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask);
  ~ScopedUmask();
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t saved_;
};

// The permission bits of a file (07777), or -1 when it cannot be read.
int fileMode(const char* path);

} // namespace vdt::test
