/*
 * Copies what the framework's callbacks hand over into plain C++ values, so a test can inspect
 * answers and events after the borrowed handles have gone. Recorder::listen registers onResponse
 * and onDevice with the recorder's own address as context; both cast it back and append to its
 * lists, sharing one sequence that keeps their relative order. A recorder must therefore stay at
 * the same address from listen to stop. The fixture puts a simulator reset on both sides of a test
 * and compares the live object counts, so a handle left unreleased fails the test that made it.
 */
#include "KvTestSupport.h"

#include <cstdlib>
#include <filesystem>

namespace kvtest {

// A null C string becomes "", so an absent argument or attribute looks the same here as an empty
// one.
std::string text(KvHandle string) {
  const char* t = KvStringGetCString(string);
  return t ? t : "";
}

std::vector<double> Patch::lab(const std::string& condition) const {
  for (const Colour& c : colours)
    if (c.space == "Lab" && c.illumination == condition) return c.values;
  return {};
}

std::vector<double> Patch::spectrum(const std::string& condition) const {
  for (const Colour& c : colours)
    if (c.space == "Spectral" && c.illumination == condition) return c.values;
  return {};
}

void onResponse(int64_t context, KvHandle response) {
  auto* rec = reinterpret_cast<Recorder*>(context);
  Answer a;
  a.source = text(KvDeviceCommandResponseGetSourceDeviceName(response));
  a.code = KvDeviceCommandResponseGetCode(response);
  // Results of the Copy calls belong to this callback and are released below (command, set,
  // values); results of the Get calls are borrowed and are not.
  KvHandle command = KvDeviceCommandResponseCopyCommand(response);
  a.command = text(KvDeviceCommandGetCommand(command));
  {
    Str note("note");
    a.note = text(KvDeviceCommandGetArgument(command, note));
    Str origin("source"), errorCode("ErrorCode");
    a.origin = text(KvDeviceCommandGetArgument(command, origin));
    a.errorCode = text(KvDeviceCommandGetArgument(command, errorCode));
  }
  KvRelease(command);
  KvHandle set = KvDeviceCommandResponseCopyMeasurementSet(response);
  // Kept apart from patches, which is empty both for an answer without a set and for one whose set
  // holds no measurement.
  a.hasSet = set != 0;
  for (int64_t i = 0; i < KvMeasurementSetGetCount(set); ++i) {
    KvHandle m = KvMeasurementSetGetMeasurementAtIndex(set, i);
    Patch p;
    p.mode = text(KvMeasurementGetMode(m));
    for (int64_t j = 0; j < KvMeasurementGetColorCount(m); ++j) {
      KvHandle c = KvMeasurementGetColorAtIndex(m, j);
      Colour col;
      col.space = text(KvMeasurementColorGetColorSpace(c));
      KvHandle values = KvMeasurementColorCopyValues(c);
      for (int64_t k = 0; k < KvArrayGetCount(values); ++k)
        col.values.push_back(KvStringGetDoubleValue(KvArrayGetValueAtIndex(values, k)));
      KvRelease(values);
      // The key string lives only until the lambda returns; that is enough, since text copies the
      // characters out first.
      auto attr = [&](const char* key) {
        Str k(key);
        return text(KvMeasurementColorGetAttribute(c, k));
      };
      col.illumination = attr("Illumination");
      col.row = attr("Row");
      col.column = attr("Column");
      col.x = attr("x");
      col.y = attr("y");
      col.geometry = attr("Geometry");
      col.range = attr("Range");
      col.position = attr("Position");
      p.colours.push_back(col);
    }
    a.patches.push_back(p);
  }
  KvRelease(set);
  rec->sequence.push_back("answer " + a.command);
  rec->answers.push_back(a);
}

void expectFrameworkConditionTexts(const Answer& answer) {
  EXPECT_FALSE(answer.patches.empty());
  for (const Patch& p : answer.patches)
    for (const Colour& c : p.colours) {
      if (c.space == "Lab") {
        EXPECT_EQ(c.geometry, "45:0");
      } else {
        EXPECT_EQ(c.space, "Spectral");
        EXPECT_EQ(c.range, "380,730");
        // 36 values from 380 to 730 nm mean one every 10 nm: 350 / 10 + 1.
        EXPECT_EQ(c.values.size(), 36u);
      }
    }
}

void onDevice(int64_t context, KvHandle device, int64_t event) {
  auto* rec = reinterpret_cast<Recorder*>(context);
  rec->events.push_back({text(KvDeviceGetName(device)), event});
  rec->sequence.push_back("event " + std::to_string(event));
}

void Recorder::listen(const char* deviceName) {
  Str name(deviceName);
  KvHandle c = KvDeviceCenterGetDistributedCenter();
  KvDeviceCenterRegisterCommandResponseObserver(c, reinterpret_cast<int64_t>(this), name, onResponse, true);
  KvDeviceCenterRegisterDeviceObserver(c, reinterpret_cast<int64_t>(this), name, onDevice);
}

// Context and name must be the ones given to listen, as they identify the registration.
void Recorder::stop(const char* deviceName) {
  Str name(deviceName);
  KvHandle c = KvDeviceCenterGetDistributedCenter();
  KvDeviceCenterUnregisterCommandResponseObserver(c, reinterpret_cast<int64_t>(this), name);
  KvDeviceCenterUnregisterDeviceObserver(c, reinterpret_cast<int64_t>(this), name);
}

std::vector<Answer> Recorder::to(const std::string& command) const {
  std::vector<Answer> out;
  for (const Answer& a : answers)
    if (a.command == command) out.push_back(a);
  return out;
}

void clearVirtualPress() {
  // An unset or empty variable removes nothing; without the check an empty one would give a path
  // relative to the working directory.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    std::filesystem::remove_all(std::filesystem::path(data) / "KorvelDevice" / "Virtual Press");
}

void KvTest::SetUp() {
  KvSimulatorReset();
  KvSimulatorSetSeed(7);
  // Counted after the reset, as TearDown counts after its own, so simulator state left by a test
  // does not blur the comparison.
  liveAtStart = KvSimulatorLiveObjectCount();
}

void KvTest::TearDown() {
  KvSimulatorReset();
  // Everything a test made or was handed has been given back.
  EXPECT_EQ(KvSimulatorLiveObjectCount(), liveAtStart);
}

KvHandle KvTest::device(const char* name) const {
  Str n(name);
  return KvDeviceCenterGetDeviceByName(centre(), n);
}

// Only queues the command; the test calls run() to have it answered. A trailing key without a
// value is dropped: {"a", "b", "c"} sets just a = b.
void KvTest::command(const char* dev, const char* name, std::vector<std::string> args) {
  Str n(name);
  KvHandle c = KvDeviceCommandCreate(n);
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    Str k(args[i].c_str()), v(args[i + 1].c_str());
    KvDeviceCommandSetArgument(c, k, v);
  }
  KvDeviceSendCommand(device(dev), c);
  KvRelease(c);
}

} // namespace kvtest
