#include "instruments/BrioDeviceController.h"
#include "ExportedFunctions.h"
#include "instruments/tests/ConversationSupport.h"

using namespace convtest;
using KorvelDevice::BrioDeviceController;

namespace {

class CompactRecorder : public Recorder<KorvelDevice::BrioDeviceControllerListener> {
 public:
  void deviceControllerDidBeginMeasurement(DeviceController*, bool byButton) override {
    begunByButton.push_back(byButton);
  }
  std::vector<bool> begunByButton;
};

using CompactConversation = SimulatedInstruments;

} // namespace

TEST_F(CompactConversation, ARefusedModeRestartsTheSequence) {
  instrtest::attach("ColorBrio");
  auto c = make<BrioDeviceController>();
  CompactRecorder page;
  c->addListener(&page);
  ASSERT_EQ(page.lastStep(), 1u);
  EXPECT_TRUE(c->isReady());
  pump();
  // Switched on at connection.
  EXPECT_EQ(c->device()->stringAttributeForKey("AutoCalibratesOnButtonPress"), "true");

  c->selectMode("SingleM3Reflectance");  // the compact instrument has no M3
  EXPECT_EQ(c->currentStep(), 200u);
  pump();
  EXPECT_EQ(page.lastStep(), 1u);
  EXPECT_TRUE(page.errors.empty());

  // Calibrated in a scanning mode: 1 -> 200 -> 4.
  instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "ColorBrio", true);
  pump();
  c->proceed();
  ASSERT_EQ(page.lastStep(), 200u);
  c->selectMode(KorvelDevice::kKvDeviceModeScanningReflectance());
  pump();
  EXPECT_EQ(page.lastStep(), 4u);

  // Gone: step 0 and no longer ready.
  instrtest::detachAndSettle();
  EXPECT_EQ(page.lastStep(), 0u);
  EXPECT_FALSE(c->isReady());
  c->removeListener(&page);
}

TEST_F(CompactConversation, StepTable) {
  struct Case {
    DeviceControllerStep from;
    bool calibrated;
    const char* mode;
    DeviceControllerStep to;  // 9999: "nextStep undefined"
  };
  const Case cases[] = {
      {1, true, "SingleReflectance", 200},  {1, false, "SingleReflectance", 2},
      {2, false, "SingleReflectance", 200}, {200, true, "SingleReflectance", 3},
      {200, true, "ScanningReflectance", 4}, {200, false, "ScanningReflectance", 2},
      {3, true, "SingleReflectance", 1},    {7, true, "SingleReflectance", 1},
      {6, true, "SingleReflectance", 1},    {0, true, "SingleReflectance", 9999},
      {201, true, "SingleReflectance", 9999}, {5, true, "SingleReflectance", 9999},
  };
  instrtest::attach("ColorBrio");
  auto c = make<BrioDeviceController>();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << " " << k.mode);
    instrtest::kvCall(VDT_FN(KvSimulatorSetCalibrated), "ColorBrio", k.calibrated);
    c->setStep(1, false);
    c->setMode(k.mode);
    pump();
    ASSERT_EQ(c->mode(), k.mode);
    c->setStep(k.from, false);
    if (k.to == 9999) {
      EXPECT_THROW(c->proceed(), KorvelDevice::DeviceException);
      continue;
    }
    c->proceed();
    EXPECT_EQ(c->currentStep(), k.to);
  }
}
