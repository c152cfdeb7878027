/* A stand-in engine that offers only the older version query. */
#include <stdint.h>

__attribute__((visibility("default"))) void KvVantorVersion(int64_t* major, int64_t* minor, int64_t* revision,
                                                            int64_t* build, int64_t* date) {
  *major = 3;
  *minor = 1;
  *revision = 4;
  *build = 1592;
  *date = 0;
}
