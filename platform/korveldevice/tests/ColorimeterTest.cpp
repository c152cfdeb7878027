// The display colorimeters reading the virtual display and the room's light.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "KvTestSupport.h"
#include "TestSupport.h"

using namespace kvtest;

namespace {

// Both fields stay text, so the tests compare the type with "0", "1" or "-1" as strings.
struct Matrix {
  std::string type, key;
};

// Copies the correction matrices of a "GetCalibrations" answer.
struct MatrixList {
  // Holds the most recent listing, not a history: the callback empties it before filling it again.
  std::vector<Matrix> entries;
  int64_t code = -1;
  // Set by the first matching answer and not reset afterwards, so it tells "no answer yet" from
  // "an empty list".
  bool answered = false;
  // Static because the centre takes a plain function. The context is the address of the MatrixList
  // given at registration, so that object must stay where it is until it is unregistered.
  static void cb(int64_t context, KvHandle response) {
    auto* self = reinterpret_cast<MatrixList*>(context);
    KvHandle command = KvDeviceCommandResponseCopyCommand(response);
    // The observer is registered for the device and not for one command, so answers to SetLed,
    // Measure and the rest arrive here too and have to be passed over.
    bool mine = text(KvDeviceCommandGetCommand(command)) == "GetCalibrations";
    // The copied command belongs to this function, so it is released before the early return and
    // both paths give it back.
    KvRelease(command);
    if (!mine) return;
    self->answered = true;
    self->code = KvDeviceCommandResponseGetCode(response);
    // Without this a second GetCalibrations would list each matrix twice, and the tests that
    // expect exactly one entry of a kind would fail.
    self->entries.clear();
    // The decoded list is owned here. Its strings are copied into std::string in the loop, so
    // nothing refers to the list once it is released below.
    KvHandle list = KvCoderCopyDecodedObjectFromData(KvDeviceCommandResponseGetData(response));
    Str type("Type"), key("InternalKey");
    for (int64_t i = 0; i < KvArrayGetCount(list); ++i) {
      KvHandle entry = KvArrayGetValueAtIndex(list, i);
      self->entries.push_back(
          {text(KvDictionaryGetObjectForKey(entry, type)), text(KvDictionaryGetObjectForKey(entry, key))});
    }
    KvRelease(list);
  }
  // Key and type must match in the same entry; a key listed under another type does not count.
  bool has(const std::string& key, const std::string& type) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Matrix& m) { return m.key == key && m.type == type; });
  }
};

// What the virtual display shows for sRGB values: Y in cd/m2 and x, y.
struct Expected {
  double x, y, Y;
};
// Raises each channel to the power 2.2, mixes the three into XYZ and lays the result over a black
// of 0.2 cd/m2. Full white gives 0.2 + 119.8 = 120 cd/m2, and black gives 0.2.
Expected shown(double r, double g, double b) {
  const double m[3][3] = {{0.4124564, 0.3575761, 0.1804375},
                          {0.2126729, 0.7151522, 0.0721750},
                          {0.0193339, 0.1191920, 0.9503041}};
  // Each component is the sum of the matching matrix row, such as 0.4124564 + 0.3575761 +
  // 0.1804375 = 0.95047. The black therefore has the chromaticity of white, and greys keep it at
  // every level.
  const double white[3] = {0.95047, 1.0, 1.08883};
  double lin[3] = {std::pow(r, 2.2), std::pow(g, 2.2), std::pow(b, 2.2)}, xyz[3];
  for (int i = 0; i < 3; ++i) xyz[i] = 0.2 * white[i] + 119.8 * (m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
  // Not zero even for black, because the 0.2 offset alone adds up to about 0.61, so the divisions
  // below are defined.
  double sum = xyz[0] + xyz[1] + xyz[2];
  return {xyz[0] / sum, xyz[1] / sum, xyz[1]};
}

// An empty result means that the answer does not have exactly one patch, or that its patch lacks
// the space. A size check tells this from a reading.
std::vector<double> valuesOf(const Answer& a, const std::string& space) {
  if (a.patches.size() != 1) return {};
  for (const Colour& c : a.patches[0].colours)
    if (c.space == space) return c.values;
  return {};
}

class Colorimeter : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    // Separate readings are compared with tolerances down to 1e-9, which noise would exceed.
    KvSimulatorSetNoise(0);
  }
  void TearDown() override {
    // The name is empty when the test did not use attach() or has already undone it by itself;
    // then there is no observer to remove.
    if (!name.empty()) {
      rec.stop(name.c_str());
      Str n(name.c_str());
      KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&matrices), n);
    }
    // Runs last, so the observers pointing into this fixture are gone before the base class cleans
    // up.
    KvTest::TearDown();
  }
  // Plugs in a model and listens under the name the device reports, which can differ from the
  // model: "Qe Display 3" answers to "Qed3". Both the recorder and the matrix list are hooked up
  // here, so TearDown has to undo both.
  void attach(const char* model) {
    KvHandle h = KvSimulatorAttach(model);
    ASSERT_NE(h, 0);
    name = text(KvDeviceGetName(h));
    rec.listen(name.c_str());
    Str n(name.c_str());
    KvDeviceCenterRegisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&matrices), n, MatrixList::cb,
                                                  true);
    run();
  }
  // Looked up by name on each call, so the fixture keeps no handle that could outlast a detach.
  KvHandle dev() { return device(name.c_str()); }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(dev(), k));
  }
  bool hasAttr(const char* key) {
    Str k(key);
    return KvDeviceGetAttributeForKeyAsString(dev(), k) != 0;
  }
  // Sends the command and answers the code of its last answer.
  int64_t send(const char* command, std::vector<std::string> args = {}) {
    // The count taken beforehand tells a new answer from an old one. With one earlier Measure,
    // before is 1 and a second answer makes it 2; if none comes, the size stays 1 and the result
    // is -100 instead of the old code.
    size_t before = rec.to(command).size();
    // The parameter hides the method of the same name, hence this->.
    this->command(name.c_str(), command, std::move(args));
    run();
    auto all = rec.to(command);
    return all.size() > before ? all.back().code : -100;
  }
  int64_t set(const char* key, const char* value) { return send("SetAttribute", {"Key", key, "Value", value}); }
  // Takes one reading and returns its final answer. A failing code is reported but does not stop
  // the test, so callers still check the patches or the number of values.
  Answer measure() {
    size_t before = rec.to("Measure").size();
    EXPECT_EQ(send("Measure"), 0);  // the finished reading's answer
    auto all = rec.to("Measure");
    // The number of Measure answers stands in for the number of BeginMeasure answers, which holds
    // as long as each earlier reading in the test gave one of both. For a third reading before is
    // 2, and 3 are expected.
    EXPECT_EQ(rec.to("BeginMeasure").size(), before + 1);
    return all.size() > before ? all.back() : Answer{};
  }
  std::string name;
  Recorder rec;
  // Its address is both the callback's context and the key under which the observer is registered
  // and removed.
  MatrixList matrices;
};

// Attaches directly instead of through attach(), so no observers are registered and TearDown has
// none to remove.
TEST_F(Colorimeter, ModelsNameThemselvesAndTheirSerials) {
  struct Case {
    const char* model;
    const char* name;
    const char* serialPrefix;
    const char* aio;  // nullptr: not reported
  };
  const Case cases[] = {{"Qe Display 3", "Qed3", "QD3", "false"},
                        {"Qe Display 3 PLUS", "Qed3", "PL", "true"},
                        {"Qe Display", "Qe Display", "QD", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    KvHandle h = KvSimulatorAttach(c.model);
    ASSERT_NE(h, 0);
    EXPECT_EQ(text(KvDeviceGetName(h)), c.name);
    std::string serial = text(KvDeviceGetSerialNumber(h));
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(serial.rfind(c.serialPrefix, 0), 0u) << serial;
    EXPECT_EQ(text(KvDeviceGetMode(h)), "SingleEmission");
    Str aio("AIOModeSupported");
    // An attribute that is not reported gives a null handle, which is different from one reported
    // as "false".
    KvHandle value = KvDeviceGetAttributeForKeyAsString(h, aio);
    if (c.aio) EXPECT_EQ(text(value), c.aio);
    else EXPECT_EQ(value, 0);
    // The first two models share the name "Qed3", so one has to go before the next is attached.
    KvSimulatorDetach(c.name);
    run();
  }
}

TEST_F(Colorimeter, AFullConversationReadsTheColourOnTheDisplay) {
  attach("Qe Display 3 PLUS");
  KvSimulatorSetDisplayColor(0.8, 0.4, 0.2);
  EXPECT_EQ(send("GetCalibrations"), 0);
  // The expected chromaticity below is the display's own, and it is met within 1e-4 under this
  // matrix. Other matrices move it, as a later test shows.
  EXPECT_EQ(set("Calibration_InternalKey", "Generic Type 9"), 0);
  EXPECT_EQ(attr("Calibration_InternalKey"), "Generic Type 9");
  EXPECT_EQ(set("ScreenMeasureMode", "AIO"), 0);
  EXPECT_EQ(attr("ScreenMeasureMode"), "AIO");
  EXPECT_EQ(send("SetLed", {"LEDConfig", "FLASH", "LEDOffTime", "0", "LEDOnTime", "0.08", "LEDRepetition", "1"}), 0);
  Answer a = measure();
  ASSERT_EQ(a.patches.size(), 1u);
  EXPECT_EQ(a.patches[0].mode, "Emissive");
  std::vector<double> xyz = valuesOf(a, "XYZ"), yxY = valuesOf(a, "yxY");
  ASSERT_EQ(xyz.size(), 3u);
  ASSERT_EQ(yxY.size(), 3u);
  Expected e = shown(0.8, 0.4, 0.2);
  // For this colour the display shows about 27.5 cd/m2, so one percent allows about 0.27.
  EXPECT_NEAR(xyz[1], e.Y, 0.01 * e.Y);
  // yxY is y, x, Y, the same colour as XYZ.
  double sum = xyz[0] + xyz[1] + xyz[2];
  EXPECT_NEAR(yxY[0], xyz[1] / sum, 1e-6);
  EXPECT_NEAR(yxY[1], xyz[0] / sum, 1e-6);
  EXPECT_NEAR(yxY[2], xyz[1], 1e-6);
  // The checks above compare the answer with itself; these two tie its chromaticity to the
  // display. The indices are crossed because y comes first in yxY.
  EXPECT_NEAR(yxY[1], e.x, 1e-4);
  EXPECT_NEAR(yxY[0], e.y, 1e-4);
}

TEST_F(Colorimeter, WhiteAndBlackReadTheDisplaysLuminances) {
  attach("Qe Display 3");
  const struct {
    // The Y values follow the same curve as shown(): half level gives 0.2 + 119.8 * 0.2176, about
    // 26.3 cd/m2.
    double level, Y;
  } cases[] = {{1.0, 120.0}, {0.0, 0.2}, {0.5, 0.2 + 119.8 * std::pow(0.5, 2.2)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    KvSimulatorSetDisplayColor(c.level, c.level, c.level);
    std::vector<double> yxY = valuesOf(measure(), "yxY");
    ASSERT_EQ(yxY.size(), 3u);
    // The relative part shrinks with the level: about 0.12 cd/m2 at white, but 0.0002 at black.
    EXPECT_NEAR(yxY[2], c.Y, 1e-6 + 0.001 * c.Y);
    // Grey is the D65 white at every level.
    EXPECT_NEAR(yxY[1], 0.3127, 0.0002);
    EXPECT_NEAR(yxY[0], 0.3290, 0.0002);
  }
}

TEST_F(Colorimeter, AnotherCorrectionMatrixShiftsTheChromaticityButNotY) {
  attach("Qe Display 3");
  KvSimulatorSetDisplayColor(0.3, 0.6, 0.9);
  // Chosen by name so that the reference reading does not depend on the matrix the instrument
  // starts with.
  ASSERT_EQ(set("Calibration_InternalKey", "Generic Type 9"), 0);
  std::vector<double> right = valuesOf(measure(), "yxY");
  for (const char* key : {"Generic Type 2", "__Generic CMF__", "WAC1057", "Generic Type 23"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(set("Calibration_InternalKey", key), 0);
    std::vector<double> other = valuesOf(measure(), "yxY");
    ASSERT_EQ(other.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    // The distance moved in the chromaticity plane. Swapping x and y does not change it, so the
    // yxY order needs no care here.
    double shift = std::hypot(other[0] - right[0], other[1] - right[1]);
    EXPECT_NEAR(shift, 0.005, 0.0005);
    // The luminance must stay the same almost to the last digit, which the noise of zero makes
    // possible.
    EXPECT_NEAR(other[2], right[2], 1e-9);
  }
}

TEST_F(Colorimeter, ListsItsCorrectionMatrices) {
  attach("Qe Display 3");
  EXPECT_EQ(send("GetCalibrations"), 0);
  ASSERT_TRUE(matrices.answered);
  // Checks the numbered keys from 1 to 23, both ends included; 24 serves below as the key that
  // does not exist.
  for (int i = 1; i <= 23; ++i) EXPECT_TRUE(matrices.has("Generic Type " + std::to_string(i), "0")) << i;
  EXPECT_TRUE(matrices.has("__Generic CMF__", "0"));
  EXPECT_TRUE(matrices.has("WAC1057", "0"));
  EXPECT_EQ(std::count_if(matrices.entries.begin(), matrices.entries.end(),
                          [](const Matrix& m) { return m.type == "-1"; }),
            1);
  // The matrix it lists as unusable, and one it does not have, are refused.
  EXPECT_EQ(set("Calibration_InternalKey", "IOD210A"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(set("Calibration_InternalKey", "Generic Type 24"), KV_RESULT_BAD_ARGUMENT);
  // Nothing in this test sets "Generic Type 9" successfully, so this shows both the matrix the
  // instrument starts with and that a refused key leaves it alone.
  EXPECT_EQ(attr("Calibration_InternalKey"), "Generic Type 9");
}

// Each round attaches another model within the same test, so the end of the loop has to undo
// attach() itself.
TEST_F(Colorimeter, AllInOneModeOnlyWhereTheInstrumentSaysItHasIt) {
  struct Case {
    const char* model;
    const char* name;
    int64_t aio;
  };
  const Case cases[] = {{"Qe Display 3 PLUS", "Qed3", KV_RESULT_OK},
                        {"Qe Display 3", "Qed3", KV_RESULT_BAD_ARGUMENT},
                        {"Qe Display", "Qe Display", KV_RESULT_BAD_ARGUMENT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    for (const char* mode : {"CRT", "LCD", "LCDSim", "LCDSeq", "CRTFixed", "LCDSimFixed", "Burst"}) {
      EXPECT_EQ(set("ScreenMeasureMode", mode), 0) << mode;
      EXPECT_EQ(attr("ScreenMeasureMode"), mode);
    }
    EXPECT_EQ(set("ScreenMeasureMode", "AIO"), c.aio);
    // A refused mode leaves the last accepted one, which is "Burst" because it ends the list
    // above. Reordering that list changes this expectation.
    EXPECT_EQ(attr("ScreenMeasureMode"), c.aio == 0 ? "AIO" : "Burst");
    EXPECT_EQ(set("ScreenMeasureMode", "Plasma"), KV_RESULT_BAD_ARGUMENT);
    // Both observers are removed before the device goes, using the name it was attached under, so
    // the next round starts without them.
    rec.stop(name.c_str());
    Str n(name.c_str());
    KvDeviceCenterUnregisterCommandResponseObserver(centre(), reinterpret_cast<int64_t>(&matrices), n);
    KvSimulatorDetach(c.name);
    run();
    // Tells TearDown that there is nothing left to unregister.
    name.clear();
  }
}

TEST_F(Colorimeter, TheLedPatternsAreConfirmedAndBadOnesRefused) {
  attach("Qe Display 3");
  using Args = std::vector<std::string>;
  // The first three patterns are accepted. Each of the others breaks one thing: an unknown pattern
  // name, a repetition that is not a whole number, a negative time, and a missing LEDOffTime.
  const struct {
    Args args;
    int64_t code;
  } cases[] = {
      {{"LEDConfig", "FLASH", "LEDOffTime", "0", "LEDOnTime", "0.08", "LEDRepetition", "1"}, KV_RESULT_OK},
      {{"LEDConfig", "PULSE", "LEDOffTime", "7.5", "LEDOnTime", "1.4", "LEDRepetition", "128"}, KV_RESULT_OK},
      {{"LEDConfig", "OFF", "LEDOffTime", "0", "LEDOnTime", "0", "LEDRepetition", "0"}, KV_RESULT_OK},
      {{"LEDConfig", "BLINK", "LEDOffTime", "0", "LEDOnTime", "0", "LEDRepetition", "0"}, KV_RESULT_BAD_ARGUMENT},
      {{"LEDConfig", "FLASH", "LEDOffTime", "0", "LEDOnTime", "0.1", "LEDRepetition", "1.5"}, KV_RESULT_BAD_ARGUMENT},
      {{"LEDConfig", "FLASH", "LEDOffTime", "-1", "LEDOnTime", "0.1", "LEDRepetition", "1"}, KV_RESULT_BAD_ARGUMENT},
      {{"LEDConfig", "FLASH", "LEDOnTime", "0.1", "LEDRepetition", "1"}, KV_RESULT_BAD_ARGUMENT},
  };
  for (const auto& c : cases) EXPECT_EQ(send("SetLed", c.args), c.code) << c.args[1];
}

// The chromaticity of a black body on the CIE 1931 locus.
struct Room {
  double kelvin, x, y;
};
// The order matters: the room settings test at the end takes the first entry as its 3000 K room.
constexpr Room kRooms[] = {{3000, 0.4369, 0.4041}, {4000, 0.3805, 0.3768}, {6500, 0.3135, 0.3237}};

// Its XYZ (Y the illuminance) and yxY (y, x, Y) as the reading gives them.
void expectRoom(const Answer& a, const Room& room, double lux) {
  // Compared exactly, since the illuminance comes back as it was set. This needs a simulator
  // without noise.
  EXPECT_EQ(valuesOf(a, "LUX"), std::vector<double>{lux});
  const std::vector<double> xyz = valuesOf(a, "XYZ"), yxY = valuesOf(a, "yxY");
  ASSERT_EQ(xyz.size(), 3u);
  ASSERT_EQ(yxY.size(), 3u);
  const double sum = xyz[0] + xyz[1] + xyz[2];
  EXPECT_NEAR(xyz[1], lux, 1e-9);
  // The tolerance is far smaller than the gap between the rooms: x differs by 0.0564 from 3000 to
  // 4000 K and by 0.0670 from 4000 to 6500 K, so a mixed-up room is noticed.
  EXPECT_NEAR(xyz[0] / sum, room.x, 0.002) << room.kelvin;
  EXPECT_NEAR(xyz[1] / sum, room.y, 0.002) << room.kelvin;
  EXPECT_NEAR(yxY[0], xyz[1] / sum, 1e-9);
  EXPECT_NEAR(yxY[1], xyz[0] / sum, 1e-9);
  EXPECT_NEAR(yxY[2], lux, 1e-9);
}

TEST_F(Colorimeter, AmbientModeReadsTheRoomsIlluminanceAndItsColour) {
  attach("Qe Display 3 PLUS");
  // The same Measure command then answers with the patch mode "Ambient" and a LUX value instead of
  // an emissive reading.
  ASSERT_EQ(send("SetMode", {"Mode", "SingleAmbientLight"}), 0);
  for (const Room& room : kRooms) {
    KvSimulatorSetAmbient(room.kelvin, 750);
    Answer a = measure();
    ASSERT_EQ(a.patches.size(), 1u);
    EXPECT_EQ(a.patches[0].mode, "Ambient");
    expectRoom(a, room, 750);
  }
  KvSimulatorSetAmbient(4000, 750);
  Answer a = measure();
  // Out of range leaves the light as it was.
  KvSimulatorSetAmbient(-1, -5);
  // Still 750, from the last valid call.
  EXPECT_EQ(valuesOf(measure(), "LUX"), std::vector<double>{750});
  EXPECT_EQ(send("SetMode", {"Mode", "ScanningReflectance"}), KV_RESULT_UNSUPPORTED_MODE);
}

TEST_F(Colorimeter, AMatrixFileAddsItsKey) {
  attach("Qe Display 3");
  QString folder = vdt::test::makeTempFolder("matrices");
  std::string file = (folder + "/Wide Panel.edr").toStdString();
  vdt::test::writeFile(QString::fromStdString(file), QByteArray("matrix 1 0 0 0 1 0 0 0 1\n"));
  // A file that exists but holds nothing, to set it apart from the missing one in the list of bad
  // paths below.
  vdt::test::writeFile(folder + "/Empty.edr", QByteArray());
  // Refused before the file is added, which shows that the later success comes from adding it.
  EXPECT_EQ(set("Calibration_InternalKey", "Wide Panel"), KV_RESULT_BAD_ARGUMENT);
  EXPECT_EQ(send("AddCalibrationFromFile", {"filename", file}), 0);
  EXPECT_EQ(send("GetCalibrations"), 0);
  // The key is the file name without folder and ending. Its type is "1", while the built-in
  // matrices checked elsewhere have "0".
  EXPECT_TRUE(matrices.has("Wide Panel", "1"));
  EXPECT_EQ(set("Calibration_InternalKey", "Wide Panel"), 0);
  // Added once, however often it is sent.
  EXPECT_EQ(send("AddCalibrationFromFile", {"filename", file}), 0);
  EXPECT_EQ(send("GetCalibrations"), 0);
  EXPECT_EQ(std::count_if(matrices.entries.begin(), matrices.entries.end(),
                          [](const Matrix& m) { return m.key == "Wide Panel"; }),
            1);
  // Remembered so that the end of the test can show that the failed attempts added nothing.
  size_t listed = matrices.entries.size();
  for (std::string bad : {(folder + "/Missing.edr").toStdString(), (folder + "/Empty.edr").toStdString(),
                          folder.toStdString(), std::string()}) {
    EXPECT_EQ(send("AddCalibrationFromFile", {"filename", bad}), KV_RESULT_CALIBRATION_FILE_UNREADABLE) << bad;
  }
  EXPECT_EQ(send("GetCalibrations"), 0);
  EXPECT_EQ(matrices.entries.size(), listed);
}

TEST_F(Colorimeter, FailuresAndADetachedInstrument) {
  attach("Qe Display 3");
  // The script covers the next reading only, so the Measure right below uses it up.
  KvSimulatorScriptNextReading("Qed3", KV_SIM_READ_FAIL, KV_RESULT_FAILED);
  EXPECT_EQ(send("Measure"), KV_RESULT_FAILED);
  KvSimulatorScriptCommandFailure("Qed3", "GetCalibrations", KV_RESULT_NOT_CALIBRATED);
  EXPECT_EQ(send("GetCalibrations"), KV_RESULT_NOT_CALIBRATED);
  EXPECT_EQ(send("MeasureBacklightFrequency"), KV_RESULT_UNKNOWN_COMMAND);
  // A reading under way when the instrument goes answers that it is not connected.
  command(name.c_str(), "Measure");
  KvSimulatorRunFor(100);
  KvSimulatorDetach("Qed3");
  run();
  ASSERT_FALSE(rec.to("Measure").empty());
  // The scripted failure above already left a Measure answer with KV_RESULT_FAILED, so it is the
  // code of the last answer that shows what became of the interrupted reading.
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_NOT_CONNECTED);
}

TEST_F(Colorimeter, TheButtonTakesAReading) {
  attach("Qe Display 3");
  KvSimulatorSetDisplayColor(1, 1, 1);
  // No command is sent, yet the reading reaches the recorder as an ordinary Measure answer.
  KvSimulatorTriggerReading("Qed3");
  run();
  auto all = rec.to("Measure");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].code, 0);
  EXPECT_NEAR(valuesOf(all[0], "XYZ")[1], 120.0, 0.01);
}

// The acting user turns the diffuser when the program flashes the indicator
// on and on, a little later; a single or double flash marks a reading or the
// end of a run, and a pattern set before the pause is over keeps it.
TEST_F(Colorimeter, TheActingUserTurnsTheDiffuserWhenTheIndicatorKeepsFlashing) {
  using Args = std::vector<std::string>;
  const Args keepsFlashing{"LEDConfig", "FLASH", "LEDOffTime", "0.1", "LEDOnTime", "0.1", "LEDRepetition", "128"};
  const Args pulse{"LEDConfig", "PULSE", "LEDOffTime", "7.5", "LEDOnTime", "1.4", "LEDRepetition", "128"};
  const struct Case {
    const char* what;
    bool acting;
    std::vector<Args> patterns;  // sent one after the other, each within the pause
    const char* mode;           // afterwards
  } cases[] = {
      {"asked", true, {keepsFlashing}, "SingleAmbientLight"},
      {"once", true, {{"LEDConfig", "FLASH", "LEDOffTime", "0", "LEDOnTime", "0.08", "LEDRepetition", "1"}},
       "SingleEmission"},
      {"twice", true, {{"LEDConfig", "FLASH", "LEDOffTime", "1", "LEDOnTime", "1", "LEDRepetition", "2"}},
       "SingleEmission"},
      {"placed right before the pause is over", true, {keepsFlashing, pulse}, "SingleEmission"},
      {"nobody acting", false, {keepsFlashing}, "SingleEmission"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set anew in each round and before the instrument is attached, because the cases differ in
    // whether someone acts.
    KvSimulatorSetAutoScan(c.acting);
    attach("Qe Display 3");
    // Marks where this round begins; the recorder keeps the events of earlier rounds and of
    // attaching.
    const size_t events = rec.events.size();
    for (const Args& pattern : c.patterns) {
      // send() would run on until the pause is over. With this call and a short run, the second
      // pattern still arrives within the pause of the first.
      command(name.c_str(), "SetLed", pattern);
      KvSimulatorRunFor(500);
    }
    run();
    // Read after run() has let the pause pass, so a diffuser that was not turned is a decision and
    // not a matter of time.
    EXPECT_EQ(text(KvDeviceGetMode(dev())), c.mode);
    const bool turned = std::string(c.mode) == "SingleAmbientLight";
    EXPECT_EQ(std::count_if(rec.events.begin() + long(events), rec.events.end(),
                            [](const Event& e) { return e.event == 3; }),
              turned ? 1 : 0);
    if (turned) {
      // Asked again over the lens: back to the screen.
      EXPECT_EQ(send("SetLed", keepsFlashing), 0);
      EXPECT_EQ(text(KvDeviceGetMode(dev())), "SingleEmission");
    }
    rec.stop(name.c_str());
    KvSimulatorDetach(name.c_str());
    run();
  }
}

} // namespace

// Tests that hold the diffuser say so in the settings; the acting user then
// leaves it to them. This needs a fresh process, which every test gets under
// CTest.
TEST(ColorimeterSettings, AHeldDiffuserIsTurnedOnlyByTheTest) {
  // The settings have to be in place before the centre is first created. Live objects mean that it
  // exists already, and a file written now would come too late.
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  unsetenv("KORVELDEVICE_SIMULATOR");
  std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // next lines create the centre.
  std::ofstream(folder + "/Simulator.conf") << "attach = Qe Display 3\nautoscan = yes\ndiffuser = manual\n";
  kvtest::Str qed3("Qed3");
  KvHandle h = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), qed3);
  ASSERT_NE(h, 0);
  kvtest::Str setLed("SetLed");
  KvHandle command = KvDeviceCommandCreate(setLed);
  for (auto [key, value] : {std::pair{"LEDConfig", "FLASH"}, std::pair{"LEDOffTime", "0.1"},
                            std::pair{"LEDOnTime", "0.1"}, std::pair{"LEDRepetition", "128"}}) {
    kvtest::Str k(key), v(value);
    KvDeviceCommandSetArgument(command, k, v);
  }
  KvDeviceSendCommand(h, command);
  // The test gives up its own reference once the command is sent; the answer is not needed here.
  KvRelease(command);
  KvSimulatorRunUntilIdle();
  // The same pattern turns the diffuser in the test above when the user is acting. Here autoscan
  // is on too, but "diffuser = manual" keeps the mode.
  EXPECT_EQ(kvtest::text(KvDeviceGetMode(h)), "SingleEmission");
  EXPECT_TRUE(KvSimulatorSetDiffuser("Qed3", "ambient"));
  EXPECT_EQ(kvtest::text(KvDeviceGetMode(h)), "SingleAmbientLight");
  // This is a plain TEST without the fixture, so it resets the simulator itself.
  KvSimulatorReset();
}

// The room's light of the settings file: its colour temperature and
// illuminance, as the colorimeter reads them.
TEST(ColorimeterRoomSettings, TheRoomOfTheSettingsIsWhatTheDiffuserReads) {
  if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
  unsetenv("KORVELDEVICE_SIMULATOR");
  std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KorvelDevice";
  mkdir(folder.c_str(), 0700);
  // There is no fixture to switch the noise off, so the file does it; the exact comparison of the
  // illuminance depends on it.
  std::ofstream(folder + "/Simulator.conf")
      << "attach = Qe Display 3\nautoscan = no\nnoise = 0\ndiffuser = manual\nroom = 3000 200\n";
  kvtest::Str qed3("Qed3");
  KvHandle h = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), qed3);
  ASSERT_NE(h, 0);
  // Turning the diffuser is enough to make the next reading an ambient one; no SetMode is sent.
  EXPECT_TRUE(KvSimulatorSetDiffuser("Qed3", "ambient"));
  Recorder rec;
  rec.listen("Qed3");
  KvDeviceSendMeasureCommand(h);
  KvSimulatorRunUntilIdle();
  // The recorder is a local object, so it stops listening before it goes out of scope. Its answers
  // stay readable.
  rec.stop("Qed3");
  const std::vector<Answer> answers = rec.to("Measure");
  ASSERT_FALSE(answers.empty());
  expectRoom(answers.back(), kRooms[0], 200);
  KvSimulatorReset();
}
