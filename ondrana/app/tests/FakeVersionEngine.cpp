// An engine that answers only the version call, with 1.2.3.4 and no build date.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void KvVantorVersion(int64_t* major, int64_t* minor,
                                                                       int64_t* revision, int64_t* build,
                                                                       int64_t* buildDate) {
  if (major) *major = 1;
  if (minor) *minor = 2;
  if (revision) *revision = 3;
  if (build) *build = 4;
  if (buildDate) *buildDate = 0;
}
