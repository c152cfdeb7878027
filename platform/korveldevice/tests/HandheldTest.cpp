// The handheld spectrophotometer in its three generations.
#include <cmath>

#include "KvTestSupport.h"
#include "PressPrintSupport.h"

using namespace kvtest;

namespace {

// Two rows of four patches: paper, cyan, magenta, yellow / red, green, blue, black.
const double kPage[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                        0, 1, 1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1};

std::vector<double> expected(int patch, int condition) {
  double lab[3];
  KvSimulatorPrintLab(&kPage[4 * patch], condition, lab);
  return {lab[0], lab[1], lab[2]};
}

class Handheld : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    KvSimulatorAddPage(2, 4, kPage);
  }
  void TearDown() override {
    rec.stop(name.c_str());
    KvTest::TearDown();
  }
  void attach(const char* model) {
    KvHandle h = KvSimulatorAttach(model);
    ASSERT_NE(h, 0);
    name = text(KvDeviceGetName(h));
    rec.listen(name.c_str());
    run();
  }
  KvHandle dev() { return device(name.c_str()); }
  void calibrate() {
    KvDeviceSendCalibrateCommand(dev());
    run();
  }
  void setMode(const char* mode) {
    Str m(mode);
    KvDeviceSendSetModeCommand(dev(), m);
    run();
  }
  void set(const char* key, const char* value) {
    Str k(key), v(value);
    KvDeviceSendSetAttributeCommand(dev(), k, v);
    run();
  }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(dev(), k));
  }
  Answer scan() {
    size_t before = rec.to("Measure").size();
    KvSimulatorTriggerReading(name.c_str());
    run();
    auto all = rec.to("Measure");
    EXPECT_EQ(all.size(), before + 1);
    return all.empty() ? Answer{} : all.back();
  }
  // Which patch of the page each reading is, by its M0 Lab.
  std::vector<int> identify(const Answer& a) {
    std::vector<int> out;
    for (const Patch& p : a.patches) {
      int best = -1;
      double bestD = 3.0;
      for (int i = 0; i < 8; ++i) {
        double d = distance(p.lab("M0"), expected(i, 0));
        if (d < bestD) {
          bestD = d;
          best = i;
        }
      }
      out.push_back(best);
    }
    return out;
  }
  std::string name;
  Recorder rec;
};

TEST_F(Handheld, SecondGenerationCalibratesAndReadsARowInTwoPasses) {
  attach("Za Dav 2");
  EXPECT_EQ(name, "Za Dav");
  EXPECT_EQ(attr("HWRevision"), "E");
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 0);

  calibrate();
  ASSERT_EQ(rec.answers.size(), 2u);
  EXPECT_EQ(rec.answers[0].command, "BeginCalibrate");
  EXPECT_EQ(rec.answers[0].code, 0);
  EXPECT_EQ(rec.answers[1].command, "Calibrate");
  EXPECT_EQ(rec.answers[1].code, 0);
  EXPECT_EQ(rec.answers[1].source, "Za Dav");
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 1);

  setMode("ScanningReflectanceDual");
  EXPECT_EQ(rec.to("SetMode").back().code, 0);
  EXPECT_EQ(text(KvDeviceGetMode(dev())), "ScanningReflectanceDual");
  set("RecognitionKey", "RecognitionPosition");
  set("PatchesPerLine", "4");
  set("ScanDirectionKey", "1");
  for (const Answer& a : rec.to("SetAttribute")) EXPECT_EQ(a.code, 0);

  // First pass: left to right, the UV reading only.
  Answer first = scan();
  EXPECT_EQ(first.code, 0);
  ASSERT_EQ(first.patches.size(), 4u);
  EXPECT_EQ(first.patches[0].mode, "Reflective");
  EXPECT_EQ(first.patches[0].colours.size(), 2u);  // Lab and spectral, M0
  EXPECT_EQ(identify(first), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(attr("LastScanDirectionKey"), "0");

  // Second pass: from the right, all three conditions.
  set("ScanDirectionKey", "2");
  Answer second = scan();
  ASSERT_EQ(second.patches.size(), 4u);
  EXPECT_EQ(identify(second), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(attr("LastScanDirectionKey"), "1");
  for (const char* m : {"M0", "M1", "M2"}) {
    EXPECT_EQ(second.patches[0].lab(m).size(), 3u) << m;
    EXPECT_EQ(second.patches[0].spectrum(m).size(), 36u) << m;
  }
  EXPECT_LT(distance(second.patches[3].lab("M1"), expected(0, 1)), 1.0);

  // The user goes on with the next row.
  set("ScanDirectionKey", "1");
  EXPECT_EQ(identify(scan()), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(Handheld, ScriptedWrongRowReversedShortAndFailedScans) {
  attach("Za Dav 2");
  calibrate();
  setMode("ScanningReflectance");
  set("PatchesPerLine", "4");

  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_WRONG_ROW, 0);
  EXPECT_EQ(identify(scan()), (std::vector<int>{4, 5, 6, 7}));
  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_REVERSED, 0);
  Answer reversed = scan();
  EXPECT_EQ(identify(reversed), (std::vector<int>{3, 2, 1, 0}));  // the row still due, backwards
  EXPECT_EQ(attr("LastScanDirectionKey"), "1");
  // A single pass of the second generation reads M0 and M2.
  EXPECT_EQ(reversed.patches[0].lab("M1").size(), 0u);
  EXPECT_EQ(reversed.patches[0].lab("M2").size(), 3u);

  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_SHORT, 0);
  EXPECT_EQ(scan().patches.size(), 3u);
  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_FAIL, 0);
  Answer failed = scan();
  EXPECT_EQ(failed.code, KV_RESULT_SCAN_FAILED);
  EXPECT_FALSE(failed.hasSet);
  // A row shorter than the instrument was told is not recognised.
  set("PatchesPerLine", "6");
  EXPECT_EQ(scan().code, KV_RESULT_SCAN_FAILED);
}

TEST_F(Handheld, ToldFewerPatchesItReadsTheRowsStart) {
  attach("Za Dav 2");
  calibrate();
  setMode("ScanningReflectance");
  set("PatchesPerLine", "3");
  EXPECT_EQ(identify(scan()), (std::vector<int>{0, 1, 2}));
  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_REVERSED, 0);
  EXPECT_EQ(identify(scan()), (std::vector<int>{6, 5, 4}));
}

// A chart's short last row: the first generation, never told the row's
// length, reads the patches printed on it and not the paper after them;
// paper before a patch is read.
TEST_F(Handheld, FirstGenerationReadsAShortRowsPrintedPatchesOnly) {
  const double shortLast[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0,
                              0, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  KvSimulatorClearPages();
  KvSimulatorAddPage(2, 4, shortLast);
  attach("Za Dav 1");
  calibrate();
  setMode("ScanningReflectance");
  EXPECT_EQ(identify(scan()), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(identify(scan()), (std::vector<int>{4, 5}));
  KvSimulatorSetHandheldPosition(0, 1, 0);
  KvSimulatorScriptNextReading("Za Dav", KV_SIM_READ_REVERSED, 0);
  EXPECT_EQ(identify(scan()), (std::vector<int>{5, 4}));
}

TEST_F(Handheld, AnUncalibratedInstrumentAndAFailedCalibration) {
  attach("Za Dav 2");
  Answer a = scan();
  EXPECT_EQ(a.code, KV_RESULT_NOT_CALIBRATED);
  EXPECT_FALSE(a.hasSet);
  KvSimulatorScriptCommandFailure("Za Dav", "Calibrate", KV_RESULT_FAILED);
  calibrate();
  EXPECT_EQ(rec.to("BeginCalibrate").back().code, 0);
  EXPECT_EQ(rec.to("Calibrate").back().code, KV_RESULT_FAILED);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 0);
}

TEST_F(Handheld, FirstGenerationReadsOneConditionAndMeasuresSpots) {
  attach("Za Dav 1");
  EXPECT_EQ(attr("HWRevision"), "C");
  KvHandle modes = KvDeviceGetModes(dev());
  Str dual("SingleReflectanceDual");
  EXPECT_FALSE(KvArrayContainsValue(modes, dual));
  calibrate();
  setMode("SingleReflectance");
  Answer spot = scan();
  ASSERT_EQ(spot.patches.size(), 1u);
  ASSERT_EQ(spot.patches[0].colours.size(), 2u);
  EXPECT_EQ(spot.patches[0].colours[0].illumination, "M0");
  expectFrameworkConditionTexts(spot);
  EXPECT_EQ(identify(scan()), (std::vector<int>{1}));  // the next patch
  // Measuring started by the program answers the same way.
  KvDeviceSendMeasureCommand(dev());
  run();
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{2}));
}

TEST_F(Handheld, ThirdGenerationReadsAllConditionsInOnePass) {
  attach("Za Dav 3 LA");
  EXPECT_EQ(name, "Za Dav 3");
  EXPECT_EQ(attr("DeviceTypeKey"), "ZaDav3(LA)");
  EXPECT_EQ(text(KvDeviceGetDisplayName(dev())), "ZaDav 3 PLUS");
  calibrate();
  setMode("ScanningReflectance");
  set("RecognitionKey", "RecognitionPosition");
  set("PatchesPerLine", "4");
  Answer a = scan();
  ASSERT_EQ(a.patches.size(), 4u);
  EXPECT_EQ(a.patches[1].colours.size(), 6u);
  EXPECT_EQ(identify(a), (std::vector<int>{0, 1, 2, 3}));
  expectFrameworkConditionTexts(a);
  EXPECT_EQ(identify(scan()), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(Handheld, ReadingsAreReproducibleForAFixedSeed) {
  attach("Za Dav 3");
  calibrate();
  setMode("SingleReflectance");
  KvSimulatorSetSeed(42);
  KvSimulatorSetHandheldPosition(0, 0, 1);
  Answer a = scan();
  KvSimulatorSetSeed(42);
  KvSimulatorSetHandheldPosition(0, 0, 1);
  Answer b = scan();
  KvSimulatorSetHandheldPosition(0, 0, 1);
  Answer c = scan();
  EXPECT_EQ(a.patches[0].lab("M1"), b.patches[0].lab("M1"));
  EXPECT_EQ(a.patches[0].spectrum("M0"), b.patches[0].spectrum("M0"));
  EXPECT_NE(a.patches[0].lab("M1"), c.patches[0].lab("M1"));
  EXPECT_LT(distance(a.patches[0].lab("M1"), c.patches[0].lab("M1")), 1.0);
}

TEST_F(Handheld, ScriptedPatchesAreReadInsteadOfThePrint) {
  attach("Za Dav 3");
  calibrate();
  setMode("SingleReflectance");
  const double black[4] = {0, 0, 0, 1};
  KvSimulatorScriptNextPatches("Za Dav 3", 1, black);
  EXPECT_EQ(identify(scan()), (std::vector<int>{7}));
}

TEST_F(Handheld, TheProgramsModeSettingsAreChecked) {
  attach("Za Dav 2 M2");
  setMode("ScanningReflectanceDual");
  EXPECT_EQ(rec.to("SetMode").back().code, KV_RESULT_UNSUPPORTED_MODE);
  EXPECT_EQ(text(KvDeviceGetMode(dev())), "ScanningReflectance");
  setMode("SingleReflectance");
  EXPECT_EQ(rec.to("SetMode").back().code, 0);
  set("ScanDirectionKey", "3");
  EXPECT_EQ(rec.to("SetAttribute").back().code, KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(attr("ScanDirectionKey"), "1");
  set("IndicatorLedKey", "IndicatorLedWait4LeftScan");
  EXPECT_EQ(attr("IndicatorLedKey"), "IndicatorLedWait4LeftScan");
  KvDeviceSendEnableCommand(dev(), false);
  run();
  EXPECT_FALSE(KvDeviceGetEnabled(dev()));
  KvDeviceSendEnableCommand(dev(), true);
  run();
  EXPECT_TRUE(KvDeviceGetEnabled(dev()));
}

} // namespace

namespace {

class AutoScan : public Handheld {
 protected:
  // The simulated user scans both rows of the page as the program prepares
  // them, which reads the whole print.
  void scanThePrint() {
    KvSimulatorSetAutoScan(true);
    attach("Za Dav 2");
    KvSimulatorSetCalibrated("Za Dav", true);
    setMode("ScanningReflectance");
    set("PatchesPerLine", "4");
    set("PatchesPerLine", "4");
    ASSERT_EQ(rec.to("Measure").size(), 2u);
  }
};

TEST_F(AutoScan, TheSimulatedUserScansEachPreparedRowUntilTheProgramSignalsFailures) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  KvSimulatorSetCalibrated("Za Dav", true);
  setMode("ScanningReflectanceDual");
  // The program prepares the row with three settings at once; one scan follows.
  for (auto [k, v] : {std::pair{"RecognitionKey", "RecognitionPosition"}, std::pair{"PatchesPerLine", "4"},
                      std::pair{"ScanDirectionKey", "1"}}) {
    Str key(k), value(v);
    KvDeviceSendSetAttributeCommand(dev(), key, value);
  }
  run();
  EXPECT_EQ(rec.to("Measure").size(), 1u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
  set("ScanDirectionKey", "2");
  EXPECT_EQ(rec.to("Measure").size(), 2u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{3, 2, 1, 0}));

  for (int i = 0; i < 3; ++i) set("IndicatorLedKey", i % 2 ? "IndicatorLedWrongRow" : "IndicatorLedFailed");
  set("ScanDirectionKey", "1");
  EXPECT_EQ(rec.to("Measure").size(), 2u);  // the user stopped
  set("IndicatorLedKey", "IndicatorLedSucceeded");
  set("ScanDirectionKey", "2");
  EXPECT_EQ(rec.to("Measure").size(), 3u);
}

// The scans under way as each answer reaches the program.
std::vector<int64_t>& underWayAtAnswers() {
  static std::vector<int64_t> seen;
  return seen;
}

void noteUnderWay(int64_t, KvHandle) { underWayAtAnswers().push_back(KvSimulatorUserScansUnderWay()); }

// A test that moves the handheld or clicks a row waits until the user's scan
// under way has landed: counted from its plan until its answers are all
// delivered, whether auto-scan is switched off meanwhile or not.
TEST_F(AutoScan, TheUsersScanUnderWayIsCountedUntilItsAnswersAreDelivered) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  Str device(name.c_str());
  KvDeviceCenterRegisterCommandResponseObserver(centre(), 0x5ca1, device, &noteUnderWay, false);
  KvSimulatorSetCalibrated("Za Dav", true);
  setMode("ScanningReflectance");
  EXPECT_EQ(KvSimulatorUserScansUnderWay(), 0);
  for (const bool heldMeanwhile : {false, true}) {
    SCOPED_TRACE(heldMeanwhile ? "auto-scan switched off after the plan" : "auto-scan on");
    KvSimulatorSetAutoScan(true);
    const size_t before = rec.to("Measure").size();
    Str k("PatchesPerLine"), v("4");
    KvDeviceSendSetAttributeCommand(dev(), k, v);
    // The instrument takes the setting; the user's scan is planned, not made.
    KvSimulatorRunFor(100);
    EXPECT_EQ(KvSimulatorUserScansUnderWay(), 1);
    EXPECT_EQ(rec.to("Measure").size(), before);
    if (heldMeanwhile)
      KvSimulatorSetAutoScan(false);
    underWayAtAnswers().clear();
    run();
    EXPECT_EQ(rec.to("Measure").size(), before + 1);
    // Under way while its answers (its start and its readings) reach the
    // program, landed after them.
    EXPECT_EQ(underWayAtAnswers(), (std::vector<int64_t>{1, 1}));
    EXPECT_EQ(KvSimulatorUserScansUnderWay(), 0);
  }
  KvDeviceCenterUnregisterCommandResponseObserver(centre(), 0x5ca1, 0);
  // Held, the user plans nothing for a row prepared.
  set("PatchesPerLine", "4");
  EXPECT_EQ(KvSimulatorUserScansUnderWay(), 0);
}

TEST_F(AutoScan, ARowTheProgramTurnsAwayIsScannedAgainWhenOfferedAgain) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  KvSimulatorSetCalibrated("Za Dav", true);
  setMode("ScanningReflectance");
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 1u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
  // Turned away (a scan that came after Cancel): the user scans that row
  // again once the program offers one.
  set("IndicatorLedKey", "IndicatorLedFailed");
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 2u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
  // Taken: on to the next row.
  set("IndicatorLedKey", "IndicatorLedSucceeded");
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 3u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{4, 5, 6, 7}));
  // The print's last row turned away is not read yet either.
  set("IndicatorLedKey", "IndicatorLedFailed");
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 4u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(AutoScan, AFailingRowIsScannedAgainThreeTimesAtMostUntilThePageAsksAnew) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  KvSimulatorSetCalibrated("Za Dav", true);
  setMode("ScanningReflectance");
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 1u);
  // Each scan refused, as failed or as the wrong row, with the row prepared
  // again along with the word: the user scans that row again, and stops
  // after the third.
  for (const char* word : {"IndicatorLedWrongRow", "IndicatorLedFailed", "IndicatorLedWrongRow"}) {
    set("IndicatorLedKey", word);
    set("PatchesPerLine", "4");
  }
  const auto scans = rec.to("Measure");
  ASSERT_EQ(scans.size(), 3u);
  for (const auto& scan : scans)
    EXPECT_EQ(identify(scan), (std::vector<int>{0, 1, 2, 3}));
  set("PatchesPerLine", "4");
  EXPECT_EQ(rec.to("Measure").size(), 3u);
  // The page asks for the row anew a while later (the step opened again):
  // the user starts again.
  KvSimulatorRunFor(3000);
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 4u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(AutoScan, APrintWithShorterRowsThanTheChartsIsNotScannedUntilAPrintThatFitsIsLaid) {
  clearVirtualPress();
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  KvSimulatorSetCalibrated("Za Dav", true);
  setMode("ScanningReflectance");
  // The page's chart has six patches a row; the print has four.
  set("PatchesPerLine", "6");
  KvSimulatorRunFor(5000);
  EXPECT_TRUE(rec.to("Measure").empty());
  // A chart of three patches a row: three failures, then the user stops.
  set("PatchesPerLine", "3");
  for (int i = 0; i < 3; ++i) {
    set("IndicatorLedKey", "IndicatorLedWrongRow");
    set("PatchesPerLine", "3");
  }
  ASSERT_EQ(rec.to("Measure").size(), 3u);
  // Its own print laid: the user scans it from its first row at once.
  ASSERT_NO_FATAL_FAILURE(layPrint("20270102-050000-000-0000001-0000", {tints(0.2)}));
  set("PatchesPerLine", "3");
  ASSERT_EQ(rec.to("Measure").size(), 4u);
  EXPECT_EQ(rec.to("Measure").back().patches.size(), 3u);
  clearVirtualPress();
}

TEST_F(AutoScan, ARowPreparedBeforeTheCalibrationIsScannedOnceItSucceeds) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 2");
  setMode("ScanningReflectance");
  // The program prepares the first row while the instrument still asks for
  // its calibration: the user calibrates before scanning.
  set("PatchesPerLine", "4");
  KvSimulatorRunFor(5000);
  EXPECT_TRUE(rec.to("Measure").empty());
  // A failed calibration leaves the row waiting; the next one that succeeds
  // brings the scan, once.
  KvSimulatorScriptCommandFailure("Za Dav", "Calibrate", KV_RESULT_FAILED);
  calibrate();
  EXPECT_TRUE(rec.to("Measure").empty());
  calibrate();
  ASSERT_EQ(rec.to("Measure").size(), 1u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
  calibrate();
  EXPECT_EQ(rec.to("Measure").size(), 1u);
}

TEST_F(AutoScan, TheUserStopsAfterThePrintsLastRowUntilPutOnARowAgain) {
  ASSERT_NO_FATAL_FAILURE(scanThePrint());
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{4, 5, 6, 7}));
  // The chart is read; the program's word that the last row was taken, or
  // of the next pass's direction, brings no scan.
  set("IndicatorLedKey", "IndicatorLedSucceeded");
  set("ScanDirectionKey", "1");
  EXPECT_EQ(rec.to("Measure").size(), 2u);
  KvSimulatorSetHandheldPosition(0, 1, 0);
  set("ScanDirectionKey", "1");
  ASSERT_EQ(rec.to("Measure").size(), 3u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{4, 5, 6, 7}));
  // A row the program prepares once the print is read again (its
  // measurements cleared, another averaging pass) has the user start over
  // at the print's first row.
  set("IndicatorLedKey", "IndicatorLedSucceeded");
  set("ScanDirectionKey", "1");
  EXPECT_EQ(rec.to("Measure").size(), 3u);
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 4u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{0, 1, 2, 3}));
  set("PatchesPerLine", "4");
  ASSERT_EQ(rec.to("Measure").size(), 5u);
  EXPECT_EQ(identify(rec.to("Measure").back()), (std::vector<int>{4, 5, 6, 7}));
}

TEST_F(AutoScan, TheReaderIsFedThePagesAndTheTableTaughtItsCorners) {
  KvSimulatorSetAutoScan(true);
  KvSimulatorAttach("Qe Sorta 2");
  Recorder reader;
  reader.listen("Qe Sorta");
  run();
  Str chartIn("ChartInDevice");
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "YES");
  command("Qe Sorta", "Measure");
  KvSimulatorAddPage(2, 4, kPage);  // a second page
  run();
  EXPECT_EQ(reader.to("Measure").at(0).code, 0);
  EXPECT_EQ(text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), chartIn)), "YES");  // the next page
  reader.stop("Qe Sorta");

  KvSimulatorAttach("Qe Tarvo");
  Recorder table;
  table.listen("Qe Tarvo");
  command("Qe Tarvo", "SetMode", {"Mode", "SingleReflectance", "note", "Starting"});
  run();
  KvDeviceSendCalibrateCommand(device("Qe Tarvo"));
  run();
  auto corners = table.to("Measure");
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_EQ(corners[2].patches.at(0).colours.at(1).x, "46.00");  // column 3 of the page
  table.stop("Qe Tarvo");
}

} // namespace

namespace {

TEST_F(AutoScan, InSpotModeTheUserKeepsMeasuringWhileAProgramListens) {
  KvSimulatorSetAutoScan(true);
  attach("Za Dav 3");
  Str mode("SingleReflectance");
  KvDeviceSendSetModeCommand(dev(), mode);
  KvDeviceSendCalibrateCommand(dev());
  KvSimulatorRunFor(1000);
  EXPECT_TRUE(rec.to("Measure").empty());
  // A reading a few seconds after the calibration, then one every few seconds.
  KvSimulatorRunFor(12000);
  auto readings = rec.to("Measure");
  ASSERT_GE(readings.size(), 2u);
  EXPECT_LE(readings.size(), 4u);
  EXPECT_EQ(identify(readings[0]), (std::vector<int>{0}));
  EXPECT_EQ(identify(readings[1]), (std::vector<int>{1}));
  // Nobody listening: the user stops.
  rec.stop("Za Dav 3");
  KvSimulatorRunUntilIdle();
  EXPECT_EQ(KvSimulatorPendingCount(), 0);
}

TEST_F(AutoScan, SpotReadingsGoOnOnceThePrintsRowsAreScanned) {
  ASSERT_NO_FATAL_FAILURE(scanThePrint());
  // The print is scanned; a colour measured in spot mode next is the patch
  // under the head, the first of the page, then the next.
  Str spot("SingleReflectance");
  KvDeviceSendSetModeCommand(dev(), spot);
  KvSimulatorRunFor(9000);
  const auto readings = rec.to("Measure");
  ASSERT_GE(readings.size(), 4u);
  EXPECT_EQ(identify(readings[2]), (std::vector<int>{0}));
  EXPECT_EQ(identify(readings[3]), (std::vector<int>{1}));
  rec.stop("Za Dav");
  KvSimulatorRunUntilIdle();
}

} // namespace
