// Colours from the handheld's "Measure" answers and from the serial
// instrument, with the feedback of the failure table.
#include "CompareFixture.h"

#include "Extensions.h"
#include "KvDeviceCommandRef.h"
#include "KvDeviceHelper.h"
#include "KvDeviceRef.h"
#include "KvMeasurementSetRef.h"
#include "Localize.h"
#include "OculaModule.h"
#include "SelfValidating.h"
#include "TheDeviceSelection.h"
#include "kvLabel.h"

#include <QStackedWidget>

using namespace comparetest;

namespace {

// Feeds the panel with handheld answers, built by hand or triggered on the simulator, and with
// colours from the serial instrument. Each test then checks the sample's fields and the feedback,
// which is made of the handheld's indicator, beeps, messages and the page shown. The indicator is
// switched off beforehand, so an indicator that is still off means that the panel gave no sign.
// The answer's command, the host's active state, the calibration, the measurement mode and the
// current condition decide whether a colour is taken, and the selected sample decides where it
// goes.
const QString kLed = QStringLiteral("IndicatorLedKey");

// One measured colour: its space, values and condition.
struct Reading {
  // Only "Lab" colours are taken; one in another space is passed over even if its condition fits.
  const char* space;
  std::vector<double> values;
  // The name of the condition, such as "M0"; the panel matches it without regard to case.
  const char* illumination;
};

// All readings become colours of one measurement, as from a single pass over a patch. Several
// conditions in it are therefore no scan; a scan is a set with more than one measurement.
std::shared_ptr<KvMeasurementRef> measurementOf(const char* mode, const std::vector<Reading>& readings) {
  auto measurement = std::make_shared<KvMeasurementRef>();
  measurement->setMode(KvStringRef::fromText(QLatin1String(mode)));
  for (const Reading& r : readings) {
    auto colour = std::make_shared<KvMeasurementColorRef>();
    colour->setColorSpace(KvStringRef::fromText(QLatin1String(r.space)));
    auto values = std::make_shared<KvArrayRef>();
    for (double v : r.values)
      values->appendValue(v);
    colour->setValues(values);
    colour->setAttribute(KvStringRef::fromText(QStringLiteral("Illumination")),
                         KvStringRef::fromText(QLatin1String(r.illumination)));
    measurement->addColor(colour);
  }
  return measurement;
}

// An answer to a command, carrying the measurements (none: no set at all).
std::shared_ptr<KvDeviceCommandResponseRef> answer(const char* command,
                                                   const std::vector<std::shared_ptr<KvMeasurementRef>>* measurements) {
  auto response = std::make_shared<KvDeviceCommandResponseRef>(
      std::make_shared<KvDeviceCommandRef>(QLatin1String(command)));
  // A null pointer and an empty vector are different answers: without a set the panel reports an
  // error, with an empty set it stays silent.
  if (measurements) {
    auto set = std::make_shared<KvMeasurementSetRef>();
    for (const auto& m : *measurements)
      set->addMeasurement(m);
    response->setMeasurementSet(set);
  }
  return response;
}

class ComparisonIntakeTest : public CompareTest {
 protected:
  void SetUp() override {
    CompareTest::SetUp();
    dav = handheld("Za Dav 2", "SingleReflectance");
    ASSERT_NE(dav, nullptr);
    dav->SendSetAttributeCommand(kLed, QStringLiteral("IndicatorLedOff"));
    settle();
  }
  void TearDown() override {
    // The last used generation is shared by the process and changes which colours are taken, so it
    // must not reach the next test.
    KvDeviceHelper::LastUsedZaDav = 0;
    dav.reset();
    CompareTest::TearDown();
  }
  QString led() const { return attribute(dav, "IndicatorLedKey"); }
  // Calls the panel's observer method directly. The events have to run before the indicator is
  // read, because it is set by a command to the handheld.
  void deliver(const std::shared_ptr<KvDeviceCommandResponseRef>& response) {
    panel->commandResponseReceived(response);
    settle();
  }
  std::shared_ptr<KvDeviceRef> dav;
};

TEST_F(ComparisonIntakeTest, AScriptedSpotReadingFillsTheSelectedSample) {
  // The third generation reads M0, M1 and M2 in one pass.
  dav.reset();
  // The second generation from SetUp is let go and detached first, so that the third is the only
  // handheld left.
  KvSimulatorDetachAll();
  settle();
  dav = handheld("Za Dav 3", "SingleReflectance");
  ASSERT_NE(dav, nullptr);
  dav->SendSetAttributeCommand(kLed, QStringLiteral("IndicatorLedOff"));
  openPanel();
  // The same condition is used for the press's expected Lab below.
  TheDeviceSelection::CurrentMMode = 1;
  // Typing the value the field already has changes no colour but selects sample 2.
  type(panel->b2(), QStringLiteral("0"));
  ASSERT_EQ(panel->selectedSample(), 1);
  const canvastest::Cmyk cmyk{0.1, 0.6, 0.8, 0.05};
  // The patch has to be scripted before the trigger, which reads it.
  KvSimulatorScriptNextPatches("Za Dav 3", 1, cmyk.data());
  KvSimulatorTriggerReading("Za Dav 3");
  settle();
  ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
  EXPECT_EQ(led(), QStringLiteral("IndicatorLedSucceeded"));

  // The press's own Lab under M1, as the field writes it.
  const std::vector<double> press = canvastest::pressLab(cmyk, 1);
  EXPECT_EQ(sampleTexts(1), QStringList({Extensions::FormatNumber(press[0], "##0.00"),
                                         Extensions::FormatNumber(press[1], "-##0.00"),
                                         Extensions::FormatNumber(press[2], "-##0.00")}));
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));

  // The four differences against sample 1 as computed independently.
  const Lab reference{100, 0, 0};
  const Lab measured{press[0], press[1], press[2]};
  // The tolerance is wider than for typed values: the panel computes from fields already rounded
  // to two decimals and rounds the result again, while the reference uses the unrounded Lab.
  EXPECT_NEAR(shown(panel->DeltaE76()), referenceDeltaE76(reference, measured), 0.011);
  EXPECT_NEAR(shown(panel->DeltaECMC()), referenceDeltaECMC(reference, measured, 2.0, 0.5), 0.011);
  EXPECT_NEAR(shown(panel->DeltaE94()), referenceDeltaE94(reference, measured), 0.011);
  EXPECT_NEAR(shown(panel->DeltaE2000()), referenceDeltaE2000(reference, measured), 0.011);
}

TEST_F(ComparisonIntakeTest, NothingIsTakenWhileAnotherWorkflowIsActive) {
  openPanel();
  // The fixture gives this as the host's answer when the panel asks whether its workflow is
  // active.
  hostActive = false;
  const std::vector<std::shared_ptr<KvMeasurementRef>> one{measurementOf("Reflective", {{"Lab", {40, 5, 5}, "M0"}})};
  deliver(answer("Measure", &one));
  KvSimulatorTriggerReading("Za Dav");
  settle();
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
  // Not even a failure is signalled, since the answer belongs to another workflow.
  EXPECT_EQ(led(), QStringLiteral("IndicatorLedOff"));
  // Nor from the serial instrument.
  OculaModule::sendMeasurement(std::make_shared<KvColorRef>(QVector<double>{40, 5, 5}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
}

TEST_F(ComparisonIntakeTest, OtherCommandsAreIgnored) {
  openPanel();
  const std::vector<std::shared_ptr<KvMeasurementRef>> one{measurementOf("Reflective", {{"Lab", {40, 5, 5}, "M0"}})};
  // The measurement is the same good one as elsewhere, so only the name of the command can make
  // the panel ignore it.
  deliver(answer("Calibrate", &one));
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
  EXPECT_EQ(led(), QStringLiteral("IndicatorLedOff"));
}

TEST_F(ComparisonIntakeTest, AnUncalibratedHandheldLeadsToTheCalibrationPage) {
  openPanel();
  KvSimulatorSetCalibrated("Za Dav", false);
  settle();
  // The reading itself is good, which shows that the calibration is checked before the colour is
  // taken.
  const std::vector<std::shared_ptr<KvMeasurementRef>> one{measurementOf("Reflective", {{"Lab", {40, 5, 5}, "M0"}})};
  deliver(answer("Measure", &one));
  EXPECT_EQ(led(), QStringLiteral("IndicatorLedFailed"));
  // Page 1 asks for the calibration and stands in for a message; page 0 is the comparison itself.
  EXPECT_EQ(panel->PagePanel1()->currentIndex(), 1);
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
  EXPECT_TRUE(shownMessages.isEmpty());
}

TEST_F(ComparisonIntakeTest, TheFailureTable) {
  openPanel();
  TheDeviceSelection::CurrentMMode = 0;
  const auto good = [] { return measurementOf("Reflective", {{"Lab", {40, 5, 5}, "M0"}}); };
  struct Case {
    const char* name;
    // Each answer is built only when its case runs. The lambdas hold the vectors below by
    // reference, so these have to outlive the loop.
    std::function<std::shared_ptr<KvDeviceCommandResponseRef>()> response;
    const char* deviceMode;
    QString led;
    int beeps;
    QString message;
  };
  const std::vector<std::shared_ptr<KvMeasurementRef>> none;
  const std::vector<std::shared_ptr<KvMeasurementRef>> two{good(), good()};
  const std::vector<std::shared_ptr<KvMeasurementRef>> transmissive{
      measurementOf("Transmissive", {{"Lab", {40, 5, 5}, "M0"}})};
  // Each colour meets one condition only: the first is a Lab but under M2, the second is under M0
  // but not a Lab. Finding nothing to take is no failure, so the indicator stays off.
  const std::vector<std::shared_ptr<KvMeasurementRef>> otherCondition{
      measurementOf("Reflective", {{"Lab", {40, 5, 5}, "M2"}, {"Spectral", {0.1, 0.2}, "M0"}})};
  // Without a set, the handheld's mode picks the message: in the scanning mode the user is told to
  // check the mode, otherwise that measuring failed. A wrong measurement mode lights the failure
  // indicator without a beep or a message.
  const Case cases[] = {
      {"no set, single pass", [] { return answer("Measure", nullptr); }, "SingleReflectance",
       QStringLiteral("IndicatorLedFailed"), 1, Localize::klErrorMeasuring()},
      {"no set, scanning", [] { return answer("Measure", nullptr); }, "ScanningReflectance",
       QStringLiteral("IndicatorLedFailed"), 1, Localize::klErrorCheckQeMode()},
      {"empty set", [&] { return answer("Measure", &none); }, "SingleReflectance", QStringLiteral("IndicatorLedOff"), 0, {}},
      {"a scan", [&] { return answer("Measure", &two); }, "SingleReflectance", QStringLiteral("IndicatorLedFailed"),
       1, Localize::klERRORSpotColourMeasurementsOnly()},
      {"other measurement mode", [&] { return answer("Measure", &transmissive); }, "SingleReflectance",
       QStringLiteral("IndicatorLedFailed"), 0, {}},
      {"no Lab of the condition", [&] { return answer("Measure", &otherCondition); }, "SingleReflectance",
       QStringLiteral("IndicatorLedOff"), 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mode and the indicator are set anew for each case, as a failure before would leave the
    // indicator lit. The beeps and messages are cleared after the events have run, so only the
    // delivery counts.
    dav->doSetMode(KvStringRef::fromText(QLatin1String(c.deviceMode)));
    dav->SendSetAttributeCommand(kLed, QStringLiteral("IndicatorLedOff"));
    settle();
    beeps = 0;
    shownMessages.clear();
    deliver(c.response());
    EXPECT_EQ(led(), c.led);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(shownMessages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
    EXPECT_EQ(panel->PagePanel1()->currentIndex(), 0);
  }
}

TEST_F(ComparisonIntakeTest, OnlyTheLabOfTheCurrentConditionIsTaken) {
  openPanel();
  TheDeviceSelection::CurrentMMode = 1;
  // The mode "REZ" is accepted like "Reflective", and "m1" matches M1 in spite of its small
  // letter. Of the three Labs only 41, 2, 2 is taken.
  const std::vector<std::shared_ptr<KvMeasurementRef>> three{measurementOf(
      "REZ", {{"Lab", {40, 1, 1}, "M0"}, {"Lab", {41, 2, 2}, "m1"}, {"Lab", {42, 3, 3}, "M2"}})};
  deliver(answer("Measure", &three));
  EXPECT_EQ(sampleTexts(0), QStringList({"41.00", "2.00", "2.00"}));
  EXPECT_EQ(led(), QStringLiteral("IndicatorLedSucceeded"));
}

TEST_F(ComparisonIntakeTest, TheFirstGenerationWritesEveryLabAndTheLastStays) {
  dav.reset();
  KvSimulatorDetachAll();
  settle();
  dav = handheld("Za Dav 1", "SingleReflectance");
  ASSERT_NE(dav, nullptr);
  openPanel();
  TheDeviceSelection::CurrentMMode = 1;
  // The generation decides how the colours are chosen, so the test is worth nothing unless the
  // panel sees the first one.
  ASSERT_EQ(KvDeviceHelper::LastUsedZaDav, 1);
  // M1 is the current condition, yet it does not select here: 40, 41 and 42 are written one after
  // the other, and the last stays.
  const std::vector<std::shared_ptr<KvMeasurementRef>> three{measurementOf(
      "Reflective", {{"Lab", {40, 1, 1}, "M0"}, {"Lab", {41, 2, 2}, "M1"}, {"Lab", {42, 3, 3}, "M2"}})};
  deliver(answer("Measure", &three));
  EXPECT_EQ(sampleTexts(0), QStringList({"42.00", "3.00", "3.00"}));
}

TEST_F(ComparisonIntakeTest, ALabWithoutThreeValuesIsNoReading) {
  openPanel();
  TheDeviceSelection::CurrentMMode = 0;
  // The first Lab has the right condition but only two values. It is skipped without ending the
  // search, so the second one is taken.
  const std::vector<std::shared_ptr<KvMeasurementRef>> shortLab{
      measurementOf("Reflective", {{"Lab", {40, 5}, "M0"}, {"Lab", {45, 6, 7}, "M0"}})};
  deliver(answer("Measure", &shortLab));
  EXPECT_EQ(sampleTexts(0), QStringList({"45.00", "6.00", "7.00"}));
}

TEST_F(ComparisonIntakeTest, AHandheldGoneBeforeTheModeIsReadGetsTheMeasuringError) {
  openPanel();
  KvSimulatorDetachAll();
  settle();
  ASSERT_EQ(KvDeviceHelper::getZaDav(), nullptr);
  // With no handheld there is no mode to pick the message by, so the general measuring error is
  // shown. The call goes straight to the handling step, past the checks made when an answer is
  // received.
  panel->HandleMeasurement(answer("Measure", nullptr));
  EXPECT_EQ(shownMessages, QStringList{Localize::klErrorMeasuring()});
  EXPECT_EQ(beeps, 1);
}

TEST_F(ComparisonIntakeTest, SerialColoursFillTheSelectedSampleWhileActive) {
  openPanel();
  // The text is the one already there; typing it only moves the selection to sample 2.
  type(panel->L2(), QStringLiteral("100"));
  OculaModule::sendMeasurement(std::make_shared<KvColorRef>(QVector<double>{52.3, -3.2, 17}, Vantor::kvColorSpaceLab));
  EXPECT_EQ(sampleTexts(1), QStringList({"52.30", "-3.20", "17.00"}));
  EXPECT_EQ(sampleTexts(0), QStringList({"100", "0", "0"}));
}

TEST_F(ComparisonIntakeTest, OpeningRegistersAndClosingUndoesIt) {
  openPanel();
  // The key is made from the observer base's address, which can differ from the panel's own when a
  // class has several bases; without the cast the lookup could miss the entry.
  const int64_t key = KvDeviceCenter::observerKey(static_cast<KvDeviceCommandResponseObserver*>(panel.get()));
  EXPECT_EQ(KvDeviceCenter::commandResponseObserverMap().count(key), 1u);
  EXPECT_TRUE(OculaModule::Receivers().contains(panel.get()));
  // The differences are shown at once.
  EXPECT_EQ(panel->DeltaE2000()->text(), QStringLiteral("0.00"));
  // Closing has to undo both registrations, or a later answer or serial colour would still reach a
  // panel that is closed or gone.
  panel->Event_Close();
  EXPECT_EQ(KvDeviceCenter::commandResponseObserverMap().count(key), 0u);
  EXPECT_FALSE(OculaModule::Receivers().contains(panel.get()));
}

} // namespace
