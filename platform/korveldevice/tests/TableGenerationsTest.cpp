// The scanning tables of every generation: firmware, park position, foil,
// illumination, and rows scanned the way the controllers ask for them.
#include <string>
#include <vector>

#include "KvTestSupport.h"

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
    rec.stop(name.c_str());
    Str n(name.c_str());
    KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&options), n);
    KvSimulatorDetach(name.c_str());
    run();
    name.clear();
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
