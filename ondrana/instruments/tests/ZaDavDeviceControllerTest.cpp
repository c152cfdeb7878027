#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "instruments/ZaDavDeviceController.h"

#include <set>

using namespace convtest;
using KorvelDevice::ZaDav3DeviceController;
using KorvelDevice::ZaDavGen2DeviceController;

namespace {

class HandheldRecorder : public Recorder<KorvelDevice::ZaDavDeviceControllerListener> {
 public:
  void deviceControllerDidBeginMeasurement(DeviceController*, bool byButton) override {
    begunByButton.push_back(byButton);
  }
  std::vector<bool> begunByButton;
};

void setCalibrated(const char* device, bool calibrated) {
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), device, calibrated);
}

void scriptReading(const char* device, int64_t behaviour, int64_t code) {
  instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), device, behaviour, code);
}

using HandheldConversation = SimulatedInstruments;

} // namespace

TEST_F(HandheldConversation, StepTable) {
  struct Case {
    DeviceControllerStep from;
    bool calibrated;
    const std::string& (*mode)();
    DeviceControllerStep to;  // 9999: "nextStep undefined"
  };
  const Case cases[] = {
      {1, false, KorvelDevice::kKvDeviceModeSpotReflectance, 201},
      {201, false, KorvelDevice::kKvDeviceModeSpotReflectance, 200},
      {200, false, KorvelDevice::kKvDeviceModeSpotReflectance, 2},
      {200, true, KorvelDevice::kKvDeviceModeSpotReflectance, 3},
      {200, true, KorvelDevice::kKvDeviceModeSpotReflectanceDual, 3},
      {200, true, KorvelDevice::kKvDeviceModeScanningReflectance, 4},
      {200, true, KorvelDevice::kKvDeviceModeScanningReflectanceDual, 4},
      {2, true, KorvelDevice::kKvDeviceModeSpotReflectance, 3},
      {2, false, KorvelDevice::kKvDeviceModeScanningReflectance, 2},
      {3, true, KorvelDevice::kKvDeviceModeSpotReflectance, 1},
      {4, true, KorvelDevice::kKvDeviceModeSpotReflectance, 1},
      {6, true, KorvelDevice::kKvDeviceModeSpotReflectance, 1},
      {0, true, KorvelDevice::kKvDeviceModeSpotReflectance, 0},
      {5, true, KorvelDevice::kKvDeviceModeSpotReflectance, 9999},
      {7, true, KorvelDevice::kKvDeviceModeSpotReflectance, 9999},
  };
  instrtest::attach("Za Dav 2");
  auto c = make<ZaDavGen2DeviceController>();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << " " << k.mode() << " " << k.calibrated);
    setCalibrated("Za Dav", k.calibrated);
    c->setStep(0, false);
    c->setMode(k.mode());  // in step 0 the confirmation moves nothing
    pump();
    ASSERT_EQ(c->mode(), k.mode());
    c->setStep(k.from, false);
    if (k.to == 9999) {
      EXPECT_THROW(c->proceed(), KorvelDevice::DeviceException);
      continue;
    }
    c->proceed();
    EXPECT_EQ(c->currentStep(), k.to);
  }
}

TEST_F(HandheldConversation, CalibrateThenReadARowInM0M1AndM2) {
  instrtest::attach("Za Dav 2");
  auto c = make<ZaDavGen2DeviceController>();
  HandheldRecorder page;
  std::set<std::string> conditions;
  page.onReading = [&](const std::vector<KorvelDevice::Measurement>& set) {
    for (size_t i = 0; i < set.front().representationCount(); ++i)
      conditions.insert(set.front().representationAtIndex(i).attributeForKey("Illumination"));
  };
  c->addListener(&page);
  ASSERT_EQ(page.lastStep(), 1u);
  EXPECT_TRUE(c->isSecondGenerationHardware(c->device()));

  c->proceed();  // 1 -> 201
  c->proceed();  // 201 -> 200
  c->selectMode(KorvelDevice::kKvDeviceModeScanningReflectanceDual());
  pump();  // the confirmation proceeds: not calibrated yet
  EXPECT_EQ(page.lastStep(), 2u);
  ASSERT_FALSE(page.modes.empty());
  EXPECT_EQ(page.modes.back(), KorvelDevice::kKvDeviceModeScanningReflectanceDual());

  c->calibrate();
  pump();
  ASSERT_FALSE(page.calibrations.empty());
  EXPECT_EQ(page.calibrations.back(), std::make_pair(false, 0));
  EXPECT_EQ(c->calibrationStatus(), 1);
  c->proceed();
  EXPECT_EQ(page.lastStep(), 4u);

  // A dual scan: the first pass reads M0, the second all three conditions.
  instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
  pump();
  ASSERT_EQ(page.readings.size(), 1u);
  EXPECT_EQ(conditions, (std::set<std::string>{"M0"}));
  conditions.clear();
  c->setScanningDirection(2);  // the page asks for the pass back
  pump();
  EXPECT_EQ(c->scanningDirection(), 2);
  instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
  pump();
  ASSERT_EQ(page.readings.size(), 2u);
  EXPECT_GT(page.readings[1], 0u);
  EXPECT_EQ(page.readings[1], page.readings[0]);
  EXPECT_EQ(conditions, (std::set<std::string>{"M0", "M1", "M2"}));
  EXPECT_TRUE(page.errors.empty());
  c->proceed();
  EXPECT_EQ(page.lastStep(), 1u);
  c->removeListener(&page);
}

TEST_F(HandheldConversation, AFailedReadingReportsItsCodeAndWaitsInStepSix) {
  instrtest::attach("Za Dav 2");
  setCalibrated("Za Dav", true);
  auto c = make<ZaDavGen2DeviceController>();
  HandheldRecorder page;
  c->addListener(&page);
  c->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  ASSERT_EQ(page.lastStep(), 4u);
  scriptReading("Za Dav", 3, 25);
  instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav");
  pump();
  EXPECT_EQ(page.errors, std::vector<int>{25});
  EXPECT_EQ(page.lastStep(), 6u);
  EXPECT_TRUE(page.readings.empty());
  c->removeListener(&page);
}

TEST_F(HandheldConversation, ThirdGenerationWaitsForTheAmbientHeadInStepThree) {
  instrtest::attach("Za Dav 3");
  setCalibrated("Za Dav 3", true);
  auto c = make<ZaDav3DeviceController>();
  HandheldRecorder page;
  c->addListener(&page);
  EXPECT_FALSE(c->isSecondGenerationHardware(c->device()));
  EXPECT_EQ(c->modelName(), "ZaDav 3");
  c->selectMode(KorvelDevice::kKvDeviceModeSpotReflectance());
  pump();
  ASSERT_EQ(page.lastStep(), 3u);
  struct Case {
    int code;
    DeviceControllerStep step;
  };
  for (const Case& k : {Case{80, 3}, Case{81, 6}}) {
    SCOPED_TRACE(k.code);
    c->setStep(3, false);
    scriptReading("Za Dav 3", 3, k.code);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    pump();
    EXPECT_EQ(page.errors.back(), k.code);
    EXPECT_EQ(page.lastStep(), k.step);
  }
  c->removeListener(&page);
}

TEST_F(HandheldConversation, ThirdGenerationDropsAnInstrumentOfTheWrongAperture) {
  instrtest::attach("Za Dav 3");  // the standard aperture
  auto c = make<ZaDav3DeviceController>();
  HandheldRecorder page;
  c->addListener(&page);
  c->setAperture(0);
  instrtest::setAttribute("Za Dav 3", "NumberOfPatchesPerLine", "7");
  pump();
  EXPECT_EQ(page.lastStep(), 1u);
  EXPECT_EQ(page.attributeChanges.size(), 1u);

  c->setAperture(2);  // the large aperture
  EXPECT_EQ(c->aperture(), 1);
  c->setAperture(3);
  EXPECT_EQ(c->aperture(), 1);
  instrtest::setAttribute("Za Dav 3", "NumberOfPatchesPerLine", "8");
  pump();
  EXPECT_EQ(page.lastStep(), 0u);
  EXPECT_EQ(page.attributeChanges.size(), 1u);  // nothing forwarded
  c->removeListener(&page);
}

TEST_F(HandheldConversation, LampRestoreShowsTheBoxOncePerListener) {
  instrtest::attach("Za Dav 3");
  auto c = make<ZaDav3DeviceController>();
  HandheldRecorder measuring, status;
  c->addListener(&measuring);
  c->addListener(&status);
  c->simulateLampRestore();
  pump();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], QStringLiteral("Precision Calibration|A precision calibration is necessary.\n This process can "
                                     "take several minutes."));
  EXPECT_TRUE(measuring.errors.empty());
  c->removeListener(&measuring);
  c->removeListener(&status);
}

TEST_F(HandheldConversation, LaterGenerationSettings) {
  instrtest::attach("Za Dav 2");
  auto c = make<ZaDavGen2DeviceController>();
  HandheldRecorder page;
  c->addListener(&page);
  c->setPatchesPerLine(12);
  c->setAcceleratedMode(true);
  pump();
  EXPECT_EQ(c->device()->intAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeNumberOfPatchesPerLine()), 12);
  EXPECT_EQ(c->device()->stringAttributeForKey(KorvelDevice::kKvDeviceZaDavAttributeAdaptiveMeasurements()),
            KorvelDevice::kKvDeviceFalse());
  EXPECT_TRUE(c->acceleratedMode());
  // Second-generation hardware hands its LED over when it becomes available.
  EXPECT_EQ(c->device()->stringAttributeForKey(
                KorvelDevice::kKvDeviceZaDavAttributeOnMeasurementSuccessNoLedIndication()),
            KorvelDevice::kKvDeviceTrue());
  EXPECT_TRUE(page.errors.empty());
  c->removeListener(&page);
}

// A display is read against the white calibration or the black one; the
// first two generations can only make the white.
TEST_F(HandheldConversation, EmissionIsReadyAfterTheWhiteOrTheBlackCalibration) {
  const struct {
    const char* model;
    const char* name;
    bool white;
    bool black;
    bool ready;
  } cases[] = {
      {"Za Dav 2", "Za Dav", false, false, false}, {"Za Dav 2", "Za Dav", true, false, true},
      {"Za Dav 3", "Za Dav 3", false, false, false}, {"Za Dav 3", "Za Dav 3", true, false, true},
      {"Za Dav 3", "Za Dav 3", false, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.model << " white " << k.white << " black " << k.black);
    instrtest::attach(k.model);
    pump();
    std::unique_ptr<KorvelDevice::ZaDavDeviceController> c;
    if (std::string(k.model) == "Za Dav 3")
      c = make<ZaDav3DeviceController>();
    else
      c = make<ZaDavGen2DeviceController>();
    c->selectMode(KorvelDevice::kKvDeviceModeSpotEmission());
    pump();
    setCalibrated(k.name, k.white);
    instrtest::setAttribute(k.name, "IsBlackCalibrated", k.black ? "true" : "false");
    pump();
    EXPECT_EQ(c->needsCalibration(), !k.ready);
    EXPECT_EQ(c->calibrationStatus(), k.ready ? 1 : 0);
    c.reset();
    instrtest::detachAll();
    pump();
  }
}

// A page's Measure pressed while the handheld is asked for another mode, or
// is calibrating (the film light box's Measure under its mode change): the
// command awaited is not replaced by the reading, its answer still moves the
// steps, and no reading of the old mode or of the calibration plate is
// taken for the page.
TEST_F(HandheldConversation, AMeasurePressedWhileAnotherCommandIsAwaitedLeavesItAwaited) {
  const struct {
    const char* awaited;
    bool mode;
  } cases[] = {{"a mode change", true}, {"a calibration", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.awaited);
    instrtest::attach("Za Dav 3");
    setCalibrated("Za Dav 3", true);
    auto c = make<ZaDav3DeviceController>();
    HandheldRecorder page;
    c->addListener(&page);
    c->selectMode(KorvelDevice::kKvDeviceModeSpotReflectance());
    pump();
    ASSERT_EQ(page.lastStep(), 3u);
    ASSERT_TRUE(page.readings.empty());
    const size_t calibrated = page.calibrations.size();
    if (k.mode)
      c->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
    else
      c->calibrate();
    c->measure();
    pump();
    if (k.mode) {
      EXPECT_EQ(c->mode(), KorvelDevice::kKvDeviceModeScanningReflectance());
      EXPECT_EQ(page.lastStep(), 4u) << "the mode's answer went unheard: the page waits for ever";
    } else {
      EXPECT_EQ(page.calibrations.size(), calibrated + 1) << "the calibration's answer went unheard";
    }
    EXPECT_TRUE(page.readings.empty());
    EXPECT_FALSE(c->isCommandPending());
    c->removeListener(&page);
    c.reset();
    instrtest::detachAll();
    pump();
  }
}
