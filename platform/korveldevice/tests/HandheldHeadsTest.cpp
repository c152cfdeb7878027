// The third-generation handheld with its exchangeable heads: reflectance,
// M3, the display's light and the room's light.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../src/Colorimetry.h"
#include "KvTestSupport.h"
#include "PressPrintSupport.h"

using namespace kvtest;

namespace {

// One row: paper, black, cyan, magenta.
const double kHeadsPage[] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0};

// Y (cd/m2) the virtual display shows for sRGB values.
double displayLuminance(double r, double g, double b) {
  const double white = 120.0, black = 0.2;
  return black + (white - black) * (0.2126729 * std::pow(r, 2.2) + 0.7151522 * std::pow(g, 2.2) +
                                    0.0721750 * std::pow(b, 2.2));
}

class ThirdHandheld : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    KvSimulatorSetNoise(0);
    KvSimulatorAddPage(1, 4, kHeadsPage);
  }
  void TearDown() override {
    rec.stop("Za Dav 3");
    KvTest::TearDown();
  }
  void attach(const char* model = "Za Dav 3") {
    ASSERT_NE(KvSimulatorAttach(model), 0);
    rec.listen("Za Dav 3");
    run();
  }
  KvHandle dev() { return device("Za Dav 3"); }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(dev(), k));
  }
  // Sends the command and answers the code of its last answer.
  int64_t send(const char* name, std::vector<std::string> args = {}) {
    size_t before = rec.to(name).size();
    command("Za Dav 3", name, std::move(args));
    run();
    auto all = rec.to(name);
    return all.size() > before ? all.back().code : -100;
  }
  int64_t setMode(const char* mode) { return send("SetMode", {"Mode", mode}); }
  void calibrateBoth() {
    ASSERT_EQ(send("Calibrate"), 0);
    ASSERT_EQ(send("CalibrateBlack"), 0);
  }
  Answer measure() {
    send("Measure");
    auto all = rec.to("Measure");
    return all.empty() ? Answer{} : all.back();
  }
  Recorder rec;
};

TEST_F(ThirdHandheld, EachModeReadsOnlyWithItsHead) {
  attach();
  calibrateBoth();
  struct Case {
    const char* head;
    const char* mode;
    int64_t code;
  } cases[] = {
      {"Standard", "SingleReflectance", 0},
      {"Standard", "ScanningReflectance", 0},
      {"Standard", "SingleEmission", 0},
      {"Standard", "EmissionScan", 0},
      {"Standard", "SingleM3Reflectance", KV_RESULT_NO_M3_HEAD},
      {"Standard", "SingleAmbientLight", KV_RESULT_NO_AMBIENT_HEAD},
      {"M3", "SingleM3Reflectance", 0},
      {"M3", "ScanningM3Reflectance", 0},
      {"M3", "SingleReflectance", KV_RESULT_NO_STANDARD_HEAD},
      {"M3", "ScanningReflectance", KV_RESULT_NO_STANDARD_HEAD},
      {"M3", "SingleEmission", KV_RESULT_NO_STANDARD_HEAD},
      {"M3", "EmissionScan", KV_RESULT_NO_STANDARD_HEAD},
      {"M3", "SingleAmbientLight", KV_RESULT_NO_AMBIENT_HEAD},
      {"Ambient", "SingleAmbientLight", 0},
      {"Ambient", "ScanningM3Reflectance", KV_RESULT_NO_M3_HEAD},
      {"None", "SingleAmbientLight", KV_RESULT_NO_AMBIENT_HEAD},
      {"None", "SingleReflectance", KV_RESULT_NO_STANDARD_HEAD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.head) + " " + c.mode);
    ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", c.head));
    run();
    // Setting the mode never fails for the head; the reading does.
    EXPECT_EQ(setMode(c.mode), 0);
    size_t begun = rec.to("BeginMeasure").size();
    Answer a = measure();
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.hasSet, c.code == 0);
    EXPECT_EQ(rec.to("BeginMeasure").size(), begun + (c.code == 0 ? 1 : 0));
  }
}

TEST_F(ThirdHandheld, ASwappedHeadIsNamedAndRaisesAChangeEvent) {
  attach();
  EXPECT_EQ(attr("HeadSensorKey"), "Standard;SA");
  EXPECT_EQ(attr("DeviceTypeKey"), "ZaDav3");
  rec.events.clear();
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "M3"));
  run();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].event, KV_EVENT_DEVICE_CHANGED);
  EXPECT_EQ(KvDeviceGetChanges(dev()), 0x400);
  EXPECT_EQ(attr("HeadSensorKey"), "M3;SA");
  EXPECT_EQ(attr("Illumination"), "M3");
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "Ambient"));
  run();
  EXPECT_EQ(attr("HeadSensorKey"), "Ambient;SA");
  EXPECT_EQ(attr("Illumination"), "M0");

  // The same head again changes nothing; bad names change nothing either.
  rec.events.clear();
  EXPECT_TRUE(KvSimulatorSetHead("Za Dav 3", "Ambient"));
  EXPECT_FALSE(KvSimulatorSetHead("Za Dav 3", "Polariser"));
  EXPECT_FALSE(KvSimulatorSetHead("Za Dav 3", "ambient"));
  EXPECT_FALSE(KvSimulatorSetHead("Nobody", "M3"));
  EXPECT_FALSE(KvSimulatorSetHead(nullptr, "M3"));
  EXPECT_FALSE(KvSimulatorSetHead("Za Dav 3", nullptr));
  run();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(attr("HeadSensorKey"), "Ambient;SA");

  // Earlier handhelds take no heads.
  KvSimulatorAttach("Za Dav 2");
  run();
  EXPECT_FALSE(KvSimulatorSetHead("Za Dav", "M3"));
}

TEST_F(ThirdHandheld, ThePlusModelHasTheLargeAperture) {
  attach("Za Dav 3 LA");
  EXPECT_EQ(attr("DeviceTypeKey"), "ZaDav3(LA)");
  EXPECT_EQ(attr("HeadSensorKey"), "Standard;LA");
  EXPECT_EQ(text(KvDeviceGetDisplayName(dev())), "ZaDav 3 PLUS");
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "M3"));
  EXPECT_EQ(attr("HeadSensorKey"), "M3;LA");
}

TEST_F(ThirdHandheld, EmissionReadsTheDisplayOnceBlackIsCalibrated) {
  attach();
  ASSERT_EQ(setMode("SingleEmission"), 0);
  // Uncalibrated it measures no light.
  EXPECT_EQ(measure().code, KV_RESULT_NOT_CALIBRATED);
  ASSERT_EQ(send("CalibrateBlack"), 0);

  struct Shown {
    double r, g, b;
    int peak;  // nm of the strongest band
  } colours[] = {{1, 1, 1, -1}, {1, 0, 0, 610}, {0, 1, 0, 540}, {0, 0, 1, 450}, {0.5, 0.5, 0.5, -1}};
  std::vector<double> white;
  for (const Shown& c : colours) {
    SCOPED_TRACE(std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b));
    KvSimulatorSetDisplayColor(c.r, c.g, c.b);
    Answer a = measure();
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(a.patches.size(), 1u);
    EXPECT_EQ(a.patches[0].mode, "Emissive");
    std::vector<double> spectrum = valuesIn(a.patches[0], "Spectral"), lux = valuesIn(a.patches[0], "LUX");
    ASSERT_EQ(spectrum.size(), 36u);
    ASSERT_EQ(lux.size(), 1u);
    // "LUX" is the illuminance of the luminance, pi L.
    double Y = displayLuminance(c.r, c.g, c.b);
    EXPECT_NEAR(lux[0] / M_PI, Y, 0.01 * Y);
    EXPECT_TRUE(std::all_of(spectrum.begin(), spectrum.end(), [](double v) { return v >= 0; }));
    if (c.peak > 0) {
      int at = 380 + 10 * static_cast<int>(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin());
      EXPECT_NEAR(at, c.peak, 10);
    }
    if (white.empty()) white = spectrum;
    if (c.r == 0.5) {
      // A grey of the same white: the same spectrum, scaled with the luminance.
      double ratio = (Y - 0.2) / (displayLuminance(1, 1, 1) - 0.2);
      for (size_t i = 0; i < 36; i += 5) EXPECT_NEAR(spectrum[i], white[i] * ratio, 0.02 * white[i] + 1e-9);
    }
  }
}

TEST_F(ThirdHandheld, AmbientLightReadsTheRoom) {
  attach();
  calibrateBoth();
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "Ambient"));
  ASSERT_EQ(setMode("SingleAmbientLight"), 0);
  struct Room {
    double kelvin, lux;
    bool redder;  // more light at 730 nm than at 400 nm
  } rooms[] = {{3000, 250, true}, {10000, 1200, false}};
  for (const Room& r : rooms) {
    KvSimulatorSetAmbient(r.kelvin, r.lux);
    Answer a = measure();
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(a.patches.size(), 1u);
    EXPECT_EQ(a.patches[0].mode, "Ambient");
    std::vector<double> lux = valuesIn(a.patches[0], "LUX"), spectrum = valuesIn(a.patches[0], "Spectral");
    ASSERT_EQ(lux.size(), 1u);
    EXPECT_DOUBLE_EQ(lux[0], r.lux);
    ASSERT_EQ(spectrum.size(), 36u);
    EXPECT_EQ(spectrum[35] > spectrum[2], r.redder) << r.kelvin;
  }
}

TEST_F(ThirdHandheld, AnEmissionScanReadsEveryPosition) {
  attach();
  calibrateBoth();
  ASSERT_EQ(setMode("EmissionScan"), 0);
  EXPECT_EQ(attr("EmissionScanPositions"), "0;10;20");
  KvSimulatorSetAttribute("Za Dav 3", "EmissionScanPositions", "5;12.5;40;75");
  Answer a = measure();
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(a.patches.size(), 4u);
  std::vector<std::string> at;
  for (const Patch& p : a.patches)
    for (const Colour& c : p.colours)
      if (c.space == "Spectral") at.push_back(c.position);
  EXPECT_EQ(at, (std::vector<std::string>{"5", "12.5", "40", "75"}));
  // Nothing to read at: the scan is not recognised.
  KvSimulatorSetAttribute("Za Dav 3", "EmissionScanPositions", "; x;");
  EXPECT_EQ(measure().code, KV_RESULT_SCAN_FAILED);
  // The program sets the integration time and the backlight.
  EXPECT_EQ(send("SetAttribute", {"Key", "EmissionScanIntegrationTime", "Value", "0.25"}), 0);
  EXPECT_EQ(attr("EmissionScanIntegrationTime"), "0.25");
  EXPECT_EQ(send("SetAttribute", {"Key", "EmissionBacklight", "Value", "2"}), KV_RESULT_BAD_ARGUMENT);
}

TEST_F(ThirdHandheld, TheM3HeadReadsInkDarkerAndPaperAlike) {
  attach();
  calibrateBoth();
  const double paper[4] = {0, 0, 0, 0}, black[4] = {0, 0, 0, 1};
  auto read = [&](const double* cmyk) {
    KvSimulatorScriptNextPatches("Za Dav 3", 1, cmyk);
    return measure();
  };
  ASSERT_EQ(setMode("SingleReflectance"), 0);
  Answer standard[2] = {read(paper), read(black)};
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "M3"));
  ASSERT_EQ(setMode("SingleM3Reflectance"), 0);
  Answer m3[2] = {read(paper), read(black)};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(m3[i].code, 0);
    ASSERT_EQ(m3[i].patches.size(), 1u);
    EXPECT_TRUE(m3[i].patches[0].lab("M2").empty());
    ASSERT_EQ(m3[i].patches[0].lab("M3").size(), 3u);
    ASSERT_EQ(standard[i].patches.size(), 1u);
  }
  double paperM2 = standard[0].patches[0].lab("M2")[0], paperM3 = m3[0].patches[0].lab("M3")[0];
  double blackM2 = standard[1].patches[0].lab("M2")[0], blackM3 = m3[1].patches[0].lab("M3")[0];
  EXPECT_NEAR(paperM3, paperM2, 1.0);
  EXPECT_LT(blackM3, blackM2 - 2.0);
}

TEST_F(ThirdHandheld, ButtonLampRestoreAndScriptedCodes) {
  attach();
  calibrateBoth();
  ASSERT_EQ(setMode("SingleReflectance"), 0);
  KvSimulatorPressButton("Za Dav 3", "measure");
  run();
  ASSERT_FALSE(rec.to("Measure").empty());
  EXPECT_EQ(rec.to("Measure").back().code, 0);
  EXPECT_EQ(rec.to("Measure").back().origin, "hardware");
  EXPECT_EQ(rec.to("BeginMeasure").back().origin, "hardware");

  EXPECT_EQ(send("SetAttribute", {"Key", "SimulateLampRestore", "Value", "yes"}), 0);
  ASSERT_EQ(rec.to("LampRestore").size(), 1u);
  EXPECT_EQ(rec.to("LampRestore")[0].code, 0);

  KvSimulatorScriptCommandFailure("Za Dav 3", "SetMode", KV_RESULT_MODE_CHANGE_FAILED);
  EXPECT_EQ(setMode("ScanningReflectance"), KV_RESULT_MODE_CHANGE_FAILED);
  EXPECT_EQ(text(KvDeviceGetMode(dev())), "SingleReflectance");
  KvSimulatorScriptNextReading("Za Dav 3", KV_SIM_READ_FAIL, KV_RESULT_FAILED);
  EXPECT_EQ(measure().code, KV_RESULT_FAILED);
  EXPECT_EQ(measure().code, 0);
}


// ---- The light boxes under the film and for viewing

// The A4 template of 6 rows by 9 cells of 25 mm on a 5000 K box of
// 1500 cd/m2 falling off by 10 % towards its corners.
class OnTheLightBox : public ThirdHandheld {
 protected:
  void SetUp() override {
    ThirdHandheld::SetUp();
    ASSERT_TRUE(KvSimulatorSetLightBox(0, 5000, 1500, 10));
    ASSERT_TRUE(KvSimulatorSetLightBoxTemplate(6, 9, 25));
    attach("Za Dav 3 LA");
    ASSERT_EQ(send("Calibrate"), 0);
  }
  static double luminanceOf(const Patch& p) {
    std::vector<double> lux = valuesIn(p, "LUX");
    return lux.size() == 1 ? lux[0] / M_PI : -1;
  }
  std::vector<double> positions() {
    std::vector<double> out;
    std::string all = attr("EmissionScanPositions");
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(';', start);
      out.push_back(std::stod(all.substr(start, end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return out;
  }
};

TEST_F(OnTheLightBox, SpotsReadTheSurfaceAndTheLightInTheMiddle) {
  ASSERT_EQ(setMode("SingleReflectance"), 0);
  Answer surface = measure();
  ASSERT_EQ(surface.code, 0);
  ASSERT_EQ(surface.patches.size(), 1u);
  std::vector<double> m0 = surface.patches[0].spectrum("M0");
  ASSERT_EQ(m0.size(), 36u);
  EXPECT_NEAR(m0.front(), 0.80, 1e-6);
  EXPECT_NEAR(m0.back(), 0.76, 1e-6);

  ASSERT_EQ(setMode("SingleEmission"), 0);
  Answer off = measure();
  ASSERT_EQ(off.code, 0);
  EXPECT_NEAR(luminanceOf(off.patches.at(0)), 0.0, 1e-9);
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  Answer on = measure();
  ASSERT_EQ(on.code, 0);
  EXPECT_EQ(on.patches.at(0).mode, "Emissive");
  EXPECT_NEAR(luminanceOf(on.patches[0]), 1500.0, 15.0);
  // A warm-white black body: more light at 600 nm than at 420 nm.
  std::vector<double> spectrum = valuesIn(on.patches[0], "Spectral");
  ASSERT_EQ(spectrum.size(), 36u);
  EXPECT_GT(spectrum[22], spectrum[4]);
}

// A scan reads the row due: a sample every 3 mm from the first cell's middle,
// the light falling off as the box does, then the positions in metres.
TEST_F(OnTheLightBox, AnEmissionScanReadsTheRowDueThenTellsItsPositions) {
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  ASSERT_EQ(setMode("EmissionScan"), 0);
  std::string previous;
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    rec.sequence.clear();
    Answer scan = measure();
    ASSERT_EQ(scan.code, 0);
    ASSERT_EQ(scan.patches.size(), 71u);  // (9 x 25 - 12.5) / 3, and the first
    ASSERT_FALSE(rec.sequence.empty());
    EXPECT_EQ(rec.sequence.back(), "event 3");
    std::vector<double> at = positions();
    ASSERT_EQ(at.size(), scan.patches.size());
    for (size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(at[i], 0.003 * i, 1e-5) << i;
      const double level = KvSimulatorLightBoxLevel(0, 12.5 + 1000 * at[i], 12.5 + 25.0 * row);
      EXPECT_NEAR(luminanceOf(scan.patches[i]), 1500.0 * level, 1500.0 * level * 0.001) << i;
    }
    // No two scans give the same positions, so each one is a change.
    EXPECT_NE(attr("EmissionScanPositions"), previous);
    previous = attr("EmissionScanPositions");
  }
  // The corner falls off by the whole fall-off, the middle of an edge by half.
  EXPECT_NEAR(KvSimulatorLightBoxLevel(0, 0, 0), 0.90, 1e-12);
  EXPECT_NEAR(KvSimulatorLightBoxLevel(0, 112.5, 0), 0.95, 1e-12);
  EXPECT_NEAR(KvSimulatorLightBoxLevel(0, 112.5, 75), 1.0, 1e-12);
  EXPECT_EQ(KvSimulatorLightBoxLevel(1, 0, 0), 0.0);
}

// A template row the program turns away is scanned again before the next
// one, as a film row is; one it takes is left for the next row.
TEST_F(OnTheLightBox, ATemplateRowTurnedAwayIsScannedAgain) {
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  ASSERT_EQ(setMode("EmissionScan"), 0);
  const auto rowOf = [this](const Answer& scan) {
    // The row's light at its first sample, the box falling off towards the
    // top: its row told by the level there.
    EXPECT_FALSE(scan.patches.empty());
    const double luminance = scan.patches.empty() ? 0 : luminanceOf(scan.patches[0]);
    for (int row = 0; row < 6; ++row)
      if (std::abs(luminance - 1500.0 * KvSimulatorLightBoxLevel(0, 12.5, 12.5 + 25.0 * row)) < 0.5)
        return row;
    return -1;
  };
  EXPECT_EQ(rowOf(measure()), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedFailed"}), 0);
  EXPECT_EQ(rowOf(measure()), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedSucceeded"}), 0);
  EXPECT_EQ(rowOf(measure()), 1);
  EXPECT_EQ(rowOf(measure()), 2);

  // A row prepared while a scan waits for its word: a program slow to hear
  // the scan takes it after all and says so, and the user goes on to the
  // next row; a page left meanwhile never says, and the user scans that row
  // again. (The box falls off alike both ways from its middle: the rows
  // are told apart on its upper half.)
  KvSimulatorSetHandheldPosition(0, 0, 0);
  EXPECT_EQ(rowOf(measure()), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "EmissionScanIntegrationTime", "Value", "2"}), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedSucceeded"}), 0);
  EXPECT_EQ(rowOf(measure()), 1) << "a scan the program took late is scanned again";
  ASSERT_EQ(send("SetAttribute", {"Key", "EmissionScanIntegrationTime", "Value", "3"}), 0);
  EXPECT_EQ(rowOf(measure()), 1) << "a scan the program never took is passed over";
}

TEST_F(OnTheLightBox, ScriptedScans) {
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  ASSERT_EQ(setMode("EmissionScan"), 0);
  struct Case {
    int64_t behaviour, code;
    size_t samples, positions;
    bool positionsFirst;
    int64_t answer;
  } cases[] = {
      {KV_SIM_READ_TOO_FAST, 0, 30, 30, false, 0},
      {KV_SIM_READ_POSITIONS_MISMATCH, 0, 71, 70, false, 0},
      {KV_SIM_READ_POSITIONS_FIRST, 0, 71, 71, true, 0},
      {KV_SIM_READ_SHORT, 0, 63, 63, false, 0},
      {KV_SIM_READ_FAIL, 20, 0, 0, false, 20},
      {KV_SIM_READ_FAIL, 67, 0, 0, false, 67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.behaviour) + " " + std::to_string(c.code));
    KvSimulatorScriptNextReading("Za Dav 3", c.behaviour, c.code);
    rec.sequence.clear();
    Answer scan = measure();
    EXPECT_EQ(scan.code, c.answer);
    EXPECT_EQ(scan.patches.size(), c.samples);
    if (c.answer != 0) continue;
    EXPECT_EQ(positions().size(), c.positions);
    std::vector<std::string> order;
    for (const std::string& s : rec.sequence)
      if (s == "event 3" || s == "answer Measure") order.push_back(s);
    const std::vector<std::string> first{"event 3", "answer Measure"}, after{"answer Measure", "event 3"};
    EXPECT_EQ(order, c.positionsFirst ? first : after);
  }
}

// "Calibrate" while the handheld measures light is its black calibration,
// kept until "Reset" "All"; the white one stays as it was.
TEST_F(OnTheLightBox, CalibratingForLightCalibratesTheBlack) {
  ASSERT_EQ(send("SetAttribute", {"Key", "Reset", "Value", "All"}), 0);
  for (const char* mode : {"SingleEmission", "SingleAmbientLight"}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(setMode(mode), 0);
    EXPECT_EQ(attr("IsBlackCalibrated"), "false");
    ASSERT_EQ(send("Calibrate"), 0);
    EXPECT_EQ(attr("IsBlackCalibrated"), "true");
    EXPECT_EQ(KvDeviceGetCalibrationStatus(dev()), 0);
    ASSERT_EQ(send("SetAttribute", {"Key", "Reset", "Value", "All"}), 0);
    EXPECT_EQ(attr("IsBlackCalibrated"), "false");
  }
  // The indicator's last state can be read back.
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedFailed"}), 0);
  char led[64] = {};
  EXPECT_EQ(KvSimulatorGetLedPattern("Za Dav 3", led, sizeof led), 18);
  EXPECT_STREQ(led, "IndicatorLedFailed");
}

TEST_F(OnTheLightBox, TheViewingBoxAndBadSettings) {
  ASSERT_TRUE(KvSimulatorSetLightBox(1, 6500, 800, 0));
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(1, true));
  ASSERT_EQ(setMode("SingleEmission"), 0);
  EXPECT_NEAR(luminanceOf(measure().patches.at(0)), 800.0, 8.0);
  EXPECT_EQ(KvSimulatorLightBoxLevel(1, 0, 0), 1.0);
  // The viewing box has no template to scan.
  ASSERT_EQ(setMode("EmissionScan"), 0);
  EXPECT_EQ(measure().code, KV_RESULT_SCAN_FAILED);

  EXPECT_FALSE(KvSimulatorSetLightBox(2, 5000, 100, 0));
  EXPECT_FALSE(KvSimulatorSetLightBox(0, 500, 100, 0));
  EXPECT_FALSE(KvSimulatorSetLightBox(0, 5000, -1, 0));
  EXPECT_FALSE(KvSimulatorSetLightBox(0, 5000, 100, 100));
  EXPECT_FALSE(KvSimulatorSetLightBoxTemplate(0, 9, 25));
  EXPECT_FALSE(KvSimulatorSetLightBoxTemplate(6, 9, 0));
  EXPECT_FALSE(KvSimulatorSetLightBoxOn(-1, true));
  // Taken away, the handheld is back on the screen.
  ASSERT_TRUE(KvSimulatorSetLightBox(1, 0, 0, 0));
  EXPECT_FALSE(KvSimulatorSetLightBoxOn(1, true));
  KvSimulatorSetDisplayColor(1, 1, 1);
  ASSERT_EQ(setMode("SingleEmission"), 0);
  EXPECT_NEAR(luminanceOf(measure().patches.at(0)), displayLuminance(1, 1, 1), 2.0);
}


// ---- The print made film on the light box

// Two rows of three patches printed on the virtual press, from paper to the
// darkest the press lays, made translucent film on the box under the
// template of 6 x 9 cells of 25 mm.
class FilmOnTheLightBox : public OnTheLightBox {
 protected:
  void SetUp() override {
    clearVirtualPress();
    OnTheLightBox::SetUp();
    for (size_t i = 0; i < 6; ++i) print.inks[i] = kInks[i];
    layPrint("20261220-050000-000-0000001-0000", {print});
    ASSERT_EQ(KvSimulatorPageCount(), 1);
    ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
    // The box's own light in its middle, before the film is laid on it.
    ASSERT_EQ(setMode("SingleEmission"), 0);
    box = valuesIn(measure().patches.at(0), "Spectral");
    ASSERT_EQ(box.size(), 36u);
    ASSERT_TRUE(KvSimulatorSetFilm(1));
  }
  void TearDown() override {
    OnTheLightBox::TearDown();
    clearVirtualPress();
  }
  void readFilmPatches(const char* patchesPerLine = "3") {
    ASSERT_EQ(setMode("EmissionScan"), 0);
    ASSERT_EQ(send("SetAttribute", {"Key", "RecognitionKey", "Value", "RecognitionPositionDark"}), 0);
    ASSERT_EQ(send("SetAttribute", {"Key", "PatchesPerLine", "Value", patchesPerLine}), 0);
  }
  // The light of the box through the patch at (row, column) of the film.
  std::vector<double> expected(const std::array<double, 4>& inks, int row, double column) const {
    double t[36];
    EXPECT_TRUE(KvSimulatorFilmSpectrum(inks.data(), 4, 1, t));
    const double level = KvSimulatorLightBoxLevel(0, (column + 0.5) / 3 * 225, (row + 0.5) / 2 * 150);
    std::vector<double> out(36);
    for (size_t i = 0; i < 36; ++i) out[i] = box[i] * level * t[i];
    return out;
  }
  static void expectWithinOnePercent(const std::vector<double>& read, const std::vector<double>& want) {
    ASSERT_EQ(read.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(read[i], want[i], 0.01 * want[i]) << "band " << i;
  }
  static constexpr std::array<double, 4> kInks[6] = {
      std::array<double, 4>{0, 0, 0, 0},       std::array<double, 4>{1, 0, 0, 0},
      std::array<double, 4>{0, 0.6, 0.9, 0},   std::array<double, 4>{0.2, 0.2, 0.2, 0.3},
      std::array<double, 4>{0, 0, 0, 1},       std::array<double, 4>{1, 1, 1, 1}};
  GridPage print;
  std::vector<double> box;
};

// Row by row as the handheld scans the film: one sample per patch, each the
// box's light where the patch lies through the patch's dyes.
TEST_F(FilmOnTheLightBox, ARowScanReadsOneSamplePerPatchThroughTheFilm) {
  readFilmPatches();
  KvSimulatorSetHandheldPosition(0, 0, 0);
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    Answer scan = measure();
    ASSERT_EQ(scan.code, 0);
    ASSERT_EQ(scan.patches.size(), 3u);
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(c);
      EXPECT_EQ(scan.patches[static_cast<size_t>(c)].mode, "Emissive");
      expectWithinOnePercent(valuesIn(scan.patches[static_cast<size_t>(c)], "Spectral"),
                             expected(kInks[static_cast<size_t>(row * 3 + c)], row, c));
    }
  }
  // The darkest patch passes a thousandth of the light at most, the bare
  // film most of it.
  Answer again = measure();
  ASSERT_EQ(again.patches.size(), 3u);
  const double paper = luminanceOf(again.patches[0]);
  EXPECT_GT(paper, 1500 * 0.35);
  EXPECT_LT(paper, 1500 * 0.55);
}

// A film row the program turns away is scanned again before the next one,
// as a row of paper is; one it takes is left for the next row.
TEST_F(FilmOnTheLightBox, ARowTurnedAwayIsScannedAgain) {
  readFilmPatches();
  KvSimulatorSetHandheldPosition(0, 0, 0);
  const auto expectRow = [this](const Answer& scan, int row) {
    ASSERT_EQ(scan.patches.size(), 3u);
    for (int c = 0; c < 3; ++c)
      expectWithinOnePercent(valuesIn(scan.patches[static_cast<size_t>(c)], "Spectral"),
                             expected(kInks[static_cast<size_t>(row * 3 + c)], row, c));
  };
  expectRow(measure(), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedFailed"}), 0);
  expectRow(measure(), 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedSucceeded"}), 0);
  expectRow(measure(), 1);
  // Put back on the first row by hand, the user scans it whatever was said
  // of the row before.
  KvSimulatorSetHandheldPosition(0, 0, 0);
  ASSERT_EQ(send("SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedFailed"}), 0);
  expectRow(measure(), 0);
}

TEST_F(FilmOnTheLightBox, ScriptedAndMistoldScans) {
  struct Case {
    int64_t behaviour;
    const char* patchesPerLine;
    int64_t answer;
    std::vector<double> columns;  // of the samples in order; -1: the bare film at the start
  } cases[] = {
      {KV_SIM_READ_NORMAL, "3", 0, {0, 1, 2}},
      {KV_SIM_READ_REVERSED, "3", 0, {2, 1, 0}},
      {KV_SIM_READ_EXTRA_FIRST, "3", 0, {-1, 0, 1, 2}},
      {KV_SIM_READ_SHORT, "3", 0, {0, 1}},
      {KV_SIM_READ_NORMAL, "2", 0, {0, 1}},
      {KV_SIM_READ_NORMAL, "4", KV_RESULT_SCAN_FAILED, {}},
      {KV_SIM_READ_FAIL, "3", 20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.behaviour) + " " + c.patchesPerLine);
    readFilmPatches(c.patchesPerLine);
    KvSimulatorSetHandheldPosition(0, 1, 0);
    KvSimulatorScriptNextReading("Za Dav 3", c.behaviour, c.behaviour == KV_SIM_READ_FAIL ? 20 : 0);
    Answer scan = measure();
    EXPECT_EQ(scan.code, c.answer);
    ASSERT_EQ(scan.patches.size(), c.columns.size());
    for (size_t i = 0; i < c.columns.size(); ++i) {
      const double column = c.columns[i];
      // The bare film where the scan starts: left of the first patch, or
      // right of the last when scanned from the right.
      const bool bare = column < 0;
      const std::array<double, 4> inks = bare ? std::array<double, 4>{0, 0, 0, 0} : kInks[3 + size_t(column)];
      expectWithinOnePercent(valuesIn(scan.patches[i], "Spectral"), expected(inks, 1, bare ? -0.5 : column));
    }
  }
  // Recognised by position instead, the handheld scans the template.
  ASSERT_EQ(send("SetAttribute", {"Key", "RecognitionKey", "Value", "RecognitionPosition"}), 0);
  EXPECT_EQ(measure().patches.size(), 71u);
}

// The reflective spot with film laid reads the back of its base; taken
// away (paper again), the spot is on the box's surface.
TEST_F(FilmOnTheLightBox, ASpotReadsTheBackOfTheBase) {
  ASSERT_EQ(setMode("SingleReflectance"), 0);
  struct Case {
    int64_t media;
    double front, back;
  } cases[] = {{0, 0.045, 0.045}, {1, 0.52, 0.55}, {2, 0.56, 0.64}, {-1, 0.80, 0.76}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    ASSERT_TRUE(KvSimulatorSetFilm(c.media));
    Answer spot = measure();
    ASSERT_EQ(spot.code, 0);
    std::vector<double> m0 = spot.patches.at(0).spectrum("M0");
    ASSERT_EQ(m0.size(), 36u);
    EXPECT_NEAR(m0.front(), c.front, 1e-6);
    EXPECT_NEAR(m0.back(), c.back, 1e-6);
  }
  EXPECT_FALSE(KvSimulatorSetFilm(3));
  EXPECT_FALSE(KvSimulatorSetFilm(-2));
}

// What a patch passes: the base's own density, dyes that take their third
// of the spectrum, and a darkest patch far beyond what the box lights through.
TEST(FilmSpectrum, DyesOnABase) {
  auto density = [](std::vector<double> device, int64_t media, size_t band) {
    double t[36];
    EXPECT_TRUE(KvSimulatorFilmSpectrum(device.data(), static_cast<int64_t>(device.size()), media, t));
    return -std::log10(t[band]);
  };
  const size_t blue = 6, green = 17, red = 27;  // 440, 550, 650 nm
  for (size_t band : {blue, green, red}) {
    SCOPED_TRACE(band);
    EXPECT_GE(density({0, 0, 0, 0}, 0, band), 0.05);
    EXPECT_LE(density({0, 0, 0, 0}, 0, band), 0.10);
    EXPECT_GT(density({0, 0, 0, 0}, 1, band), density({0, 0, 0, 0}, 0, band));
    EXPECT_GT(density({0, 0, 0, 0}, 2, band), density({0, 0, 0, 0}, 1, band));
    EXPECT_GT(density({1, 1, 1, 1}, 0, band), 2.5);
    // More dye passes less light.
    EXPECT_GT(density({0.3, 0.3, 0.3, 0.3}, 1, band), density({0.2, 0.2, 0.2, 0.2}, 1, band));
  }
  EXPECT_GT(density({1, 0, 0, 0}, 0, red), density({1, 0, 0, 0}, 0, blue) + 1);
  EXPECT_GT(density({0, 1, 0, 0}, 0, green), density({0, 1, 0, 0}, 0, red) + 1);
  EXPECT_GT(density({0, 0, 1, 0}, 0, blue), density({0, 0, 1, 0}, 0, green) + 1);
  // RGB and grey separate as an RGB page does.
  EXPECT_DOUBLE_EQ(density({1, 1, 1}, 1, green), density({0, 0, 0, 0}, 1, green));
  EXPECT_DOUBLE_EQ(density({0, 0, 0}, 1, green), density({0, 0, 0, 1}, 1, green));
  EXPECT_DOUBLE_EQ(density({0.5}, 1, green), density({0, 0, 0, 0.5}, 1, green));
  EXPECT_DOUBLE_EQ(density({0, 1, 1}, 1, red), density({1, 0, 0, 0}, 1, red));
  double t[36];
  const double cmyk[4] = {0, 0, 0, 0};
  EXPECT_FALSE(KvSimulatorFilmSpectrum(cmyk, 2, 1, t));
  EXPECT_FALSE(KvSimulatorFilmSpectrum(cmyk, 4, -1, t));
  EXPECT_FALSE(KvSimulatorFilmSpectrum(cmyk, 4, 3, t));
  EXPECT_FALSE(KvSimulatorFilmSpectrum(nullptr, 4, 1, t));
}

// An RGB film's lightness falls along the greys to black, and black is the
// darkest value: a near-black takes no more dye than black does.
TEST(FilmSpectrum, RgbLightnessFallsToBlackTheDarkestValue) {
  auto lab = [](double r, double g, double b) {
    const double device[3] = {r, g, b};
    kv::cie::Spectrum t{};
    EXPECT_TRUE(KvSimulatorFilmSpectrum(device, 3, 1, t.data()));
    return kv::cie::labD50(t);
  };
  double lighter = lab(1, 1, 1).L;
  for (int step = 49; step >= 0; --step) {
    const double v = step / 50.0;
    const double L = lab(v, v, v).L;
    EXPECT_LT(L, lighter) << v;
    lighter = L;
  }
  const kv::cie::Lab black = lab(0, 0, 0);
  for (int r = 0; r <= 10; ++r)
    for (int g = 0; g <= 10; ++g)
      for (int b = 0; b <= 10; ++b)
        if (r + g + b > 0) EXPECT_GT(lab(r / 10.0, g / 10.0, b / 10.0).L, black.L) << r << " " << g << " " << b;
  // Beside black, in each channel and its pairs, the film is nearly black.
  for (const auto& [r, g, b] : {std::array<double, 3>{0.02, 0, 0}, std::array<double, 3>{0, 0.02, 0},
                                std::array<double, 3>{0, 0, 0.02}, std::array<double, 3>{0.02, 0.02, 0},
                                std::array<double, 3>{0, 0.02, 0.02}}) {
    const kv::cie::Lab near = lab(r, g, b);
    EXPECT_GT(near.L, black.L);
    EXPECT_LT(kv::cie::deltaE2000(near, black), 2.0) << r << " " << g << " " << b;
  }
}

} // namespace
