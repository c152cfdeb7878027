#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceCenter.h"
#include "settings/Utilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct HeardEvents : KorvelDevice::IDeviceObserver {
  void deviceUpdated(const KorvelDevice::Device&, int event) override { events.push_back(event); }
  std::vector<int> events;
};

// A simulated instrument attached, its arrival event waiting in the
// framework until something pumps.
class PumpDeviceEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    ::setenv("KORVELDEVICE_SIMULATOR", "", 1);
    kv.reset();
    KorvelDevice::DeviceCenter::sharedInstance()->registerDeviceObserver(&observer, "");
    kv.call(VDT_FN(KvSimulatorAttach), "Za Dav 2");
  }
  void TearDown() override {
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    kv.reset();
    KorvelDevice::DeviceCenter::sharedInstance()->unregisterDeviceObserver(&observer, "");
    kv.call(VDT_FN(KvSimulatorDetachAll));
    kv.call(VDT_FN(KvSimulatorRunUntilIdle));
  }
  void pumpUntilHeard() {
    for (int i = 0; i < 50 && observer.events.empty(); ++i)
      Utilities::pumpDeviceEvents();
  }

  vdt::binder::Library& kv = vdt::binder::korvelDevice();
  HeardEvents observer;
};

} // namespace

TEST_F(PumpDeviceEvents, DeliversPendingDeviceEventsOnTheCallingThread) {
  ASSERT_TRUE(observer.events.empty());
  pumpUntilHeard();
  EXPECT_EQ(observer.events, std::vector<int>{1});
}

// With the framework out of reach a pump raises nothing and delivers
// nothing: an event waiting in the framework stays there until the framework
// can be reached again.
TEST_F(PumpDeviceEvents, DoesNothingWithoutTheFramework) {
  ASSERT_GT(kv.call(VDT_FN(KvSimulatorPendingCount)), 0);

  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  kv.reset();
  for (int i = 0; i < 50; ++i)
    EXPECT_NO_THROW(Utilities::pumpDeviceEvents());
  EXPECT_TRUE(observer.events.empty());
  EXPECT_FALSE(kv.available());

  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  kv.reset();
  pumpUntilHeard();
  EXPECT_EQ(observer.events, std::vector<int>{1});
}
