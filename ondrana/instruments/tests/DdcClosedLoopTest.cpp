// The DDC adjustment in a closed loop through painted pixels: libQuillonDDC
// shows its patches in a full-screen window, the colorimeter controller
// measures them on the screen, and the virtual monitor behind the screen
// takes the library's settings.
#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "instruments/QeD3DeviceController.h"
#include "QuillonTestObjects.h"
#include "VirtualMonitor.h"

#include <cmath>

using namespace convtest;
using KorvelDevice::QeD3DeviceController;

namespace {

// A bare name carries no type, so the caller has to spell out Signature here; the overload below
// deduces it from the typed Exported value.
template <typename Signature, typename... Args>
auto vm(const char* name, Args... args) {
  return vdt::binder::virtualMonitor().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto vm(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::virtualMonitor().call(fn, args...);
}
template <typename Signature, typename... Args>
auto quillon(const char* name, Args... args) {
  return vdt::binder::quillonDDC().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto quillon(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::quillonDDC().call(fn, args...);
}

// The calibrator of the DDC controller, reading through the colorimeter's
// controller: Y, x and y of its yxY.
class ControllerCalibrator : public quillontest::FixedAnswersCalibrator {
 public:
  // The callback captures this, so the object must not be copied or moved once built; the fixture
  // holds it through a unique_ptr. The controller is kept by reference and has to outlive it,
  // since the destructor still calls it.
  explicit ControllerCalibrator(QeD3DeviceController& c) : controller(c) {
    page.onReading = [this](const std::vector<KorvelDevice::Measurement>& m) {
      if (!m.empty()) last = m.back().representationForColorspace("yxY").values();
    };
    controller.addListener(&page);
  }
  ~ControllerCalibrator() override { controller.removeListener(&page); }
  // Asks for a reading, lets the simulated events run until the answer has come, then reorders it.
  // The yxY values arrive as y, x, Y and leave as Y, x, y: 0.329, 0.3127, 120 becomes 120, 0.3127,
  // 0.329.
  bool measure(double* record) override {
    ++readings;
    // Without this, a measurement that brings no answer would pass off the previous reading as
    // new. Left empty, it fails the size check and the method returns false with record untouched.
    last.clear();
    controller.measure();
    instrtest::runUntilIdle();
    if (last.size() != 3) return false;
    record[0] = last[2];
    record[1] = last[1];
    record[2] = last[0];
    return true;
  }
  QeD3DeviceController& controller;
  PlainRecorder page;
  std::vector<double> last;
  int readings = 0;
};

class DdcClosedLoop : public SimulatedInstruments {
 protected:
  void SetUp() override {
    SimulatedInstruments::SetUp();
    ::setenv("VDT_VIRTUALMONITOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVirtualMonitor.so", 1);
    ::setenv("VDT_QUILLONDDC_LIBRARY", VDT_FRAMEWORKS_DIR "/libQuillonDDC.so", 1);
    vdt::binder::virtualMonitor().reset();
    vdt::binder::quillonDDC().reset();
    ASSERT_EQ(vm(VDT_FN(VmReset)), VM_OK);
    // With the noise at zero, the tolerances in the tests have to cover the adjustment alone.
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    const QRect g = QGuiApplication::screens().front()->geometry();
    // The library is given a point 10 pixels inside the screen's top left corner, while the
    // instrument sits at the centre. On a 1920 by 1080 screen at 0, 0 these are 10, 10 and 959,
    // 539.
    x = g.x() + 10;
    y = g.y() + 10;
    instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), g.center().x(), g.center().y());
    instrtest::attach("Qe Display 3");
    controller = make<QeD3DeviceController>();
    controller->proceed();
    calibrator = std::make_unique<ControllerCalibrator>(*controller);
    display = std::make_unique<quillontest::PatchDisplay>();
    // The library receives plain pointers to both objects, so they must stay alive for as long as
    // the tests call it.
    ASSERT_NE((quillon(VDT_FN(QuillonDDCInit), display.get(),
                       calibrator.get())),
              0);
  }
  void TearDown() override {
    // The calibrator leaves the controller's listener list as it is destroyed, so it goes before
    // the controller. The controller in turn must be gone before the base TearDown counts the
    // framework objects.
    display.reset();
    calibrator.reset();
    controller.reset();
    SimulatedInstruments::TearDown();
  }
  int32_t check() { return quillon(VDT_FN(QuillonDDCCheckMonitor), x, y); }
  int32_t discover() {
    return quillon(VDT_FN(QuillonDiscoverMonitor), x, y, 0.3127f, 0.3290f);
  }
  int32_t adjust(float luminance, float wx, float wy) {
    return quillon(VDT_FN(QuillonDoPrecalibration), x, y, luminance, wx,
                   wy);
  }
  // Paints full white and reads it through the instrument, giving Y, x and y. A failed reading is
  // reported as a test failure and returns zeros.
  std::vector<double> whiteReading() {
    display->red = display->green = display->blue = 255;
    display->showPatch();
    double r[3] = {};
    EXPECT_TRUE(calibrator->measure(r));
    return {r[0], r[1], r[2]};
  }

  int x = 0, y = 0;
  std::unique_ptr<QeD3DeviceController> controller;
  std::unique_ptr<ControllerCalibrator> calibrator;
  std::unique_ptr<quillontest::PatchDisplay> display;
};

TEST_F(DdcClosedLoop, ADdcPanelAt180And7100KEndsAt120AndD65) {
  ASSERT_EQ((vm(VDT_FN(VmAttach), 0, "DDC Panel")), VM_OK);
  const std::vector<double> before = whiteReading();
  EXPECT_NEAR(before[0], 180, 3);
  EXPECT_EQ(check(), QUILLON_OK);
  EXPECT_EQ(discover(), QUILLON_OK);
  // Drops the white reading taken above, so that the limit of 40 applies to the adjustment alone.
  calibrator->readings = 0;
  ASSERT_EQ(adjust(120.0f, 0.3127f, 0.3290f), QUILLON_OK);
  EXPECT_LE(calibrator->readings, 40);
  const std::vector<double> after = whiteReading();
  // Two percent of 120 is 2.4, so 117.6 to 122.4 passes. The white point is judged by its straight
  // distance in x and y, not by each coordinate.
  EXPECT_NEAR(after[0], 120, 0.02 * 120);
  EXPECT_LE(std::hypot(after[1] - 0.3127, after[2] - 0.3290), 0.003);
  EXPECT_TRUE(calibrator->page.errors.empty());
}

TEST_F(DdcClosedLoop, APlainPanelFailsTheCheckAndAnInstrumentOffTheMonitorIsTold) {
  ASSERT_EQ((vm(VDT_FN(VmAttach), 0, "Plain Panel")), VM_OK);
  EXPECT_EQ(check(), QUILLON_NOT_SUPPORTED);
  ASSERT_EQ((vm(VDT_FN(VmAttach), 0, "DDC Panel")), VM_OK);
  // Far outside the screen. The check still succeeds, as it does not depend on where the
  // instrument is, whereas the discovery reports the misplaced instrument.
  instrtest::kvCall(VDT_FN(KvSimulatorSetInstrumentPosition), -100000, -100000);
  EXPECT_EQ(check(), QUILLON_OK);
  EXPECT_EQ(discover(), QUILLON_INSTRUMENT_OFF_MONITOR);
}

} // namespace
