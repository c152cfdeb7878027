// The compact spectrophotometer: spot and scanning reflectance, and the
// calibration its button starts by itself.
#include <string>
#include <vector>

#include "KvTestSupport.h"

using namespace kvtest;

namespace {

// Two rows of three patches: paper, cyan, magenta / yellow, black, red.
const double kCompactPage[] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0};

// Gives the Lab of one patch under condition 0, 1 or 2, for M0 to M2. Patches count along the rows
// with four values each: patch 5 starts at value 20, which is {0, 1, 1, 0}, the red at the end of
// the second row.
std::vector<double> compactLab(int patch, int condition) {
  double lab[3];
  KvSimulatorPrintLab(&kCompactPage[4 * patch], condition, lab);
  return {lab[0], lab[1], lab[2]};
}

class Compact : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    clearVirtualPress();
    KvSimulatorSetNoise(0);
    KvSimulatorAddPage(2, 3, kCompactPage);
    ASSERT_NE(KvSimulatorAttach("ColorBrio"), 0);
    rec.listen("ColorBrio");
    run();
  }
  void TearDown() override {
    rec.stop("ColorBrio");
    KvTest::TearDown();
  }
  KvHandle dev() { return device("ColorBrio"); }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(dev(), k));
  }
  int64_t send(const char* name, std::vector<std::string> args = {}) {
    // As the recorder keeps old answers, only a larger count proves a new one; otherwise the
    // result is -100.
    size_t before = rec.to(name).size();
    command("ColorBrio", name, std::move(args));
    run();
    auto all = rec.to(name);
    return all.size() > before ? all.back().code : -100;
  }
  // Does not check the code, because some callers expect the reading to fail.
  Answer measure() {
    send("Measure");
    return rec.to("Measure").back();
  }
  Recorder rec;
};

TEST_F(Compact, SpotReadingsTakeEachPatchAndAScanTheWholeRow) {
  EXPECT_EQ(text(KvDeviceGetDisplayName(dev())), "ColorBrio");
  EXPECT_EQ(text(KvDeviceGetMode(dev())), "SingleReflectance");
  // The refused reading uses up no patch: the first one after calibrating is still patch 0.
  EXPECT_EQ(measure().code, KV_RESULT_NOT_CALIBRATED);
  ASSERT_EQ(send("Calibrate"), 0);
  EXPECT_EQ(rec.to("BeginCalibrate").size(), 1u);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 1);

  // Two spots take paper and cyan and leave the first row unfinished, which matters for the scan
  // below.
  for (int patch = 0; patch < 2; ++patch) {
    Answer a = measure();
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(a.patches.size(), 1u);
    for (int condition = 0; condition < 3; ++condition)
      EXPECT_LT(distance(a.patches[0].lab("M" + std::to_string(condition)), compactLab(patch, condition)), 0.01)
          << patch << " M" << condition;
    expectFrameworkConditionTexts(a);
  }

  ASSERT_EQ(send("SetMode", {"Mode", "ScanningReflectance"}), 0);
  Answer row = measure();
  ASSERT_EQ(row.code, 0);
  ASSERT_EQ(row.patches.size(), 3u);
  // The scan starts at the beginning of the first row although two of its patches were read as
  // spots.
  for (int c = 0; c < 3; ++c) EXPECT_LT(distance(row.patches[c].lab("M1"), compactLab(c, 1)), 0.01) << c;
  row = measure();
  ASSERT_EQ(row.patches.size(), 3u);
  // The second scan moves on to the next row, so its third patch is number 3 + 2 = 5.
  EXPECT_LT(distance(row.patches[2].lab("M2"), compactLab(5, 2)), 0.01);
  // Rows are numbered from 0, so the second one is "1".
  EXPECT_EQ(row.patches[2].colours.back().row, "1");
}

TEST_F(Compact, AModeItLacksIsRefusedWith7) {
  for (const char* mode : {"SingleEmission", "ScanningReflectanceDual", "SingleM3Reflectance", "EmissionScan", ""}) {
    EXPECT_EQ(send("SetMode", {"Mode", mode}), KV_RESULT_UNSUPPORTED_MODE) << mode;
    // A refused mode leaves the one that was set.
    EXPECT_EQ(text(KvDeviceGetMode(dev())), "SingleReflectance");
  }
  EXPECT_EQ(send("CalibrateBlack"), KV_RESULT_UNKNOWN_COMMAND);
}

TEST_F(Compact, WhenToldTheButtonCalibratesBeforeItReads) {
  EXPECT_EQ(attr("AutoCalibratesOnButtonPress"), "false");
  KvSimulatorPressButton("ColorBrio", "measure");
  run();
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_NOT_CALIBRATED);
  // With the attribute off, the press gives a failed reading and no calibration.
  EXPECT_TRUE(rec.to("Calibrate").empty());

  EXPECT_EQ(send("SetAttribute", {"Key", "AutoCalibratesOnButtonPress", "Value", "yes"}), KV_RESULT_BAD_ARGUMENT);
  ASSERT_EQ(send("SetAttribute", {"Key", "AutoCalibratesOnButtonPress", "Value", "true"}), 0);
  EXPECT_EQ(attr("AutoCalibratesOnButtonPress"), "true");

  // Emptied so that the order checked below holds nothing but the answers to this press.
  rec.answers.clear();
  KvSimulatorPressButton("ColorBrio", "measure");
  // Stops partway, while the calibration is still running, to catch the status in between.
  KvSimulatorRunFor(100);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), -1);  // calibrating
  run();
  std::vector<std::string> order;
  for (const Answer& a : rec.answers) {
    order.push_back(a.command);
    EXPECT_EQ(a.code, 0) << a.command;
    // The calibration counts as started by the button too, although no command asked for it.
    EXPECT_EQ(a.origin, "hardware") << a.command;
  }
  EXPECT_EQ(order, (std::vector<std::string>{"BeginCalibrate", "Calibrate", "BeginMeasure", "Measure"}));
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 1);
  ASSERT_EQ(rec.to("Measure").back().patches.size(), 1u);

  // Once calibrated the button only reads.
  rec.answers.clear();
  KvSimulatorPressButton("ColorBrio", "measure");
  run();
  EXPECT_TRUE(rec.to("Calibrate").empty());
  EXPECT_EQ(rec.to("Measure").size(), 1u);

  // Gone while it calibrates: no reading.
  ASSERT_EQ(send("ClearCalibration"), 0);
  rec.answers.clear();
  KvSimulatorPressButton("ColorBrio", "measure");
  KvSimulatorRunFor(100);
  KvSimulatorDetach("ColorBrio");
  run();
  EXPECT_TRUE(rec.to("Calibrate").empty());
  // The press is still answered as a Measure, though the calibration before it never finished and
  // gave no answer of its own.
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_NOT_CONNECTED);
}

} // namespace
