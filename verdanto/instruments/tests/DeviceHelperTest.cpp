// The per-instrument logic against the simulated instruments: model
// detection, model questions, LED rules, family commands and preferences.
#include "Hooks.h"
#include "InstrumentsFixture.h"
#include "Preferences.h"

using namespace instest;
namespace H = KvDeviceHelper;

namespace {

// Fixture for the helper tests. It replaces the module's two picture refresh hooks with counters,
// so a test can tell not just that a stored model code changed but how often the pictures were
// asked to follow.
class Helper : public InstrumentsTest {
 protected:
  void SetUp() override {
    InstrumentsTest::SetUp();
    // The lambdas capture this fixture object. GoogleTest creates a new one for each test, so the
    // hooks are set again in every SetUp and the counters start at zero.
    H::updateDeviceButtonImages = [this] { ++buttonRefreshes; };
    H::updateCalibrationImages = [this] { ++calibrationRefreshes; };
  }
  // The attribute settings ("Key=Value") sent to the device since the start.
  QStringList settingsSent(const Listener& l) const {
    QStringList out;
    // One entry per command, its arguments joined by a blank, for example "Key=IndicatorLedKey
    // Value=IndicatorLedWrongRow". It covers what the listener holds, that is, everything since
    // its last clear().
    for (const auto& c : l.sent(QStringLiteral("SetAttribute")))
      out.append(c.arguments.join(QLatin1Char(' ')));
    return out;
  }
  int buttonRefreshes = 0;
  int calibrationRefreshes = 0;
};

// For "Za Dav 2" the hardware revision decides, trimmed and without regard to case: " D " and "a"
// give 1, "E" and "f" give 2, and an empty or removed revision also gives 2. Both "Za Dav 3"
// models give 3.
TEST_F(Helper, TheHandheldsModelCodeComesFromItsRevisionOrName) {
  const struct {
    const char* model;
    const char* revision;  // nullptr: as the model has it; "-": removed
    int64_t code;
  } cases[] = {
      {"Za Dav 1", nullptr, 1},  {"Za Dav 2", nullptr, 2}, {"Za Dav 2", " D ", 1}, {"Za Dav 2", "a", 1},
      {"Za Dav 2", "E", 2},      {"Za Dav 2", "f", 2},     {"Za Dav 2", "", 2},    {"Za Dav 2", "-", 2},
      {"Za Dav 2 M2", nullptr, 2}, {"Za Dav 3", nullptr, 3}, {"Za Dav 3 LA", nullptr, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " / " + (c.revision ? c.revision : "as made"));
    KvSimulatorDetachAll();
    // Reset the stored code, or a value left by the previous case could pass for a fresh result.
    H::LastUsedZaDav = 0;
    KvSimulatorAttach(c.model);
    // The override has to precede getZaDav(), which reads the revision and stores the code. "-"
    // removes the attribute, while "" leaves it present but empty.
    if (c.revision)
      KvSimulatorSetAttribute("Za Dav", "HWRevision", std::string(c.revision) == "-" ? nullptr : c.revision);
    auto dav = H::getZaDav();
    ASSERT_NE(dav, nullptr);
    EXPECT_EQ(H::LastUsedZaDav, c.code);
    // Codes 1 and 2 share the device name "Za Dav"; only 3 has a name of its own.
    EXPECT_EQ(H::GetLastUsedZaDavName(), c.code == 3 ? QStringLiteral("Za Dav 3") : QStringLiteral("Za Dav"));
  }
  settle();
}

TEST_F(Helper, PicturesAreRefreshedOnlyWhenACodeChanges) {
  KvSimulatorAttach("Za Dav 2");
  H::getZaDav();
  // The first lookup changes the stored code, which calls each hook once. The lookups and the
  // check that follow find the same code and must call neither.
  EXPECT_EQ(buttonRefreshes, 1);
  EXPECT_EQ(calibrationRefreshes, 1);
  H::getZaDav();
  H::checkZaDav(H::getZaDav());
  EXPECT_EQ(buttonRefreshes, 1);
  EXPECT_EQ(calibrationRefreshes, 1);

  // The chart reader's change refreshes the device pictures only.
  KvSimulatorAttach("Qe Sorta");
  H::getQeSorta();
  EXPECT_EQ(H::LastUsedQeSorta, 1);
  EXPECT_EQ(buttonRefreshes, 2);
  EXPECT_EQ(calibrationRefreshes, 1);
  // A null device is ignored: no stored code changes, so no refresh follows.
  H::checkQeTarvo(nullptr);
  H::checkZaDav(nullptr);
  H::checkQeSorta(nullptr);
  EXPECT_EQ(buttonRefreshes, 2);
  settle();
}

TEST_F(Helper, TheFirstHandheldNameWinsAndADisconnectedOneKeepsTheCode) {
  KvSimulatorAttach("Za Dav 3");
  KvSimulatorAttach("Za Dav 1");
  // Starting from 3 makes the choice visible. "Za Dav 3" was attached first and would keep the
  // code at 3; the change to 1 shows that the name "Za Dav" is tried first.
  H::LastUsedZaDav = 3;
  auto dav = H::getZaDav();
  ASSERT_NE(dav, nullptr);
  EXPECT_EQ(dav->name()->toText(), QStringLiteral("Za Dav"));
  EXPECT_EQ(H::LastUsedZaDav, 1);

  // A device that is no longer connected leaves the code as it is.
  KvSimulatorDetach("Za Dav");
  settle();
  H::LastUsedZaDav = 3;
  // The kept wrapper still refers to the detached model 1. Were it evaluated, the code would fall
  // back to 1.
  H::checkZaDav(dav);
  EXPECT_EQ(H::LastUsedZaDav, 3);
  // With the preferred name gone, the lookup falls through to "Za Dav 3".
  EXPECT_EQ(H::getZaDav()->name()->toText(), QStringLiteral("Za Dav 3"));
  KvSimulatorDetachAll();
  EXPECT_EQ(H::getZaDav(), nullptr);
  settle();
}

// The code is 1, plus 1 for XL, plus 2 for the second generation. Both come from attributes, not
// from the model name: "Qe Sorta" with "Yes " and "M1" gives 1 + 1 + 2 = 4, and "Qe Sorta 2 XL"
// with "no" and "M2" gives 1. IsXL is trimmed before comparing, the illuminations are not, so "
// M1" does not count while "m1" does.
TEST_F(Helper, TheChartReadersModelCode) {
  const struct {
    const char* model;
    const char* isXL;          // nullptr: as made
    const char* illuminations; // nullptr: as made
    int64_t code;
    bool xl, second;
  } cases[] = {
      {"Qe Sorta", nullptr, nullptr, 1, false, false},
      {"Qe Sorta XL", nullptr, nullptr, 2, true, false},
      {"Qe Sorta 2", nullptr, nullptr, 3, false, true},
      {"Qe Sorta 2 XL", nullptr, nullptr, 4, true, true},
      {"Qe Sorta", "Yes ", "M1", 4, true, true},
      {"Qe Sorta XL", " YES", "m1", 4, true, true},
      {"Qe Sorta", "yes", " M1", 2, true, false},
      {"Qe Sorta 2 XL", "no", "M2", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    KvSimulatorDetachAll();
    // Zero is not a model code, so the expected value can only come from this case's lookup.
    H::LastUsedQeSorta = 0;
    KvSimulatorAttach(c.model);
    if (c.isXL)
      KvSimulatorSetAttribute("Qe Sorta", "IsXL", c.isXL);
    if (c.illuminations)
      KvSimulatorSetAttribute("Qe Sorta", "AvailableIlluminations", c.illuminations);
    auto reader = H::getQeSorta();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(H::isQeSortaXL(reader), c.xl);
    EXPECT_EQ(H::isQeSorta2(reader), c.second);
    EXPECT_EQ(H::LastUsedQeSorta, c.code);
  }
  EXPECT_FALSE(H::isQeSortaXL(nullptr));
  EXPECT_FALSE(H::isQeSorta2(nullptr));
  // Another instrument is no chart reader.
  KvSimulatorAttach("Za Dav 2");
  EXPECT_FALSE(H::isQeSortaXL(device(QStringLiteral("Za Dav"))));
  settle();
}

TEST_F(Helper, QuestionsAboutTheHandheld) {
  // With no handheld attached, all three questions answer false rather than fail.
  EXPECT_FALSE(H::isQeInSpotMode());
  EXPECT_FALSE(H::IsZaDav3LA());
  EXPECT_FALSE(H::IsZaDavM2Only());

  // Spot mode follows the current mode, and both the plain and the dual single mode count. The LA
  // answer compares the device type without regard to case but does not trim it: "zadav3(la)"
  // matches, " ZaDav3(LA)" with its leading blank does not, even on an LA model.
  const struct {
    const char* model;
    const char* mode;
    const char* deviceType;  // nullptr: as made
    bool spot, la, m2Only;
  } cases[] = {
      {"Za Dav 2", "SingleReflectance", nullptr, true, false, false},
      {"Za Dav 2", "SingleReflectanceDual", nullptr, true, false, false},
      {"Za Dav 2", "ScanningReflectanceDual", nullptr, false, false, false},
      {"Za Dav 2 M2", "ScanningReflectance", nullptr, false, false, true},
      {"Za Dav 3", "SingleReflectance", nullptr, true, false, false},
      {"Za Dav 3 LA", "ScanningReflectance", nullptr, false, true, false},
      {"Za Dav 3 LA", "ScanningReflectance", " ZaDav3(LA)", false, false, false},
      {"Za Dav 3", "ScanningReflectance", "zadav3(la)", false, true, false},
      {"Za Dav 1", "SingleReflectance", nullptr, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.mode);
    KvSimulatorDetachAll();
    settle();
    KvHandle h = KvSimulatorAttach(c.model);
    // The name is read from the handle because the table lists models, and a model name such as
    // "Za Dav 2" differs from the device name.
    const QString name = KvStringRef(KvDeviceGetName(h), false).toText();
    if (c.deviceType)
      KvSimulatorSetAttribute(name.toUtf8().constData(), "DeviceTypeKey", c.deviceType);
    device(name)->doSetMode(KvStringRef::fromText(QString::fromLatin1(c.mode)));
    settle();
    // The mode is set by a command and takes effect once that has been processed. Asserting it
    // here keeps a refused mode from being mistaken for a wrong answer below.
    ASSERT_EQ(device(name)->mode()->toText(), QString::fromLatin1(c.mode));
    EXPECT_EQ(H::isQeInSpotMode(), c.spot);
    EXPECT_EQ(H::IsZaDav3LA(), c.la);
    EXPECT_EQ(H::IsZaDavM2Only(), c.m2Only);
  }
}

TEST_F(Helper, ASecondGenerationWithoutDualModesIsM2Only) {
  KvSimulatorAttach("Za Dav 2");
  // No mode is set beforehand in this test, so the answer must not depend on a mode having been
  // chosen.
  EXPECT_FALSE(H::IsZaDavM2Only());
  KvSimulatorDetachAll();
  KvSimulatorAttach("Za Dav 2 M2");
  EXPECT_TRUE(H::IsZaDavM2Only());
  settle();
}

TEST_F(Helper, QuestionsAboutTheChartReader) {
  EXPECT_FALSE(H::isChartInSorta());
  EXPECT_FALSE(H::GetCanSortaFilterBeSet());
  KvSimulatorAttach("Qe Sorta");
  // Case is ignored but blanks are not: "YES" means a chart is inside, " yes" does not. A missing
  // attribute counts as no chart.
  const struct {
    const char* chartIn;
    bool inside;
  } charts[] = {{"yes", true}, {"YES", true}, {" yes", false}, {"no", false}, {nullptr, false}};
  for (const auto& c : charts) {
    KvSimulatorSetAttribute("Qe Sorta", "ChartInDevice", c.chartIn);
    EXPECT_EQ(H::isChartInSorta(), c.inside) << (c.chartIn ? c.chartIn : "(none)");
  }
  // Here the value is trimmed, and just "0" rules the filter out. A missing attribute means
  // settable, the opposite default to the chart question above.
  const struct {
    const char* filter;
    bool settable;
  } filters[] = {{"1", true}, {" 0 ", false}, {"0", false}, {nullptr, true}};
  for (const auto& f : filters) {
    KvSimulatorSetAttribute("Qe Sorta", "PhysicalFilter", f.filter);
    EXPECT_EQ(H::GetCanSortaFilterBeSet(), f.settable) << (f.filter ? f.filter : "(none)");
  }
  // Available and connected but not enabled: not settable.
  auto reader = device(QStringLiteral("Qe Sorta"));
  // The last case removed PhysicalFilter, which by itself allows setting. The false below
  // therefore comes from the disabled state alone.
  reader->doEnable(false);
  settle();
  ASSERT_FALSE(reader->enabled());
  EXPECT_FALSE(H::GetCanSortaFilterBeSet());
}

TEST_F(Helper, TheLedFollowsTheModelCode) {
  // The two calls use the stored code at different moments. The control request goes by the code
  // as it stands, while the status call looks the handheld up first. With 2 stored and "Za Dav 1"
  // attached, the control is sent on the old 2; the status call then finds code 1 and sends
  // nothing.
  const struct {
    int64_t codeBefore;      // LastUsedZaDav before the call
    const char* model;
    bool controlSent;        // GetControlOfZaDavLED
    bool statusSent;         // setZaDav2LEDStatus
  } cases[] = {
      {0, "Za Dav 2", false, true},  // the control asks the stored code before any lookup
      {2, "Za Dav 2", true, true},
      {3, "Za Dav 3", true, true},
      {1, "Za Dav 1", false, false},
      {2, "Za Dav 1", true, false},  // the code before the lookup decides the control
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.codeBefore) + " " + c.model);
    KvSimulatorDetachAll();
    settle();
    KvHandle h = KvSimulatorAttach(c.model);
    const QString name = KvStringRef(KvDeviceGetName(h), false).toText();
    Listener listener;
    listener.watchCommands(name);
    // Set after attaching and right before the call, since this value is what the control request
    // decides on.
    H::LastUsedZaDav = c.codeBefore;
    H::GetControlOfZaDavLED();
    settle();
    const QStringList control = settingsSent(listener);
    EXPECT_EQ(control.size(), c.controlSent ? 1 : 0);
    if (c.controlSent) {
      // value(0) yields an empty string when the list is empty, so a wrong count shows up as a
      // failed comparison and not as a crash.
      EXPECT_EQ(control.value(0), QStringLiteral("Key=OnMeasurementSuccessNoLedIndication Value=true"));
    }
    // Drop the control command so that the next list holds just what the status call sent.
    listener.clear();
    H::setZaDav2LEDStatus(QStringLiteral("IndicatorLedWrongRow"));
    settle();
    const QStringList status = settingsSent(listener);
    EXPECT_EQ(status.size(), c.statusSent ? 1 : 0);
    if (c.statusSent) {
      EXPECT_EQ(status.value(0), QStringLiteral("Key=IndicatorLedKey Value=IndicatorLedWrongRow"));
    }
  }
}

TEST_F(Helper, TheLedIsSetOnAnyAvailableHandheld) {
  H::setZaDav2LEDStatus(QStringLiteral("IndicatorLedSucceeded"));  // none attached: nothing
  KvSimulatorAttach("Za Dav 3");
  Listener listener;
  listener.watchCommands(QStringLiteral("Za Dav 3"));
  // All four states go out without a settle() between them. Each must be sent as its own command,
  // and the attribute ends up with the last one.
  for (const char* state : {"IndicatorLedSucceeded", "IndicatorLedFailed", "IndicatorLedWait4LeftScan",
                            "IndicatorLedWait4RightScan"})
    H::setZaDav2LEDStatus(QString::fromLatin1(state));
  settle();
  EXPECT_EQ(settingsSent(listener).size(), 4);
  EXPECT_EQ(device(QStringLiteral("Za Dav 3"))->GetAttribute(QStringLiteral("IndicatorLedKey"))->toText(),
            QStringLiteral("IndicatorLedWait4RightScan"));
}

TEST_F(Helper, ChartReaderCommands) {
  // Without a reader nothing is sent and the cancel flag keeps its value.
  H::TriggerSortaMeasurePage();
  H::triggerSortaPrescan();
  H::CancelSorta();
  // The cancel flag is raised only when there is a reader to cancel.
  EXPECT_FALSE(H::hasCancelledSorta);

  // 24 values for a page of 2 rows and 3 columns. The simulator gets a bare pointer without a
  // length, so the vector size has to match the page dimensions.
  std::vector<double> page(2 * 3 * 4, 0.2);
  KvSimulatorAddPage(2, 3, page.data());
  KvSimulatorAttach("Qe Sorta 2");
  Listener listener;
  listener.listen(QStringLiteral("Qe Sorta"));
  H::triggerSortaPrescan();
  settle();
  // The helper does not check for a chart itself: the prescan is sent anyway and the reader
  // answers that none is inserted.
  EXPECT_EQ(listener.to(QStringLiteral("Prescan")).at(0).code, KV_RESULT_NO_CHART);

  KvSimulatorInsertChart(0);
  settle();
  EXPECT_TRUE(H::isChartInSorta());
  H::triggerSortaPrescan();
  settle();
  EXPECT_EQ(listener.to(QStringLiteral("Prescan")).back().code, 0);
  auto reader = H::getQeSorta();
  // The prescan's findings are read from the reader's attributes; 2 and 3 are the dimensions of
  // the page added above.
  EXPECT_EQ(reader->GetAttribute(QStringLiteral("NumberOfRows"))->toText(), QStringLiteral("2"));
  EXPECT_EQ(reader->GetAttribute(QStringLiteral("NumberOfColumns"))->toText(), QStringLiteral("3"));
  EXPECT_TRUE(reader->GetAttribute(QStringLiteral("BarcodeText"))->toText().startsWith(QStringLiteral("1 ")));

  H::TriggerSortaMeasurePage();
  settle();
  const auto measured = listener.to(QStringLiteral("Measure"));
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].code, 0);
  ASSERT_NE(measured[0].set, nullptr);
  // One measurement per patch: 2 rows times 3 columns.
  EXPECT_EQ(measured[0].set->measurementCount(), 6);

  KvSimulatorInsertChart(0);
  H::TriggerSortaMeasurePage();
  // There is no settle() between starting and cancelling, so the cancel arrives while the
  // measurement is pending. Both commands are answered: the cancel with 0, the measurement with
  // the cancelled code and no measurement set. Code that waits for "Measure" is thus released in
  // either case.
  H::CancelSorta();
  EXPECT_TRUE(H::hasCancelledSorta);
  settle();
  EXPECT_EQ(listener.to(QStringLiteral("CancelMeasure")).at(0).code, 0);
  EXPECT_EQ(listener.to(QStringLiteral("Measure")).back().code, KV_RESULT_CANCELLED);
  EXPECT_EQ(listener.to(QStringLiteral("Measure")).back().set, nullptr);
  listener.clear();
  listener.stop(QStringLiteral("Qe Sorta"));
}

TEST_F(Helper, ScanningTableCommands) {
  // A table without a handheld counts as absent and is sent nothing.
  KvSimulatorAttach("Qe Tarvo Empty");
  Listener listener;
  listener.listen(QStringLiteral("Qe Tarvo"));
  listener.watchCommands(QStringLiteral("Qe Tarvo"));
  EXPECT_EQ(H::getQeTarvo(), nullptr);
  // The table is attached, yet the lookup gives null, so these three calls must do nothing and
  // raise no error.
  H::SetHomePosition(QStringLiteral("SetToHomePosition"));
  H::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QStringLiteral("Starting"));
  H::ReleaseQeTarvo(QStringLiteral("Release"));
  settle();
  EXPECT_TRUE(listener.commands.empty());
  EXPECT_EQ(H::lastUsedTarvoZaDav, 0);

  KvSimulatorDetachAll();
  KvSimulatorAttach("Qe Tarvo");
  settle();
  listener.clear();
  EXPECT_NE(H::getQeTarvo(), nullptr);
  // A successful lookup also stores the code of the handheld in the table; it was still 0 after
  // the failed one.
  EXPECT_EQ(H::lastUsedTarvoZaDav, 1);

  // An empty note is left out altogether, so the command carries no arguments instead of an empty
  // "note=".
  H::SetHomePosition(QString());
  H::SetHomePosition(QStringLiteral("SetToHomePosition"));
  H::setTarvoMeasurementMode(QString(), QStringLiteral("Starting"));
  H::setTarvoMeasurementMode(QStringLiteral("SingleReflectance"), QStringLiteral("Starting"));
  H::ReleaseQeTarvo(QStringLiteral("Release"));
  settle();
  const auto homes = listener.sent(QStringLiteral("GoHome"));
  ASSERT_EQ(homes.size(), 2u);
  EXPECT_TRUE(homes[0].arguments.isEmpty());
  EXPECT_EQ(homes[1].arguments, QStringList{QStringLiteral("note=SetToHomePosition")});
  const auto modes = listener.sent(QStringLiteral("SetMode"));
  // Two mode changes plus the release, which is itself a SetMode to "ScanningReflectance" with the
  // given text as its note.
  ASSERT_EQ(modes.size(), 3u);
  EXPECT_EQ(modes[0].arguments, QStringList{QStringLiteral("note=Starting")});  // "Mode" sent empty
  EXPECT_EQ(modes[1].arguments, (QStringList{QStringLiteral("Mode=SingleReflectance"), QStringLiteral("note=Starting")}));
  EXPECT_EQ(modes[2].arguments, (QStringList{QStringLiteral("Mode=ScanningReflectance"), QStringLiteral("note=Release")}));

  // The answers carry the note back.
  const auto answers = listener.to(QStringLiteral("SetMode"));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_NE(answers[0].code, 0);  // an empty mode is refused by the table
  EXPECT_EQ(answers[1].code, 0);
  EXPECT_EQ(answers[1].note, QStringLiteral("Starting"));
  EXPECT_EQ(answers[2].note, QStringLiteral("Release"));
  // The second answer is checked because the first GoHome was sent without a note.
  EXPECT_EQ(listener.to(QStringLiteral("GoHome")).at(1).note, QStringLiteral("SetToHomePosition"));

  // A table that is not enabled is not switched.
  listener.clear();
  device(QStringLiteral("Qe Tarvo"))->doEnable(false);
  settle();
  listener.clear();
  // The table is still attached, so its disabled state is what holds the command back.
  H::ReleaseQeTarvo(QStringLiteral("Release"));
  settle();
  EXPECT_TRUE(listener.sent(QStringLiteral("SetMode")).empty());
  listener.stop(QStringLiteral("Qe Tarvo"));
}

TEST_F(Helper, IsMineAnswersTrueForEveryResponse) {
  // Even a null response is answered with true, so a caller must not take true as proof that there
  // is a response to read.
  EXPECT_TRUE(H::isMine(nullptr));
  auto response = std::make_shared<KvDeviceCommandResponseRef>(std::make_shared<KvDeviceCommandRef>(QStringLiteral("x")));
  EXPECT_TRUE(H::isMine(response));
}

TEST_F(Helper, TheLastUsedModelsInThePreferences) {
  // Before the preferences are opened the missing-object failure reaches the caller.
  Preferences::userPrefs.reset();
  EXPECT_THROW(H::loadKvDPrefs(), vdt::shell::MissingObjectException);
  EXPECT_THROW(H::saveKvDPrefs(), vdt::shell::MissingObjectException);

  openPreferences();
  // A non-zero start shows that loading overwrites: with nothing saved the code becomes 0 and does
  // not keep its old value.
  H::LastUsedZaDav = 5;
  H::loadKvDPrefs();
  EXPECT_EQ(H::LastUsedZaDav, 0);
  EXPECT_EQ(H::LastUsedQeSorta, 0);
  EXPECT_EQ(H::lastUsedTarvoZaDav, 0);

  // With a second argument IntegerValue stores the number, with the key alone it reads it. The
  // keys are spelled like the variables, including the small first letter of "lastUsedTarvoZaDav".
  Preferences::user().IntegerValue(QStringLiteral("LastUsedZaDav"), 7);
  Preferences::user().IntegerValue(QStringLiteral("LastUsedQeSorta"), 4);
  Preferences::user().IntegerValue(QStringLiteral("lastUsedTarvoZaDav"), 1);
  H::loadKvDPrefs();
  EXPECT_EQ(H::LastUsedZaDav, 7);  // taken unchanged
  EXPECT_EQ(H::LastUsedQeSorta, 4);
  EXPECT_EQ(H::lastUsedTarvoZaDav, 1);
  // Loading assigns the codes directly and calls no refresh hook, although they have just changed
  // from 0.
  EXPECT_EQ(buttonRefreshes, 0);

  H::LastUsedZaDav = 3;
  H::LastUsedQeSorta = 2;
  // Zero must be saved like any other code, or the 1 stored above would come back on the next
  // load.
  H::lastUsedTarvoZaDav = 0;
  H::saveKvDPrefs();
  // saveKvDPrefs() hands the codes to the preferences, and saveUserPrefs() then has to store those
  // before Initialize() opens them again. The order matters for the round trip.
  Preferences::saveUserPrefs();
  Preferences::Initialize(QStringLiteral("InstrumentTests"));
  H::loadKvDPrefs();
  EXPECT_EQ(H::LastUsedZaDav, 3);
  EXPECT_EQ(H::LastUsedQeSorta, 2);
  EXPECT_EQ(H::lastUsedTarvoZaDav, 0);
}

// The shell calls the functions in Hooks and the module does the work. installHooks() connects the
// two, so each call here goes through Hooks and its effect is checked in the helper's state, in
// the preferences or in the command sent.
TEST_F(Helper, TheShellsHooksReachTheModule) {
  H::installHooks();
  openPreferences();
  // Stops the test if the hook was left empty, before it is called.
  ASSERT_TRUE(Hooks::setWrongRowDeThreshold);
  Hooks::setWrongRowDeThreshold(12.5);
  EXPECT_EQ(H::WrongRowDeThreshold, 12.5);
  Preferences::user().IntegerValue(QStringLiteral("LastUsedQeSorta"), 3);
  Hooks::loadDevicePreferences();
  EXPECT_EQ(H::LastUsedQeSorta, 3);
  H::LastUsedZaDav = 2;
  Hooks::saveDevicePreferences();
  EXPECT_EQ(Preferences::user().IntegerValue(QStringLiteral("LastUsedZaDav")), 2);
  Hooks::registerDeviceSource(QStringLiteral("Verdanto"));

  KvSimulatorAttach("Qe Tarvo");
  Listener listener;
  listener.watchCommands(QStringLiteral("Qe Tarvo"));
  // Through the hook the table gets the same command as from ReleaseQeTarvo(): one SetMode with
  // the text passed on as its note.
  Hooks::releaseScanningTable(QStringLiteral("Release"));
  settle();
  ASSERT_EQ(listener.sent(QStringLiteral("SetMode")).size(), 1u);
  EXPECT_EQ(listener.sent(QStringLiteral("SetMode"))[0].arguments,
            (QStringList{QStringLiteral("Mode=ScanningReflectance"), QStringLiteral("note=Release")}));
}

} // namespace
