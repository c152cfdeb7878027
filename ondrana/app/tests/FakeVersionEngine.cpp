// An engine that answers only the version call: 1.2.3.4 and no build date;
// VDT_FAKE_VERSION_MAJOR replaces the major number.
// The engine's own declaration: a signature that differs does not compile.
#include "ExportedFunctions.h"

#include <cstdint>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) void KvVantorVersion(int64_t* major, int64_t* minor,
                                                                       int64_t* revision, int64_t* build,
                                                                       int64_t* buildDate) {
  const char* majorText = std::getenv("VDT_FAKE_VERSION_MAJOR");
  if (major) *major = majorText ? std::atoll(majorText) : 1;
  if (minor) *minor = 2;
  if (revision) *revision = 3;
  if (build) *build = 4;
  if (buildDate) *buildDate = 0;
}
