#pragma once
// The tests' and benchmarks' press, colorimetry and engine: the libraries
// this build bundles (VDT_FRAMEWORKS_DIR, as the test and benchmark targets
// define it), reached through the binder as the programs reach them.

#include "Binder.h"
#include "VirtualScanner.h"

#include <cstdlib>

namespace scantargets {

inline Engines& bundledEngines() {
  static Engines e(VDT_FRAMEWORKS_DIR "/libVantor.so", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  return e;
}

// The binder's libVantor, pointed at the bundled one.
inline vdt::binder::Library& bundledVantor() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  return vdt::binder::vantor();
}

} // namespace scantargets
