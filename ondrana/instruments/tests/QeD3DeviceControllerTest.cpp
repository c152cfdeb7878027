#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "settings/DeviceProfileRecordManager.h"
#include "settings/DisplaySelector.h"
#include "instruments/DisplayTechnologyInfo.h"
#include "instruments/QeD3DeviceController.h"

#include <algorithm>

using namespace convtest;
using KorvelDevice::QeD3DeviceController;

namespace {

class ColorimeterRecorder : public Recorder<KorvelDevice::QeD3DeviceControllerListener> {
 public:
  void deviceControllerDidReceiveCalibrations(DeviceController*, const std::vector<std::string>& k) override {
    keys = k;
    ++calibrationLists;
  }
  void deviceControllerDidDisconnect(DeviceController*) override { ++disconnects; }
  std::vector<std::string> keys;
  int calibrationLists = 0;
  int disconnects = 0;
};

// The display picker remembered this matrix for the selected display.
void selectDisplayWithMatrix(const char* key) {
  DeviceProfileRecordManager::instance()->setDisplayValue(QStringLiteral("CalibrationMatrix"), QString::fromUtf8(key),
                                                          QStringLiteral("Screen-A"));
  DisplaySelector::instance()->setDisplayIds({QStringLiteral("Screen-A")});
  DisplaySelector::instance()->setSelectedIndex(0);
}

std::string attributeOf(QeD3DeviceController& c, const char* key) { return c.device()->stringAttributeForKey(key); }

using ColorimeterConversation = SimulatedInstruments;

} // namespace

TEST_F(ColorimeterConversation, MatrixKeyThenScreenModeThenFlashThenMeasure) {
  instrtest::attach("Qe Display 3 PLUS");
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  ASSERT_EQ(page.lastStep(), 1u);
  ASSERT_TRUE(c->supportsAIOMode());

  c->requestCalibrations();
  pump();
  ASSERT_EQ(page.calibrationLists, 1);
  // The matrix of Type -1 is left out.
  EXPECT_EQ(page.keys.size(), 25u);
  EXPECT_EQ(std::count(page.keys.begin(), page.keys.end(), "IOD210A"), 0);
  EXPECT_EQ(std::count(page.keys.begin(), page.keys.end(), "Generic Type 23"), 1);
  DisplayTechnologyInfo shown;
  shown.setCalibrationMatrix(QStringLiteral("Generic Type 23"));
  EXPECT_EQ(shown.calibrationMatrixName(), QStringLiteral("PFS Phosphor"));

  selectDisplayWithMatrix("Generic Type 17");
  c->proceed();
  ASSERT_EQ(page.lastStep(), 3u);
  ASSERT_TRUE(c->selectCalibration("Generic Type 17", true));
  pump();
  EXPECT_TRUE(page.errors.empty());
  EXPECT_EQ(attributeOf(*c, "Calibration_InternalKey"), "Generic Type 17");
  EXPECT_EQ(attributeOf(*c, "ScreenMeasureMode"), "AIO");
  ASSERT_EQ(page.readings.size(), 1u);
  EXPECT_EQ(page.readings[0], 1u);
  EXPECT_EQ(c->calibrationInternalKey(), "Generic Type 17");
  // The same key again sends nothing; the page measures at once.
  EXPECT_FALSE(c->selectCalibration("Generic Type 17", true));
  c->measure();
  pump();
  EXPECT_EQ(page.readings.size(), 2u);
  c->removeListener(&page);
}

TEST_F(ColorimeterConversation, WithoutTheAllInOneModeTheMatrixChoosesTheScreenMode) {
  struct Case {
    const char* key;
    const char* screenMode;
  };
  instrtest::attach("Qe Display 3");  // reports "AIOModeSupported" false
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  c->proceed();
  for (const Case& k : {Case{"Generic Type 2", "CRT"}, Case{"Generic Type 17", "Burst"}, Case{"Generic Type 9", "LCD"}}) {
    SCOPED_TRACE(k.key);
    selectDisplayWithMatrix(k.key);
    ASSERT_TRUE(c->selectCalibration(k.key, true));
    pump();
    EXPECT_EQ(attributeOf(*c, "ScreenMeasureMode"), k.screenMode);
  }
  EXPECT_TRUE(page.errors.empty());
  EXPECT_EQ(page.readings.size(), 3u);
  c->removeListener(&page);
}

TEST_F(ColorimeterConversation, AnInstrumentThatDoesNotSayItHasTheAllInOneModeIsNotPutInIt) {
  instrtest::attach("Qe Display 3");
  instrtest::setAttribute("Qed3", "AIOModeSupported", nullptr);
  pump();
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  EXPECT_FALSE(c->supportsAIOMode());
  c->proceed();
  selectDisplayWithMatrix("Generic Type 2");
  ASSERT_TRUE(c->selectCalibration("Generic Type 2", true));
  pump();
  // The instrument would refuse "AIO" and the reading would never come.
  EXPECT_TRUE(page.errors.empty());
  EXPECT_EQ(attributeOf(*c, "ScreenMeasureMode"), "CRT");
  EXPECT_EQ(page.readings.size(), 1u);
  c->removeListener(&page);
}

TEST_F(ColorimeterConversation, ReadingsOutsideTheMeasuringStepAndFailedReadings) {
  instrtest::attach("Qe Display 3");
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  // In step 1 the reading arrives but reaches nobody.
  c->measure();
  pump();
  EXPECT_TRUE(page.readings.empty());
  EXPECT_TRUE(page.errors.empty());
  c->proceed();
  instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Qed3", 3, 6);
  c->measure();
  pump();
  EXPECT_EQ(page.errors, std::vector<int>{6});
  EXPECT_EQ(page.lastStep(), 6u);
  c->proceed();
  EXPECT_EQ(page.lastStep(), 1u);
  // Step 2 is none of the colorimeter's.
  c->setStep(2, false);
  EXPECT_THROW(c->proceed(), KorvelDevice::DeviceException);
  c->removeListener(&page);
}

// While readings are held (a window stands over a run's patch) no reading
// is taken: one asked for waits for the hold's end, one already out is not
// heard and is taken again after it, and a hold that ends with the run
// forgets what waits.
TEST_F(ColorimeterConversation, HeldReadingsWaitAndAreTakenAgainAfterTheHold) {
  instrtest::attach("Qe Display 3");
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  c->proceed();
  ASSERT_EQ(page.lastStep(), 3u);
  // Asked for while held: sent once the hold ends.
  DeviceController::holdReadings(true);
  c->measure();
  pump();
  EXPECT_TRUE(page.readings.empty());
  DeviceController::holdReadings(false);
  pump();
  EXPECT_EQ(page.readings.size(), 1u);
  // Out when the hold begins: not heard, taken again after the hold.
  c->measure();
  // Its light flashed and the reading sent, not yet answered.
  instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 300);
  DeviceController::holdReadings(true);
  pump();
  EXPECT_EQ(page.readings.size(), 1u);
  DeviceController::holdReadings(false);
  pump();
  EXPECT_EQ(page.readings.size(), 2u);
  // A hold that ends with the run: the reading waiting is never taken, and
  // the next one asked for is.
  DeviceController::holdReadings(true);
  c->measure();
  pump();
  DeviceController::holdReadings(false, false);
  pump();
  EXPECT_EQ(page.readings.size(), 2u);
  c->measure();
  pump();
  EXPECT_EQ(page.readings.size(), 3u);
  EXPECT_TRUE(page.errors.empty());
  EXPECT_FALSE(DeviceController::readingsHeld());
  c->removeListener(&page);
}

TEST_F(ColorimeterConversation, LosingTheInstrumentTellsItsListeners) {
  instrtest::attach("Qe Display 3");
  auto c = make<QeD3DeviceController>();
  ColorimeterRecorder page;
  c->addListener(&page);
  instrtest::detachAndSettle();
  EXPECT_EQ(page.lastStep(), 0u);
  EXPECT_EQ(page.disconnects, 1);
  // Nothing to talk to: no list, no command.
  c->requestCalibrations();
  EXPECT_FALSE(c->selectCalibration("Generic Type 2", true));
  EXPECT_TRUE(c->calibrationInternalKey().empty());
  c->restartSteps();
  EXPECT_EQ(page.lastStep(), 0u);
  c->removeListener(&page);
}
