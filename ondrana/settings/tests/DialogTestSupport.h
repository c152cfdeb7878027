#pragma once
// Shared helpers of the information and settings window tests.

#include "Binder.h"

#include <cstdlib>

namespace dialogtest {

// The built engine and instrument framework, with no instrument attached.
inline void useBuiltLibraries() {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelDevice().reset();
}

} // namespace dialogtest
