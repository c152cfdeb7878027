// The third-generation handheld with its exchangeable heads: reflectance,
// M3, the display's light and the room's light.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KvTestSupport.h"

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

std::vector<double> valuesIn(const Patch& p, const std::string& space) {
  for (const Colour& c : p.colours)
    if (c.space == space) return c.values;
  return {};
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

} // namespace
