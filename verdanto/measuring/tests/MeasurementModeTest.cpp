// The program's measurement mode against the simulated handheld and chart
// reader: which mode name and illumination each condition sends, that only
// what differs is sent, nothing during start-up, and the guard cleared on
// every way out.
#include "App.h"
#include "Binder.h"
#include "CxF3Dialogs.h"
#include "PanelFixture.h"
#include "MeasuringRegistration.h"
#include "kvCheckButton.h"
#include "kvRadioButton.h"
#include "InstrumentFramework.h"

#include <stdexcept>

using namespace paneltest;
using TDS = TheDeviceSelection;

namespace {

// The tests share one pattern: attach simulated instruments, empty the list of recorded commands,
// change the condition or spot mode through the static calls, let the events run with settle(),
// then compare what was sent and what is stored. Commands recorded before the clear would
// otherwise count as sent by the change.
class MeasurementMode : public PanelTest {};

// The name has two parts. Spot mode chooses "Single" instead of "Scanning", and "Dual" is added
// under M1 and M2 for the models that need two passes. So "Za Dav 2" with M1 and spot gets
// "SingleReflectanceDual", while "Za Dav 3" with M2 and spot gets "SingleReflectance".
TEST_F(MeasurementMode, TheHandheldGetsTheModeNameOfItsModelConditionAndSpotMode) {
  // Every simulated handheld starts in "ScanningReflectance", which is never sent again.
  const struct {
    const char* model;
    qint64 condition;
    bool spot;
    const char* sent;  // "" for nothing
  } cases[] = {
      {"Za Dav 2", 0, false, ""},
      {"Za Dav 2", 0, true, "SingleReflectance"},
      {"Za Dav 2", 1, false, "ScanningReflectanceDual"},
      {"Za Dav 2", 2, false, "ScanningReflectanceDual"},
      {"Za Dav 2", 1, true, "SingleReflectanceDual"},
      {"Za Dav 2", 2, true, "SingleReflectanceDual"},
      // Measures M2 only: always single pass.
      {"Za Dav 2 M2", 1, false, ""},
      {"Za Dav 2 M2", 2, true, "SingleReflectance"},
      // Third generation: M0, M1 and M2 in one pass.
      {"Za Dav 3", 1, false, ""},
      {"Za Dav 3", 2, true, "SingleReflectance"},
      {"Za Dav 3 LA", 2, false, ""},
      {"Za Dav 1", 0, true, "SingleReflectance"},
      {"Za Dav 1", 2, false, "ScanningReflectanceDual"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " M" + std::to_string(c.condition) + (c.spot ? " spot" : " scan"));
    // A newly attached handheld per case, so that the mode left by the case before cannot hide or
    // cause a command.
    KvSimulatorDetachAll();
    KvDeviceHelper::LastUsedZaDav = 0;
    attach(c.model);
    commands.clear();
    // The condition is stored without sending, and the spot change then sends the name built from
    // both. Sending twice would put "ScanningReflectanceDual" before "SingleReflectanceDual" for
    // M1 with spot.
    TDS::ChangeMMode(c.condition, false);
    TDS::ChangeSpotMode(c.spot, true);
    settle();
    // An empty name must become an empty list, not a list holding one empty string, hence the test
    // of its first character.
    EXPECT_EQ(modesSent(), *c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList{});
    EXPECT_TRUE(attributesSent().isEmpty());
  }
}

TEST_F(MeasurementMode, AModeTheHandheldAlreadyHasIsNotSentAgain) {
  attach("Za Dav 2");
  TDS::ChangeMMode(1, true);
  settle();
  ASSERT_EQ(modesSent(), QStringList{QStringLiteral("ScanningReflectanceDual")});
  // M2 asks for the same name: the instrument has it now.
  TDS::ChangeMMode(2, true);
  TDS::ChangeMMode(2, true);
  settle();
  // The list is not cleared between the changes, so one entry still means that neither M2 call
  // added anything.
  EXPECT_EQ(modesSent().size(), 1);
  TDS::ChangeMMode(0, true);
  settle();
  EXPECT_EQ(modesSent(), (QStringList{QStringLiteral("ScanningReflectanceDual"), QStringLiteral("ScanningReflectance")}));
}

TEST_F(MeasurementMode, TheChartReaderIsSetToIlluminationOneForM2Only) {
  for (const char* model : {"Qe Sorta", "Qe Sorta 2 XL"}) {
    SCOPED_TRACE(model);
    KvSimulatorDetachAll();
    attach(model);
    // Stored without sending, so the steps begin with M0 selected and the reader still at its
    // starting value.
    TDS::ChangeMMode(0, false);
    commands.clear();
    // It starts at "0": M0 and M1 send nothing, M2 sends "1", back to M1 sends "0".
    const struct {
      qint64 condition;
      QStringList sent;
    } steps[] = {
        {0, {}},
        {1, {}},
        {2, {QStringLiteral("Key=IlluminationMode Value=1")}},
        {2, {}},
        {1, {QStringLiteral("Key=IlluminationMode Value=0")}},
        {0, {}},
    };
    // The steps depend on their order, as each starts from the value the one before left: "0",
    // "0", "1", "1", "0", "0". The commands are cleared every time, so a step answers only for its
    // own change.
    for (const auto& step : steps) {
      commands.clear();
      TDS::ChangeMMode(step.condition, true);
      settle();
      EXPECT_EQ(attributesSent(), step.sent) << "M" << step.condition;
      EXPECT_TRUE(modesSent().isEmpty());
    }
    const auto reader = device(QStringLiteral("Qe Sorta"));
    // Read back from the reader itself, which shows that the last command was carried out and not
    // just recorded.
    EXPECT_EQ(reader->GetAttribute(QStringLiteral("IlluminationMode"))->toText(), QStringLiteral("0"));
  }
}

TEST_F(MeasurementMode, AReaderThatDoesNotReportTheIlluminationGetsItEachTime) {
  attach("Qe Sorta 2");
  // Without a reported value there is nothing to compare with, so even M0 must send its "0", which
  // a reader reporting "0" would not get.
  KvSimulatorSetAttribute("Qe Sorta", "IlluminationMode", nullptr);
  settle();
  commands.clear();
  TDS::ChangeMMode(0, true);
  settle();
  EXPECT_EQ(attributesSent(), QStringList{QStringLiteral("Key=IlluminationMode Value=0")});
}

TEST_F(MeasurementMode, BlanksAroundTheReadersIlluminationDoNotCountAsADifference) {
  attach("Qe Sorta");
  // M2 asks for "1". Compared with its blanks, " 1 " would differ and the same value would be sent
  // again.
  KvSimulatorSetAttribute("Qe Sorta", "IlluminationMode", " 1 ");
  settle();
  commands.clear();
  TDS::ChangeMMode(2, true);
  settle();
  EXPECT_TRUE(attributesSent().isEmpty());
}

TEST_F(MeasurementMode, HandheldFirstThenReaderAndNothingForTheTable) {
  attach("Qe Tarvo");
  attach("Qe Sorta 2");
  attach("Za Dav 2");
  commands.clear();
  TDS::ChangeMMode(2, true);
  settle();
  // The reader was attached before the handheld, so the order of the commands does not come from
  // the order of attaching. A command to the table would show as a third entry.
  EXPECT_EQ(commandsSent(), (QStringList{QStringLiteral("SetMode"), QStringLiteral("SetAttribute")}));
}

TEST_F(MeasurementMode, ADisconnectedOrMissingInstrumentGetsNothing) {
  TDS::ChangeMMode(2, true);
  TDS::ChangeSpotMode(true, true);
  settle();
  // With nothing attached the changes neither fail nor send, yet both values are kept.
  EXPECT_TRUE(commandsSent().isEmpty());
  EXPECT_EQ(TDS::GetCurrentMMode(), 2);
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
}

TEST_F(MeasurementMode, NothingIsSentDuringStartUpButTheStateIsStoredAndShown) {
  attach("Za Dav 2");
  attach("Qe Sorta 2");
  commands.clear();
  App app;
  // Set before the panel opens, because opening one can itself change the spot mode and send it.
  app.FirstLoad = true;
  auto panel = openPanel();
  settle();  // the panel hears of the attached instruments
  TDS::ChangeMMode(2, true);
  TDS::ChangeSpotMode(true, true);
  panel->setDeviceType(4);  // the model's default condition, M1
  settle();
  EXPECT_TRUE(commandsSent().isEmpty()) << commandsSent().join(',').toStdString();
  // The panel's default replaces the M2 chosen just before, so M1 is what must be stored and shown
  // in both groups of radio buttons.
  EXPECT_EQ(TDS::GetCurrentMMode(), 1);
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  EXPECT_EQ(selected(*panel, false), 1);
  EXPECT_EQ(selected(*panel, true), 1);
  EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value());

  // Start-up over: the next change sends the whole mode.
  app.FirstLoad = false;
  TDS::ChangeMMode(2, true);
  settle();
  // Only the condition changes here, but the spot mode held back during start-up is part of the
  // name too. The handheld goes from "ScanningReflectance" straight to "SingleReflectanceDual".
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("SingleReflectanceDual")});
  EXPECT_EQ(attributesSent(), QStringList{QStringLiteral("Key=IlluminationMode Value=1")});
  panel->Event_Close();
}

TEST_F(MeasurementMode, WithoutSendingThePanelsChangeAndNoInstrumentHearsOfIt) {
  attach("Za Dav 2");
  attach("Qe Sorta 2");
  auto first = openPanel();
  auto second = openPanel();
  settle();
  commands.clear();
  TDS::ChangeMMode(2, false);
  TDS::ChangeSpotMode(true, false);
  settle();
  EXPECT_TRUE(commandsSent().isEmpty());
  // Two panels, because a change must reach every open one and not just the first or the latest.
  for (TheDeviceSelection* panel : {first.get(), second.get()}) {
    EXPECT_EQ(selected(*panel, false), 2);
    EXPECT_EQ(selected(*panel, true), 2);
    EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value());
  }
  first->Event_Close();
  second->Event_Close();
}

TEST_F(MeasurementMode, WithNoPanelOpenTheValueIsStoredAndSent) {
  attach("Za Dav 3");
  commands.clear();
  TDS::ChangeSpotMode(true, true);
  settle();
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("SingleReflectance")});
}

TEST_F(MeasurementMode, ARadioButtonAlreadySelectedIsLeftAlone) {
  auto panel = openPanel();
  // Selects M1 before the counters are connected, so only a repeated selection of the same buttons
  // could raise them.
  TDS::ChangeMMode(1, false);
  int actions = 0;
  QObject::connect(panel->rbMType(1), &kvRadioButton::Action, [&actions] { ++actions; });
  QObject::connect(panel->rbMTypeSorta(1), &kvRadioButton::Action, [&actions] { ++actions; });
  TDS::ChangeMMode(1, false);
  EXPECT_EQ(actions, 0);
  panel->Event_Close();
}

TEST_F(MeasurementMode, TheUVTextFollowsTheRuleOfEachFamily) {
  const struct {
    qint64 condition;
    const char* reader;
    const char* handheld;
  } cases[] = {{0, "1", "1"}, {1, "0", "1"}, {2, "0", "0"}};
  for (const auto& c : cases) {
    // Set directly, so the text is derived from the stored condition alone. The families differ at
    // M1: "0" for the reader, "1" for the handheld.
    TDS::CurrentMMode = c.condition;
    EXPECT_EQ(TDS::GetCurrentUVMode(true), QString::fromLatin1(c.reader)) << c.condition;
    EXPECT_EQ(TDS::GetCurrentUVMode(false), QString::fromLatin1(c.handheld)) << c.condition;
  }
}

TEST_F(MeasurementMode, AFailureWhileThePanelsChangeClearsTheGuardAndKeepsTheValue) {
  auto panel = openPanel();
  bool guardSeen = false;
  QObject::connect(panel->rbMTypeSorta(2), &kvRadioButton::Action, [&guardSeen] {
    // Noted before the throw. Without it, a guard that was never set would also pass the check
    // that it is clear afterwards.
    guardSeen = TDS::UIChangeOnly;
    throw std::runtime_error("panel update failed");
  });
  EXPECT_THROW(TDS::ChangeMMode(2, true), std::runtime_error);
  EXPECT_TRUE(guardSeen);
  EXPECT_FALSE(TDS::UIChangeOnly);
  EXPECT_EQ(TDS::GetCurrentMMode(), 2);

  // The same for the spot mode, which updates a different control: the exception reaches the
  // caller, the guard is cleared and the new value stays.
  QObject::connect(panel->CB_SpotMeasurementMode(), &kvCheckButton::Action,
                   [] { throw std::runtime_error("spot update failed"); });
  EXPECT_THROW(TDS::ChangeSpotMode(true, true), std::runtime_error);
  EXPECT_FALSE(TDS::UIChangeOnly);
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  panel->Event_Close();
}

TEST_F(MeasurementMode, AMissingFrameworkFailsTheSendingAfterTheValueIsStored) {
  attach("Za Dav 2");
  vdt::test::MissingInstrumentFramework missing;
  // The exception comes from the sending, which follows the storing and the panel update, so M1 is
  // kept and the guard is already clear.
  EXPECT_THROW(TDS::ChangeMMode(1, true), vdt::binder::FunctionNotFoundException);
  EXPECT_EQ(TDS::GetCurrentMMode(), 1);
  EXPECT_FALSE(TDS::UIChangeOnly);
}

TEST_F(MeasurementMode, TheConditionOfAMeasurementFileReachesTheInstruments) {
  attach("Za Dav 2");
  attach("Qe Sorta 2");
  auto panel = openPanel();
  settle();
  commands.clear();
  // Registering comes first: it links the file dialogs to the device selection, through which the
  // file's condition reaches the panel and both instruments.
  vdt::measuring::registerServices();
  Utilities::CxF3QtDialogs dialogs;
  dialogs.changeMeasurementCondition(2);
  settle();
  EXPECT_EQ(TDS::GetCurrentMMode(), 2);
  EXPECT_EQ(selected(*panel, false), 2);
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("ScanningReflectanceDual")});
  EXPECT_EQ(attributesSent(), QStringList{QStringLiteral("Key=IlluminationMode Value=1")});
  // The changer is static and would outlive this test, so it is emptied by hand.
  Utilities::CxF3QtDialogs::conditionChanger = nullptr;
  panel->Event_Close();
}

} // namespace

namespace {

// The mode the handheld itself reports, not the one last sent. A handheld must be attached, since
// the result is used without a check.
QString handheldMode() { return KvDeviceHelper::getZaDav()->mode()->toText(); }

// A change made while the handheld has not yet answered the one before is
// measured against the mode asked for, not the one it still reports.
TEST_F(MeasurementMode, TwoChangesInARowBothReachTheHandheld) {
  const struct {
    bool first, second;
    const char* finalMode;
    QStringList sent;
  } cases[] = {
      {true, false, "ScanningReflectance", {"SingleReflectance", "ScanningReflectance"}},
      {true, true, "SingleReflectance", {"SingleReflectance"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first ? "spot" : "scan") + " then " + (c.second ? "spot" : "scan"));
    KvSimulatorDetachAll();
    attach("Za Dav 2");
    TDS::ChangeMMode(0, false);
    TDS::ChangeSpotMode(false, false);
    commands.clear();
    // No settle() between the two calls, so the second is decided while the handheld still reports
    // "ScanningReflectance". Judged by that report, spot then scan would drop the second command
    // and leave the handheld in spot mode, and spot then spot would send the same name twice.
    TDS::ChangeSpotMode(c.first, true);
    TDS::ChangeSpotMode(c.second, true);
    settle();
    EXPECT_EQ(modesSent(), c.sent);
    // The mode held is the mode the handheld is in.
    EXPECT_EQ(handheldMode(), QString::fromLatin1(c.finalMode));
    EXPECT_EQ(TDS::GetCurrentSpotMode(), c.second);
  }
}

TEST_F(MeasurementMode, APanelOpeningWhileAPageHoldsSpotModeShowsIt) {
  attach("Za Dav 2");
  // Returns the spot mode to restore later, here 0 for off. While it is held, opening a panel must
  // not switch spot mode off.
  qint64 saved = TDS::EnterSpotMode();
  EXPECT_EQ(saved, 0);
  auto panel = openPanel();
  settle();
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
  // Takes the saved value by reference, restores it and sets it to -1, which marks it as used.
  TDS::LeaveSpotMode(saved, true);
  settle();
  EXPECT_EQ(saved, -1);
  EXPECT_FALSE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_EQ(handheldMode(), QStringLiteral("ScanningReflectance"));
  // Without a page holding it, a new panel switches spot mode off as before.
  TDS::ChangeSpotMode(true, true);
  auto second = openPanel();
  settle();
  EXPECT_FALSE(TDS::GetCurrentSpotMode());
  EXPECT_EQ(handheldMode(), QStringLiteral("ScanningReflectance"));
  panel->Event_Close();
  second->Event_Close();
}

TEST_F(MeasurementMode, AHandheldAttachingInStripModeIsSetToSpotWhileAPageHoldsIt) {
  auto panel = openPanel();
  qint64 saved = TDS::EnterSpotMode();
  settle();
  commands.clear();
  // The attaching handheld's own mode would normally be adopted. While spot mode is held it works
  // the other way round, and the handheld is told to change.
  attach("Za Dav 2");  // reports "ScanningReflectance"
  settle();
  EXPECT_TRUE(TDS::GetCurrentSpotMode());
  EXPECT_TRUE(panel->CB_SpotMeasurementMode()->Value());
  EXPECT_EQ(modesSent(), QStringList{QStringLiteral("SingleReflectance")});
  EXPECT_EQ(handheldMode(), QStringLiteral("SingleReflectance"));
  TDS::LeaveSpotMode(saved, false);
  // Nobody holds it now: the handheld's own mode is adopted again.
  KvSimulatorDetachAll();
  // Lets the detaching be handled before the next handheld arrives.
  settle();
  attach("Za Dav 2");
  settle();
  EXPECT_FALSE(TDS::GetCurrentSpotMode());
  panel->Event_Close();
}

} // namespace
