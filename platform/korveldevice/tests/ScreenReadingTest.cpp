// The display instruments on the screen: they read the pixels a program
// paints, through the virtual monitor behind the screen.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Colorimetry.h"
#include "KvTestSupport.h"
#include "TestSupport.h"
#include "VirtualMonitor.h"

using namespace kvtest;

namespace {

const char* const kModels[] = {"Ideal", "DDC Panel", "Calibrating Panel", "Calibrating Panel 0.9", "Built-in Panel",
                               "Plain Panel"};

// A top-level window filled with one colour, or with two side by side.
class PatchWindow : public QWidget {
 public:
  PatchWindow(QColor left, QColor right) : left_(left), right_(right) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(0, 0, width() / 2, height()), left_);
    p.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), right_);
  }

 private:
  QColor left_, right_;
};

// Shows a full-screen window on screen 0 and waits until it is painted.
std::unique_ptr<PatchWindow> showPatch(QColor left, QColor right) {
  auto w = std::make_unique<PatchWindow>(left, right);
  w->setGeometry(QGuiApplication::screens().front()->geometry());
  w->showFullScreen();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  w->repaint();
  return w;
}
std::unique_ptr<PatchWindow> showPatch(QColor colour) { return showPatch(colour, colour); }

std::vector<double> model(double r, double g, double b, int x, int y) {
  std::vector<double> xyz(3);
  EXPECT_EQ(VmModelXYZ(0, r, g, b, x, y, xyz.data()), VM_OK);
  return xyz;
}

std::vector<double> valuesIn(const Answer& a, const std::string& space) {
  for (const Patch& p : a.patches)
    for (const Colour& c : p.colours)
      if (c.space == space) return c.values;
  return {};
}

// XYZ of a spectral radiance the handheld reports.
std::vector<double> integrate(const std::vector<double>& spectrum) {
  kv::cie::Spectrum s{};
  for (size_t i = 0; i < s.size() && i < spectrum.size(); ++i) s[i] = spectrum[i];
  auto xyz = kv::cie::luminousTristimulus(s);
  return {xyz[0], xyz[1], xyz[2]};
}

void expectWithin(const std::vector<double>& got, const std::vector<double>& want, double share) {
  ASSERT_EQ(got.size(), 3u);
  ASSERT_EQ(want.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], share * want[1] + 1e-9) << "component " << i;
}

class ScreenReading : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    ASSERT_EQ(VmReset(), VM_OK);
    KvSimulatorSetNoise(0);
    // No room light unless a test turns it on: the screen reflects none.
    KvSimulatorSetAmbient(5000, 0);
    const QRect g = QGuiApplication::screens().front()->geometry();
    // Off the centre, where the panels' fall-off shows.
    x = g.x() + g.width() / 5;
    y = g.y() + g.height() / 3;
    KvSimulatorSetInstrumentPosition(x, y);
  }
  void TearDown() override {
    for (const std::string& n : listened) rec.stop(n.c_str());
    KvTest::TearDown();
  }
  void attach(const char* model) {
    KvHandle h = KvSimulatorAttach(model);
    ASSERT_NE(h, 0) << model;
    std::string name = text(KvDeviceGetName(h));
    rec.listen(name.c_str());
    listened.push_back(name);
    run();
  }
  // Sends the command and answers the code of its last answer.
  int64_t send(const char* device, const char* name, std::vector<std::string> args = {}) {
    size_t before = rec.to(name).size();
    command(device, name, std::move(args));
    run();
    auto all = rec.to(name);
    return all.size() > before ? all.back().code : -100;
  }
  Answer measure(const char* device) {
    EXPECT_EQ(send(device, "Measure"), 0) << device;
    auto all = rec.to("Measure");
    return all.empty() ? Answer{} : all.back();
  }
  std::vector<double> colorimeterXYZ() { return valuesIn(measure("Qed3"), "XYZ"); }
  // The handheld's spectrum of the display, as XYZ.
  std::vector<double> handheldXYZ(const char* device = "Za Dav 3") {
    return integrate(valuesIn(measure(device), "Spectral"));
  }
  void emissionHandheld(const char* model = "Za Dav 3", const char* name = "Za Dav 3") {
    attach(model);
    ASSERT_EQ(send(name, "Calibrate"), 0);
    ASSERT_EQ(send(name, "SetMode", {"Mode", "SingleEmission"}), 0);
  }

  int x = 0, y = 0;
  Recorder rec;
  std::vector<std::string> listened;
};

TEST_F(ScreenReading, APaintedWidgetIsReadThroughEveryModel) {
  attach("Qe Display 3");
  emissionHandheld();
  for (const char* m : kModels) {
    SCOPED_TRACE(m);
    ASSERT_EQ(VmAttach(0, m), VM_OK);
    auto window = showPatch(QColor(200, 50, 50));
    const std::vector<double> want = model(200, 50, 50, x, y);
    // A uniform screen reads as the pixel under the instrument: only the
    // panel's fall-off over the spot's few pixels differs.
    expectWithin(colorimeterXYZ(), want, 1e-4);
    // The handheld's spectrum integrates to the same colour.
    Answer a = measure("Za Dav 3");
    expectWithin(integrate(valuesIn(a, "Spectral")), want, 1e-4);
    std::vector<double> lux = valuesIn(a, "LUX");
    ASSERT_EQ(lux.size(), 1u);
    EXPECT_NEAR(lux[0] / M_PI, want[1], 0.005 * want[1]);
  }
}

// The acting user puts the colorimeter on the place the page shown asks for
// (the centre of a widget's "instrumentPlace"), and it stays there once the
// page asks no more; a user waiting to be driven leaves it where it was put.
TEST_F(ScreenReading, TheActingUserPutsTheColorimeterWhereThePageAsks) {
  attach("Qe Display 3");
  auto window = showPatch(QColor(255, 0, 0), QColor(0, 255, 0));
  const QRect g = window->geometry();
  const int askedX = g.width() * 3 / 4, askedY = g.height() / 2;
  const std::vector<double> red = model(255, 0, 0, x, y), green = model(0, 255, 0, g.x() + askedX, g.y() + askedY);
  window->setProperty("instrumentPlace", QRect(askedX - 10, askedY - 10, 21, 21));
  expectWithin(colorimeterXYZ(), red, 1e-4);
  KvSimulatorSetAutoScan(true);
  expectWithin(colorimeterXYZ(), green, 1e-4);
  window->setProperty("instrumentPlace", QRect());
  expectWithin(colorimeterXYZ(), green, 1e-4);
  KvSimulatorSetAutoScan(false);
}

TEST_F(ScreenReading, ThroughAnyCorrectionMatrixAPaintedPrimaryIsStillLight) {
  // A wrong matrix errs in chromaticity, never past the edge where a
  // saturated primary would come back with a negative Z.
  attach("Qe Display 3");
  std::vector<std::string> keys;
  for (int i = 1; i <= 23; ++i) keys.push_back("Generic Type " + std::to_string(i));
  keys.insert(keys.end(), {"__Generic CMF__", "WAC1057"});
  for (const char* m : kModels) {
    SCOPED_TRACE(m);
    ASSERT_EQ(VmAttach(0, m), VM_OK);
    for (const QColor& primary : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}) {
      SCOPED_TRACE(primary.name().toStdString());
      auto window = showPatch(primary);
      for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        ASSERT_EQ(send("Qed3", "SetAttribute", {"Key", "Calibration_InternalKey", "Value", key}), 0);
        Answer a = measure("Qed3");
        const std::vector<double> xyz = valuesIn(a, "XYZ"), yxY = valuesIn(a, "yxY");
        ASSERT_EQ(xyz.size(), 3u);
        ASSERT_EQ(yxY.size(), 3u);
        for (double v : xyz) EXPECT_GE(v, 0.0);
        EXPECT_GT(yxY[0], 0.0);
        EXPECT_GE(yxY[1], 0.0);
        EXPECT_LE(yxY[0] + yxY[1], 1.0 + 1e-12);
      }
    }
  }
}

TEST_F(ScreenReading, TheWindowOnTopIsReadAndTheOneBelowOnceItGoes) {
  attach("Qe Display 3");
  auto below = showPatch(QColor(255, 0, 0));
  expectWithin(colorimeterXYZ(), model(255, 0, 0, x, y), 0.005);
  auto above = showPatch(QColor(0, 255, 0));
  expectWithin(colorimeterXYZ(), model(0, 255, 0, x, y), 0.005);
  above->hide();
  expectWithin(colorimeterXYZ(), model(255, 0, 0, x, y), 0.005);
  above->show();
  above->repaint();
  expectWithin(colorimeterXYZ(), model(0, 255, 0, x, y), 0.005);
  below->raise();
  expectWithin(colorimeterXYZ(), model(255, 0, 0, x, y), 0.005);
  // No window at all: the screen shows black.
  below.reset();
  above.reset();
  expectWithin(colorimeterXYZ(), model(0, 0, 0, x, y), 0.005);
  // Off every screen the instrument sees no light.
  KvSimulatorSetInstrumentPosition(-100000, -100000);
  std::vector<double> dark = colorimeterXYZ();
  ASSERT_EQ(dark.size(), 3u);
  EXPECT_EQ(dark[1], 0.0);
}

TEST_F(ScreenReading, TheReadingFollowsTheMonitorsControlsAndTheRamps) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  attach("Qe Display 3");
  auto white = showPatch(QColor(255, 255, 255));
  const double y75 = colorimeterXYZ()[1];
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 100), VM_OK);
  EXPECT_GT(colorimeterXYZ()[1], y75 * 1.2);

  // Contrast 100 clips near white: 250 reads as 255 does.
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 100), VM_OK);
  const double full = colorimeterXYZ()[1];
  auto grey = showPatch(QColor(250, 250, 250));
  EXPECT_NEAR(colorimeterXYZ()[1], full, 1e-6 * full);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_CONTRAST, 50), VM_OK);
  EXPECT_LT(colorimeterXYZ()[1], 0.99 * model(255, 255, 255, x, y)[1]);

  // The video card's ramps come before the monitor.
  grey.reset();
  uint16_t ramp[VM_RAMP_SIZE];
  for (int i = 0; i < VM_RAMP_SIZE; ++i) ramp[i] = static_cast<uint16_t>(i * 257 / 2);
  ASSERT_EQ(VmSetRamps(0, ramp, ramp, ramp, VM_RAMP_SIZE), VM_OK);
  ASSERT_EQ(VmSetVcp(0, VM_VCP_LUMINANCE, 75), VM_OK);
  const std::vector<double> halved = colorimeterXYZ();
  EXPECT_LT(halved[1], 0.3 * y75);
  expectWithin(halved, model(255, 255, 255, x, y), 0.005);
}

TEST_F(ScreenReading, EmissionReadingsAddTheRoomLightTheScreenReflects) {
  attach("Qe Display 3");
  emissionHandheld();
  auto black = showPatch(QColor(0, 0, 0));
  KvSimulatorSetAmbient(5000, 500);
  // A reflectance of 0.5 %: a matte screen sends back rho E / pi.
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  const double flare = 0.005 * 500 / M_PI;
  // The spot spans a few pixels of the panel's fall-off around (x, y).
  const double emitted = model(0, 0, 0, x, y)[1];
  EXPECT_NEAR(colorimeterXYZ()[1], emitted + flare, 1e-4 * (emitted + flare));
  EXPECT_NEAR(handheldXYZ()[1], emitted + flare, 1e-4 * (emitted + flare));
  // The ideal display reflects nothing.
  ASSERT_EQ(VmAttach(0, "Ideal"), VM_OK);
  EXPECT_NEAR(colorimeterXYZ()[1], 0.2, 1e-6);
}

TEST_F(ScreenReading, ASetColourLiftsTheInstrumentsOffTheScreen) {
  ASSERT_EQ(VmAttach(0, "Plain Panel"), VM_OK);
  attach("Qe Display 3");
  auto red = showPatch(QColor(255, 0, 0));
  KvSimulatorSetDisplayColor(0, 0, 1);
  int cx = 0, cy = 0;
  VmMonitorInfo info{};
  ASSERT_EQ(VmDescribe(0, &info), VM_OK);
  cx = info.x + info.width / 2;
  cy = info.y + info.height / 2;
  // Driven through screen 0's monitor, at its centre.
  expectWithin(colorimeterXYZ(), model(0, 0, 255, cx, cy), 1e-6);
  KvSimulatorSetInstrumentPosition(x, y);
  expectWithin(colorimeterXYZ(), model(255, 0, 0, x, y), 0.005);
}

TEST_F(ScreenReading, TheDiffuserSwingsTheColorimeterBetweenTheModes) {
  attach("Qe Display 3");
  const struct {
    const char* position;
    const char* mode;
  } cases[] = {{"ambient", "SingleAmbientLight"}, {"display", "SingleEmission"}};
  for (const auto& c : cases) {
    size_t events = rec.events.size();
    ASSERT_TRUE(KvSimulatorSetDiffuser("Qed3", c.position));
    run();
    EXPECT_EQ(text(KvDeviceGetMode(device("Qed3"))), c.mode);
    ASSERT_EQ(rec.events.size(), events + 1);
    EXPECT_EQ(rec.events.back().event, KV_EVENT_DEVICE_CHANGED);
    EXPECT_EQ(KvDeviceGetChanges(device("Qed3")) & 4, 4);
  }
  // Again in place: no event.
  size_t events = rec.events.size();
  EXPECT_TRUE(KvSimulatorSetDiffuser("Qed3", "display"));
  run();
  EXPECT_EQ(rec.events.size(), events);
  EXPECT_FALSE(KvSimulatorSetDiffuser("Qed3", "lens cap"));
  EXPECT_FALSE(KvSimulatorSetDiffuser("Za Dav", "ambient"));
  EXPECT_FALSE(KvSimulatorSetDiffuser(nullptr, "ambient"));
  EXPECT_EQ(text(KvDeviceGetMode(device("Qed3"))), "SingleEmission");
}

TEST_F(ScreenReading, EveryHandheldReadsTheDisplayAfterItsCalibration) {
  auto window = showPatch(QColor(200, 50, 50));
  const std::vector<double> want = model(200, 50, 50, x, y);
  const struct {
    const char* model;
    const char* name;
  } cases[] = {{"Za Dav 1", "Za Dav"}, {"Za Dav 2", "Za Dav"}, {"Za Dav 3", "Za Dav 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    attach(c.model);
    ASSERT_EQ(send(c.name, "SetMode", {"Mode", "SingleEmission"}), 0);
    EXPECT_EQ(send(c.name, "Measure"), KV_RESULT_NOT_CALIBRATED);
    // "Calibrate", as the display pages send it, is the emission calibration.
    ASSERT_EQ(send(c.name, "Calibrate"), 0);
    expectWithin(handheldXYZ(c.name), want, 0.005);
    KvSimulatorDetach(c.name);
    run();
  }
}

// The instruments read a spot some pixels wide, as a real lens does.
TEST_F(ScreenReading, OnAnEdgeTheSpotReadsHalfOfEachSide) {
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  attach("Qe Display 3");
  emissionHandheld();
  auto window = showPatch(QColor(0, 0, 0), QColor(255, 255, 255));
  const QRect g = QGuiApplication::screens().front()->geometry();
  const int edge = g.x() + g.width() / 2;  // the first white column
  const struct {
    const char* where;
    int x;
    double white;  // the share of the white the spot sees
  } cases[] = {
      {"on the last black column", edge - 1, 0.5},
      {"on the first white column", edge, 0.5},
      {"fully inside the black", edge - 20, 0.0},
      {"fully inside the white", edge + 20, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    KvSimulatorSetInstrumentPosition(c.x, y);
    const std::vector<double> black = model(0, 0, 0, c.x, y), white = model(255, 255, 255, c.x, y);
    std::vector<double> want(3);
    for (size_t i = 0; i < 3; ++i) want[i] = c.white * white[i] + (1 - c.white) * black[i];
    expectWithin(colorimeterXYZ(), want, 1e-3);
    expectWithin(handheldXYZ(), want, 1e-3);
  }
}

TEST_F(ScreenReading, HalfOffTheScreenTheSpotSeesHalfTheLight) {
  ASSERT_EQ(VmAttach(0, "Ideal"), VM_OK);
  attach("Qe Display 3");
  auto window = showPatch(QColor(255, 255, 255));
  const QRect g = QGuiApplication::screens().front()->geometry();
  KvSimulatorSetInstrumentPosition(g.x(), y);
  const double full = model(255, 255, 255, g.x(), y)[1];
  EXPECT_NEAR(colorimeterXYZ()[1], full / 2, 0.01 * full);
  KvSimulatorSetInstrumentPosition(g.x() - 20, y);
  EXPECT_EQ(colorimeterXYZ()[1], 0.0);
}

// With the settings file, the instruments start on the screen.
class ScreenReadingSettings : public ::testing::Test {
 protected:
  void startWith(const std::string& settings) {
    if (KvSimulatorLiveObjectCount() != 0) GTEST_SKIP() << "the centre exists already in this process";
    ::unsetenv("KORVELDEVICE_SIMULATOR");
    const std::string folder = std::getenv("XDG_CONFIG_HOME") + std::string("/KorvelDevice");
    vdt::test::writeFile(QString::fromStdString(folder + "/Simulator.conf"),
                         QByteArray::fromStdString("attach = Qe Display 3\nautoscan = no\n" + settings));
    KvSimulatorSetNoise(0);
  }
  std::vector<double> read() {
    Recorder rec;
    rec.listen("Qed3");
    KvHandle h = KvDeviceCenterGetDeviceByName(KvDeviceCenterGetDistributedCenter(), Str("Qed3"));
    KvDeviceSendMeasureCommand(h);
    KvSimulatorRunUntilIdle();
    rec.stop("Qed3");
    auto all = rec.to("Measure");
    return all.empty() ? std::vector<double>{} : valuesIn(all.back(), "XYZ");
  }
};

TEST_F(ScreenReadingSettings, TheInstrumentsStartAtTheCentreOfScreenZero) {
  startWith("");
  if (IsSkipped()) return;
  KvSimulatorSetAmbient(5000, 0);
  VmMonitorInfo info{};
  ASSERT_EQ(VmDescribe(0, &info), VM_OK);
  // Left half red, right half green: the spot at the centre sees half of each.
  auto window = showPatch(QColor(255, 0, 0), QColor(0, 255, 0));
  const int cx = info.x + info.width / 2, cy = info.y + info.height / 2;
  const std::vector<double> red = model(255, 0, 0, cx, cy), green = model(0, 255, 0, cx, cy);
  expectWithin(read(), {(red[0] + green[0]) / 2, (red[1] + green[1]) / 2, (red[2] + green[2]) / 2}, 0.005);
  KvSimulatorReset();
}

TEST_F(ScreenReadingSettings, AnInstrumentLinePlacesThem) {
  startWith("instrument = 10 20\n");
  if (IsSkipped()) return;
  KvSimulatorSetAmbient(5000, 0);
  auto window = showPatch(QColor(255, 0, 0), QColor(0, 255, 0));
  expectWithin(read(), model(255, 0, 0, 10, 20), 0.005);
  KvSimulatorReset();
}

} // namespace

namespace {

// A page of three rows of four patches, each row its own grey.
const double kRows[] = {0, 0, 0, 0.1, 0, 0, 0, 0.1, 0, 0, 0, 0.1, 0, 0, 0, 0.1,
                        0, 0, 0, 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5,
                        0, 0, 0, 0.9, 0, 0, 0, 0.9, 0, 0, 0, 0.9, 0, 0, 0, 0.9};

class RowOnScreen : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    KvSimulatorAddPage(3, 4, kRows);
    KvSimulatorSetAutoScan(true);
    ASSERT_NE(KvSimulatorAttach("Za Dav 2"), 0);
    rec.listen("Za Dav");
    run();
    KvSimulatorSetCalibrated("Za Dav", true);
    command("Za Dav", "SetMode", {"Mode", "ScanningReflectance"});
    run();
  }
  void TearDown() override {
    rec.stop("Za Dav");
    KvSimulatorSetAutoScan(false);
    KvTest::TearDown();
  }
  // The row the program prepares; the simulated user's scan of it.
  int prepareAndScan() {
    const size_t before = rec.to("Measure").size();
    command("Za Dav", "SetAttribute", {"Key", "PatchesPerLine", "Value", "4"});
    run();
    const auto scans = rec.to("Measure");
    if (scans.size() != before + 1 || scans.back().patches.empty() || scans.back().patches[0].colours.empty())
      return -1;
    return std::stoi(scans.back().patches[0].colours[0].row);
  }
  Recorder rec;
};

} // namespace

// The simulated user reads the row the page on screen asks for, as a person
// does: with "Strip: 3" beside "Page: 1/1" shown it scans the page's third
// row, whatever its own count says; with nothing shown it goes on by its
// count.
TEST_F(RowOnScreen, TheHandheldsUserScansTheRowThePageShownAsksFor) {
  EXPECT_EQ(prepareAndScan(), 0);
  QWidget page;
  page.resize(300, 60);
  auto* pageNumber = new QLabel(QStringLiteral("Page: 1/1"), &page);
  pageNumber->setGeometry(10, 10, 100, 20);
  auto* strip = new QLabel(QStringLiteral("Strip: 3"), &page);
  strip->setGeometry(120, 10, 100, 20);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EXPECT_EQ(prepareAndScan(), 2);
  strip->setText(QStringLiteral("Strip: 1"));
  EXPECT_EQ(prepareAndScan(), 0);
  page.hide();
  EXPECT_EQ(prepareAndScan(), 1);
}

// The user put the handheld down while the program prepared a row: back,
// the user scans that row once, with no new word from the program, where
// the page on screen still asks for a row; a page that asks for none (left
// meanwhile) gets no scan, and a row scanned by hand meanwhile leaves
// nothing to come back to.
TEST_F(RowOnScreen, ARowAskedWhileTheUserWasAwayIsScannedOnceBackWhereThePageStillAsksForIt) {
  const auto scans = [this] { return rec.to("Measure").size(); };
  const auto prepareAway = [this] {
    KvSimulatorSetAutoScan(false);
    command("Za Dav", "SetAttribute", {"Key", "PatchesPerLine", "Value", "4"});
    run();
  };
  QWidget page;
  page.resize(300, 60);
  auto* strip = new QLabel(QStringLiteral("Strip: 1"), &page);
  strip->setGeometry(120, 10, 100, 20);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));

  prepareAway();
  ASSERT_EQ(scans(), 0u);
  KvSimulatorSetAutoScan(true);
  KvSimulatorRunFor(5000);
  ASSERT_EQ(scans(), 1u) << "the row asked while the user was away was not scanned";
  KvSimulatorSetAutoScan(false);
  KvSimulatorSetAutoScan(true);
  KvSimulatorRunFor(5000);
  EXPECT_EQ(scans(), 1u) << "a row already scanned was scanned again";

  command("Za Dav", "SetAttribute", {"Key", "IndicatorLedKey", "Value", "IndicatorLedSucceeded"});
  prepareAway();
  page.hide();
  KvSimulatorSetAutoScan(true);
  KvSimulatorRunFor(5000);
  EXPECT_EQ(scans(), 1u) << "a page that asks for no row was scanned";

  page.show();
  prepareAway();
  KvSimulatorTriggerReading("Za Dav");
  run();
  ASSERT_EQ(scans(), 2u);
  KvSimulatorSetAutoScan(true);
  KvSimulatorRunFor(5000);
  EXPECT_EQ(scans(), 2u) << "the row scanned by hand was scanned again once back";
}
