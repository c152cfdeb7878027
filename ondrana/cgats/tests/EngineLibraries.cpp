// The freshly built engine, standard and instrument libraries for every test
// of this executable, set before anything reaches them.
#include <cstdlib>

namespace {
const bool kEngineLibrariesChosen = [] {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  return true;
}();
} // namespace
