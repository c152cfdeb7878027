// A chart-printing library for the tests: exports the six functions of
// libPressel and records each call as one line, with whether every page file
// existed while the call ran. Control: RecorderReset, RecorderSetCreateResult,
// RecorderSetPrintResult (what PIPresselPrint answers), RecorderSetPressFolder
// (what PIPresselGetPressFolder gives), RecorderCallCount, RecorderCallAt.

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#define EXPORT extern "C" __attribute__((visibility("default")))

// The library's own declarations: a stand-in whose signature differs from
// one of them does not compile.
#include "ExportedFunctions.h"

namespace {
std::mutex recorderMutex;
std::vector<std::string> recorded;
int64_t createResult = 7;
int64_t printResult = 0;
std::string pressFolder;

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
  printResult = 0;
  pressFolder.clear();
}
EXPORT void RecorderSetCreateResult(int64_t value) { createResult = value; }
EXPORT void RecorderSetPrintResult(int64_t value) { printResult = value; }
EXPORT void RecorderSetPressFolder(const char* folder) { pressFolder = folder ? folder : ""; }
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
EXPORT int64_t PIPresselRunPageSetupDialog(int64_t object, int64_t space, int64_t orientation, const char* name) {
  record("PageSetup " + std::to_string(object) + " " + std::to_string(space) + " " + std::to_string(orientation) +
         " \"" + (name ? name : "") + "\"");
  return 1;
}
EXPORT int64_t PIPresselPrint(int64_t object, const char* const* paths, int32_t count, int64_t space,
                              int64_t orientation, const char* name) {
  std::string line = "Print " + std::to_string(object) + " " + std::to_string(count) + " " + std::to_string(space) +
                     " " + std::to_string(orientation) + " \"" + (name ? name : "") + "\"";
  for (int32_t i = 0; i < count; ++i)
    line += std::string(" ") + paths[i] + (fileExists(paths[i]) ? "" : "(missing)");
  record(line);
  return printResult;
}
EXPORT int64_t PIPresselGetPressFolder(int64_t object, char* buffer, int64_t size) {
  record("PressFolder " + std::to_string(object));
  if (buffer && size > int64_t(pressFolder.size()))
    std::copy(pressFolder.c_str(), pressFolder.c_str() + pressFolder.size() + 1, buffer);
  return int64_t(pressFolder.size());
}
EXPORT int64_t PIPresselSetPaperSize(int64_t object, int64_t paperSize) {
  record("PaperSize " + std::to_string(object) + " " + std::to_string(paperSize));
  return 0;
}
EXPORT int64_t PIPresselDelete(int64_t object) {
  record("Delete " + std::to_string(object));
  return 0;
}
