// Monitor adjustment over DDC/CI, in closed loops through painted pixels: the
// library shows patches in a window on the offscreen screen and a simulated
// colorimeter reads them through the virtual monitor.
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Binder.h"
#include "KorvelDevice.h"
#include "QuillonDDC.h"
#include "QuillonTestObjects.h"
#include "ScreenColorimeter.h"
#include "VirtualMonitor.h"

namespace {

// The colorimeter behind the library's calibrator interface: the one
// measurement, and the fixed answers of everything else.
class TestCalibrator : public quillontest::FixedAnswersCalibrator {
 public:
  bool measure(double* record) override {
    ++readings;
    const auto v = colorimeter.read();
    if (!v) return false;
    record[0] = v->Y;
    record[1] = v->x;
    record[2] = v->y;
    return true;
  }

  vmtest::ScreenColorimeter colorimeter;
  int readings = 0;
};

struct Reading {
  double Y, x, y;
};

class Adjustment : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VmReset(), VM_OK);
    KvSimulatorReset();
    const QRect g = QGuiApplication::screens().front()->geometry();
    // Where the Dispilot page asks: ten pixels into the screen.
    x = g.x() + 10;
    y = g.y() + 10;
    // The instrument in the middle of the screen, where the page has it put.
    KvSimulatorSetInstrumentPosition(g.center().x(), g.center().y());
    display = std::make_unique<quillontest::PatchDisplay>();
    calibrator = std::make_unique<TestCalibrator>();
    ASSERT_NE(QuillonDDCInit(display.get(), calibrator.get()), 0);
  }
  void TearDown() override {
    calibrator.reset();
    display.reset();
  }
  Reading white() {
    display->red = display->green = display->blue = 255;
    display->showPatch();
    double r[3] = {};
    EXPECT_TRUE(calibrator->measure(r));
    return {r[0], r[1], r[2]};
  }
  int vcp(int code) {
    int32_t current = -1, maximum = -1;
    EXPECT_EQ(VmGetVcp(0, code, &current, &maximum), VM_OK);
    return current;
  }

  int x = 0, y = 0;
  std::unique_ptr<quillontest::PatchDisplay> display;
  std::unique_ptr<TestCalibrator> calibrator;
};

TEST_F(Adjustment, ADdcPanelIsBroughtToD65At120) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  Reading before = white();
  EXPECT_NEAR(before.Y, 180, 3);  // the panel's own white, with what it reflects of the room
  EXPECT_GT(std::hypot(before.x - 0.3127, before.y - 0.3290), 0.005);

  EXPECT_EQ(QuillonDDCCheckMonitor(x, y), QUILLON_OK);
  EXPECT_EQ(QuillonDDCIsMonitorSupported(x, y), QUILLON_OK);
  EXPECT_EQ(QuillonDiscoverMonitor(x, y, 0.3127f, 0.3290f), QUILLON_OK);
  EXPECT_EQ(vcp(VM_VCP_LUMINANCE), 75);  // discovery puts the luminance back

  calibrator->readings = 0;
  display->patches = 0;
  ASSERT_EQ(QuillonDoPrecalibration(x, y, 120.0f, 0.3127f, 0.3290f), QUILLON_OK);
  EXPECT_LE(calibrator->readings, QUILLON_MAXIMUM_READINGS);
  EXPECT_EQ(display->patches, calibrator->readings);  // every reading of a patch shown first
  EXPECT_EQ(display->started, 1);
  EXPECT_EQ(display->finished, 1);

  Reading after = white();
  EXPECT_NEAR(after.Y, 120, 0.02 * 120);
  EXPECT_LE(std::hypot(after.x - 0.3127, after.y - 0.3290), 0.003);
  EXPECT_LT(vcp(VM_VCP_BLUE_GAIN), 100);
}

// The settings an adjustment changes, read before it and set again after:
// the monitor sends the white it sent before.
TEST_F(Adjustment, TheSettingsReadBeforeAnAdjustmentPutTheMonitorBack) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  const Reading before = white();
  int32_t settings[QUILLON_SETTINGS_COUNT] = {};
  ASSERT_EQ(QuillonDDCGetSettings(x, y, settings), QUILLON_OK);
  EXPECT_EQ(settings[0], 75);
  ASSERT_EQ(QuillonDoPrecalibration(x, y, 120.0f, 0.3127f, 0.3290f), QUILLON_OK);
  ASSERT_NE(vcp(VM_VCP_LUMINANCE), 75);
  ASSERT_EQ(QuillonDDCSetSettings(x, y, settings), QUILLON_OK);
  const Reading after = white();
  EXPECT_NEAR(after.Y, before.Y, 0.01 * before.Y);
  EXPECT_LE(std::hypot(after.x - before.x, after.y - before.y), 0.0005);
  EXPECT_EQ(QuillonDDCGetSettings(x, y, nullptr), QUILLON_BAD_ARGUMENT);
  EXPECT_EQ(QuillonDDCSetSettings(-100000, -100000, settings), QUILLON_NO_MONITOR);
  ASSERT_EQ(VmAttach(0, "Ideal"), VM_OK);
  EXPECT_EQ(QuillonDDCGetSettings(x, y, settings), QUILLON_NOT_SUPPORTED);
}

// The luminance control is left on the lowest level whose white reaches the
// target: the profile's curves can take the white down to it, not up.
TEST_F(Adjustment, TheLuminanceIsLeftOnTheLowestLevelThatReachesTheTarget) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  for (const float target : {100.0f, 119.0f, 120.0f, 121.5f, 150.0f}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(QuillonDoPrecalibration(x, y, target, -1.0f, -1.0f), QUILLON_OK);
    const int level = vcp(VM_VCP_LUMINANCE);
    EXPECT_GE(white().Y, target);
    ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, level - 1), VM_OK);
    EXPECT_LT(white().Y, target) << "a lower level reaches it too";
  }
}

TEST_F(Adjustment, TheMonitorsOwnWhiteKeepsTheGains) {
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  const Reading native = white();
  ASSERT_EQ(QuillonDoPrecalibration(x, y, 150.0f, -1.0f, -1.0f), QUILLON_OK);
  for (int code : {VM_VCP_RED_GAIN, VM_VCP_GREEN_GAIN, VM_VCP_BLUE_GAIN}) EXPECT_EQ(vcp(code), 100);
  const Reading after = white();
  EXPECT_NEAR(after.Y, 150, 0.02 * 150);
  EXPECT_NEAR(after.x, native.x, 0.001);
}

TEST_F(Adjustment, TargetsBeyondTheMonitorAreMetAsNearAsItGoes) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  // Brighter than the panel at full luminance (230 cd/m2).
  EXPECT_EQ(QuillonDoPrecalibration(x, y, 400.0f, 0.3127f, 0.3290f), QUILLON_LUMINANCE_OUT_OF_REACH);
  EXPECT_EQ(vcp(VM_VCP_LUMINANCE), 100);
  // A white outside the panel's primaries.
  EXPECT_EQ(QuillonDoPrecalibration(x, y, 120.0f, 0.72f, 0.27f), QUILLON_WHITE_OUT_OF_REACH);
  EXPECT_NEAR(white().Y, 120, 0.02 * 120);
}

TEST_F(Adjustment, MonitorsWithoutDdcFailTheCheck) {
  for (const char* model : {"Plain Panel", "Ideal", "Built-in Panel"}) {
    SCOPED_TRACE(model);
    ASSERT_EQ(VmAttach(0, model), VM_OK);
    calibrator->readings = 0;
    EXPECT_EQ(QuillonDDCCheckMonitor(x, y), QUILLON_NOT_SUPPORTED);
    EXPECT_EQ(QuillonDDCIsMonitorSupported(x, y), QUILLON_NOT_SUPPORTED);
    EXPECT_EQ(QuillonDiscoverMonitor(x, y, 0.3127f, 0.3290f), QUILLON_NOT_SUPPORTED);
    EXPECT_EQ(QuillonDoPrecalibration(x, y, 120.0f, 0.3127f, 0.3290f), QUILLON_NOT_SUPPORTED);
    EXPECT_EQ(calibrator->readings, 0);
  }
  // No screen at the point at all.
  EXPECT_EQ(QuillonDDCCheckMonitor(-100000, -100000), QUILLON_NO_MONITOR);
  EXPECT_EQ(QuillonDoPrecalibration(-100000, -100000, 120.0f, -1.0f, -1.0f), QUILLON_NO_MONITOR);
}

TEST_F(Adjustment, AnInstrumentOffTheMonitorIsNoticed) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  KvSimulatorSetInstrumentPosition(-100000, -100000);
  EXPECT_EQ(QuillonDiscoverMonitor(x, y, 0.3127f, 0.3290f), QUILLON_INSTRUMENT_OFF_MONITOR);
  EXPECT_EQ(vcp(VM_VCP_LUMINANCE), 75);
  // A set colour is driven through screen 0's monitor: the readings follow it.
  KvSimulatorSetDisplayColor(1, 1, 1);
  EXPECT_EQ(QuillonDiscoverMonitor(x, y, -1.0f, -1.0f), QUILLON_OK);
}

TEST_F(Adjustment, BadTargetsAndBuffersAreRefusedWithoutAReading) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  calibrator->readings = 0;
  for (float luminance : {0.0f, -5.0f, NAN, INFINITY})
    EXPECT_EQ(QuillonDoPrecalibration(x, y, luminance, 0.3127f, 0.329f), QUILLON_BAD_ARGUMENT) << luminance;
  const struct {
    float x, y;
  } whites[] = {{1.2f, 0.3f}, {0.6f, 0.5f}, {0.3f, NAN}, {-1, 0.3f}, {0, 0.3f}};
  for (const auto& w : whites) {
    EXPECT_EQ(QuillonDoPrecalibration(x, y, 120.0f, w.x, w.y), QUILLON_BAD_ARGUMENT) << w.x << " " << w.y;
    EXPECT_EQ(QuillonDiscoverMonitor(x, y, w.x, w.y), QUILLON_BAD_ARGUMENT) << w.x << " " << w.y;
  }
  EXPECT_EQ(calibrator->readings, 0);
  for (int code : {VM_VCP_LUMINANCE, VM_VCP_RED_GAIN, VM_VCP_BLUE_GAIN}) EXPECT_EQ(vcp(code), code == 0x10 ? 75 : 100);
  EXPECT_EQ(QuillonDDCGetMonitorName(x, y, nullptr), QUILLON_BAD_ARGUMENT);
  EXPECT_EQ(QuillonDDCGetMonitorDirectDeviceID(x, y, nullptr), QUILLON_BAD_ARGUMENT);
  // Null objects are refused and the ones given before are kept.
  EXPECT_EQ(QuillonDDCInit(nullptr, calibrator.get()), 0);
  EXPECT_EQ(QuillonDDCInit(display.get(), nullptr), 0);
  EXPECT_EQ(QuillonDiscoverMonitor(x, y, -1.0f, -1.0f), QUILLON_OK);
}

TEST_F(Adjustment, NameAndChannelFillTheBufferAndEndIt) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  auto name = std::make_unique<char[]>(QUILLON_TEXT_CAPACITY);
  std::memset(name.get(), 'x', QUILLON_TEXT_CAPACITY);
  EXPECT_EQ(QuillonDDCGetMonitorName(x, y, name.get()), QUILLON_OK);
  EXPECT_STREQ(name.get(), "Korvel Virtual DDC Panel");
  EXPECT_EQ(QuillonDDCGetMonitorDirectDeviceID(x, y, name.get()), QUILLON_OK);
  EXPECT_STREQ(name.get(), "virtual:0:KVD00001");
  std::memset(name.get(), 'x', QUILLON_TEXT_CAPACITY);
  EXPECT_EQ(QuillonDDCGetMonitorName(-100000, -100000, name.get()), QUILLON_NO_MONITOR);
  EXPECT_STREQ(name.get(), "");
}

TEST(QuillonLibrary, NothingRunsBeforeInit) {
  if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1) GTEST_SKIP() << "needs a process of its own";
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  const QRect g = QGuiApplication::screens().front()->geometry();
  EXPECT_EQ(QuillonDoPrecalibration(g.x() + 10, g.y() + 10, 120.0f, -1.0f, -1.0f), QUILLON_NOT_INITIALISED);
  EXPECT_EQ(QuillonDiscoverMonitor(g.x() + 10, g.y() + 10, -1.0f, -1.0f), QUILLON_NOT_INITIALISED);
  // The check needs no objects.
  EXPECT_EQ(QuillonDDCCheckMonitor(g.x() + 10, g.y() + 10), QUILLON_OK);
}

TEST(QuillonLibrary, TheProgramsReachEveryFunctionThroughTheBinder) {
  ::setenv("VDT_QUILLONDDC_LIBRARY", VDT_FRAMEWORKS_DIR "/libQuillonDDC.so", 1);
  auto& lib = vdt::binder::quillonDDC();
  lib.reset();
  for (const char* f : {"QuillonDDCInit", "QuillonDoPrecalibration", "QuillonDiscoverMonitor", "QuillonDDCCheckMonitor",
                        "QuillonDDCIsMonitorSupported", "QuillonDDCGetMonitorName",
                        "QuillonDDCGetMonitorDirectDeviceID", "QuillonDDCGetSettings", "QuillonDDCSetSettings"})
    EXPECT_NO_THROW(lib.symbol(f)) << f;
  ::unsetenv("VDT_QUILLONDDC_LIBRARY");
}

} // namespace
