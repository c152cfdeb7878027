/* A stand-in of the update framework for tests: records the settings record
   and the check flag it was given, and answers what the test asks. */
#include <stdint.h>
#include <string.h>

static int32_t initResult = 0;
static int64_t lastSize = -1;
static char lastFeed[1024];
static int32_t lastFlag = -1;
static int checks = 0;

__attribute__((visibility("default"))) void NoctoTestSetInitResult(int32_t r) { initResult = r; }
__attribute__((visibility("default"))) int64_t NoctoTestLastSize(void) { return lastSize; }
__attribute__((visibility("default"))) const char* NoctoTestLastFeed(void) { return lastFeed; }
__attribute__((visibility("default"))) int32_t NoctoTestLastFlag(void) { return lastFlag; }
__attribute__((visibility("default"))) int NoctoTestChecks(void) { return checks; }

__attribute__((visibility("default"))) int32_t NoctoInitialize(const void* record) {
  const unsigned char* bytes = (const unsigned char*)record;
  const char* feed;
  memcpy(&lastSize, bytes, 8);
  memcpy(&feed, bytes + 8, sizeof feed);
  strncpy(lastFeed, feed ? feed : "", sizeof lastFeed - 1);
  return initResult;
}

__attribute__((visibility("default"))) void NoctoCheckForUpdates(int32_t interactive) {
  lastFlag = interactive;
  ++checks;
}
