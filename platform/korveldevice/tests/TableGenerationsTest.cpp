// The scanning tables of every generation: firmware, park position, foil,
// illumination, and rows scanned the way the controllers ask for them.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "KvTestSupport.h"
#include "PressPrintSupport.h"

using namespace kvtest;

namespace {

// Three rows of five patches of cyan and yellow tints.
std::vector<double> tablePage() {
  std::vector<double> v;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) v.insert(v.end(), {0.2 * c, 0.0, 0.3 * r, 0.0});
  return v;
}

// Copies the data of every "GetOption" answer.
struct OptionAnswers {
  std::vector<std::pair<int64_t, std::string>> answers;  // code, data bytes
  static void cb(int64_t context, KvHandle response) {
    KvHandle command = KvDeviceCommandResponseCopyCommand(response);
    bool mine = text(KvDeviceCommandGetCommand(command)) == "GetOption";
    KvRelease(command);
    if (!mine) return;
    KvHandle data = KvDeviceCommandResponseGetData(response);
    std::string bytes;
    if (data) bytes.assign(static_cast<const char*>(KvDataGetBytes(data)), static_cast<size_t>(KvDataGetLength(data)));
    reinterpret_cast<OptionAnswers*>(context)->answers.emplace_back(KvDeviceCommandResponseGetCode(response), bytes);
  }
};

class Tables : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    clearVirtualPress();
    KvSimulatorSetNoise(0);
    page = tablePage();
    KvSimulatorAddPage(3, 5, page.data());
    KvSimulatorSetTablePage(0);
  }
  void TearDown() override {
    if (!name.empty()) {
      rec.stop(name.c_str());
      Str n(name.c_str());
      KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&options), n);
    }
    KvTest::TearDown();
  }
  void attach(const char* model) {
    KvHandle h = KvSimulatorAttach(model);
    ASSERT_NE(h, 0);
    name = text(KvDeviceGetName(h));
    rec.listen(name.c_str());
    Str n(name.c_str());
    KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&options), n,
                                                  OptionAnswers::cb, true);
    run();
  }
  // Takes the table off, so that the next case attaches its own.
  void detach() {
    rec.stop(name.c_str());
    Str n(name.c_str());
    KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&options), n);
    KvSimulatorDetach(name.c_str());
    run();
    name.clear();
  }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(device(name.c_str()), k));
  }
  int64_t send(const char* command, std::vector<std::string> args = {}) {
    size_t before = rec.to(command).size();
    this->command(name.c_str(), command, std::move(args));
    run();
    auto all = rec.to(command);
    return all.size() > before ? all.back().code : -100;
  }
  int64_t set(const char* key, const char* value) { return send("SetAttribute", {"Key", key, "Value", value}); }
  // Teaches a corner as the user does: head over the patch, instrument button.
  std::vector<std::string> teach(int row, int column) {
    double x, y;
    KvSimulatorTablePatchPosition(row, column, &x, &y);
    KvSimulatorMoveTableHead(x, y);
    KvSimulatorPressButton(name.c_str(), "measure");
    run();
    const Answer last = rec.to("Measure").back();
    for (const Colour& c : last.patches.at(0).colours)
      if (c.space == "Spectral") return {c.x, c.y};
    return {};
  }
  void teachCorners() {
    ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
    ASSERT_EQ(send("Calibrate"), 0);
    tl = teach(0, 0);
    bl = teach(2, 0);
    br = teach(2, 4);
    ASSERT_EQ(br.size(), 2u);
    ASSERT_EQ(send("SetMode", {"Mode", "ScanningReflectance"}), 0);
  }
  std::vector<std::string> corners() const {
    return {"TopLeftX", tl[0], "TopLeftY", tl[1], "BotLeftX", bl[0], "BotLeftY", bl[1], "BotRightX", br[0],
            "BotRightY", br[1]};
  }
  Answer scan(std::vector<std::string> more) {
    std::vector<std::string> args = corners();
    args.insert(args.end(), more.begin(), more.end());
    send("Measure", args);
    return rec.to("Measure").back();
  }
  std::vector<double> expected(int row, int column, int condition) const {
    double lab[3];
    KvSimulatorPrintLab(&page[static_cast<size_t>(4 * (row * 5 + column))], condition, lab);
    return {lab[0], lab[1], lab[2]};
  }
  std::string name;
  Recorder rec;
  OptionAnswers options;
  std::vector<double> page;
  std::vector<std::string> tl, bl, br;
};

TEST_F(Tables, TheThirdGenerationCalibratesTeachesAndScansItsRows) {
  attach("Qe Tarvo 3");
  EXPECT_EQ(name, "Qe Tarvo 3");
  EXPECT_EQ(text(KvDeviceGetDisplayName(device(name.c_str()))), "QeTarvo 3");
  EXPECT_EQ(attr("DeviceTypeKey"), "ZaDav3");
  EXPECT_EQ(attr("HeadSensorKey"), "Standard;SA");
  EXPECT_EQ(attr("Illumination"), "M0");

  // Parked first, as the controller does before the corners are taught.
  EXPECT_EQ(send("SetDevicePosition", {"x", "240.000000", "y", "150.000000"}), 0);
  teachCorners();
  EXPECT_EQ(set("LowResolutionScan", "true"), 0);
  EXPECT_EQ(attr("LowResolutionScan"), "true");

  // The controller names no row: the table goes on row after row; the last
  // row is shorter.
  const std::vector<std::string> layout = {"Rows", "3", "Columns", "5", "ColumnsInLastRow", "3",
                                           "MeasurementsPerSpot", "2"};
  for (int row = 0; row < 3; ++row) {
    Answer a = scan(layout);
    ASSERT_EQ(a.code, 0) << row;
    ASSERT_EQ(a.patches.size(), row == 2 ? 3u : 5u) << row;
    for (size_t c = 0; c < a.patches.size(); ++c) {
      EXPECT_LT(distance(a.patches[c].lab("M0"), expected(row, static_cast<int>(c), 0)), 0.5) << row << "," << c;
      EXPECT_EQ(a.patches[c].colours.back().row, std::to_string(row));
    }
    expectFrameworkConditionTexts(a);
  }
  // A new scan starts again at the first row; a named row is read as named.
  EXPECT_EQ(scan(layout).patches.at(0).colours.back().row, "0");
  // A last row of 0 columns is a full one.
  Answer named = scan({"Rows", "3", "Columns", "5", "RowToScan", "2", "ColumnsInLastRow", "0", "MeasurementsPerSpot", "0"});
  ASSERT_EQ(named.patches.size(), 5u);
  EXPECT_EQ(named.patches[4].colours.back().row, "2");
  EXPECT_LT(distance(named.patches[4].lab("M0"), expected(2, 4, 0)), 0.5);
}

// The second-generation table's dual scan reads every row twice, as its
// handheld's dual pass does: each patch in M0, M1 and M2. The first
// generation's handheld has no dual pass: the table refuses the mode and
// stays in the one it was in.
TEST_F(Tables, TheSecondGenerationScansInDualPassesTheFirstRefusesThem) {
  attach("Qe Tarvo");
  teachCorners();
  ASSERT_EQ(send("SetMode", {"Mode", "ScanningReflectanceDual"}), 0);
  Answer a = scan({"Rows", "3", "Columns", "5"});
  ASSERT_EQ(a.code, 0);
  ASSERT_EQ(a.patches.size(), 5u);
  for (size_t c = 0; c < a.patches.size(); ++c)
    for (int condition : {0, 1, 2}) {
      const std::string m = "M" + std::to_string(condition);
      EXPECT_LT(distance(a.patches[c].lab(m.c_str()), expected(0, static_cast<int>(c), condition)), 0.5)
          << c << " " << m;
    }
  rec.stop(name.c_str());
  KvSimulatorDetach(name.c_str());
  run();

  attach("Qe Tarvo 1");
  teachCorners();
  EXPECT_EQ(send("SetMode", {"Mode", "ScanningReflectanceDual"}), KV_RESULT_UNSUPPORTED_MODE);
  EXPECT_EQ(text(KvDeviceGetMode(device(name.c_str()))), "ScanningReflectance");
}

// Each generation's row reading in each reflectance mode the pages ask
// for: the modes its handheld has read the row off the print, in the
// conditions of the mode; the others are refused. The dual spot, patch by
// patch with the row named, reads what the dual scan reads.
TEST_F(Tables, EachGenerationReadsARowInTheModesItsHandheldHas) {
  const std::vector<std::string> none, m0 = {"M0"}, dual = {"M0", "M1", "M2"};
  const struct {
    const char* model;
    const char* mode;
    std::vector<std::string> conditions;  // none: the mode is refused
  } cases[] = {
      {"Qe Tarvo 1", "ScanningReflectance", m0},     {"Qe Tarvo 1", "ScanningReflectanceDual", none},
      {"Qe Tarvo 1", "SingleReflectanceDual", none}, {"Qe Tarvo", "ScanningReflectance", m0},
      {"Qe Tarvo", "ScanningReflectanceDual", dual}, {"Qe Tarvo", "SingleReflectanceDual", dual},
      {"Qe Tarvo 3", "ScanningReflectance", m0},     {"Qe Tarvo 3", "ScanningReflectanceDual", none},
      {"Qe Tarvo 3", "SingleReflectanceDual", none},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.model) + " " + t.mode);
    attach(t.model);
    teachCorners();
    const int64_t code = send("SetMode", {"Mode", t.mode});
    if (t.conditions.empty()) {
      EXPECT_EQ(code, KV_RESULT_UNSUPPORTED_MODE);
      EXPECT_EQ(text(KvDeviceGetMode(device(name.c_str()))), "ScanningReflectance");
    } else {
      ASSERT_EQ(code, 0);
      // As the controller asks for a dual spot row: the row named, one
      // measurement per spot.
      Answer a = scan({"Rows", "3", "Columns", "5", "RowToScan", "1", "MeasurementsPerSpot", "1"});
      ASSERT_EQ(a.code, 0);
      ASSERT_EQ(a.patches.size(), 5u);
      for (size_t c = 0; c < a.patches.size(); ++c) {
        EXPECT_EQ(a.patches[c].colours.back().row, "1") << c;
        for (int condition : {0, 1, 2}) {
          const std::string m = "M" + std::to_string(condition);
          if (std::find(t.conditions.begin(), t.conditions.end(), m) == t.conditions.end())
            EXPECT_TRUE(a.patches[c].lab(m).empty()) << c << " " << m;
          else
            EXPECT_LT(distance(a.patches[c].lab(m), expected(1, static_cast<int>(c), condition)), 0.5) << c << " " << m;
        }
      }
      // A press of the button in a spot mode reads that spot in the mode's
      // conditions, after the head's position.
      if (std::string(t.mode).find("Single") == 0) {
        teach(1, 3);
        const Answer press = rec.to("Measure").back();
        ASSERT_EQ(press.patches.size(), 2u);
        for (const std::string& m : t.conditions)
          EXPECT_LT(distance(press.patches[1].lab(m), expected(1, 3, m[1] - '0')), 0.5) << m;
      }
    }
    detach();
  }
}

TEST_F(Tables, ThePlusTableCarriesTheLargeApertureHandheld) {
  attach("Qe Tarvo 3 PLUS");
  EXPECT_EQ(text(KvDeviceGetDisplayName(device(name.c_str()))), "QeTarvo 3 PLUS");
  EXPECT_EQ(attr("DeviceTypeKey"), "ZaDav3(LA)");
  EXPECT_EQ(attr("HeadSensorKey"), "Standard;LA");
}

TEST_F(Tables, EachGenerationReportsItsFirmware) {
  const struct {
    const char* model;
    const char* key;
    const char* otherKey;
  } cases[] = {{"Qe Tarvo", "QET_FirmwareVersion", "ZADAV3T_FirmwareVersion"},
               {"Qe Tarvo 1", "QET_FirmwareVersion", "ZADAV3T_FirmwareVersion"},
               {"Qe Tarvo 3", "ZADAV3T_FirmwareVersion", "QET_FirmwareVersion"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    options.answers.clear();
    EXPECT_EQ(send("GetOption", {"key", c.key}), 0);
    EXPECT_TRUE(KvSimulatorSetFirmwareVersion(name.c_str(), "262"));
    EXPECT_EQ(send("GetOption", {"key", c.key}), 0);
    EXPECT_EQ(send("GetOption", {"key", c.otherKey}), KV_RESULT_BAD_ARGUMENT);
    EXPECT_EQ(send("GetOption"), KV_RESULT_BAD_ARGUMENT);
    ASSERT_EQ(options.answers.size(), 4u);
    EXPECT_EQ(options.answers[0], std::make_pair(int64_t{0}, std::string("263")));
    EXPECT_EQ(options.answers[1], std::make_pair(int64_t{0}, std::string("262")));
    EXPECT_EQ(options.answers[2].second, "");
    detach();
  }
  // Only tables have it.
  KvSimulatorAttach("Za Dav 2");
  EXPECT_FALSE(KvSimulatorSetFirmwareVersion("Za Dav", "262"));
  EXPECT_FALSE(KvSimulatorSetFirmwareVersion("Nobody", "262"));
  EXPECT_FALSE(KvSimulatorSetFirmwareVersion(nullptr, "262"));
}

TEST_F(Tables, TheFoilFollowsItsButtonKeyInEachGenerationsWords) {
  const struct {
    const char* model;
    const char* button;
    const char* foil;
    const char* on;
    const char* foreign;  // the other generation's word for on
  } cases[] = {{"Qe Tarvo", "EnableElectrostaticFoilButton", "EnableElectrostaticFoil", "yes", "true"},
               {"Qe Tarvo 3", "ZADAV3T_EnableElectrostaticFoilButton", "ZADAV3T_EnableElectrostaticFoil", "true",
                "yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    EXPECT_EQ(set(c.button, c.foreign), KV_RESULT_BAD_ARGUMENT);
    // The button key first; once it is confirmed, the foil itself.
    EXPECT_EQ(set(c.button, c.on), 0);
    EXPECT_EQ(attr(c.button), c.on);
    EXPECT_EQ(set(c.foil, c.on), 0);
    EXPECT_EQ(attr(c.foil), c.on);
    auto answers = rec.to("SetAttribute");
    ASSERT_EQ(answers.size(), 3u);
    rec.stop(name.c_str());
    rec.answers.clear();
    Str n(name.c_str());
    KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&options), n);
    name.clear();
  }
  // The third generation's own settings.
  name = "Qe Tarvo 3";
  rec.listen(name.c_str());
  EXPECT_EQ(set("SpotMeasureOnClick", "true"), 0);
  EXPECT_EQ(set("ScanChartGapSize", "1.500000"), 0);
  EXPECT_EQ(set("PatchesPerLine", "24"), 0);
  EXPECT_EQ(set("ScanChartGapSize", "-1"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(attr("ScanChartGapSize"), "1.500000");
}

TEST_F(Tables, TheIlluminationChoosesTheConditionAndTheM3HeadGivesM3) {
  attach("Qe Tarvo 3");
  teachCorners();
  const std::vector<std::string> row0 = {"Rows", "3", "Columns", "5", "RowToScan", "0"};
  struct Case {
    const char* illumination;
    int64_t code;
  } cases[] = {{"M1", 0}, {"M2", 0}, {"M3", KV_RESULT_NO_M3_HEAD}, {"M0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.illumination);
    ASSERT_EQ(set("Illumination", c.illumination), 0);
    Answer a = scan(row0);
    EXPECT_EQ(a.code, c.code);
    if (c.code == 0) {
      ASSERT_EQ(a.patches.size(), 5u);
      EXPECT_FALSE(a.patches[0].lab(c.illumination).empty());
    }
  }
  EXPECT_EQ(set("Illumination", "M4"), KV_RESULT_BAD_ARGUMENT);

  // An M3 head makes it the M3 table.
  rec.events.clear();
  ASSERT_TRUE(KvSimulatorSetHead(name.c_str(), "M3"));
  run();
  EXPECT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(attr("HeadSensorKey"), "M3;SA");
  EXPECT_EQ(attr("Illumination"), "M3");
  Answer m3 = scan(row0);
  ASSERT_EQ(m3.code, 0);
  EXPECT_FALSE(m3.patches.at(0).lab("M3").empty());
  ASSERT_EQ(set("Illumination", "M2"), 0);
  EXPECT_EQ(scan(row0).code, KV_RESULT_NO_STANDARD_HEAD);
}

TEST_F(Tables, TheEarlierGenerationsReadM0OrM2ByTheirIlluminationMode) {
  attach("Qe Tarvo");
  teachCorners();
  EXPECT_EQ(attr("IlluminationMode"), "1");
  const std::vector<std::string> row1 = {"Rows", "3", "Columns", "5", "RowToScan", "1"};
  EXPECT_FALSE(scan(row1).patches.at(0).lab("M0").empty());
  ASSERT_EQ(set("IlluminationMode", "0"), 0);
  Answer a = scan(row1);
  ASSERT_EQ(a.patches.size(), 5u);
  EXPECT_LT(distance(a.patches[3].lab("M2"), expected(1, 3, 2)), 0.5);
  EXPECT_EQ(set("Illumination", "M1"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(set("IlluminationMode", "2"), KV_RESULT_BAD_ARGUMENT);
}

TEST_F(Tables, BadPositionsAndLayoutsAreRefused) {
  attach("Qe Tarvo 3");
  teachCorners();
  const std::vector<std::vector<std::string>> positions = {
      {}, {"x", "240"}, {"x", "-1", "y", "10"}, {"x", "240", "y", "nan"}, {"x", "9999", "y", "10"}};
  for (const auto& p : positions) EXPECT_EQ(send("SetDevicePosition", p), KV_RESULT_BAD_ARGUMENT);
  const std::vector<std::vector<std::string>> layouts = {
      {"Rows", "3", "Columns", "5", "ColumnsInLastRow", "-1"},
      {"Rows", "3", "Columns", "5", "ColumnsInLastRow", "6"},
      {"Rows", "3", "Columns", "5", "MeasurementsPerSpot", "-1"},
      {"Rows", "3", "Columns", "5", "MeasurementsPerSpot", "1.5"},
      {"Rows", "3", "Columns", "5", "RowToScan", "3"},
      {"Rows", "0", "Columns", "5"},
      {"Rows", "3"}};
  for (const auto& l : layouts) {
    Answer a = scan(l);
    EXPECT_EQ(a.code, KV_RESULT_BAD_ARGUMENT) << l.size();
    EXPECT_FALSE(a.hasSet);
  }
  // A detached table answers that it is gone.
  KvHandle table = KvRetain(device(name.c_str()));
  KvSimulatorDetach(name.c_str());
  run();
  Str getOption("GetOption");
  KvHandle c = KvDeviceCommandCreate(getOption);
  KvDeviceSendCommand(table, c);
  run();
  KvRelease(c);
  KvRelease(table);
  EXPECT_EQ(rec.to("GetOption").back().code, KV_RESULT_NOT_CONNECTED);
}

} // namespace

namespace {

// The PLUS table over light box 0: its template of 3 x 5 cells of 20 mm lies
// centred at the table's light-box position; the table's page is the film.
class TableOnTheLightBox : public Tables {
 protected:
  void SetUp() override {
    Tables::SetUp();
    ASSERT_TRUE(KvSimulatorSetLightBox(0, 5000, 2000, 10));
    ASSERT_TRUE(KvSimulatorSetLightBoxTemplate(3, 5, 20));
    attach("Qe Tarvo 3 PLUS");
    ASSERT_EQ(send("Calibrate"), 0);
  }
  Answer press(double x, double y) {
    KvSimulatorMoveTableHead(x, y);
    KvSimulatorPressButton(name.c_str(), "measure");
    run();
    return rec.to("Measure").back();
  }
  static const Colour* spectral(const Patch& p) {
    for (const Colour& c : p.colours)
      if (c.space == "Spectral") return &c;
    return nullptr;
  }
  std::vector<double> transmittance(int row, int column) const {
    double t[36];
    EXPECT_TRUE(KvSimulatorFilmSpectrum(&page[static_cast<size_t>(4 * (row * 5 + column))], 4, 1, t));
    return {t, t + 36};
  }
  static void expectWithinOnePercent(const std::vector<double>& read, const std::vector<double>& want) {
    ASSERT_EQ(read.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(read[i], want[i], 0.01 * want[i] + 1e-12) << "band " << i;
  }
};

} // namespace

// A spot answer carries the head's position first and the reading after it;
// over the box the spot reads its diffuser, with film laid the film's back.
TEST_F(TableOnTheLightBox, SpotsCarryTheHeadPositionAndReadTheDiffuserOrTheFilmsBack) {
  ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
  double x = 0, y = 0;
  ASSERT_TRUE(KvSimulatorLightBoxCrossMark(0, &x, &y));
  EXPECT_DOUBLE_EQ(x, 240 - 50 + 30);  // the second column's middle
  EXPECT_DOUBLE_EQ(y, 150 - 30 + 10);
  Answer diffuser = press(x, y);
  ASSERT_EQ(diffuser.code, 0);
  ASSERT_EQ(diffuser.patches.size(), 2u);
  for (const Patch& p : diffuser.patches) {
    const Colour* s = spectral(p);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, "220.00");
    EXPECT_EQ(s->y, "130.00");
  }
  std::vector<double> m0 = diffuser.patches[1].spectrum("M0");
  ASSERT_EQ(m0.size(), 36u);
  EXPECT_NEAR(m0.front(), 0.80, 1e-6);
  EXPECT_NEAR(m0.back(), 0.76, 1e-6);

  ASSERT_TRUE(KvSimulatorSetFilm(1));
  std::vector<double> back = press(240, 150).patches.at(1).spectrum("M0");
  ASSERT_EQ(back.size(), 36u);
  EXPECT_NEAR(back.front(), 0.52, 1e-6);
  EXPECT_NEAR(back.back(), 0.55, 1e-6);
}

// "SingleEmission" reads the box's light under the head through the film's
// patch there; nothing while the box is off. Only the PLUS table reads light.
TEST_F(TableOnTheLightBox, ASpotOfEmissionReadsTheBoxThroughTheFilmUnderTheHead) {
  ASSERT_EQ(send("SetMode", {"Mode", "SingleEmission"}), 0);
  Answer off = press(240, 150);
  ASSERT_EQ(off.code, 0);
  ASSERT_EQ(off.patches.size(), 2u);
  EXPECT_NEAR(valuesIn(off.patches[1], "LUX").at(0), 0.0, 1e-9);

  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  Answer on = press(240, 150);
  ASSERT_EQ(on.patches.size(), 2u);
  EXPECT_EQ(on.patches[1].mode, "Emissive");
  EXPECT_EQ(spectral(on.patches[0])->x, "240.00");
  EXPECT_NEAR(valuesIn(on.patches[1], "LUX").at(0) / M_PI, 2000.0, 20.0);
  const std::vector<double> bare = valuesIn(on.patches[1], "Spectral");
  ASSERT_EQ(bare.size(), 36u);

  ASSERT_TRUE(KvSimulatorSetFilm(1));
  std::vector<double> want = transmittance(1, 2);
  for (size_t i = 0; i < 36; ++i) want[i] *= bare[i];
  expectWithinOnePercent(valuesIn(press(240, 150).patches.at(1), "Spectral"), want);

  // The smaller table's handheld reads no light.
  KvSimulatorDetach(name.c_str());
  run();
  rec.stop(name.c_str());
  attach("Qe Tarvo 3");
  EXPECT_NE(send("SetMode", {"Mode", "SingleEmission"}), 0);
  EXPECT_NE(send("SetMode", {"Mode", "EmissionScan"}), 0);
}

// Corners taught on the template's cross marks and widened by one cell are
// the outer cells' middles; an emission scan then reads each patch of the
// film row through the box, the light falling off towards the corners.
TEST_F(TableOnTheLightBox, CornersOnTheCrossMarksWidenedByACellScanTheFilmRows) {
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  ASSERT_EQ(send("SetMode", {"Mode", "SingleEmission"}), 0);
  const std::vector<double> middle = valuesIn(press(240, 150).patches.at(1), "Spectral");
  ASSERT_EQ(middle.size(), 36u);
  ASSERT_TRUE(KvSimulatorSetFilm(1));

  ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
  std::vector<double> taught;
  for (int corner = 0; corner < 3; ++corner) {
    double x = 0, y = 0;
    ASSERT_TRUE(KvSimulatorLightBoxCrossMark(corner, &x, &y));
    const Answer a = press(x, y);
    const Colour* s = spectral(a.patches.at(0));
    ASSERT_NE(s, nullptr);
    taught.push_back(std::stod(s->x) + (corner == 2 ? 20 : -20));
    taught.push_back(std::stod(s->y));
  }
  for (const auto& [corner, row, column] : {std::tuple{0, 0, 0}, {1, 2, 0}, {2, 2, 4}}) {
    double x = 0, y = 0;
    KvSimulatorTablePatchPosition(row, column, &x, &y);
    EXPECT_NEAR(taught[static_cast<size_t>(2 * corner)], x, 0.01) << corner;
    EXPECT_NEAR(taught[static_cast<size_t>(2 * corner + 1)], y, 0.01) << corner;
  }

  ASSERT_EQ(send("SetMode", {"Mode", "EmissionScan"}), 0);
  auto t = [&](size_t i) { return std::to_string(taught[i]); };
  const std::vector<std::string> args = {"TopLeftX", t(0), "TopLeftY", t(1), "BotLeftX", t(2), "BotLeftY", t(3),
                                         "BotRightX", t(4), "BotRightY", t(5), "Rows", "3", "Columns", "5"};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    send("Measure", args);
    const Answer a = rec.to("Measure").back();
    ASSERT_EQ(a.code, 0);
    ASSERT_EQ(a.patches.size(), 5u);
    for (int c = 0; c < 5; ++c) {
      SCOPED_TRACE(c);
      const Patch& p = a.patches[static_cast<size_t>(c)];
      EXPECT_EQ(p.mode, "Emissive");
      EXPECT_EQ(spectral(p)->row, std::to_string(row));
      const double level = KvSimulatorLightBoxLevel(0, 20 * c + 10, 20 * row + 10);
      std::vector<double> want = transmittance(row, c);
      for (size_t i = 0; i < 36; ++i) want[i] *= middle[i] * level;
      expectWithinOnePercent(valuesIn(p, "Spectral"), want);
    }
  }
  // Without the box there are no cross marks, and the table's own grid is back.
  ASSERT_TRUE(KvSimulatorSetLightBox(0, 0, 0, 0));
  double x = -1, y = -1;
  EXPECT_FALSE(KvSimulatorLightBoxCrossMark(0, &x, &y));
  KvSimulatorTablePatchPosition(0, 0, &x, &y);
  EXPECT_DOUBLE_EQ(x, 25.0);
}

namespace {

// The acting user's hands at the table: the page's corner step switches the
// foil on, and the user teaches the three corners after a pause each.
class TableHands : public TableOnTheLightBox {
 protected:
  void SetUp() override {
    Tables::SetUp();
    KvSimulatorSetAutoScan(true);
  }
  // The positions the acting user's presses read, in order.
  std::vector<std::pair<double, double>> presses() const {
    std::vector<std::pair<double, double>> at;
    for (const Answer& a : rec.to("Measure"))
      if (a.origin == "hardware" && !a.patches.empty())
        if (const Colour* s = spectral(a.patches[0])) at.emplace_back(std::stod(s->x), std::stod(s->y));
    return at;
  }
  void foilOn() {
    const bool third = name == "Qe Tarvo 3";
    ASSERT_EQ(set(third ? "ZaDAV3T_EnableElectrostaticFoilButton" : "EnableElectrostaticFoilButton",
                  third ? "true" : "yes"), 0);
    this->command(name.c_str(), "SetAttribute",
                  {"Key", third ? "ZaDAV3T_EnableElectrostaticFoil" : "EnableElectrostaticFoil", "Value",
                   third ? "true" : "yes"});
    KvSimulatorRunFor(100);
  }
  static std::pair<double, double> cell(int row, int column) {
    double x = 0, y = 0;
    KvSimulatorTablePatchPosition(row, column, &x, &y);
    return {x, y};
  }
  static std::pair<double, double> crossMark(int corner) {
    double x = 0, y = 0;
    EXPECT_TRUE(KvSimulatorLightBoxCrossMark(corner, &x, &y));
    return {x, y};
  }
};

} // namespace

// Each generation: the foil of the corner step, then a pause, then the three
// corners of the page on the table, top left, bottom left, bottom right.
TEST_F(TableHands, TheFoilOfTheCornerStepHasTheUserTeachTheThreeCorners) {
  for (const char* model : {"Qe Tarvo 1", "Qe Tarvo", "Qe Tarvo 3"}) {
    SCOPED_TRACE(model);
    attach(model);
    // Calibrated in the scanning mode, then the spot mode, as the page does.
    ASSERT_EQ(send("Calibrate"), 0);
    ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
    foilOn();
    EXPECT_TRUE(presses().empty());  // the user takes a moment
    KvSimulatorRunFor(1500);
    EXPECT_EQ(presses().size(), 1u);
    run();
    const std::vector<std::pair<double, double>> want = {cell(0, 0), cell(2, 0), cell(2, 4)};
    EXPECT_EQ(presses(), want);
    // A scan in the scanning mode switches no corners on.
    KvSimulatorDetach(name.c_str());
    run();
    rec.stop(name.c_str());
    rec.answers.clear();
  }
}

// On a printed page the user teaches the corner patches where the page
// prints them: its grid's pitch across and down (0.3 in cells), not the
// table's own; the scan between those corners reads each printed patch.
TEST_F(TableHands, TheCornersOfAPrintedPageAreTaughtAtItsPrintedPitch) {
  const std::string path = pressFolder() + "-pages/grid.tif";
  makeFolders(pressFolder() + "-pages");
  ASSERT_TRUE(writeGridPage(path, tints(0.3)));
  KvSimulatorClearPages();
  ASSERT_EQ(KvSimulatorAddTIFFPage(path.c_str(), 0, 0, 0, 0, 0, 0), 0);
  KvSimulatorSetTablePage(0);
  attach("Qe Tarvo");
  ASSERT_EQ(send("Calibrate"), 0);
  ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
  foilOn();
  run();
  const std::vector<std::pair<double, double>> taught = presses();
  ASSERT_EQ(taught.size(), 3u);
  const double pitch = 0.3 * 25.4;
  EXPECT_NEAR(taught[1].second - taught[0].second, pitch, 0.02);  // one row down
  EXPECT_NEAR(taught[1].first, taught[0].first, 0.01);
  EXPECT_NEAR(taught[2].first - taught[1].first, 2 * pitch, 0.02);  // two columns across
  EXPECT_NEAR(taught[2].second, taught[1].second, 0.01);
}

// The foil going off (the page cancelled) or another mode stops the corners
// not yet taught; a foil switched on in a scanning mode teaches none.
TEST_F(TableHands, ACancelledCornerStepTeachesNoMoreCorners) {
  attach("Qe Tarvo 3");
  ASSERT_EQ(send("Calibrate"), 0);
  ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
  foilOn();
  KvSimulatorRunFor(1600);
  ASSERT_EQ(presses().size(), 1u);
  ASSERT_EQ(set("ZaDAV3T_EnableElectrostaticFoil", "false"), 0);
  run();
  EXPECT_EQ(presses().size(), 1u);
  ASSERT_EQ(send("SetMode", {"Mode", "ScanningReflectance"}), 0);
  foilOn();
  run();
  EXPECT_EQ(presses().size(), 1u);
}

// Over the light box the bare template's corners are its cross marks; with
// the film taped onto it, the film chart's corner patches on the template.
// A page scanned to its last row is followed by the print's next page.
TEST_F(TableHands, OverTheBoxTheCrossMarksThenTheFilmsCornerPatchesOfTheNextPage) {
  ASSERT_TRUE(KvSimulatorSetLightBox(0, 5000, 2000, 10));
  ASSERT_TRUE(KvSimulatorSetLightBoxOn(0, true));
  ASSERT_TRUE(KvSimulatorSetLightBoxTemplate(3, 5, 20));
  KvSimulatorAddPage(3, 5, page.data());
  attach("Qe Tarvo 3 PLUS");
  ASSERT_EQ(send("Calibrate"), 0);
  ASSERT_EQ(send("SetMode", {"Mode", "SingleEmission"}), 0);
  foilOn();
  run();
  const std::vector<std::pair<double, double>> marks = {crossMark(0), crossMark(1), crossMark(2)};
  ASSERT_EQ(presses(), marks);

  // The template's rows scanned to the last: the film of the next page next.
  auto t = [](double v) { return std::to_string(v); };
  const auto [tlx, tly] = cell(0, 0);
  const auto [blx, bly] = cell(2, 0);
  const auto [brx, bry] = cell(2, 4);
  ASSERT_EQ(send("SetMode", {"Mode", "EmissionScan"}), 0);
  for (int row = 0; row < 3; ++row)
    ASSERT_EQ(send("Measure", {"TopLeftX", t(tlx), "TopLeftY", t(tly), "BotLeftX", t(blx), "BotLeftY", t(bly),
                               "BotRightX", t(brx), "BotRightY", t(bry), "Rows", "3", "Columns", "5"}),
              0);
  ASSERT_TRUE(KvSimulatorSetFilm(1));
  rec.answers.clear();
  ASSERT_EQ(send("SetMode", {"Mode", "SingleEmission"}), 0);
  foilOn();
  run();
  const std::vector<std::pair<double, double>> patches = {cell(0, 0), cell(2, 0), cell(2, 4)};
  EXPECT_EQ(presses(), patches);
  EXPECT_EQ(KvSimulatorPageCount(), 2);
}

// A page scanned to its last row is taken off for the print's next page,
// unless the user lays that page again (the chart read afresh from it): its
// corners are taught again, not the next page's.
TEST_F(TableHands, APageLaidAgainAfterItsLastRowIsTaughtAgain) {
  const std::vector<double> second(4 * 4 * 6, 0.5);
  KvSimulatorAddPage(4, 6, second.data());
  attach("Qe Tarvo");
  ASSERT_EQ(send("Calibrate"), 0);
  auto t = [](double v) { return std::to_string(v); };
  for (const bool laidAgain : {true, false}) {
    SCOPED_TRACE(laidAgain);
    ASSERT_EQ(send("SetMode", {"Mode", "ScanningReflectance"}), 0);
    const auto [tlx, tly] = cell(0, 0);
    const auto [blx, bly] = cell(2, 0);
    const auto [brx, bry] = cell(2, 4);
    for (int row = 0; row < 3; ++row)
      ASSERT_EQ(send("Measure", {"TopLeftX", t(tlx), "TopLeftY", t(tly), "BotLeftX", t(blx), "BotLeftY", t(bly),
                                 "BotRightX", t(brx), "BotRightY", t(bry), "Rows", "3", "Columns", "5"}),
                0);
    if (laidAgain) KvSimulatorSetTablePage(0);
    rec.answers.clear();
    ASSERT_EQ(send("SetMode", {"Mode", "SingleReflectance"}), 0);
    foilOn();
    run();
    const std::vector<std::pair<double, double>> first = {cell(0, 0), cell(2, 0), cell(2, 4)};
    const std::vector<std::pair<double, double>> next = {cell(0, 0), cell(3, 0), cell(3, 5)};
    EXPECT_EQ(presses(), laidAgain ? first : next);
    set("EnableElectrostaticFoil", "no");
    KvSimulatorSetTablePage(0);
  }
}

// "corners = manual" holds the corners for the test's own presses; the light
// box and its template come from the settings file, and its film waits.
TEST(TableSettings, CornersHeldAndTheLightBoxTemplateAndFilmOfTheSettings) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  unsetenv("KORVELDEVICE_SIMULATOR");
  std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/Simulator.conf") << "attach = Qe Tarvo 3 PLUS\nautoscan = yes\ncorners = manual\nnoise = 0\n"
                                               "lightbox = 5000 2000 10\ntemplate = 3 5 20\nfilm = translucent\n";
  KvHandle table = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str("Qe Tarvo 3"));
  ASSERT_NE(table, 0);
  // The template's cross marks are there, the box lit, the film laid.
  double x = 0, y = 0;
  EXPECT_TRUE(KvSimulatorLightBoxCrossMark(0, &x, &y));
  EXPECT_DOUBLE_EQ(x, 240 - 50 + 30);
  EXPECT_GT(KvSimulatorLightBoxLevel(0, 50, 30), 0.9);
  Recorder rec;
  rec.listen("Qe Tarvo 3");
  auto send = [&](const char* name, std::vector<std::pair<const char*, const char*>> args) {
    KvHandle c = KvDeviceCommandCreate(Str(name));
    for (auto [k, v] : args) KvDeviceCommandSetArgument(c, Str(k), Str(v));
    KvDeviceSendCommand(table, c);
    KvRelease(c);
    KvSimulatorRunUntilIdle();
  };
  send("Calibrate", {});
  send("SetMode", {{"Mode", "SingleEmission"}});
  send("SetAttribute", {{"Key", "ZaDAV3T_EnableElectrostaticFoilButton"}, {"Value", "true"}});
  send("SetAttribute", {{"Key", "ZaDAV3T_EnableElectrostaticFoil"}, {"Value", "true"}});
  KvSimulatorRunFor(10000);
  for (const Answer& a : rec.to("Measure")) EXPECT_NE(a.origin, "hardware");
  // At the PLUS table the film waits until the bare template has been read:
  // a spot of reflectance over the box reads its diffuser, not the film.
  send("SetMode", {{"Mode", "SingleReflectance"}});
  KvSimulatorMoveTableHead(240, 150);
  KvSimulatorPressButton("Qe Tarvo 3", "measure");
  KvSimulatorRunUntilIdle();
  ASSERT_FALSE(rec.to("Measure").empty());
  const Answer spot = rec.to("Measure").back();
  ASSERT_EQ(spot.patches.size(), 2u);
  const std::vector<double> back = spot.patches[1].spectrum("M0");
  ASSERT_EQ(back.size(), 36u);
  EXPECT_NEAR(back.back(), 0.76, 1e-6);
  rec.stop("Qe Tarvo 3");
  KvSimulatorReset();
}

namespace {

// The settings file a person writes, read when the centre starts.
void writeSimulatorSettings(const std::string& text) {
  unsetenv("KORVELDEVICE_SIMULATOR");
  const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/Simulator.conf") << text;
}

// A film chart's print as the film workflow prints it: the light box's
// template page first, then the chart's page.
std::vector<GridPage> filmChartPrint() {
  GridPage bare = tints(0);
  bare.description += " template=1";
  return {bare, tints(0.4)};
}

// What the third-generation table reads at its button over the middle of
// where a light box lies: its reflectance at 730 nm (0.76 the box's
// diffuser, 0.55 the back of translucent film, 0.045 clear film, anything
// else the paper).
double spotAt730(const char* table) {
  Recorder rec;
  rec.listen(table);
  KvHandle device = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str(table));
  auto send = [&](const char* name, std::vector<std::pair<const char*, const char*>> args) {
    KvHandle c = KvDeviceCommandCreate(Str(name));
    for (auto [k, v] : args) KvDeviceCommandSetArgument(c, Str(k), Str(v));
    KvDeviceSendCommand(device, c);
    KvRelease(c);
    KvSimulatorRunUntilIdle();
  };
  send("Calibrate", {});
  send("SetMode", {{"Mode", "SingleReflectance"}});
  KvSimulatorMoveTableHead(240, 150);
  KvSimulatorPressButton(table, "measure");
  KvSimulatorRunUntilIdle();
  const std::vector<Answer> answers = rec.to("Measure");
  rec.stop(table);
  if (answers.empty() || answers.back().patches.size() != 2) return -1;
  const std::vector<double> spectrum = answers.back().patches[1].spectrum("M0");
  return spectrum.size() == 36 ? spectrum.back() : -1;
}

} // namespace

// Without light box or film in the settings the acting user lays what a
// film chart needs: its print (the box's template first) on light box 0,
// lit, with the template's grid, its chart as translucent film; any other
// print lies as paper on no box, exactly as before. A film set through the
// simulator's own function stays whatever is printed.
TEST(FilmDefaults, AFilmChartsPrintLiesAsFilmOnALitBoxAndOtherPrintsAsPaper) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  writeSimulatorSettings("attach = Qe Tarvo 3\nnoise = 0\ncorners = manual\n");
  ASSERT_NE(KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str("Qe Tarvo 3")), 0);
  EXPECT_EQ(KvSimulatorLightBoxLevel(0, 10, 10), 0.0);  // nothing printed yet: no box
  const std::vector<GridPage> paper = {tints(0.25)};
  struct Case {
    const char* what;
    std::vector<GridPage> print;
    bool filmByHand;
    bool box;
    double back;  // -1: the paper
  } const cases[] = {
      {"a paper print", paper, false, false, -1},
      {"a film chart's print", filmChartPrint(), false, true, 0.55},
      {"a paper print after it", paper, false, false, -1},
      {"a film chart's print again", filmChartPrint(), false, true, 0.55},
      {"clear film laid by hand, then a paper print", paper, true, false, 0.045},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.filmByHand) ASSERT_TRUE(KvSimulatorSetFilm(0));
    char name[64];
    std::snprintf(name, sizeof name, "20261230-0500%02d-000-0000001-0000", ++number);
    ASSERT_NO_FATAL_FAILURE(layPrint(name, c.print));
    EXPECT_EQ(KvSimulatorPageCount(), static_cast<int64_t>(c.print.size()));
    // The box lies lit under the template's 2 x 3 cells of 0.3 in.
    double x = 0, y = 0;
    EXPECT_EQ(KvSimulatorLightBoxLevel(0, 11.43, 7.62) == 1.0, c.box);
    if (c.box) {
      EXPECT_TRUE(KvSimulatorLightBoxCrossMark(2, &x, &y));
      EXPECT_NEAR(x, 240 - 3 * 7.62 / 2 + 1.5 * 7.62, 1e-6);
    }
    const double back = spotAt730("Qe Tarvo 3");
    ASSERT_GE(back, 0);
    if (c.back >= 0) {
      EXPECT_NEAR(back, c.back, 1e-6);
    } else {
      EXPECT_GT(std::fabs(back - 0.55), 0.01);
      EXPECT_GT(std::fabs(back - 0.76), 0.01);
      EXPECT_GT(std::fabs(back - 0.045), 0.01);
    }
  }
  KvSimulatorReset();
}

// Light box and film the settings name win over the defaults: "none" keeps
// a film chart's print paper on no box.
TEST(FilmSettingsNamed, NoneKeepsAFilmChartsPrintPaperOnNoBox) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  writeSimulatorSettings("attach = Qe Tarvo 3\nnoise = 0\ncorners = manual\nlightbox = none\nfilm = none\n");
  ASSERT_NE(KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str("Qe Tarvo 3")), 0);
  ASSERT_NO_FATAL_FAILURE(layPrint("20261230-050100-000-0000001-0000", filmChartPrint()));
  EXPECT_EQ(KvSimulatorPageCount(), 2);
  EXPECT_EQ(KvSimulatorLightBoxLevel(0, 11.43, 7.62), 0.0);
  const double back = spotAt730("Qe Tarvo 3");
  EXPECT_GT(std::fabs(back - 0.55), 0.01);
  EXPECT_GT(std::fabs(back - 0.76), 0.01);
  KvSimulatorReset();
}

namespace {

// The PLUS table at the film workflow's spot step as the program drives it:
// calibrated, in the spot mode, a spot read on the button's click and the
// head parked over the box; the acting user's presses, the M0 reflectance
// at 730 nm of each.
std::vector<double> spotsPressedAtTheSpotStep(int parks) {
  const char* table = "Qe Tarvo 3";  // the PLUS's name
  Recorder rec;
  rec.listen(table);
  KvHandle device = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str(table));
  auto send = [&](const char* name, std::vector<std::pair<const char*, const char*>> args) {
    KvHandle c = KvDeviceCommandCreate(Str(name));
    for (auto [k, v] : args) KvDeviceCommandSetArgument(c, Str(k), Str(v));
    KvDeviceSendCommand(device, c);
    KvRelease(c);
    KvSimulatorRunFor(100);
  };
  // Calibrated in the scanning mode: a calibration in the spot mode has the
  // user teach corners.
  send("SetMode", {{"Mode", "ScanningReflectance"}});
  send("Calibrate", {});
  KvSimulatorRunFor(3000);
  send("SetMode", {{"Mode", "SingleReflectance"}});
  for (int park = 0; park < parks; ++park) {
    send("SetDevicePosition", {{"x", "240.000000"}, {"y", "150.000000"}});
    if (park == 0) send("SetAttribute", {{"Key", "SpotMeasureOnClick"}, {"Value", "true"}});
    KvSimulatorRunFor(5000);
  }
  std::vector<double> spots;
  for (const Answer& a : rec.to("Measure")) {
    if (a.origin != "hardware" || a.patches.size() != 2) continue;
    const std::vector<double> spectrum = a.patches[1].spectrum("M0");
    spots.push_back(spectrum.size() == 36 ? spectrum.back() : -1);
  }
  rec.stop(table);
  return spots;
}

} // namespace

// At the PLUS table's spot step the acting user presses the button once the
// head is parked: over a film chart's print the film's back first (the film
// laid on the box, 0.55 for translucent film), then the box's own diffuser
// (0.76) with the film taken off, and no more; over a paper print never.
TEST(FilmSpots, TheFilmsBackThenTheBareBoxArePressedAtTheSpotStep) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  writeSimulatorSettings("attach = Qe Tarvo 3 PLUS\nnoise = 0\n");
  ASSERT_NE(KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str("Qe Tarvo 3")), 0);
  ASSERT_NO_FATAL_FAILURE(layPrint("20261230-050200-000-0000001-0000", {tints(0.25)}));
  EXPECT_TRUE(spotsPressedAtTheSpotStep(2).empty());
  ASSERT_NO_FATAL_FAILURE(layPrint("20261230-050201-000-0000001-0000", filmChartPrint()));
  const std::vector<double> spots = spotsPressedAtTheSpotStep(3);
  ASSERT_EQ(spots.size(), 2u) << ::testing::PrintToString(spots);
  EXPECT_NEAR(spots[0], 0.55, 1e-6);
  EXPECT_NEAR(spots[1], 0.76, 1e-6);
  KvSimulatorReset();
}
