/*
 * Compares the identifier strings obtained through KorvelDevice with fixed texts and with the name
 * that a simulated instrument reports. Each test points the environment at a library, then resets
 * the shared binder before it reads anything. Both outlive a test, so none can rely on the state
 * an earlier one left.
 */
#include "Binder.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {
// The variables are set before the reset, so that a library loaded afterwards finds them. The last
// argument, 1, overwrites values from an earlier test. An empty name asks for no particular
// instrument.
void useBuiltFramework(const char* simulated) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
  ::setenv("KORVELDEVICE_SIMULATOR", simulated, 1);
  vdt::binder::korvelDevice().reset();
}
} // namespace

TEST(DeviceIdentifiers, TextsOfTheFrameworksConstants) {
  useBuiltFramework("");
  using Getter = const std::string& (*)();
  const struct {
    Getter get;
    const char* text;
  } cases[] = {
      {&KorvelDevice::kKvDeviceIdentifierZaDav3, "Za Dav 3"},
      {&KorvelDevice::kKvDeviceIdentifierZaDav, "Za Dav"},
      {&KorvelDevice::kKvDeviceIdentifierQeTarvo, "Qe Tarvo"},
      {&KorvelDevice::kKvDeviceIdentifierQeTarvo3, "Qe Tarvo 3"},
      {&KorvelDevice::kKvDeviceIdentifierQeSorta, "Qe Sorta"},
      {&KorvelDevice::kKvDeviceIdentifierColorBrio, "ColorBrio"},
      {&KorvelDevice::kKvDeviceZaDavDeviceTypeKey, "DeviceTypeKey"},
      {&KorvelDevice::kKvDeviceZaDavDeviceTypeZaDav3LA, "ZaDav3(LA)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.get(), c.text);
  // An unknown name gives an empty string, the same result as a library that cannot be loaded.
  EXPECT_EQ(KorvelDevice::frameworkStringConstant("kNoSuchConstant"), "");
}

TEST(DeviceIdentifiers, EqualsTheNameASimulatedInstrumentReports) {
  useBuiltFramework("Za Dav 3");
  auto& kv = vdt::binder::korvelDevice();
  const int64_t centre = kv.call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  ASSERT_NE(centre, 0);
  // The run loop turns once before the list is requested. The count is then asserted, because
  // index 0 may be read only from a list with an entry.
  kv.call(VDT_FN(KvDeviceCenterRunLoopOnce));
  const int64_t list = kv.call(VDT_FN(KvDeviceCenterGetDeviceList), centre);
  ASSERT_NE(list, 0);
  ASSERT_GE(kv.call(VDT_FN(KvArrayGetCount), list), 1);
  const int64_t device = kv.call(VDT_FN(KvArrayGetValueAtIndex), list, 0);
  const int64_t name = kv.call(VDT_FN(KvDeviceGetName), device);
  EXPECT_EQ(std::string(kv.call(VDT_FN(KvStringGetCString), name)),
            KorvelDevice::kKvDeviceIdentifierZaDav3());
}

TEST(DeviceIdentifiers, EmptyWithoutTheFramework) {
  ::setenv("VDT_KORVELDEVICE_LIBRARY", "/nonexistent/libKorvelDevice.so", 1);
  // The reset drops what an earlier test may have loaded; without it the constants could still
  // come from that library.
  vdt::binder::korvelDevice().reset();
  EXPECT_EQ(KorvelDevice::kKvDeviceIdentifierZaDav3(), "");
}
