/*
 * Exercises the shared device centre against the simulated framework: its cache of devices by
 * path, its creation from several threads and its delivery of events and responses to observers.
 * Attaching, detaching and sending only queue work, so tests call runUntilIdle before they look at
 * the result. The centre is one shared object that outlives each test, which is why tests detach
 * their instruments and unregister their observers at the end. Where ownership matters, the count
 * of live framework objects is compared with a baseline taken before anything was attached.
 */
#include "instruments/DeviceCenter.h"
#include "ExportedFunctions.h"
#include "instruments/tests/InstrumentsTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace instrtest;
using KorvelDevice::CommandResponse;
using KorvelDevice::Device;
using KorvelDevice::DeviceCenter;

namespace {

struct RecordingObserver : KorvelDevice::IDeviceObserver, KorvelDevice::ICommandResponseObserver {
  void deviceUpdated(const Device& device, int event) override {
    // Both callbacks record before they throw, so a test can tell that the call arrived even
    // though it failed.
    events.push_back(event);
    paths.push_back(device.path());
    if (throwInCallback)
      throw std::runtime_error("observer failed");
  }
  void commandResponseReceived(const CommandResponse& response) override {
    responses.push_back(response.command().name());
    if (throwInCallback)
      throw KorvelDevice::DeviceException(1, "f", "g", "NULL value");
  }
  bool throwInCallback = false;
  std::vector<int> events;
  std::vector<std::string> paths;
  std::vector<std::string> responses;
};

} // namespace

TEST(DeviceCenter, CachesReportedDevicesUntilTheyAreGone) {
  useSimulator("Za Dav 2,Qe Sorta");
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  runUntilIdle();
  const std::string handheld = Device(deviceNamed("Za Dav"), true).path();
  const std::string reader = Device(deviceNamed("Qe Sorta"), true).path();
  ASSERT_NE(centre->deviceByPath(handheld), nullptr);
  ASSERT_NE(centre->deviceByPath(reader), nullptr);
  EXPECT_EQ(centre->deviceByPath("/no/such/path"), nullptr);
  EXPECT_EQ(centre->deviceByPath(handheld)->path(), handheld);

  kvCall(VDT_FN(KvSimulatorDetach), "Qe Sorta");
  runUntilIdle();
  EXPECT_EQ(centre->deviceByPath(reader), nullptr);
  EXPECT_NE(centre->deviceByPath(handheld), nullptr);

  // Once everything is gone, the cache has given every device back.
  detachAll();
  runUntilIdle();
  EXPECT_EQ(centre->deviceByPath(handheld), nullptr);
}

TEST(DeviceCenter, ARemovalOfAnUncachedPathLeavesTheCache) {
  useSimulator("Za Dav 2");
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  runUntilIdle();
  const KvTypeRef handheld = deviceNamed("Za Dav");
  const std::string path = Device(handheld, true).path();
  // A removal of a device the centre has not seen: cached, then dropped
  // again; the known device stays.
  const KvTypeRef other = attach("Qe Tarvo");
  // Event 2 is a removal. It is handed over directly, with no runUntilIdle since the attach, so it
  // comes before the centre has been given the time to handle the arrival.
  centre->handleDeviceEvent(other, 2);
  EXPECT_EQ(centre->deviceByPath(Device(other, true).path()), nullptr);
  EXPECT_NE(centre->deviceByPath(path), nullptr);
  // A removal with a null device reference must neither fail nor disturb the cached handheld.
  centre->handleDeviceEvent(0, 2);
  EXPECT_NE(centre->deviceByPath(path), nullptr);
  detachAll();
  runUntilIdle();
}

TEST(DeviceCenter, FirstCreationFromManyThreadsMakesOneCentre) {
  useSimulator("");
  std::vector<std::thread> threads;
  // Sized before the threads start, so each one writes its own slot and the vector never
  // reallocates; no lock is needed. Joining comes before the slots are read.
  std::vector<DeviceCenter*> seen(8, nullptr);
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = DeviceCenter::sharedInstance(); });
  for (auto& t : threads)
    t.join();
  // The set folds equal pointers together, so eight identical answers leave one entry. Eight nulls
  // would do the same, hence the separate null check.
  EXPECT_EQ(std::set<DeviceCenter*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_NE(seen[0], nullptr);
}

TEST(DeviceCenter, ObserversHearTheirDevicesAndCallbacksSwallowFailures) {
  useSimulator("");
  const int64_t baseline = emptyFrameworkObjects();
  attach("Za Dav 2");
  attach("Qe Sorta");
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  RecordingObserver observer;
  observer.throwInCallback = true;
  // Registered for one kind while two instruments are attached, so a path of the Qe Sorta among
  // the recorded ones would show that the filter failed.
  centre->registerDeviceObserver(&observer, "Za Dav");
  centre->registerCommandResponseObserver(&observer, "Za Dav", true);
  runUntilIdle();
  ASSERT_FALSE(observer.events.empty());
  EXPECT_EQ(observer.events.front(), 1);
  const std::string path = Device(deviceNamed("Za Dav"), true).path();
  for (const std::string& p : observer.paths)
    EXPECT_EQ(p, path);

  Device(deviceNamed("Za Dav"), true).sendCommand(KorvelDevice::Command::create("Calibrate"));
  runUntilIdle();
  // One Calibrate command brings two responses, the beginning first. The second arrives although
  // the observer threw on the first, so a throwing observer stays registered.
  EXPECT_EQ(observer.responses, (std::vector<std::string>{"BeginCalibrate", "Calibrate"}));

  // The centre was given the address of a local object, so both registrations must end before the
  // test returns.
  centre->unregisterDeviceObserver(&observer, "Za Dav");
  centre->unregisterCommandResponseObserver(&observer, "Za Dav");
  const size_t heard = observer.events.size();
  kvCall(VDT_FN(KvSimulatorDetach), "Za Dav");
  runUntilIdle();
  EXPECT_EQ(observer.events.size(), heard);
  detachAndSettle();
  EXPECT_EQ(liveObjects(), baseline);
}

TEST(DeviceCenter, ANullObserverIsRefused) {
  useSimulator("");
  DeviceCenter* centre = DeviceCenter::sharedInstance();
  // Registering and unregistering both throw on null, whereas a controller's addListener and
  // removeListener ignore it.
  EXPECT_THROW(centre->registerDeviceObserver(nullptr, ""), KorvelDevice::DeviceException);
  EXPECT_THROW(centre->unregisterDeviceObserver(nullptr, ""), KorvelDevice::DeviceException);
  EXPECT_THROW(centre->registerCommandResponseObserver(nullptr, "", true), KorvelDevice::DeviceException);
  EXPECT_THROW(centre->unregisterCommandResponseObserver(nullptr, ""), KorvelDevice::DeviceException);
}
