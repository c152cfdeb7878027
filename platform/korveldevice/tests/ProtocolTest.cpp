// What the controllers of the profiling program ask of the instruments:
// result codes, settings each instrument takes, the commands beyond
// measuring, locks and the reset trigger.
#include <QFile>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "../src/Settable.h"
#include "Folders.h"
#include "KvTestSupport.h"

using namespace kvtest;

namespace {

// Every answer with its command's source argument, and every device event
// with what changed.
struct Heard {
  struct Reply {
    std::string command;
    int64_t code = 0;
    std::string source;
  };
  struct Change {
    std::string device;
    int64_t event = 0;
    // A bit mask, which the tests check with & so that further bits may be set as well.
    int64_t changes = 0;
  };
  std::vector<Reply> replies;
  std::vector<Change> changes;

  // Static, so that it can serve as a plain callback; the object arrives through the context,
  // which listen fills with its address.
  static void onReply(int64_t context, KvHandle response) {
    auto* self = reinterpret_cast<Heard*>(context);
    KvHandle command = KvDeviceCommandResponseCopyCommand(response);
    Str source("source");
    self->replies.push_back({text(KvDeviceCommandGetCommandName(command)), KvDeviceCommandResponseGetCode(response),
                             text(KvDeviceCommandGetArgument(command, source))});
    KvRelease(command);
  }
  static void onChange(int64_t context, KvHandle device, int64_t event) {
    auto* self = reinterpret_cast<Heard*>(context);
    self->changes.push_back({text(KvDeviceGetName(device)), event, KvDeviceGetChanges(device)});
  }
  // Registers with 0 in place of a device name, so one object hears every instrument a test
  // attaches. Its address is the context, so it must not move while registered; as a fixture
  // member it outlives the reset in TearDown.
  void listen() {
    KvDeviceCenterRegisterCommandResponseObserver(KvDeviceCenterGetDistributedCenter(), reinterpret_cast<int64_t>(this),
                                                  0, onReply, true);
    KvDeviceCenterRegisterDeviceObserver(KvDeviceCenterGetDistributedCenter(), reinterpret_cast<int64_t>(this), 0,
                                         onChange);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Reply& r : replies) out.push_back(r.command);
    return out;
  }
  // Searches from the newest answer back. The -99 for "never answered" matches none of the result
  // codes in the ResultCodes table, so a missing answer cannot pass for an expected one.
  Reply last(const std::string& command) const {
    for (auto it = replies.rbegin(); it != replies.rend(); ++it)
      if (it->command == command) return *it;
    return {"", -99, ""};
  }
};

// Fixture for tests that talk to the instruments as a controller does. The helpers send a command,
// run the simulator until idle and return the code of the newest answer to that command. They do
// not clear heard, so a test that compares the whole list of answers clears it first.
class Protocol : public KvTest {
 protected:
  void SetUp() override {
    // The base class resets the simulator, which drops observers, so listening has to come after
    // it.
    KvTest::SetUp();
    heard.listen();
  }
  KvHandle attach(const char* model) {
    KvHandle h = KvSimulatorAttach(model);
    // Lets the events of attaching arrive now, before the test starts to count or compare.
    run();
    return h;
  }
  // Sends "SetAttribute" with the argument names the controllers use.
  int64_t set(KvHandle dev, const char* key, const char* value) {
    Str name("SetAttribute"), k("key"), v("value"), kt(key), vt(value);
    KvHandle c = KvDeviceCommandCreate(name);
    KvDeviceCommandSetArgument(c, k, kt);
    KvDeviceCommandSetArgument(c, v, vt);
    KvDeviceSendCommand(dev, c);
    KvRelease(c);
    run();
    return heard.last("SetAttribute").code;
  }
  // Arguments come as key, value, key, value, as in KvTest::command, but this takes a handle,
  // waits for the answer and returns its code.
  int64_t send(KvHandle dev, const char* command, std::vector<std::string> args = {}) {
    Str n(command);
    KvHandle c = KvDeviceCommandCreate(n);
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
      Str k(args[i].c_str()), v(args[i + 1].c_str());
      KvDeviceCommandSetArgument(c, k, v);
    }
    KvDeviceSendCommand(dev, c);
    KvRelease(c);
    run();
    return heard.last(command).code;
  }
  // A key the instrument does not have reads as "", because text turns a null string into an empty
  // one.
  static std::string attr(KvHandle dev, const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(dev, k));
  }
  // Sets the name under which the following commands are sent; the lock tests switch it to act as
  // two programs in one process.
  static void source(const char* name) {
    Str s(name);
    KvDeviceCenterRegisterSourceName(KvDeviceCenterGetDistributedCenter(), s);
  }
  Heard heard;
};

TEST(ResultCodes, EachNameHasTheDeviceServicesNumber) {
  const struct {
    const char* name;
    int64_t code, number;
  } codes[] = {
      {"OK", KV_RESULT_OK, 0},
      {"NOT_CONNECTED", KV_RESULT_NOT_CONNECTED, 1},
      {"NOT_CALIBRATED", KV_RESULT_NOT_CALIBRATED, 3},
      {"MODE_CHANGE_FAILED", KV_RESULT_MODE_CHANGE_FAILED, 4},
      {"UNSUPPORTED_MODE", KV_RESULT_UNSUPPORTED_MODE, 7},
      {"BAD_ARGUMENT", KV_RESULT_BAD_ARGUMENT, 9},
      {"FAILED", KV_RESULT_FAILED, 14},
      {"UNKNOWN_COMMAND", KV_RESULT_UNKNOWN_COMMAND, 15},
      {"NO_CHART", KV_RESULT_NO_CHART, 19},
      {"SCAN_FAILED", KV_RESULT_SCAN_FAILED, 25},
      {"CANCELLED", KV_RESULT_CANCELLED, 48},
      {"CALIBRATION_FILE_UNREADABLE", KV_RESULT_CALIBRATION_FILE_UNREADABLE, 58},
      {"NO_STANDARD_HEAD", KV_RESULT_NO_STANDARD_HEAD, 78},
      {"NO_M3_HEAD", KV_RESULT_NO_M3_HEAD, 79},
      {"NO_AMBIENT_HEAD", KV_RESULT_NO_AMBIENT_HEAD, 80},
      {"LOCKED", KV_RESULT_LOCKED, -1022},
  };
  for (const auto& c : codes) EXPECT_EQ(c.code, c.number) << c.name;
  // No answer is no success.
  EXPECT_EQ(KvDeviceCommandResponseGetCode(0), 1);
}

TEST_F(Protocol, ResponsesCarryTheDeviceServicesMessage) {
  KvHandle dev = attach("Za Dav 2");
  Str bad("Teleport");
  KvHandle c = KvDeviceCommandCreate(bad);
  // Sending only queues the command. The answer comes when the simulator runs, so the observer
  // registered further down still receives it.
  KvHandle receipt = KvDeviceSendCommand(dev, c);
  KvRelease(c);
  std::string message;
  struct Capture {
    // The context is the address of the local message string; each response overwrites it, leaving
    // the text of the last one.
    static void on(int64_t context, KvHandle response) {
      *reinterpret_cast<std::string*>(context) = text(KvDeviceCommandResponseGetMessage(response));
    }
  };
  KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&message), 0, Capture::on, true);
  run();
  EXPECT_NE(receipt, 0);
  EXPECT_EQ(message, "Unknown Device command");
  EXPECT_EQ(heard.last("Teleport").code, KV_RESULT_UNKNOWN_COMMAND);
}

// One valid and one invalid value for every setting a controller makes.
struct SettingCase {
  const char* model;
  const char* key;
  const char* valid;
  const char* invalid;
};

// Many invalid values are near misses of the valid ones. "TRUE" and "native" show that values are
// compared with regard to case, unlike keys, and some settings take yes and no where others take
// true and false.
const SettingCase kSettingCases[] = {
    {"Za Dav 2", "ScanDirectionKey", "2", "3"},
    {"Za Dav 2", "PatchesPerLine", "12", "0"},
    {"Za Dav 2", "IndicatorLedKey", "IndicatorLedWait4Scan", "IndicatorLedBlue"},
    {"Za Dav 2", "OnMeasurementSuccessNoLedIndication", "true", "1"},
    {"Za Dav 2", "CalibratesOnButtonPress", "true", "TRUE"},
    {"Za Dav 1", "K71846Q", "true", "yes"},
    {"Za Dav 3", "LowResolutionScan", "true", "on"},
    {"Za Dav 2", "AdaptiveMeasurements", "false", "off"},
    {"Za Dav 3", "PrecisionCalibration", "yes", "true"},
    {"Za Dav 2", "SimulateLampRestore", "yes", "no"},
    {"Za Dav 3 LA", "Reset", "All", "White"},
    {"Za Dav 3", "EmissionScanIntegrationTime", "0.15", "-1"},
    {"Za Dav 3", "EmissionBacklight", "1", "2"},
    {"Qe Tarvo", "LowResolutionScan", "false", "no"},
    {"Qe Tarvo", "EnableElectrostaticFoil", "yes", "true"},
    {"Qe Tarvo 1", "EnableElectrostaticFoilButton", "no", "false"},
    {"Qe Sorta", "IlluminationMode", "1", "2"},
    {"Qe Sorta 2", "ChartType", "Native", "native"},
    {"Qe Sorta 2", "ChartWidth", "210.5", "wide"},
    {"Qe Sorta", "NumberOfColumns", "24", "2.5"},
};

TEST_F(Protocol, EachInstrumentTakesTheSettingsItsControllerMakesAndRefusesOtherValues) {
  for (const SettingCase& c : kSettingCases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.key);
    KvHandle dev = attach(c.model);
    ASSERT_NE(dev, 0);
    // These two trigger something instead of storing a value, so there is nothing to read back
    // after they succeed.
    const bool action = std::string(c.key) == "Reset" || std::string(c.key) == "SimulateLampRestore";
    const std::string before = attr(dev, c.key);
    // The invalid value goes first, while the setting still has its initial value, so the
    // comparison with before shows that a refusal changes nothing.
    EXPECT_EQ(set(dev, c.key, c.invalid), KV_RESULT_BAD_ARGUMENT);
    EXPECT_EQ(attr(dev, c.key), before);
    EXPECT_EQ(set(dev, c.key, c.valid), KV_RESULT_OK);
    if (!action) {
      EXPECT_EQ(attr(dev, c.key), c.valid);
    }
    // Several rows use the same model; detaching gives each a newly attached instrument without
    // the settings of the row before.
    KvSimulatorDetachAll();
    run();
  }
}

TEST_F(Protocol, SettingsBelongToTheirInstrumentAndGeneration) {
  KvHandle zaDav = attach("Za Dav 2");
  EXPECT_EQ(set(zaDav, "EmissionBacklight", "1"), KV_RESULT_BAD_ARGUMENT);  // third generation only
  EXPECT_EQ(set(zaDav, "ChartType", "Native"), KV_RESULT_BAD_ARGUMENT);
  KvHandle table = attach("Qe Tarvo");
  EXPECT_EQ(set(table, "ZaDAV3T_EnableElectrostaticFoil", "true"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(set(table, "ScanDirectionKey", "1"), KV_RESULT_BAD_ARGUMENT);  // the handheld's own scan
  // The refused key has not been created on the table either: it still reads as empty.
  EXPECT_EQ(attr(table, "ScanDirectionKey"), "");
}

// The table pages set the recognition of the table's handheld before the
// rows, and stop a scan between rows with "CancelMeasure": every generation
// takes both, and keeps the recognition it was given.
TEST_F(Protocol, EveryTableTakesTheRecognitionAndTheCancelOfItsPages) {
  for (const char* model : {"Qe Tarvo 1", "Qe Tarvo", "Qe Tarvo 3"}) {
    SCOPED_TRACE(model);
    KvHandle table = attach(model);
    EXPECT_EQ(set(table, "RecognitionKey", "RecognitionBasic"), KV_RESULT_OK);
    EXPECT_EQ(attr(table, "RecognitionKey"), "RecognitionBasic");
    // Replaces the first value, so that the check after the refusal shows the last accepted value
    // was kept, not merely the first.
    EXPECT_EQ(set(table, "RecognitionKey", "RecognitionPositionDark"), KV_RESULT_OK);
    EXPECT_EQ(set(table, "RecognitionKey", "Sideways"), KV_RESULT_BAD_ARGUMENT);
    EXPECT_EQ(attr(table, "RecognitionKey"), "RecognitionPositionDark");
    // No scan is under way here, and the cancel is still answered with OK.
    EXPECT_EQ(send(table, "CancelMeasure"), KV_RESULT_OK);
    KvSimulatorDetachAll();
    run();
  }
}

// Asks acceptsSetting directly, without a simulated instrument, so the rules are checked per kind
// of instrument and not per model.
TEST(SettableAttributes, TheColorimeterAndTheCompactInstrumentTakeWhatTheirControllersSet) {
  const struct {
    kv::InstrumentKind kind;
    const char* key;
    const char* valid;
    const char* invalid;
  } cases[] = {
      {kv::InstrumentKind::Colorimeter, "Calibration_InternalKey", "Generic Type 5", "Generic Type 24"},
      {kv::InstrumentKind::Colorimeter, "Calibration_InternalKey", "__Generic CMF__", ""},
      {kv::InstrumentKind::Colorimeter, "ScreenMeasureMode", "AIO", "OLED"},
      {kv::InstrumentKind::Colorimeter, "ScreenMeasureMode", "Burst", "burst"},
      {kv::InstrumentKind::Compact, "AutoCalibratesOnButtonPress", "true", "yes"},
      {kv::InstrumentKind::Table, "ZaDAV3T_EnableElectrostaticFoilButton", "true", "yes"},
      {kv::InstrumentKind::Table, "ScanChartGapSize", "1.500000", "-0.5"},
      {kv::InstrumentKind::Table, "SpotMeasureOnClick", "true", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Declared anew for each case, so a key left over from the previous one cannot satisfy the
    // comparison.
    std::string canonical;
    EXPECT_TRUE(kv::acceptsSetting(c.kind, 3, c.key, c.valid, canonical));
    EXPECT_EQ(canonical, c.key);
    EXPECT_FALSE(kv::acceptsSetting(c.kind, 3, c.key, c.invalid, canonical));
  }
  std::string canonical;
  // Keys match without regard to case, and come back as the instrument spells them.
  EXPECT_TRUE(kv::acceptsSetting(kv::InstrumentKind::Table, 3, "ZADAV3T_EnableElectrostaticFoil", "false", canonical));
  EXPECT_EQ(canonical, "ZaDAV3T_EnableElectrostaticFoil");
  // The key itself is valid, but only a colorimeter has it; the kind decides before the value
  // matters.
  EXPECT_FALSE(kv::acceptsSetting(kv::InstrumentKind::Compact, 3, "ScreenMeasureMode", "LCD", canonical));
}

TEST_F(Protocol, KeysMatchWithoutRegardToCase) {
  KvHandle dev = attach("Za Dav 2");
  // The main program writes "Key"/"Value", the controllers "key"/"value".
  Str k("Key"), v("Value"), key("patchesperline"), value("9");
  Str name("SetAttribute");
  KvHandle c = KvDeviceCommandCreate(name);
  KvDeviceCommandSetArgument(c, k, key);
  KvDeviceCommandSetArgument(c, v, value);
  Str lower("key");
  // Argument names ignore case as well: set as "Key", found as "key".
  EXPECT_EQ(text(KvDeviceCommandGetArgument(c, lower)), "patchesperline");
  KvDeviceSendCommand(dev, c);
  KvRelease(c);
  run();
  EXPECT_EQ(heard.last("SetAttribute").code, 0);
  EXPECT_EQ(attr(dev, "PatchesPerLine"), "9");
  // Reading an attribute ignores case too, and every spelling reaches the same stored value.
  EXPECT_EQ(attr(dev, "PATCHESPERLINE"), "9");
  Str hw("hwrevision");
  EXPECT_EQ(text(KvDeviceGetAttributeForKey(dev, hw)), "E");
}

TEST_F(Protocol, SetAttributesTakesAllPairsOrNone) {
  KvHandle reader = attach("Qe Sorta 2");
  // Keys and values are two comma-separated lists paired by position: the third key, NumberOfRows,
  // gets 12 and the fifth, PatchWidth, gets 6.5.
  EXPECT_EQ(send(reader, "SetAttributes",
                 {"keys", "ChartType,IlluminationMode,NumberOfRows,NumberOfColumns,PatchWidth", "values",
                  "Native,0,12,24,6.5"}),
            0);
  EXPECT_EQ(attr(reader, "ChartType"), "Native");
  EXPECT_EQ(attr(reader, "NumberOfRows"), "12");
  EXPECT_EQ(attr(reader, "PatchWidth"), "6.5");
  // One refused value: nothing changes.
  EXPECT_EQ(send(reader, "SetAttributes", {"keys", "ChartType,NumberOfRows", "values", "BarcodeChartInfo,0"}),
            KV_RESULT_BAD_ARGUMENT);
  // ChartType stands before the refused NumberOfRows in the list, so still reading Native proves
  // that the pairs are checked as a whole before one is applied.
  EXPECT_EQ(attr(reader, "ChartType"), "Native");
  EXPECT_EQ(attr(reader, "NumberOfRows"), "12");
  // Lists of different lengths, and no lists at all.
  EXPECT_EQ(send(reader, "SetAttributes", {"keys", "ChartType,NumberOfRows", "values", "BarcodeChartInfo"}),
            KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(send(reader, "SetAttributes"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(attr(reader, "ChartType"), "Native");
}

TEST_F(Protocol, ALockHeldByOneSourceKeepsOtherSourcesOut) {
  KvHandle dev = attach("Za Dav 2");
  // The lock belongs to the source name in force when the Lock command is sent, so the name is set
  // first.
  source("Ondrana");
  KvDeviceSendLockCommand(dev);
  run();
  EXPECT_EQ(heard.last("Lock").code, 0);
  source("Verdanto");
  EXPECT_EQ(send(dev, "Calibrate"), KV_RESULT_LOCKED);
  EXPECT_EQ(set(dev, "ScanDirectionKey", "2"), KV_RESULT_LOCKED);
  // The locked-out command left the setting at its initial value.
  EXPECT_EQ(attr(dev, "ScanDirectionKey"), "1");
  // Unlocking is subject to the lock as well: a source that does not hold it cannot remove it.
  KvDeviceSendUnlockCommand(dev);
  run();
  EXPECT_EQ(heard.last("Unlock").code, KV_RESULT_LOCKED);
  // The holder goes on working, then lets go.
  source("Ondrana");
  EXPECT_EQ(set(dev, "ScanDirectionKey", "2"), 0);
  KvDeviceSendUnlockCommand(dev);
  run();
  EXPECT_EQ(heard.last("Unlock").code, 0);
  source("Verdanto");
  EXPECT_EQ(set(dev, "ScanDirectionKey", "1"), 0);
}

TEST_F(Protocol, CalibrationStatesAndTheBlackCalibration) {
  KvHandle dev = attach("Za Dav 3");
  EXPECT_EQ(attr(dev, "IsBlackCalibrated"), "false");
  KvDeviceSendCalibrateCommand(dev);
  // Advances the clock by a fixed amount to stop in the middle of the calibration; run() would
  // carry it to its end.
  KvSimulatorRunFor(200);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), -1);  // under way
  run();
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), 1);

  // Drops the answers of the first calibration, so names() lists only what the black calibration
  // brings.
  heard.replies.clear();
  EXPECT_EQ(send(dev, "CalibrateBlack"), 0);
  EXPECT_EQ(heard.names(), (std::vector<std::string>{"BeginCalibrate", "CalibrateBlack"}));
  EXPECT_EQ(attr(dev, "IsBlackCalibrated"), "true");
  // The black calibration is a state of its own and leaves the ordinary one as it was.
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), 1);

  heard.changes.clear();
  // One command clears both states, the ordinary calibration and the black one.
  EXPECT_EQ(send(dev, "ClearCalibration"), 0);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), 0);
  EXPECT_EQ(attr(dev, "IsBlackCalibrated"), "false");
  ASSERT_FALSE(heard.changes.empty());
  EXPECT_EQ(heard.changes.back().event, KV_EVENT_DEVICE_CHANGED);
  // Both bits of the mask, 0x400 and 0x001, must be set; comparing the masked value lets other
  // bits be set too.
  EXPECT_EQ(heard.changes.back().changes & 0x401, 0x401);

  // A failed calibration leaves the instrument uncalibrated, not under way.
  KvSimulatorScriptCommandFailure("Za Dav 3", "Calibrate", KV_RESULT_FAILED);
  KvDeviceSendCalibrateCommand(dev);
  run();
  EXPECT_EQ(heard.last("Calibrate").code, KV_RESULT_FAILED);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), 0);
}

TEST_F(Protocol, ResetAllUndoesTheCalibrationsAndTheLampRestoreIsAnswered) {
  KvHandle dev = attach("Za Dav 3");
  KvDeviceSendCalibrateCommand(dev);
  run();
  send(dev, "CalibrateBlack");
  ASSERT_EQ(KvDeviceGetCalibrationStatus(dev), 1);
  EXPECT_EQ(set(dev, "Reset", "All"), 0);
  EXPECT_EQ(KvDeviceGetCalibrationStatus(dev), 0);
  EXPECT_EQ(attr(dev, "IsBlackCalibrated"), "false");
  // Reset is an action and not a stored setting, so it reads back empty even after it was
  // accepted.
  EXPECT_EQ(attr(dev, "Reset"), "");

  heard.replies.clear();
  EXPECT_EQ(set(dev, "SimulateLampRestore", "yes"), 0);
  // One command brings two answers: first its own, then one named LampRestore that the test never
  // sent.
  EXPECT_EQ(heard.names(), (std::vector<std::string>{"SetAttribute", "LampRestore"}));
  EXPECT_EQ(heard.last("LampRestore").code, 0);
}

TEST_F(Protocol, EveryReadingIsAnnouncedAndTheButtonsSayHardware) {
  // A page of 1 x 8 patches with four inks each needs 32 values; all zero means bare paper.
  KvSimulatorAddPage(1, 8, std::vector<double>(32, 0.0).data());
  KvHandle dev = attach("Za Dav 2");
  KvDeviceSendCalibrateCommand(dev);
  run();
  Str spot("SingleReflectance");
  KvDeviceSendSetModeCommand(dev, spot);
  run();

  heard.replies.clear();
  KvDeviceSendMeasureCommand(dev);
  run();
  EXPECT_EQ(heard.names(), (std::vector<std::string>{"BeginMeasure", "Measure"}));
  // A reading asked for by software carries no source argument, which is what tells it apart from
  // one made with the button.
  EXPECT_EQ(heard.last("Measure").source, "");

  heard.replies.clear();
  // The simulator is addressed by device name, not by model: a "Za Dav 2" is attached under the
  // name "Za Dav".
  KvSimulatorTriggerReading("Za Dav");
  run();
  // Stops the test on a mismatch, because the lines below index into the list.
  ASSERT_EQ(heard.names(), (std::vector<std::string>{"BeginMeasure", "Measure"}));
  EXPECT_EQ(heard.replies[0].source, "hardware");
  EXPECT_EQ(heard.replies[1].source, "hardware");
  EXPECT_EQ(heard.replies[1].code, 0);

  // The calibration button works once the instrument is told to listen to it.
  heard.replies.clear();
  KvSimulatorPressCalibrationButton("Za Dav");
  run();
  EXPECT_TRUE(heard.replies.empty());
  ASSERT_EQ(set(dev, "CalibratesOnButtonPress", "true"), 0);
  // Removes the answer to the SetAttribute just sent, which would otherwise head the list compared
  // below.
  heard.replies.clear();
  KvSimulatorPressCalibrationButton("Za Dav");
  run();
  ASSERT_EQ(heard.names(), (std::vector<std::string>{"BeginCalibrate", "Calibrate"}));
  EXPECT_EQ(heard.last("Calibrate").source, "hardware");
  EXPECT_EQ(heard.last("Calibrate").code, 0);
}

TEST_F(Protocol, ThePressedButtonsOfEveryInstrumentSayHardware) {
  KvSimulatorAddPage(1, 8, std::vector<double>(32, 0.0).data());
  // Model and name are separate columns because they differ for some instruments: "Qe Display 3"
  // goes by "Qed3".
  const struct {
    const char* model;
    const char* name;
    bool toldToListen;  // calibrates on its button only once told to
  } cases[] = {{"Za Dav 2", "Za Dav", true},
               {"Za Dav 3", "Za Dav 3", true},
               {"Qe Tarvo", "Qe Tarvo", false},
               {"Qe Display 3", "Qed3", false},
               {"Qe Display", "Qe Display", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    KvHandle dev = attach(c.model);
    ASSERT_NE(dev, 0);
    // The handhelds ignore the calibration button until this setting is on; the other instruments
    // in the table answer to it at once.
    if (c.toldToListen) {
      ASSERT_EQ(set(dev, "CalibratesOnButtonPress", "true"), 0);
    }
    heard.replies.clear();
    KvSimulatorPressButton(c.name, "calibrate");
    run();
    ASSERT_EQ(heard.names(), (std::vector<std::string>{"BeginCalibrate", "Calibrate"}));
    EXPECT_EQ(heard.last("Calibrate").source, "hardware");
    EXPECT_EQ(heard.last("Calibrate").code, 0);
    heard.replies.clear();
    // Comes after the calibration press, so the instrument is already calibrated when it takes the
    // reading.
    KvSimulatorPressButton(c.name, "measure");
    run();
    ASSERT_EQ(heard.names(), (std::vector<std::string>{"BeginMeasure", "Measure"}));
    EXPECT_EQ(heard.last("Measure").source, "hardware");
    EXPECT_EQ(heard.last("Measure").code, 0);
    // Another button, or an instrument that is not there, does nothing.
    heard.replies.clear();
    // Four presses that must have no effect are made together and followed by one run: an unknown
    // button, an unknown instrument, and a null in either place.
    KvSimulatorPressButton(c.name, "power");
    KvSimulatorPressButton("Nothing Here", "measure");
    KvSimulatorPressButton(nullptr, "measure");
    KvSimulatorPressButton(c.name, nullptr);
    run();
    EXPECT_TRUE(heard.replies.empty());
    KvSimulatorDetachAll();
    run();
  }
}

TEST_F(Protocol, ALaunchErrorIsReportedByAnAvailableInstrument) {
  for (const char* model : {"Za Dav 3", "Qe Tarvo", "Qe Sorta 2", "Qe Display 3 PLUS"}) {
    SCOPED_TRACE(model);
    KvHandle dev = attach(model);
    ASSERT_NE(dev, 0);
    // The error is set by device name, which need not equal the model, so the name is read from
    // the instrument itself.
    std::string name = text(KvDeviceGetName(dev));
    heard.changes.clear();
    KvSimulatorSetLaunchError(name.c_str(), 2);
    run();
    Str launch("LastLaunchErrorCode");
    KvHandle code = KvDeviceGetAttributeForKey(dev, launch);
    // The code is kept as a number object, not as text, hence the check of its type before the
    // integer is read.
    EXPECT_EQ(KvGetTypeID(code), KvNumberGetTypeID());
    EXPECT_EQ(KvNumberGetInteger(code), 2);
    // A launch error is only reported; it does not make the instrument unavailable.
    EXPECT_TRUE(KvDeviceGetAvailable(dev));
    ASSERT_FALSE(heard.changes.empty());
    EXPECT_EQ(heard.changes.back().event, KV_EVENT_DEVICE_CHANGED);
    EXPECT_EQ(heard.changes.back().changes & 0x400, 0x400);
    // Setting 0 takes the error back, and the attribute stays present with the value 0.
    KvSimulatorSetLaunchError(name.c_str(), 0);
    run();
    EXPECT_EQ(KvNumberGetInteger(KvDeviceGetAttributeForKey(dev, launch)), 0);
    // An unknown name and a null one have no expectation of their own; the calls just have to
    // return without harm to the run.
    KvSimulatorSetLaunchError("Nothing Here", 3);
    KvSimulatorSetLaunchError(nullptr, 3);
    KvSimulatorDetachAll();
    run();
  }
}

TEST_F(Protocol, FeaturesLaunchErrorAndSensorPosition) {
  // The variant "Za Dav 2 M2" lacks the UV LED that the plain "Za Dav 2" has, so the features
  // depend on the model and not only on its generation.
  const struct {
    const char* model;
    bool uvLed, lowResolution, indicator;
  } cases[] = {
      {"Za Dav 1", false, false, false},
      {"Za Dav 2", true, false, true},
      {"Za Dav 2 M2", false, false, true},
      {"Za Dav 3", true, true, true},
      {"Qe Tarvo", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    KvHandle dev = attach(c.model);
    Str featuresKey("Features");
    KvHandle features = KvDeviceGetAttributeForKey(dev, featuresKey);
    // Ends the test when the attribute is no dictionary, since the lookups below depend on it.
    ASSERT_EQ(KvGetTypeID(features), KvDictionaryGetTypeID());
    auto feature = [&](const char* name) {
      // The type is checked for each entry, so a missing feature fails by name instead of passing
      // for false.
      Str k(name);
      KvHandle n = KvDictionaryGetObjectForKey(features, k);
      EXPECT_EQ(KvGetTypeID(n), KvNumberGetTypeID()) << name;
      return KvNumberGetBoolean(n);
    };
    EXPECT_EQ(feature("HasUVLed"), c.uvLed);
    EXPECT_EQ(feature("HasLowResolution"), c.lowResolution);
    EXPECT_EQ(feature("HasIndicatorLed"), c.indicator);
    Str launch("LastLaunchErrorCode");
    KvHandle code = KvDeviceGetAttributeForKey(dev, launch);
    EXPECT_EQ(KvGetTypeID(code), KvNumberGetTypeID());
    EXPECT_EQ(KvNumberGetInteger(code), 0);
    EXPECT_EQ(attr(dev, "SensorPosition"), "Substrate");
    KvSimulatorDetachAll();
    run();
  }
}

TEST_F(Protocol, SoftwareMeasureAvailabilityChangesAreReported) {
  KvHandle dev = attach("Za Dav 2");
  // Must start out true, or the change to false below would prove nothing.
  ASSERT_TRUE(KvDeviceGetSoftwareMeasureAvailable(dev));
  heard.changes.clear();
  KvDeviceSendEnableCommand(dev, false);
  run();
  EXPECT_FALSE(KvDeviceGetSoftwareMeasureAvailable(dev));
  ASSERT_FALSE(heard.changes.empty());
  // Only the bit 0x100 is checked; the same event may report other changes.
  EXPECT_EQ(heard.changes.back().changes & 0x100, 0x100);
  KvDeviceSendEnableCommand(dev, true);
  run();
  EXPECT_TRUE(KvDeviceGetSoftwareMeasureAvailable(dev));
}

TEST_F(Protocol, ColourValuesOfOneSpaceAndIntegersFromText) {
  KvHandle m = KvMeasurementCreate();
  // Two Lab colours follow a spectral one, so the lookup has to skip the wrong space and then
  // choose between two matches.
  const char* spaces[] = {"Spectral", "Lab", "Lab"};
  const char* firsts[] = {"0.5", "50.25", "99"};
  for (int i = 0; i < 3; ++i) {
    KvHandle c = KvMeasurementColorCreate();
    Str space(spaces[i]), first(firsts[i]), second("-3");
    KvMeasurementColorSetColorSpace(c, space);
    KvHandle values = KvArrayCreate();
    KvArrayAppendValue(values, first);
    KvArrayAppendValue(values, second);
    KvMeasurementColorSetValues(c, values);
    // Each child is released as soon as its parent has it. The values are still readable after the
    // loop, so the parents keep references of their own.
    KvRelease(values);
    KvMeasurementAddColor(m, c);
    KvRelease(c);
  }
  Str lab("Lab"), xyz("XYZ");
  KvHandle copy = KvMeasurementCopyColorValuesForColorSpace(m, lab);
  ASSERT_EQ(KvArrayGetCount(copy), 2);
  EXPECT_EQ(text(KvArrayGetValueAtIndex(copy, 0)), "50.25");  // the first Lab colour
  EXPECT_EQ(KvStringGetDoubleValue(KvArrayGetValueAtIndex(copy, 1)), -3.0);
  // A new array each time, the caller's to give back.
  KvHandle again = KvMeasurementCopyColorValuesForColorSpace(m, lab);
  EXPECT_NE(again, copy);
  KvRelease(again);
  KvRelease(copy);
  // A space the measurement lacks and a null measurement both give 0, so there is nothing to
  // release.
  EXPECT_EQ(KvMeasurementCopyColorValuesForColorSpace(m, xyz), 0);
  EXPECT_EQ(KvMeasurementCopyColorValuesForColorSpace(0, lab), 0);
  KvRelease(m);

  // Conversion skips leading blanks, takes one sign and stops at the first character that is no
  // digit: " -7 rows" gives -7, "12.9" gives 12, and "0x1F" gives 0 because it ends at the x. Text
  // without digits gives 0, and a number too large is held at INT64_MAX.
  const struct {
    const char* text;
    int64_t value;
  } ints[] = {{"12", 12},  {" -7 rows", -7}, {"+3", 3},   {"12.9", 12}, {"abc", 0},
              {"", 0},     {"-", 0},         {"0x1F", 0}, {"99999999999999999999", INT64_MAX}};
  for (const auto& c : ints) {
    Str s(c.text);
    EXPECT_EQ(KvStringGetIntValue(s), c.value) << c.text;
  }
  EXPECT_EQ(KvStringGetIntValue(0), 0);
}

// The reset trigger in the user's runtime folder.
class ResetTrigger : public Protocol {
 protected:
  // Worked out anew on each call, so a test that changes the environment also moves the file that
  // the helpers create and remove.
  static QString triggerPath() { return vdt::desktop::runtimeFolder() + QStringLiteral("/kvd"); }
  static void createTrigger() {
    QFile f(triggerPath());
    // Opening for append creates the file when it is missing; it closes at the end of the
    // function, and only its existence counts.
    ASSERT_TRUE(f.open(QIODevice::Append));
  }
  // Fails when there is no file to remove. The assertion ends only this helper, not the test that
  // calls it.
  static void removeTrigger() { ASSERT_TRUE(QFile::remove(triggerPath())); }
  // Counts since heard.changes was last cleared, over all instruments together.
  int64_t events(int64_t event) const {
    return std::count_if(heard.changes.begin(), heard.changes.end(),
                         [&](const Heard::Change& c) { return c.event == event; });
  }
  void TearDown() override {
    // Removes a trigger that a failed test left behind, before the next test starts; the result is
    // ignored because the file is usually gone already.
    QFile::remove(triggerPath());
    Protocol::TearDown();
  }
};

TEST_F(ResetTrigger, TheInstrumentsGoWhileTheFileExistsAndReturnAfterItsRemoval) {
  KvHandle zaDav = attach("Za Dav 2");
  attach("Qe Sorta");
  // Copied while the instrument is present, since the path is what finds it again after its
  // return.
  Str path(text(KvDeviceGetPath(zaDav)).c_str());
  KvDeviceSendCalibrateCommand(zaDav);
  source("Ondrana");
  KvDeviceSendLockCommand(zaDav);
  run();
  heard.changes.clear();

  createTrigger();
  // A short, fixed stretch of time is enough for the file to be noticed and both instruments to
  // go.
  KvSimulatorRunFor(10);
  EXPECT_EQ(events(KV_EVENT_DEVICE_GONE), 2);
  EXPECT_EQ(KvArrayGetCount(KvDeviceCenterGetDeviceList(centre())), 0);
  EXPECT_EQ(KvDeviceCenterGetDeviceByPath(centre(), path), 0);
  // Nothing comes back while the file stays.
  KvSimulatorRunFor(5000);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 0);

  removeTrigger();
  // Together the two steps bracket the delay of the return: nothing after 1500, both instruments
  // back by 2500.
  KvSimulatorRunFor(1500);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 0);
  KvSimulatorRunFor(1000);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 2);
  KvHandle back = KvDeviceCenterGetDeviceByPath(centre(), path);
  ASSERT_NE(back, 0);
  EXPECT_TRUE(KvDeviceGetConnected(back));
  // The calibration made before the trigger outlasts the absence.
  EXPECT_EQ(KvDeviceGetCalibrationStatus(back), 1);
  // The lock went with the connection.
  source("Verdanto");
  EXPECT_EQ(set(back, "ScanDirectionKey", "2"), 0);
}

TEST_F(ResetTrigger, EveryKindOfInstrumentGoesAndReturnsWithItsState) {
  struct Instrument {
    const char* model;
    const char* name;
    std::string path;
  } instruments[] = {{"Qe Display 3 PLUS", "Qed3", {}}, {"Qe Display", "Qe Display", {}},
                     {"Za Dav 3 LA", "Za Dav 3", {}},   {"Qe Tarvo 3 PLUS", "Qe Tarvo 3", {}},
                     {"ColorBrio", "ColorBrio", {}},    {"Qe Sorta 2 XL", "Qe Sorta", {}}};
  for (Instrument& i : instruments) {
    KvHandle h = attach(i.model);
    ASSERT_NE(h, 0) << i.model;
    i.path = text(KvDeviceGetPath(h));
  }
  // These steps give the instruments states unlike those of a fresh attach, so the checks at the
  // end can tell a kept state from a default one.
  ASSERT_TRUE(KvSimulatorSetHead("Za Dav 3", "M3"));
  ASSERT_TRUE(KvSimulatorSetFirmwareVersion("Qe Tarvo 3", "262"));
  KvSimulatorSetLaunchError("ColorBrio", 5);
  ASSERT_EQ(send(device("ColorBrio"), "Calibrate"), 0);
  run();
  heard.changes.clear();

  createTrigger();
  KvSimulatorRunFor(10);
  EXPECT_EQ(events(KV_EVENT_DEVICE_GONE), 6);
  EXPECT_EQ(KvArrayGetCount(KvDeviceCenterGetDeviceList(centre())), 0);
  removeTrigger();
  KvSimulatorRunFor(2500);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 6);
  for (const Instrument& i : instruments) {
    Str path(i.path.c_str());
    KvHandle back = KvDeviceCenterGetDeviceByPath(centre(), path);
    ASSERT_NE(back, 0) << i.model;
    // Looking it up by path and by name must lead to the same handle, so no second instrument has
    // appeared beside the first.
    EXPECT_EQ(back, device(i.name)) << i.model;
    EXPECT_TRUE(KvDeviceGetConnected(back)) << i.model;
  }
  // The head set above is joined with the LA of the model, so both the changed part and the
  // built-in one have survived.
  EXPECT_EQ(attr(device("Za Dav 3"), "HeadSensorKey"), "M3;LA");
  EXPECT_EQ(attr(device("Qed3"), "AIOModeSupported"), "true");
  // The number set as 5 reads as text here, because attr asks for the attribute as a string.
  EXPECT_EQ(attr(device("ColorBrio"), "LastLaunchErrorCode"), "5");
  EXPECT_EQ(KvDeviceGetCalibrationStatus(device("ColorBrio")), 1);
  EXPECT_EQ(send(device("Qe Tarvo 3"), "GetOption", {"key", "ZADAV3T_FirmwareVersion"}), 0);
  EXPECT_EQ(attr(device("Qe Sorta"), "IsXL"), "YES");
}

TEST_F(ResetTrigger, ATriggerMadeAgainBeforeTheReturnKeepsThemAway) {
  attach("Za Dav 3");
  heard.changes.clear();
  createTrigger();
  KvSimulatorRunFor(10);
  removeTrigger();
  KvSimulatorRunFor(1000);
  // Made again 1000 after the removal, before the delay has run out. The 3000 that follow would be
  // ample for a return if the first removal still counted.
  createTrigger();
  KvSimulatorRunFor(3000);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 0);
  removeTrigger();
  // The delay starts afresh with the second removal, and the instrument returns once, not once per
  // removal.
  KvSimulatorRunFor(2500);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 1);
  EXPECT_NE(device("Za Dav 3"), 0);
}

TEST_F(ResetTrigger, WithoutARuntimeVariableTheFolderUnderTheCacheIsWatched) {
  attach("Za Dav 2");
  const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
  // Must come before createTrigger, which takes its folder from the environment.
  qunsetenv("XDG_RUNTIME_DIR");
  heard.changes.clear();
  createTrigger();
  EXPECT_TRUE(triggerPath().endsWith(QStringLiteral("/.cache/runtime/kvd")));
  KvSimulatorRunFor(10);
  EXPECT_EQ(events(KV_EVENT_DEVICE_GONE), 1);
  removeTrigger();
  KvSimulatorRunFor(2500);
  EXPECT_EQ(events(KV_EVENT_DEVICE_ATTACHED), 1);
  // Restored only after the trigger is removed, as the path would otherwise point to another
  // folder; later tests in this process need the variable back.
  qputenv("XDG_RUNTIME_DIR", saved);
}

TEST_F(ResetTrigger, AResetInTheMeantimeForgetsTheInstrumentsAway) {
  attach("Za Dav 2");
  createTrigger();
  KvSimulatorRunFor(10);
  removeTrigger();
  KvSimulatorRunFor(10);  // the return is under way
  KvSimulatorReset();
  // The reset dropped the observers, so they are registered again.
  heard.listen();
  // Longer than the 2500 within which a pending return takes place in the tests above, so an
  // instrument not forgotten would be back by now.
  KvSimulatorRunFor(3000);
  EXPECT_EQ(device("Za Dav"), 0);
}

} // namespace
