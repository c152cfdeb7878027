#pragma once
// Helpers of the framework's tests: owned strings, and an observer that copies
// what the callbacks hand it (their handles are only borrowed).

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "KorvelDevice.h"

namespace kvtest {

// An owned framework string, given back at scope end.
struct Str {
  explicit Str(const char* t) : h(KvStringCreateWithCString(t)) {}
  ~Str() { KvRelease(h); }
  Str(const Str&) = delete;
  Str& operator=(const Str&) = delete;
  operator KvHandle() const { return h; }
  KvHandle h;
};

std::string text(KvHandle string);

struct Colour {
  std::string space;
  std::vector<double> values;
  std::string illumination, row, column, x, y, geometry, range, position;
};
struct Patch {
  std::string mode;
  std::vector<Colour> colours;
  // The Lab values of the condition ("M0", "M1", "M2"); empty when absent.
  std::vector<double> lab(const std::string& condition) const;
  std::vector<double> spectrum(const std::string& condition) const;
};
// The values of a reading's colour in that space; empty when absent.
inline std::vector<double> valuesIn(const Patch& p, const std::string& space) {
  for (const Colour& c : p.colours)
    if (c.space == space) return c.values;
  return {};
}
struct Answer {
  std::string source, command, note;
  std::string origin;     // the command's "source" argument: "hardware" for a button
  std::string errorCode;  // the command's "ErrorCode" argument
  int64_t code = -1;
  bool hasSet = false;
  std::vector<Patch> patches;
};
struct Event {
  std::string device;
  int64_t event = 0;
};

// Copies every response and device event it is called with.
struct Recorder {
  std::vector<Answer> answers;
  std::vector<Event> events;
  // Both in the order they came: "answer <command>" and "event <number>".
  std::vector<std::string> sequence;
  void listen(const char* deviceName);  // responses and device events of the name
  void stop(const char* deviceName);
  // The answers to a command name, in order.
  std::vector<Answer> to(const std::string& command) const;
};

// Every reading names its geometry as the two angles joined by ":" ("45:0")
// on its Lab colours and its spectral range as first and last wavelength
// joined by "," ("380,730") on its spectra, as instruments of the framework do.
void expectFrameworkConditionTexts(const Answer& answer);

void onResponse(int64_t context, KvHandle response);
void onDevice(int64_t context, KvHandle device, int64_t event);

// Takes away the prints an earlier test of this process laid on the virtual
// press (in the test's own home), so that the pages a test adds lie on the
// instruments.
void clearVirtualPress();

// Fresh simulator state for every test: nothing attached, no observers, a fixed seed.
class KvTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  KvHandle centre() const { return KvDeviceCenterGetDistributedCenter(); }
  KvHandle device(const char* name) const;
  static void run() { KvSimulatorRunUntilIdle(); }
  // Sends the command with the arguments (key, value, key, value, ...).
  void command(const char* device, const char* name, std::vector<std::string> args = {});
  int64_t liveAtStart = 0;
};

// The distance of two Lab values; huge when either is missing.
inline double distance(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != 3 || b.size() != 3) return 1e9;
  return std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2));
}

} // namespace kvtest
