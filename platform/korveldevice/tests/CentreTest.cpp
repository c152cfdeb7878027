// The device centre: devices by name, observers, events, configuration.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "KvTestSupport.h"
#include "TestSupport.h"

using namespace kvtest;

namespace {

using Centre = KvTest;

// Device names differ by use here: the simulator is given the model "Za Dav 2", while the
// observer, the lookup and the detach all use "Za Dav", the name the device itself answers.
TEST_F(Centre, AttachingAndDetachingRaiseDeviceEvents) {
  Recorder rec;
  rec.listen("Za Dav");
  KvSimulatorAttach("Za Dav 2");
  EXPECT_TRUE(rec.events.empty()) << "events arrive only from the run loop";
  run();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].device, "Za Dav");
  EXPECT_EQ(rec.events[0].event, KV_EVENT_DEVICE_ATTACHED);

  KvHandle dev = device("Za Dav");
  ASSERT_NE(dev, 0);
  KvRetain(dev);  // the program keeps a wrapper past the detach
  KvSimulatorDetach("Za Dav");
  run();
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[1].event, KV_EVENT_DEVICE_GONE);
  // The centre has forgotten the device by now, so a lookup gives 0 and the rest of the test works
  // through the retained handle alone. That handle must still answer its name, with connected and
  // available both false.
  EXPECT_EQ(device("Za Dav"), 0);
  EXPECT_FALSE(KvDeviceGetConnected(dev));
  EXPECT_FALSE(KvDeviceGetAvailable(dev));
  EXPECT_EQ(text(KvDeviceGetName(dev)), "Za Dav");
  EXPECT_EQ(KvSimulatorGetRetainCount(dev), 1);  // only the program's reference is left
  KvRelease(dev);
  rec.stop("Za Dav");
}

// The first run() delivers the attachment while nobody listens, so the single event counted at the
// end can only come from the registration itself. A late observer thus learns what is attached
// without asking for the device list.
TEST_F(Centre, AnObserverRegisteredLaterHearsOfAttachedDevices) {
  KvSimulatorAttach("Qe Sorta");
  run();
  Recorder rec;
  rec.listen("Qe Sorta");
  run();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].event, KV_EVENT_DEVICE_ATTACHED);
  rec.stop("Qe Sorta");
}

TEST_F(Centre, ObserversHearOnlyTheirNamesUntilTheyUnregister) {
  KvSimulatorAttach("Za Dav 2");
  KvSimulatorAttach("Za Dav 3");
  KvSimulatorAttach("Qe Tarvo");
  Recorder both, all, none;
  both.listen("Za Dav");
  both.listen("Za Dav 3");
  // A name of 0 registers for every device, so three attachments give this recorder 3 events while
  // the one with two names gets 2. The recorder's address is the context, and the same value has
  // to be passed again to unregister.
  KvDeviceCenterRegisterDeviceObserver(centre(), reinterpret_cast<int64_t>(&all), 0, onDevice);
  run();
  EXPECT_EQ(both.events.size(), 2u);
  EXPECT_EQ(all.events.size(), 3u);

  // Only one of the two names is dropped. Both devices change next, yet the count goes from 2 to
  // 3: the change of "Za Dav" is not heard, the one of "Za Dav 3" is.
  both.stop("Za Dav");
  KvSimulatorSetAttribute("Za Dav", "HWRevision", "d");
  KvSimulatorSetAttribute("Za Dav 3", "DeviceTypeKey", "ZaDav3(LA)");
  run();
  ASSERT_EQ(both.events.size(), 3u);
  EXPECT_EQ(both.events[2].device, "Za Dav 3");
  EXPECT_EQ(both.events[2].event, KV_EVENT_DEVICE_CHANGED);

  // Unregistering with no name removes every registration of the context.
  KvDeviceCenterUnregisterDeviceObserver(centre(), reinterpret_cast<int64_t>(&all), 0);
  KvDeviceCenterUnregisterDeviceObserver(centre(), reinterpret_cast<int64_t>(&both), 0);
  // Unregistering what was never registered is harmless.
  KvDeviceCenterUnregisterDeviceObserver(centre(), reinterpret_cast<int64_t>(&none), 0);
  // The count is taken here instead of expecting the earlier 3, since the attribute changes may
  // have added events for the observer of all devices. Detaching everything must then leave it as
  // it stands.
  size_t before = all.events.size();
  KvSimulatorDetachAll();
  run();
  EXPECT_EQ(all.events.size(), before);
  EXPECT_EQ(both.events.size(), 3u);
  EXPECT_TRUE(none.events.empty());
}

// Two events wait for this registration, the attachment and the attribute change, when the
// callback unregisters itself during the first. The count of 1 means a registration must still
// exist when an event is delivered, not just when it was raised.
TEST_F(Centre, AnObserverThatLeavesDuringACallbackHearsNothingMore) {
  struct Leaver {
    int calls = 0;
    static void cb(int64_t ctx, KvHandle, int64_t) {
      auto* self = reinterpret_cast<Leaver*>(ctx);
      ++self->calls;
      // A static member of a local class cannot use the test's local variables, so the name is
      // made again and the centre fetched anew; only the context carries state in.
      Str name("Za Dav");
      KvDeviceCenterUnregisterDeviceObserver(KvDeviceCenterGetDistributedCenter(), ctx, name);
    }
  } leaver;
  Str name("Za Dav");
  KvDeviceCenterRegisterDeviceObserver(centre(), reinterpret_cast<int64_t>(&leaver), name, Leaver::cb);
  KvSimulatorAttach("Za Dav 1");
  KvSimulatorSetAttribute("Za Dav", "HWRevision", "a");
  run();
  EXPECT_EQ(leaver.calls, 1);
}

// The exception has to travel through run() to its caller. A lock kept or a loop still marked as
// running after the throw would stop the later calibration from being answered, which is what the
// second half checks.
TEST_F(Centre, AnObserverThatThrowsLeavesNothingHeldAndLaterAnswersStillCome) {
  struct Thrower {
    static void cb(int64_t, KvHandle, int64_t) { throw std::runtime_error("observer failed"); }
  };
  Str name("Za Dav");
  KvDeviceCenterRegisterDeviceObserver(centre(), 1, name, Thrower::cb);
  KvSimulatorAttach("Za Dav 2");
  EXPECT_THROW(run(), std::runtime_error);
  // The throwing callback is still registered after its exception. Left in place, it would throw
  // again at the next device event and spoil the run below.
  KvDeviceCenterUnregisterDeviceObserver(centre(), 1, name);
  Recorder rec;
  rec.listen("Za Dav");
  KvDeviceSendCalibrateCommand(device("Za Dav"));
  run();
  EXPECT_EQ(rec.to("Calibrate").size(), 1u);
  rec.stop("Za Dav");
}

// The first response's callback pumps the loop that is just delivering it. That inner pump must
// give 0, and the second response must still come from the outer run once the callback has
// returned.
TEST_F(Centre, APumpInsideACallbackDeliversNothing) {
  struct Nested {
    int calls = 0;
    // Starts at -1 so that an inner pump that never took place cannot pass for one that delivered
    // 0.
    int64_t nested = -1;
    static void cb(int64_t ctx, KvHandle) {
      auto* n = reinterpret_cast<Nested*>(ctx);
      if (++n->calls == 1) n->nested = KvSimulatorRunUntilIdle();  // as a modal dialog's loop would
    }
  } nested;
  KvSimulatorAttach("Za Dav 2");
  Str name("Za Dav");
  KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&nested), name, Nested::cb, true);
  KvDeviceSendCalibrateCommand(device("Za Dav"));
  run();
  EXPECT_EQ(nested.nested, 0);
  EXPECT_EQ(nested.calls, 2);  // "BeginCalibrate" and "Calibrate", one after the other
}

TEST_F(Centre, DevicesByNameListVersionAndSource) {
  EXPECT_EQ(device("Za Dav"), 0);
  Str nobody("Nobody");
  EXPECT_EQ(KvDeviceCenterGetDeviceByName(centre(), nobody), 0);
  EXPECT_NE(KvSimulatorAttach("Za Dav 2"), 0);
  EXPECT_NE(KvSimulatorAttach("Qe Sorta 2 XL"), 0);
  EXPECT_EQ(KvSimulatorAttach("Not A Model"), 0);
  // The refused model leaves no entry, so the list holds 2. Its first entry is "Za Dav", attached
  // first, although "Qe Sorta" would lead if the list went by name.
  KvHandle list = KvDeviceCenterGetDeviceList(centre());
  EXPECT_EQ(KvArrayGetCount(list), 2);
  EXPECT_EQ(KvArrayGetValueAtIndex(list, 0), device("Za Dav"));
  EXPECT_NE(text(KvDeviceCenterGetVersion(centre())), "");
  EXPECT_EQ(KvDeviceCenterGetDistributedCenter(), centre());

  Str source("Verdanto");
  KvDeviceRegisterSource(centre(), source);
  // The receipt is read before the loop runs, so source and ticket must be in it from the moment
  // of sending. The source therefore has to be registered first.
  KvHandle receipt = KvDeviceSendGetSupportedCommandsCommand(device("Za Dav"));
  EXPECT_EQ(text(KvReceiptGetSource(receipt)), "Verdanto");
  EXPECT_NE(text(KvReceiptGetTicket(receipt)), "");
  run();
}

// This watches the sending side, not the answers. Two commands give exactly two entries in the
// order sent, although a calibration is answered twice, with "BeginCalibrate" and "Calibrate".
TEST_F(Centre, CommandObserversSeeWhatIsSent) {
  KvSimulatorAttach("Za Dav 3");
  std::vector<std::string> seen;
  struct Watch {
    static void cb(int64_t ctx, KvHandle command) {
      reinterpret_cast<std::vector<std::string>*>(ctx)->push_back(text(KvDeviceCommandGetCommand(command)));
    }
  };
  Str name("Za Dav 3");
  KvDeviceCenterRegisterCommandObserver(centre(), reinterpret_cast<int64_t>(&seen), name, Watch::cb, true);
  Str mode("SingleReflectance");
  KvDeviceSendSetModeCommand(device("Za Dav 3"), mode);
  KvDeviceSendCalibrateCommand(device("Za Dav 3"));
  run();
  EXPECT_EQ(seen, (std::vector<std::string>{"SetMode", "Calibrate"}));
}

TEST_F(Centre, SupportedCommandsArriveAsData) {
  KvSimulatorAttach("Qe Sorta");
  std::vector<std::string> names;
  struct Reader {
    static void cb(int64_t ctx, KvHandle response) {
      // The decoded object is a copy that belongs to the callback, which releases it after the
      // loop. The names are turned into std::string before that, so nothing kept in the vector
      // depends on the array.
      KvHandle obj = KvCoderCopyDecodedObjectFromData(KvDeviceCommandResponseGetData(response));
      for (int64_t i = 0; i < KvArrayGetCount(obj); ++i)
        reinterpret_cast<std::vector<std::string>*>(ctx)->push_back(text(KvArrayGetValueAtIndex(obj, i)));
      KvRelease(obj);
    }
  };
  Str name("Qe Sorta");
  KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&names), name, Reader::cb, true);
  KvDeviceSendGetSupportedCommandsCommand(device("Qe Sorta"));
  run();
  EXPECT_NE(std::find(names.begin(), names.end(), "Prescan"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "CancelMeasure"), names.end());
}

TEST_F(Centre, UnknownCommandsAndAttributesFailAndDetachedDevicesAnswerNotConnected) {
  KvSimulatorAttach("Za Dav 2");
  Recorder rec;
  rec.listen("Za Dav");
  command("Za Dav", "Teleport");
  Str key("NoSuchKey"), value("1"), badMode("Emissive");
  KvDeviceSendSetAttributeCommand(device("Za Dav"), key, value);
  KvDeviceSendSetModeCommand(device("Za Dav"), badMode);
  run();
  ASSERT_EQ(rec.to("Teleport").size(), 1u);
  EXPECT_EQ(rec.to("Teleport")[0].code, KV_RESULT_UNKNOWN_COMMAND);
  EXPECT_EQ(rec.to("SetAttribute")[0].code, KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(rec.to("SetMode")[0].code, KV_RESULT_UNSUPPORTED_MODE);
  Str unknown("NoSuchKey");
  // Reading an unknown attribute sends no command and gets no result code: the answer is a plain
  // 0, at once.
  EXPECT_EQ(KvDeviceGetAttributeForKeyAsString(device("Za Dav"), unknown), 0);

  // The detach takes the centre's reference away, and the handle is used for another command after
  // it, so the test needs a reference of its own.
  KvHandle dev = KvRetain(device("Za Dav"));
  // No run() lies between this command, the detach and the calibration. One command was sent
  // before the instrument went and one after, yet each is answered exactly once with "not
  // connected", and the measurement brings no set of readings.
  KvDeviceSendMeasureCommand(dev);  // under way when the instrument goes
  KvSimulatorDetach("Za Dav");
  KvDeviceSendCalibrateCommand(dev);
  run();
  auto measures = rec.to("Measure");
  ASSERT_EQ(measures.size(), 1u);
  EXPECT_EQ(measures[0].code, KV_RESULT_NOT_CONNECTED);
  EXPECT_FALSE(measures[0].hasSet);
  ASSERT_EQ(rec.to("Calibrate").size(), 1u);
  EXPECT_EQ(rec.to("Calibrate")[0].code, KV_RESULT_NOT_CONNECTED);
  KvRelease(dev);
  rec.stop("Za Dav");
}

// The host's part is played by hand, without run(): attaching asks the dispatcher straight away,
// with a delay of 0 for a pump that is due now, and a single turn of the loop then finds at least
// one thing to do.
TEST_F(Centre, AHostDispatcherIsAskedToPump) {
  struct Host {
    int asked = 0;
    int64_t delay = -1;
    static void cb(void* info, int64_t delayMs) {
      auto* h = static_cast<Host*>(info);
      ++h->asked;
      h->delay = delayMs;
    }
  } host;
  KvDeviceCenterSetDispatcher(Host::cb, &host);
  KvSimulatorAttach("Za Dav 2");
  EXPECT_GE(host.asked, 1);
  EXPECT_EQ(host.delay, 0);
  EXPECT_GE(KvDeviceCenterRunLoopOnce(), 1);
  // The host lives on this test's stack. The dispatcher must be cleared before it goes, or the
  // centre would call back with a pointer to a dead object.
  KvDeviceCenterSetDispatcher(nullptr, nullptr);
}

TEST_F(Centre, PostedResponsesReachTheObserversOfTheirSource) {
  Recorder rec;
  rec.listen("");
  Str name("Measure");
  KvHandle cmd = KvDeviceCommandCreate(name);
  KvHandle response = KvDeviceCommandResponseCreate(cmd);
  KvDeviceCommandResponsePost(response);
  // Both handles are given up before the loop runs, so the posted response has to stay alive by
  // itself until delivery. The recorder can still read the command's name from it.
  KvRelease(response);
  KvRelease(cmd);
  run();
  ASSERT_EQ(rec.answers.size(), 1u);
  EXPECT_EQ(rec.answers[0].command, "Measure");
  rec.stop("");
}

TEST_F(Centre, InAQtProgramAnswersArriveFromItsEventLoopOnItsThread) {
  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so both are
  // variables declared before it and outlast it.
  int argc = 1;
  char arg0[] = "korveldevice_tests";
  char* argv[] = {arg0, nullptr};
  QCoreApplication app(argc, argv);
  struct Seen {
    int calls = 0;
    bool mainThread = true;
    std::thread::id main = std::this_thread::get_id();
    static void cb(int64_t ctx, KvHandle) {
      auto* s = reinterpret_cast<Seen*>(ctx);
      ++s->calls;
      // Once false, the flag stays false, so one call on a wrong thread is not covered up by a
      // later call on the right one.
      s->mainThread = s->mainThread && std::this_thread::get_id() == s->main;
    }
  } seen;
  KvSimulatorAttach("Za Dav 3");
  Str name("Za Dav 3");
  KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&seen), name, Seen::cb, true);
  KvDeviceSendCalibrateCommand(device("Za Dav 3"));
  EXPECT_EQ(seen.calls, 0);
  // Waiting for at least 2 rather than exactly 2 lets a surplus answer end the wait as well, and
  // the next check then catches it.
  vdt::test::runEventsUntil([&] { return seen.calls >= 2; }, 5000);
  EXPECT_EQ(seen.calls, 2);  // "BeginCalibrate", then "Calibrate"
  EXPECT_TRUE(seen.mainThread);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(device("Za Dav 3")), 1);
}

// The first reading of a centre made from the settings file, and the
// reading the same steps give from seed 1; empty when the centre exists
// already in this process (each suite below runs in one of its own).
std::pair<std::vector<double>, std::vector<double>> firstReadingAndSeedOnes(const std::string& settings) {
  // The settings are read when the centre is made, so with live objects about it is too late for
  // the file to matter. Environment, folder and file must all be in place before the centre is
  // first asked for below.
  if (KvSimulatorLiveObjectCount() != 0) return {};
  unsetenv("KORVELDEVICE_SIMULATOR");
  const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the centre reads it.
  std::ofstream(folder + "/Simulator.conf") << "attach = Za Dav 3\nautoscan = no\n" << settings;
  Str name("Za Dav 3");
  const KvHandle handheld = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), name);
  if (handheld == 0) return {};
  const double paper[] = {0, 0, 0, 0};
  KvSimulatorAddPage(1, 1, paper);
  Recorder rec;
  rec.listen("Za Dav 3");
  // Both readings go through this one sequence, calibration and mode included, so that the steps
  // are equal and only the state of the noise can tell them apart.
  const auto read = [&] {
    KvDeviceSendCalibrateCommand(handheld);
    Str mode("SingleReflectance");
    KvDeviceSendSetModeCommand(handheld, mode);
    KvSimulatorRunUntilIdle();
    KvSimulatorSetHandheldPosition(0, 0, 1);
    KvSimulatorTriggerReading("Za Dav 3");
    KvSimulatorRunUntilIdle();
    // The recorder keeps the answers of both readings, so the newest is taken from the back. An
    // empty vector stands for a reading that gave no patches.
    const auto answers = rec.to("Measure");
    return answers.empty() || answers.back().patches.empty() ? std::vector<double>{}
                                                             : answers.back().patches[0].lab("M1");
  };
  const std::vector<double> first = read();
  KvSimulatorSetSeed(1);
  const std::vector<double> fromSeedOne = read();
  rec.stop("Za Dav 3");
  KvSimulatorReset();
  return {first, fromSeedOne};
}

// A person's start draws its own noise: its first reading is not the one
// every start from seed 1 would give.
TEST(CentreNoiseOfAPersonsStart, IsSeededAnew) {
  const auto [first, fromSeedOne] = firstReadingAndSeedOnes("");
  // Both must be empty for a skip. If just one reading failed, the test goes on and the size
  // checks report it.
  if (first.empty() && fromSeedOne.empty()) GTEST_SKIP() << "the centre exists already in this process";
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(fromSeedOne.size(), 3u);
  EXPECT_NE(first, fromSeedOne);
}

// A "seed" line fixes it: the same steps read the same values.
TEST(CentreNoiseOfASeededStart, FollowsTheSeedLine) {
  const auto [first, fromSeedOne] = firstReadingAndSeedOnes("seed = 1\n");
  if (first.empty() && fromSeedOne.empty()) GTEST_SKIP() << "the centre exists already in this process";
  ASSERT_EQ(first.size(), 3u);
  // The values are compared exactly, without tolerance. Anything that drew noise between the
  // making of the centre and the first reading would shift the sequence and break this.
  EXPECT_EQ(first, fromSeedOne);
}

// The instruments a person sees come from the settings file; this needs a
// fresh process, which every test gets under CTest.
TEST(CentreConfiguration, TheSettingsFileNamesTheAttachedInstruments) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  unsetenv("KORVELDEVICE_SIMULATOR");
  std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/Simulator.conf") << "# instruments\nattach = Za Dav 3 LA\nattach = Qe Sorta 2 XL\nseed = 5\n";
  KvHandle c = KvDeviceCenterGetDistributedCenter();
  Str zd3("Za Dav 3"), zd("Za Dav"), qs("Qe Sorta"), key("IsXL"), illum("AvailableIlluminations"), type("DeviceTypeKey");
  // A name is matched whole: with "Za Dav 3" attached, asking for "Za Dav" finds nothing.
  EXPECT_EQ(KvDeviceCenterGetDeviceByName(c, zd), 0);
  KvHandle handheld = KvDeviceCenterGetDeviceByName(c, zd3);
  ASSERT_NE(handheld, 0);
  // The "LA" of the settings line appears in the type key only; the device is still found as "Za
  // Dav 3". The "XL" of the other line likewise shows in its attribute, as the text "YES".
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(handheld, type)), "ZaDav3(LA)");
  KvHandle reader = KvDeviceCenterGetDeviceByName(c, qs);
  ASSERT_NE(reader, 0);
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(reader, key)), "YES");
  KvHandle list = KvDeviceGetAttributeForKeyAsArray(reader, illum);
  EXPECT_EQ(KvArrayGetCount(list), 3);
  EXPECT_EQ(text(KvArrayGetValueAtIndex(list, 1)), "M1");
  KvSimulatorReset();
}

} // namespace

namespace {

// The delays the host is told to pump after, for a centre made from the
// settings file with a handheld attached and nobody acting by itself; each
// suite below needs a fresh process, which it gets under CTest.
struct PumpRequests {
  std::vector<int64_t> delays;
  static void cb(void* info, int64_t delayMs) { static_cast<PumpRequests*>(info)->delays.push_back(delayMs); }
};

// Sends "Calibrate" (taken up after 30 ms, answered 600 ms later) and gives the delay the host is
// told once the start of the calibration is answered, 100 simulated
// milliseconds on; -1 when the centre exists already.
int64_t delayToldForACalibration(const std::string& settings, PumpRequests& host) {
  // Negative results are reasons, not delays: -1 for a centre that exists already, -2 for a
  // missing handheld, -3 for a host that was never asked. Callers skip on -1 alone; the other two
  // fail their lower bounds.
  if (KvSimulatorLiveObjectCount() != 0) return -1;
  unsetenv("KORVELDEVICE_SIMULATOR");
  const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/Simulator.conf") << "attach = Za Dav 2\nautoscan = no\n" << settings;
  // The dispatcher stays set after this function returns, so the host belongs to the caller, who
  // has to clear it again.
  KvDeviceCenterSetDispatcher(PumpRequests::cb, &host);
  Str name("Za Dav");
  KvHandle handheld = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), name);
  if (handheld == 0) return -2;
  KvSimulatorRunUntilIdle();
  KvDeviceSendCalibrateCommand(handheld);
  // Requests made by the attachment and by the sending itself are dropped, so the last delay found
  // comes from the 100 ms run that follows.
  host.delays.clear();
  KvSimulatorRunFor(100);
  return host.delays.empty() ? -3 : host.delays.back();
}

} // namespace

// "pace = 0.1": the instruments answer in a tenth of their time, the host
// told so, while the simulated clock's own spans stay what they were.
TEST(CentrePace, ThePaceOfTheSettingsShortensEveryDelayToItsFraction) {
  PumpRequests host;
  const int64_t delay = delayToldForACalibration("pace = 0.1\n", host);
  if (delay == -1) GTEST_SKIP() << "the centre exists already in this process";
  EXPECT_GT(delay, 0);
  // The calibration ends at 30 + 600 = 630 ms and 100 have passed, leaving 530; a tenth of that is
  // 53 ms, within the 60 allowed. A delay that ignored the pace would be far above it.
  EXPECT_LE(delay, 60) << "at most 530 ms of the simulated clock are left";
  // A host's own pauses learn the pace.
  EXPECT_DOUBLE_EQ(KvDeviceCenterGetPace(), 0.1);
  Str name("Za Dav");
  KvHandle handheld = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), name);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(handheld), -1);
  // Together with the first 100 ms this makes 700, past the end at 630, so the status turns from
  // -1, under way, to 1. Were the span itself cut to a tenth, only 160 ms would have passed.
  KvSimulatorRunFor(600);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(handheld), 1);
  KvDeviceCenterSetDispatcher(nullptr, nullptr);
  KvSimulatorReset();
}

// A pace that is no fraction of real time is said and left: the world keeps
// its own.
TEST(CentrePaceRefused, APaceThatIsNoFractionLeavesTheRealPace) {
  PumpRequests host;
  // Each line is refused for its own reason: zero, above 1, no number, negative. Had the 2 been
  // accepted, the 530 ms left would be told as 1060, above the upper bound.
  const int64_t delay = delayToldForACalibration("pace = 0\npace = 2\npace = soon\npace = -0.5\n", host);
  if (delay == -1) GTEST_SKIP() << "the centre exists already in this process";
  EXPECT_GE(delay, 400);
  // At most the calibration's whole 600 ms: a host held up long enough (a
  // loaded machine) is told its whole time afresh as it begins.
  EXPECT_LE(delay, 600);
  EXPECT_DOUBLE_EQ(KvDeviceCenterGetPace(), 1.0);
  KvDeviceCenterSetDispatcher(nullptr, nullptr);
  KvSimulatorReset();
}
