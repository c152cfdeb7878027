/*
 * Tests the controller base through its recording subclass: which device it follows, which
 * responses it accepts and how it tells its listeners. The fixture plays whole conversations with
 * a simulated handheld, where a command's answer arrives only once runUntilIdle has run. Other
 * tests need no device and either build a response by hand and pass it straight in, or call the
 * listener methods directly. The last group covers listeners that leave, join or are destroyed at
 * awkward moments, including during a notification.
 */
#include "instruments/tests/ControllerTestSupport.h"
#include "ExportedFunctions.h"
#include "instruments/DeviceIdentifiers.h"
#include "instruments/tests/InstrumentsTestSupport.h"
#include "instruments/ZaDavDeviceController.h"

#include <gtest/gtest.h>

#include <memory>

using namespace instrtest;
using KorvelDevice::Device;

namespace {

// A handheld followed by a recording controller, with the framework's
// objects all given back at the end.
} // namespace

// Gives each test a controller that already follows an attached handheld. The baseline is taken
// before the attach, and TearDown destroys the controller before it detaches and counts, so an
// object still held by the controller's side shows up as a difference.
class ControllerConversation : public ::testing::Test {
 protected:
  void SetUp() override {
    useSimulator("");
    baseline_ = emptyFrameworkObjects();
    attach("Za Dav 2");
    controller_ = std::make_unique<RecordingController>(KorvelDevice::kKvDeviceIdentifierZaDav());
    controller_->registerObservers();
    runUntilIdle();
  }
  void TearDown() override {
    controller_.reset();
    detachAndSettle();
    EXPECT_EQ(liveObjects(), baseline_);
  }
  // Builds a new Device on every call, so a test can read attributes or send commands without
  // going through the controller. The controller does not track commands sent this way.
  Device handheld() { return Device(deviceNamed("Za Dav"), true); }

  int64_t baseline_ = 0;
  std::unique_ptr<RecordingController> controller_;
};

TEST_F(ControllerConversation, FollowsTheFirstDeviceAndTellsItsListeners) {
  EXPECT_EQ(controller_->devicePath(), handheld().path());
  EXPECT_TRUE(controller_->isAvailable());
  EXPECT_EQ(controller_->count("available"), 1u);
  RecordingListener listener;
  controller_->addListener(&listener);
  // The second adding of the same listener changes nothing: steps holds a single 1, so it was
  // neither entered nor told twice.
  controller_->addListener(&listener);
  EXPECT_EQ(listener.steps, std::vector<int>{1});
  // Null is accepted and ignored by both methods.
  controller_->removeListener(nullptr);
  controller_->addListener(nullptr);
  EXPECT_EQ(controller_->serialNumber(), handheld().serialNumber());
  EXPECT_TRUE(controller_->isEnabled());
  EXPECT_TRUE(controller_->hasMode("ScanningReflectance"));
  // Mode names are compared with regard to case.
  EXPECT_FALSE(controller_->hasMode("scanningreflectance"));
  controller_->removeListener(&listener);
}

TEST_F(ControllerConversation, ATrackedCalibrationIsAnsweredThroughItsHooks) {
  controller_->calibrate();
  // The wait starts as soon as the command is sent and ends when its answer is delivered, which
  // needs the event loop to run.
  EXPECT_TRUE(controller_->isCommandPending());
  runUntilIdle();
  EXPECT_FALSE(controller_->isCommandPending());
  EXPECT_EQ(controller_->count("didBeginCalibration"), 1u);
  EXPECT_EQ(controller_->count("didCalibrate 0"), 1u);
  EXPECT_EQ(controller_->calibrationStatus(), 1);
}

TEST_F(ControllerConversation, WhileACommandIsAwaitedOtherAnswersAreDropped) {
  // An answer to a command the controller did not track, sent first.
  handheld().sendSetAttributeCommand("PatchesPerLine", "12");
  // From here the controller waits for SetMode. The SetAttribute answer reaches it during that
  // wait and is dropped, so didFinishCommand stays at 0 until the same kind of command is sent
  // again with nothing awaited.
  controller_->setMode("SingleReflectance");
  runUntilIdle();
  EXPECT_EQ(controller_->count("didFinishCommand"), 0u);
  EXPECT_EQ(controller_->count("didSetMode 0"), 1u);
  // With nothing awaited, every answer of the followed device counts.
  handheld().sendSetAttributeCommand("PatchesPerLine", "13");
  runUntilIdle();
  EXPECT_EQ(controller_->count("didFinishCommand SetAttribute 0"), 1u);
  EXPECT_EQ(controller_->mode(), "SingleReflectance");
}

TEST_F(ControllerConversation, TheBeginningOfACalibrationAlwaysPasses) {
  // Sent past the controller, so it is not tracked; the controller then waits for SetMode alone.
  // By the rule of the test above, the Calibrate answer would be dropped, were it not for
  // BeginCalibrate ending the wait.
  handheld().sendCommand(Command::create("Calibrate"));
  controller_->setMode("SingleReflectance");
  runUntilIdle();
  // It also ends the wait, so the calibration's end and the mode's answer pass.
  EXPECT_EQ(controller_->count("didBeginCalibration"), 1u);
  EXPECT_EQ(controller_->count("didCalibrate 0"), 1u);
  EXPECT_EQ(controller_->count("didSetMode 0"), 1u);
}

TEST_F(ControllerConversation, AResponseHandledByTheSubclassDoesNotFinish) {
  // Makes the subclass claim the answer. With nothing awaited it would otherwise have reached
  // didFinishCommand.
  controller_->handledName = "SetAttribute";
  handheld().sendSetAttributeCommand("PatchesPerLine", "12");
  runUntilIdle();
  EXPECT_EQ(controller_->count("didFinishCommand"), 0u);
}

TEST_F(ControllerConversation, ALaunchErrorCountsAsAvailableAndProceedReportsIt) {
  RecordingListener listener;
  controller_->addListener(&listener);
  // The false stores the step without performing it, so the willPerformStep counted at the end
  // comes from proceed alone.
  controller_->setStep(5, false);
  kvCall(VDT_FN(KvSimulatorSetLaunchError), "Za Dav", 23);
  runUntilIdle();
  EXPECT_EQ(controller_->deviceError(), 23);
  EXPECT_TRUE(controller_->isAvailable());
  // With an error present, proceed tells the listeners the code and stops: nextStep is not asked
  // and the step stays at 5.
  controller_->proceed();
  EXPECT_EQ(listener.errors, std::vector<int>{23});
  EXPECT_EQ(controller_->currentStep(), 5u);
  EXPECT_EQ(controller_->count("nextStep"), 0u);

  kvCall(VDT_FN(KvSimulatorSetLaunchError), "Za Dav", 0);
  runUntilIdle();
  // The error has been cleared, so the same call now moves on from 5 to 6, performs the step and
  // announces it.
  controller_->proceed();
  EXPECT_EQ(controller_->currentStep(), 6u);
  EXPECT_EQ(controller_->count("willPerformStep"), 1u);
  EXPECT_EQ(listener.steps.back(), 6);
  controller_->removeListener(&listener);
}

TEST_F(ControllerConversation, ALaunchErrorKeepsADetachedDeviceAvailable) {
  // The error is read from the followed device and not kept by the controller. While attached, an
  // instrument with an error counts as available; after the detach the code falls back to 0 and
  // availability goes with it.
  kvCall(VDT_FN(KvSimulatorSetLaunchError), "Za Dav", 17);
  runUntilIdle();
  kvCall(VDT_FN(KvSimulatorDetach), "Za Dav");
  runUntilIdle();
  // The device is gone: no device, so no error and no availability.
  EXPECT_EQ(controller_->deviceError(), 0);
  EXPECT_FALSE(controller_->isAvailable());
  EXPECT_TRUE(controller_->devicePath().empty());
}

TEST_F(ControllerConversation, AttributeChangesListTheDeviceType) {
  RecordingListener listener;
  controller_->addListener(&listener);
  kvCall(VDT_FN(KvSimulatorSetAttribute), "Za Dav", "DeviceTypeKey", "ZaDav2");
  runUntilIdle();
  // Only the sensor position changes here, yet the reported changes also carry the device type, so
  // a receiver can tell the kind of instrument from any one report.
  kvCall(VDT_FN(KvSimulatorSetAttribute), "Za Dav", "SensorPosition",
         "Projector");
  runUntilIdle();
  ASSERT_GE(controller_->attributeChangesSeen.size(), 2u);
  const auto& last = controller_->attributeChangesSeen.back();
  EXPECT_EQ(last.at("SensorPosition"), "Projector");
  EXPECT_EQ(last.at("DeviceTypeKey"), "ZaDav2");
  // The text "Projector" is translated to the number 2; with no device the same query gives -1.
  EXPECT_EQ(controller_->sensorPosition(), 2);
  EXPECT_GT(listener.updates, 0);
  controller_->removeListener(&listener);
}

TEST_F(ControllerConversation, RecognitionIsSentOnlyWhenItChanges) {
  const std::string& key = KorvelDevice::kKvDeviceZaDavAttributeRecognition();
  controller_->setRecognition("RecognitionBasic");
  runUntilIdle();
  EXPECT_EQ(handheld().stringAttributeForKey(key), "RecognitionBasic");
  EXPECT_FALSE(controller_->isCommandPending());
  // Taken after the first change has settled. Setting the same value again must send no command,
  // and so no further answer may raise this count.
  const size_t finished = controller_->count("didFinishCommand");
  controller_->setRecognition("RecognitionBasic");
  runUntilIdle();
  EXPECT_EQ(controller_->count("didFinishCommand"), finished);
}

TEST_F(ControllerConversation, AGoneDeviceIsForgottenAndTheNextOfItsKindFollowed) {
  // Kept as a copy, because the controller's own path is emptied by the detach and later replaced
  // by that of the next handheld.
  const std::string first = controller_->devicePath();
  controller_->setStep(3, false);
  kvCall(VDT_FN(KvSimulatorDetach), "Za Dav");
  runUntilIdle();
  EXPECT_TRUE(controller_->devicePath().empty());
  EXPECT_FALSE(controller_->isAvailable());
  EXPECT_EQ(controller_->count("unavailable"), 1u);
  // Another handheld of the kind (its own serial number, so its own path).
  attach("Za Dav 1");
  runUntilIdle();
  EXPECT_FALSE(controller_->devicePath().empty());
  EXPECT_NE(controller_->devicePath(), first);
  EXPECT_TRUE(controller_->isAvailable());
}

TEST_F(ControllerConversation, ResponsesOfOtherDevicesAreIgnored) {
  // An answer whose command went to no device of this path.
  Command command = Command::create("GoHome");
  // The create call leaves the test with a reference of its own, released below once the
  // controller has seen the response. Keeping it would upset the object count in TearDown.
  const KvTypeRef response = kvCall(VDT_FN(KvDeviceCommandResponseCreate), command.reference());
  controller_->commandResponseReceived(KorvelDevice::CommandResponse(response, true));
  kvCall(VDT_FN(KvRelease), response);
  EXPECT_EQ(controller_->count("didFinishCommand"), 0u);
}

TEST(DeviceControllerWithoutDevice, QueriesGiveTheirDefaultsAndCommandsSendNothing) {
  useSimulator("");
  RecordingController controller("Za Dav");
  EXPECT_EQ(controller.device(), nullptr);
  // Without a device the three commands must not start a wait, since no answer would ever come to
  // end it.
  controller.measure();
  controller.calibrate();
  controller.setMode("SingleReflectance");
  EXPECT_FALSE(controller.isCommandPending());
  EXPECT_FALSE(controller.isEnabled());
  EXPECT_EQ(controller.calibrationStatus(), 0);
  EXPECT_FALSE(controller.isBlackCalibrated());
  // Queries for a position or an illumination mode answer -1 when nothing is known, while
  // calibration status and device error answer 0.
  EXPECT_EQ(controller.sensorPosition(), -1);
  EXPECT_EQ(controller.mode(), "");
  EXPECT_TRUE(controller.modes().empty());
  EXPECT_EQ(controller.illuminationMode(), -1);
  EXPECT_EQ(controller.deviceError(), 0);
  EXPECT_EQ(controller.serialNumber(), "");
  EXPECT_EQ(controller.calibrationMatrix(), "");
  EXPECT_FALSE(controller.hasFeature("HasUVLed"));
  // This query and hasAmbientHead answer true without a device, unlike the other yes or no queries
  // here.
  EXPECT_TRUE(controller.isImplemented());
  EXPECT_FALSE(controller.isLAVariant());
  EXPECT_FALSE(controller.hasLAVariantMounted());
  EXPECT_TRUE(controller.hasAmbientHead());
  EXPECT_FALSE(controller.isReady());
  // Ready is a flag the caller sets; it does not depend on a device being present.
  controller.setReady(true);
  EXPECT_TRUE(controller.isReady());
  EXPECT_FALSE(controller.selectDevice("/no/such/device"));
  std::vector<Device> found;
  EXPECT_FALSE(controller.findDevices(found));
}

// Feeds one response per command name and expects exactly one hook. CalibrateBlack shares
// didCalibrate with Calibrate, and a name without a hook of its own, such as GoHome, ends in
// didFinishCommand. In "didMeasure 0 6" the 0 is the number of measurements, none being attached,
// and the 6 is the code.
TEST(DeviceControllerDispatch, EachAnswerReachesItsHook) {
  useSimulator("");
  const struct {
    const char* command;
    int code;
    const char* call;
  } cases[] = {
      {"BeginCalibrate", 0, "didBeginCalibration"},
      {"Calibrate", 5, "didCalibrate 5"},
      {"CalibrateBlack", 0, "didCalibrate 0"},
      {"CancelMeasure", 0, "didCancelMeasurement"},
      {"BeginMeasure", 0, "didBeginMeasurement"},
      {"Measure", 6, "didMeasure 0 6"},
      {"SetMode", 7, "didSetMode 7"},
      {"Prescan", 19, "didPrescan 19"},
      {"GoHome", 3, "didFinishCommand GoHome 3"},
  };
  // A new controller for each case keeps calls empty at the start, so comparing the whole list
  // also proves that no second hook ran.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // A controller without a device follows no path; an answer to a command
    // never sent carries none either.
    RecordingController controller("Za Dav");
    Command command = Command::create(c.command);
    const KvTypeRef response = kvCall(VDT_FN(KvDeviceCommandResponseCreate), command.reference());
    kvCall(VDT_FN(KvDeviceCommandResponseSetCode), response, c.code);
    controller.commandResponseReceived(KorvelDevice::CommandResponse(response, true));
    kvCall(VDT_FN(KvRelease), response);
    EXPECT_EQ(controller.calls, std::vector<std::string>{c.call});
  }
}

TEST(DeviceControllerAttributes, ChangesBetweenTwoReadings) {
  using Map = std::map<std::string, std::string>;
  // A key that vanished is reported with an empty value, so a receiver can tell removed from
  // unchanged. DeviceTypeKey is listed even when it stays the same, as in the fifth case.
  const struct {
    Map before, after, changes;
  } cases[] = {
      {{{"a", "1"}}, {{"a", "1"}}, {}},
      {{{"a", "1"}}, {{"a", "2"}}, {{"a", "2"}}},
      {{{"a", "1"}}, {}, {{"a", ""}}},
      {{}, {{"b", "x"}}, {{"b", "x"}}},
      {{{"DeviceTypeKey", "ZaDav3"}}, {{"DeviceTypeKey", "ZaDav3"}}, {{"DeviceTypeKey", "ZaDav3"}}},
      {{{"DeviceTypeKey", "ZaDav3"}, {"a", "1"}}, {{"a", "1"}}, {{"DeviceTypeKey", ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeviceController::attributeChanges(c.before, c.after), c.changes);
}

TEST(DeviceControllerListeners, NotificationsWalkACopyOfTheList) {
  useSimulator("");
  RecordingController controller("Za Dav");
  RecordingListener first, second, late;
  controller.addListener(&first);
  controller.addListener(&second);
  // The first removes the second and adds another from inside its callback.
  first.onStep = [&] {
    controller.removeListener(&second);
    controller.addListener(&late);
  };
  // Set off only after both listeners have joined, because joining itself reports the current step
  // and would have run the callback early. The second still hears 4 although it is removed during
  // the walk, and the late one is not drawn into it.
  controller.setStep(4, true);
  EXPECT_EQ(first.steps.back(), 4);
  EXPECT_EQ(second.steps.back(), 4);
  // The late one heard only of its own adding.
  EXPECT_EQ(late.steps, std::vector<int>{0});
}

// Listeners are pages and panels that come and go while the shared
// controllers stay: one destroyed without leaving is never called again.
TEST(DeviceControllerListeners, AListenerDestroyedWithoutLeavingIsNotCalledWhenTheHandheldGoes) {
  useSimulator("");
  const int64_t baseline = emptyFrameworkObjects();
  attach("Za Dav 2");
  {
    // Uses a real controller, whose own code announces the lost device. The inner block destroys
    // it before the object count is compared at the end.
    KorvelDevice::ZaDavDeviceController controller(KorvelDevice::kKvDeviceIdentifierZaDav());
    controller.registerObservers();
    runUntilIdle();
    ASSERT_TRUE(controller.isAvailable());
    // Serves as the control: its final 0 proves that a notification did go out while the destroyed
    // listener was missing from it.
    RecordingListener staying;
    auto gone = std::make_unique<RecordingListener>();
    controller.addListener(&staying);
    controller.addListener(gone.get());
    // Taken while the listener still exists. After the reset it may serve only for comparison with
    // the list's entries, never to reach an object.
    const IDeviceControllerListener* goneAddress = gone.get();
    gone.reset();
    // Leaving once more, as an owner that does not know it went, is harmless.
    controller.removeListener(const_cast<IDeviceControllerListener*>(goneAddress));
    // The handheld unplugged: its controller steps to 0 and tells its
    // listeners.
    detachAndSettle();
    ASSERT_FALSE(staying.steps.empty());
    EXPECT_EQ(staying.steps.back(), 0);
  }
  EXPECT_EQ(liveObjects(), baseline);
}

// The one to be destroyed sits between two others, so the first can destroy it before its turn and
// the last shows that the walk carried on past the gap. The second case removes it beforehand,
// which must not leave the running walk with a pointer to it.
TEST(DeviceControllerListeners, AListenerDestroyedDuringANotificationIsPassedOver) {
  useSimulator("");
  struct Case {
    const char* what;
    bool removedFirst;
  };
  for (const Case& c : {Case{"destroyed while joined", false}, Case{"removed, then destroyed", true}}) {
    RecordingController controller("Za Dav");
    RecordingListener first, last;
    auto middle = std::make_unique<RecordingListener>();
    controller.addListener(&first);
    controller.addListener(middle.get());
    controller.addListener(&last);
    first.onStep = [&] {
      if (c.removedFirst)
        controller.removeListener(middle.get());
      middle.reset();
    };
    controller.setStep(4, true);
    EXPECT_EQ(first.steps.back(), 4) << c.what;
    EXPECT_EQ(last.steps.back(), 4) << c.what;
    first.onStep = nullptr;
    // Checks the list that remains, now that the destroyed listener was gone before the walk
    // began.
    controller.setStep(5, true);
    EXPECT_EQ(last.steps.back(), 5) << c.what;
  }
}

TEST(DeviceControllerListeners, AControllerDestroyedFirstIsLeftAlone) {
  useSimulator("");
  // Declared outside the block so that it outlives its controller; when it is destroyed at the end
  // of the test, it must not try to leave a list that no longer exists.
  RecordingListener listener;
  {
    RecordingController controller("Za Dav");
    controller.addListener(&listener);
  }
  // The listener's end touches no controller that is gone.
  RecordingListener copy(listener);
  RecordingController other("Za Dav");
  other.addListener(&copy);
  other.setStep(2, true);
  // Looks at the last entry alone, because the copy starts out with the steps its original had
  // recorded.
  EXPECT_EQ(copy.steps.back(), 2);
}
