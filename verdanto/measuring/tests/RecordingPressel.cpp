// A chart-printing library for the tests: exports the five functions of
// libPressel and records each call as one line, with whether every page file
// existed while the call ran. Control: RecorderReset, RecorderSetCreateResult,
// RecorderCallCount, RecorderCallAt.

#include <sys/stat.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::mutex recorderMutex;
std::vector<std::string> recorded;
int64_t createResult = 7;

void record(std::string line) {
  std::lock_guard<std::mutex> g(recorderMutex);
  recorded.push_back(std::move(line));
}
bool fileExists(const char* path) {
  struct stat st {};
  return path && ::stat(path, &st) == 0;
}
} // namespace

EXPORT void RecorderReset() {
  std::lock_guard<std::mutex> g(recorderMutex);
  recorded.clear();
  createResult = 7;
}
EXPORT void RecorderSetCreateResult(int64_t value) { createResult = value; }
EXPORT int32_t RecorderCallCount() {
  std::lock_guard<std::mutex> g(recorderMutex);
  return int32_t(recorded.size());
}
EXPORT const char* RecorderCallAt(int32_t i) {
  std::lock_guard<std::mutex> g(recorderMutex);
  return i >= 0 && size_t(i) < recorded.size() ? recorded[size_t(i)].c_str() : "";
}

EXPORT int64_t PIPresselCreate() {
  record("Create " + std::to_string(createResult));
  return createResult;
}
EXPORT void PIPresselRunPageSetupDialog(int64_t object, int64_t space, int64_t orientation, const char* name) {
  record("PageSetup " + std::to_string(object) + " " + std::to_string(space) + " " + std::to_string(orientation) +
         " \"" + (name ? name : "") + "\"");
}
EXPORT void PIPresselPrint(int64_t object, const char* const* paths, int32_t count, int64_t space, int64_t orientation,
                           const char* name) {
  std::string line = "Print " + std::to_string(object) + " " + std::to_string(count) + " " + std::to_string(space) +
                     " " + std::to_string(orientation) + " \"" + (name ? name : "") + "\"";
  for (int32_t i = 0; i < count; ++i)
    line += std::string(" ") + paths[i] + (fileExists(paths[i]) ? "" : "(missing)");
  record(line);
}
EXPORT int64_t PIPresselSetPaperSize(int64_t object, int64_t paperSize) {
  record("PaperSize " + std::to_string(object) + " " + std::to_string(paperSize));
  return 0;
}
EXPORT void PIPresselDelete(int64_t object) { record("Delete " + std::to_string(object)); }
