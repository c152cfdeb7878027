// Nocto: the update framework that the programs load from their bundles
// (Contents/Frameworks/Nocto.so, bound by name at each call; the programs'
// override for tests is VDT_NOCTO_LIBRARY).
//
// This build never downloads, installs or runs anything. On Linux the suite is
// updated through the system's package manager, so a check always ends with
// "no update available": an interactive check tells the user so in a small
// window (when the program has a QApplication), a silent one tells nobody.
// Initialisation succeeds for any settings record that carries a feed address.
//
// Plain C ABI. Calls are expected on the program's user-interface thread; the
// state below is still guarded, so a call from elsewhere is safe.
#pragma once

#include <stdint.h>

#if defined(NOCTO_BUILDING)
#define NOCTO_EXPORT __attribute__((visibility("default")))
#else
#define NOCTO_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// The settings record's fixed head, native byte order. The main program hands
// 28 bytes (size, address, three 32-bit zeros), the profiling program 72
// (size, address, seven 64-bit zeros); only the head is read, and whatever
// follows it is ignored.
typedef struct NoctoSettingsHead {
  int64_t size;         // the record's own size in bytes, at least 16
  const char* feedUrl;  // the update feed's address, UTF-8, NUL-terminated
} NoctoSettingsHead;

// Results of NoctoInitialize.
enum {
  kNoctoOK = 0,
  kNoctoNoSettings = 1,       // null record
  kNoctoBadSettingsSize = 2,  // size below 16 or above 1 MiB
  kNoctoNoFeedAddress = 3,    // null or empty address: there is nothing to check against
  kNoctoFeedAddressTooLong = 4  // no terminating NUL within 64 KiB
};

// Results of NoctoCheckForUpdates (which the programs do not read).
enum {
  kNoctoNoUpdateAvailable = 0,
  kNoctoNotInitialized = -1  // no successful NoctoInitialize yet: no check made
};

// Takes the feed address from the record (copied: the record and its text may
// go away when the call returns). 0 when ready; otherwise one of the codes
// above, and the framework keeps its previous state.
NOCTO_EXPORT int32_t NoctoInitialize(const void* settings);

// Checks for updates: interactive is 1 when the user asked, 0 for a silent
// check. Never touches the network. Returns kNoctoNoUpdateAvailable, or
// kNoctoNotInitialized before a successful initialisation. Returns at once:
// the notice of an interactive check is shown from the event loop.
NOCTO_EXPORT int32_t NoctoCheckForUpdates(int32_t interactive);

// --- Inspection and test hooks (not called by the programs) ---

// Copies the feed address of the last successful initialisation into buffer
// (NUL-terminated, cut to capacity - 1 bytes) and returns its full length in
// bytes; -1 when not initialised. buffer may be null when capacity is 0.
NOCTO_EXPORT int32_t NoctoCopyFeedAddress(char* buffer, int32_t capacity);

// The flag of the last check (0 or 1, as passed), -1 when none was made.
NOCTO_EXPORT int32_t NoctoLastCheckFlag(void);

// How many checks were made since loading or the last reset.
NOCTO_EXPORT int32_t NoctoCheckCount(void);

// Makes every later NoctoInitialize fail with code (non-zero), without
// touching the state, until called with 0.
NOCTO_EXPORT void NoctoTestSetInitializeFailure(int32_t code);

// Back to the state after loading: not initialised, no checks, no failure set.
NOCTO_EXPORT void NoctoTestReset(void);

#ifdef __cplusplus
}
#endif
