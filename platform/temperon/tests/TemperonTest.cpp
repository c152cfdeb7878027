// Hardware calibration in closed loops through painted pixels: the library
// asks for patches, a window on the offscreen screen shows them and a
// simulated colorimeter reads them through the virtual monitor.
#include "TestSupport.h"
#include "ExportedFunctions.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cmath>
#include <memory>
#include <vector>

#include "Binder.h"
#include "Colorimetry.h"
#include "KorvelDevice.h"
#include "ScreenColorimeter.h"
#include "Temperon.h"
#include "VirtualMonitor.h"

namespace {

// Users set the colour and then call repaint, which paints at once, so the colorimeter's next
// reading already sees the new patch.
class PatchWindow : public QWidget {
 public:
  QColor colour = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

// The colorimeter at the instrument's position.
class Colorimeter {
 public:
  // A missing reading is recorded as a failure and answered with a default value, so the run can
  // go on to its end instead of stopping half way.
  CVAL::YxyColorValue read() {
    const auto v = colorimeter.read();
    EXPECT_TRUE(v.has_value());
    if (!v) return {};
    return {v->Y, v->x, v->y};
  }

 private:
  vmtest::ScreenColorimeter colorimeter;
};

// The program's side of a run: shows each target, measures it and hands the
// reading back; keeps the completion code.
class TestObserver : public IMeasureObserver {
  Q_OBJECT
 public:
  // The window is held by reference and must outlive the observer. With a null colorimeter,
  // measure returns without handing a reading back.
  TestObserver(PatchWindow& w, Colorimeter* c) : window(w), colorimeter(c) {}

 public slots:
  void display() override {
    CVAL::RgbColorValue rgb;
    target(rgb);
    // The target's components are fractions of full drive from 0 to 1, as fromRgbF takes them.
    window.colour = QColor::fromRgbF(rgb.R, rgb.G, rgb.B);
    window.repaint();
    ++displays;
  }
  void measure() override {
    if (!colorimeter) return;
    CVAL::YxyColorValue v = colorimeter->read();
    done(v);
  }
  void complete(int statusCode) override { code = statusCode; }

 public:
  PatchWindow& window;
  Colorimeter* colorimeter;
  int displays = 0;
  // Zero stands for a run not yet complete, which is why the tests clear it before each start.
  int code = 0;
};

// Records the status codes in the order they arrive and can cancel a run from inside a status
// callback, which hits a chosen step exactly without timing.
class Statuses : public IMessageObserver {
 public:
  void messageUpdate(const QString&) override {}
  void statusUpdate(int status) override {
    seen.push_back(status);
    // The status is recorded first, so the step that set off the cancel is still in the list.
    // Without toCancel the class just listens.
    if (status == cancelAt && toCancel) toCancel->cancel(110);
  }
  std::vector<int> seen;  // written by the library's thread, read after completion
  int cancelAt = -1;
  IMeasureObserver* toCancel = nullptr;
};

// Runs the event loop until complete has stored a code. The caller must have cleared the code
// beforehand, or a previous run's code would end the wait at once.
bool waitForCompletion(const TestObserver& o) {
  return vdt::test::runEventsUntil([&] { return o.code != 0; }, 120000);
}

struct Lab {
  double L, a, b;
};

// CIE L*a*b* relative to the given white. The straight-line branch of f takes over for very dark
// values, where the cube root becomes too steep. The white itself gives f = 1 three times, hence L
// = 100 and a = b = 0.
Lab labOf(const std::array<double, 3>& xyz, const std::array<double, 3>& white) {
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Divides by y, so the reading must have a y other than 0; a lit patch does.
std::array<double, 3> xyzOf(const CVAL::YxyColorValue& v) {
  return {v.x * v.Y / v.y, v.Y, (1 - v.x - v.y) * v.Y / v.y};
}

// Distance in the CIE 1976 u'v' diagram, which leaves luminance out. For 0.3127, 0.3290 the
// divisor is 6.3226, giving u' = 0.1978 and v' = 0.4683.
double deltaUv(const CVAL::YxyColorValue& v, double x, double y) {
  auto uv = [](double x, double y) {
    const double d = -2 * x + 12 * y + 3;
    return std::array<double, 2>{4 * x / d, 9 * y / d};
  };
  const auto a = uv(v.x, v.y), b = uv(x, y);
  return std::hypot(a[0] - b[0], a[1] - b[1]);
}

// sRGB primaries with a D65 white, white Y = 1.
std::array<double, 3> srgbXyz(int r, int g, int b, double gamma, double Y) {
  // A plain power function, not the piecewise sRGB curve, as the tests calibrate to gamma 2.2.
  // With that, 128 becomes about 0.22 of full light. The middle row of the matrix sums to 1, so
  // full white has exactly the luminance Y.
  const double lr = std::pow(r / 255.0, gamma), lg = std::pow(g / 255.0, gamma), lb = std::pow(b / 255.0, gamma);
  return {Y * (0.4124 * lr + 0.3576 * lg + 0.1805 * lb), Y * (0.2126 * lr + 0.7152 * lg + 0.0722 * lb),
          Y * (0.0193 * lr + 0.1192 * lg + 0.9505 * lb)};
}

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a file that fails
// to open reads as empty.
QByteArray fileText(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// A damaged copy of a stored calibration, "Bad<i>.xml" in the folder.
QString writeBadFile(const QTemporaryDir& dir, size_t i, const QByteArray& text) {
  const QString path = dir.filePath(QString("Bad%1.xml").arg(i));
  // The file is flushed and closed when it goes out of scope on return, before the caller hands
  // the path to the library.
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(text);
  return path;
}

// Sets up one virtual panel on the first screen, a full-screen patch window and the observers that
// close the loop between them. ASSERT in helpers such as connect and targets leaves only the
// helper: the failure is recorded, but the test body carries on.
class Temperon : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the panel is attached, so that nothing from an earlier test is left
    // in the virtual monitor.
    ASSERT_EQ(VmReset(), VM_OK);
    KvSimulatorReset();
    ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
    const QRect g = QGuiApplication::screens().front()->geometry();
    centre = g.center();
    KvSimulatorSetInstrumentPosition(centre.x(), centre.y());
    KvSimulatorSetAmbient(5000, 0);  // a dark room: the readings are the monitor's light alone
    window.setGeometry(g);
    window.showFullScreen();
    // The colorimeter reads painted pixels, so no reading makes sense before the window is on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    colorimeter = std::make_unique<Colorimeter>();
    observer = std::make_unique<TestObserver>(window, colorimeter.get());
    // The calibrator is one shared instance that outlives the fixture. What a test selects or
    // loads in it must not be taken for granted or relied on by the next.
    cal = ColorCalibrator::getInstance();
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(cal->attach(observer.get()));
    ASSERT_TRUE(cal->attach(&statuses));
  }
  // The observers are detached before they are destroyed, since the shared calibrator would
  // otherwise keep pointers to objects that are gone.
  void TearDown() override {
    cal->detach(observer.get());
    cal->detach(&statuses);
    cal->closeCurrentDisplay();
    observer.reset();
    colorimeter.reset();
  }

  // Stored calibrations are bound to a monitor by this serial number, so the tests take it from
  // the virtual monitor instead of writing it out.
  QString serial(int screen = 0) {
    VmIdentityInfo id{};
    EXPECT_EQ(VmIdentity(screen, &id), VM_OK);
    return QString::fromUtf8(id.serial);
  }
  // Selects the panel in the order the program needs: first the displays the library offers, then
  // one of them by name and serial number.
  void connect() {
    std::vector<uint16_t> displays;
    ASSERT_TRUE(cal->isMultipleConnectionSupported("Korvel Virtual", displays));
    ASSERT_EQ(displays, std::vector<uint16_t>{0});
    ASSERT_TRUE(cal->setCurrentDisplay("Korvel Virtual", serial()));
  }
  // sRGB primaries, D65, 120 cd/m2, gamma 2.2 into CAL1.
  void targets(double luminance = 120) {
    // The preset chosen here is the one a run writes into. A test that wants another slot calls
    // setCurrentPreset again after this.
    ASSERT_TRUE(cal->setCurrentPreset(ColorCalibrator::CAL1));
    ASSERT_TRUE(cal->setColorSpace(ColorCalibrator::sRGB));
    ASSERT_TRUE(cal->setWhitePointIlluminant(ColorCalibrator::D65));
    ASSERT_TRUE(cal->setGamma(2.2));
    ASSERT_TRUE(cal->setLuminance(luminance));
    ASSERT_TRUE(cal->setContrastRatioNative());
  }
  // Returns the completion code, or -1 when the run is refused at the start. The old code and
  // statuses are cleared first, so what is seen afterwards belongs to this run. After a timeout
  // the result is still 0.
  int calibrate() {
    observer->code = 0;
    statuses.seen.clear();
    if (!cal->start()) return -1;
    EXPECT_TRUE(waitForCompletion(*observer));
    return observer->code;
  }
  // Paints and reads at the instrument's present position, which is the centre unless a test has
  // moved it.
  CVAL::YxyColorValue read(int r, int g, int b) {
    window.colour = QColor(r, g, b);
    window.repaint();
    return colorimeter->read();
  }

  QPoint centre;
  PatchWindow window;
  std::unique_ptr<Colorimeter> colorimeter;
  std::unique_ptr<TestObserver> observer;
  Statuses statuses;
  ColorCalibrator* cal = nullptr;
};

// Eighteen colours, then six greys from light to dark, as 8-bit values.
const int kPatches[24][3] = {
    {115, 82, 68},   {194, 150, 130}, {98, 122, 157},  {87, 108, 67},   {133, 128, 177}, {103, 189, 170},
    {214, 126, 44},  {80, 91, 166},   {193, 90, 99},   {94, 60, 108},   {157, 188, 64},  {224, 163, 46},
    {56, 61, 150},   {70, 148, 73},   {175, 54, 60},   {231, 199, 31},  {187, 86, 149},  {8, 133, 161},
    {243, 243, 242}, {200, 200, 200}, {160, 160, 160}, {122, 122, 121}, {85, 85, 85},    {52, 52, 52}};

TEST_F(Temperon, ACalibratingPanelIsCalibratedToSrgbD65At120) {
  connect();
  targets();
  const CVAL::YxyColorValue before = read(255, 255, 255);
  // The panel has to start clearly off the target; otherwise the check after the calibration would
  // pass even if nothing had been done.
  EXPECT_GT(deltaUv(before, 0.3127, 0.3290), 0.004);  // the panel's own 7100 K

  ASSERT_EQ(calibrate(), 1);
  // Contrast, luminance, measuring, then the tables; every patch a 9.
  std::vector<int> steps;
  int patches = 0;
  // Sorts the statuses in one expression: a 9 counts as a patch, anything else is appended to the
  // steps, and the comma with 0 gives both branches the type int.
  for (int s : statuses.seen) (s == 9 ? ++patches : (steps.push_back(s), 0));
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 5, 6, 8}));
  // Each patch shown must have been reported once and counted once by the library, so a lost or
  // repeated patch shows up here.
  EXPECT_EQ(patches, observer->displays);
  EXPECT_EQ(observer->targetCount(), observer->displays);

  int preset = 0, maximum = 0;
  ASSERT_EQ(VmGetVcp(0, VM_VCP_PRESET, &preset, &maximum), VM_OK);
  EXPECT_EQ(preset, VM_PRESET_CAL1);

  const CVAL::YxyColorValue white = read(255, 255, 255);
  EXPECT_LE(deltaUv(white, 0.3127, 0.3290), 0.002);
  // The tolerance of 1.2 is one percent of the target of 120.
  EXPECT_NEAR(white.Y, 120, 1.2);
  double desired = 0, achieved = 0;
  EXPECT_TRUE(cal->desiredLuminance(desired));
  EXPECT_TRUE(cal->achievedLuminance(achieved));
  EXPECT_DOUBLE_EQ(desired, 120);

  // Both colours are taken relative to the target's white and not the measured one, so an error in
  // white point or luminance counts in the colour difference as well.
  const std::array<double, 3> whiteXyz = srgbXyz(255, 255, 255, 2.2, 120);
  for (const auto& p : kPatches) {
    SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1] << ", " << p[2]);
    const CVAL::YxyColorValue v = read(p[0], p[1], p[2]);
    const auto measured = xyzOf(v);
    const Lab a = labOf(measured, whiteXyz), b = labOf(srgbXyz(p[0], p[1], p[2], 2.2, 120), whiteXyz);
    EXPECT_LE(kv::cie::deltaE2000({a.L, a.a, a.b}, {b.L, b.a, b.b}), 1.0);
    double model[3] = {};
    ASSERT_EQ(VmModelXYZ(0, p[0], p[1], p[2], centre.x(), centre.y(), model), VM_OK);
    // Compares the model with what was painted and read. The margin for X, Y and Z alike is 0.5
    // percent of the measured Y, so it stays usable where one component is close to zero.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(model[i], measured[static_cast<size_t>(i)], 0.005 * measured[1]);
  }

  // What the calibration holds.
  QString name;
  EXPECT_TRUE(cal->colorSpaceName(name));
  EXPECT_EQ(name, "sRGB");
  EXPECT_TRUE(cal->whitePointName(name));
  EXPECT_EQ(name, "D65");
  EXPECT_FALSE(cal->isWhitePointNative());
  double x = 0, y = 0;
  EXPECT_TRUE(cal->whitePoint(x, y));
  EXPECT_DOUBLE_EQ(x, 0.3127);
  EXPECT_TRUE(cal->redPrimary(x, y));
  EXPECT_DOUBLE_EQ(x, 0.64);
  double g = 0;
  EXPECT_TRUE(cal->gamma(g));
  EXPECT_DOUBLE_EQ(g, 2.2);
  EXPECT_FALSE(cal->isGammaSrgb());
  std::vector<double> matrix;
  EXPECT_TRUE(cal->stateColorMatrix(matrix));
  EXPECT_EQ(matrix.size(), 9u);
}

// The panel cannot reach 400, so the run finishes with code 9 instead of 1. compute keeps the
// desired value as asked and caps the achieved one at the maximum the readings allow.
TEST_F(Temperon, ATargetBeyondTheMonitorCompletesWithNine) {
  connect();
  targets(400);
  ASSERT_EQ(calibrate(), 9);
  double desired = 0, achieved = 0;
  ASSERT_TRUE(cal->desiredLuminance(desired));
  ASSERT_TRUE(cal->achievedLuminance(achieved));
  EXPECT_DOUBLE_EQ(desired, 400);
  EXPECT_LT(achieved, 230);
  // The reported figure must match the light on the screen, not just lie below the request.
  EXPECT_NEAR(read(255, 255, 255).Y, achieved, 0.01 * achieved);
}

// Starts from a finished calibration at 120 and moves the white once below and once above it.
TEST_F(Temperon, ALuminanceCalibrationMovesTheWhiteToTheTarget) {
  connect();
  targets();
  ASSERT_EQ(calibrate(), 1);
  for (double target : {100.0, 150.0}) {
    SCOPED_TRACE(target);
    observer->code = 0;
    statuses.seen.clear();
    ASSERT_TRUE(cal->startLuminanceCalibration(target));
    ASSERT_TRUE(waitForCompletion(*observer));
    EXPECT_EQ(observer->code, 1);
    // A luminance run begins with status 2, without the contrast step that opens a full
    // calibration.
    EXPECT_EQ(statuses.seen.front(), 2);
    EXPECT_NEAR(read(255, 255, 255).Y, target, 0.02 * target);
    double achieved = 0;
    ASSERT_TRUE(cal->achievedLuminance(achieved));
    // The reported luminance is held to 0.5 percent of the reading, closer than the 2 percent
    // allowed between reading and target.
    EXPECT_NEAR(achieved, read(255, 255, 255).Y, 0.005 * achieved);
  }
  EXPECT_FALSE(cal->startLuminanceCalibration(-1));
}

// Takes a calibration through a file and back onto a panel that has been returned to its starting
// state, so the final readings can come only from what was stored.
TEST_F(Temperon, ACalibrationIsSavedReadLoadedAndSent) {
  connect();
  targets();
  ASSERT_EQ(calibrate(), 1);
  QTemporaryDir dir;
  const QString path = dir.filePath("Office.xml");
  ASSERT_TRUE(cal->stateSave(path, serial()));
  QString profile, date, sn;
  ASSERT_TRUE(cal->readCalibrationHeader(path, profile, date, sn));
  // The profile name is the file's name without folder and extension.
  EXPECT_EQ(profile, "Office");
  EXPECT_EQ(sn, serial());
  EXPECT_FALSE(date.isEmpty());

  // Back to the panel at start; the stored calibration goes into CAL2.
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  ASSERT_TRUE(cal->stateLoad(path, serial()));
  EXPECT_TRUE(cal->stateIsCalibrationLoaded());
  EXPECT_TRUE(cal->stateProfileName(profile));
  EXPECT_EQ(profile, "Office");
  // The calibration was made for CAL1; choosing CAL2 after the load shows that the current
  // selection decides where it is sent.
  ASSERT_TRUE(cal->setCurrentPreset(ColorCalibrator::CAL2));
  observer->code = 0;
  // The count still holds the patches of the calibration above, so it is cleared before checking
  // that the transfer shows none.
  observer->displays = 0;
  statuses.seen.clear();
  ASSERT_TRUE(cal->startSendCalibration());
  ASSERT_TRUE(waitForCompletion(*observer));
  EXPECT_EQ(observer->code, 1);
  std::vector<int> steps;
  for (int s : statuses.seen)
    if (s != 9) steps.push_back(s);
  EXPECT_EQ(steps, (std::vector<int>{11, 12, 13, 1, 2, 6, 7, 8, 14, 15}));
  // During a transfer the 9s report progress, since no patch is displayed; the tables are long
  // enough for more than 200 of them.
  EXPECT_GT(std::count(statuses.seen.begin(), statuses.seen.end(), 9), 200);
  EXPECT_EQ(observer->displays, 0);  // a transfer shows nothing

  int preset = 0, maximum = 0;
  ASSERT_EQ(VmGetVcp(0, VM_VCP_PRESET, &preset, &maximum), VM_OK);
  EXPECT_EQ(preset, VM_PRESET_CAL2);
  const CVAL::YxyColorValue white = read(255, 255, 255);
  EXPECT_LE(deltaUv(white, 0.3127, 0.3290), 0.002);
  EXPECT_NEAR(white.Y, 120, 1.2);
}

// Cancels in the middle of a transfer and compares the whole preset with a copy taken beforehand.
TEST_F(Temperon, ACancelledSendCompletesWith110AndChangesNothing) {
  connect();
  targets();
  ASSERT_EQ(calibrate(), 1);
  QTemporaryDir dir;
  const QString path = dir.filePath("Cancelled.xml");
  ASSERT_TRUE(cal->stateSave(path, serial()));
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  ASSERT_TRUE(cal->stateLoad(path, serial()));
  VmPreset before{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &before), VM_OK);

  // Status 6 comes after the transfer has begun, as the step list of a full send shows: 11, 12,
  // 13, 1, 2, 6. The cancel is issued from within that callback.
  statuses.cancelAt = 6;
  statuses.toCancel = observer.get();
  observer->code = 0;
  ASSERT_TRUE(cal->startSendCalibration());
  ASSERT_TRUE(waitForCompletion(*observer));
  EXPECT_EQ(observer->code, 110);
  // Disarmed once the run is over, so that no later status can cancel again through this pointer.
  statuses.toCancel = nullptr;
  VmPreset after{};
  ASSERT_EQ(VmPresetState(0, VM_PRESET_CAL1, &after), VM_OK);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  int preset = 0, maximum = 0;
  ASSERT_EQ(VmGetVcp(0, VM_VCP_PRESET, &preset, &maximum), VM_OK);
  // The monitor is still on its native preset, so the cancelled send has not left it switched to
  // CAL1.
  EXPECT_EQ(preset, VM_PRESET_NATIVE);
}

TEST_F(Temperon, MonitorControlsOfTheSelectedPanel) {
  // The list starts with an entry that does not exist, to show that scan replaces the contents and
  // does not append.
  std::vector<uint16_t> displays{7};
  EXPECT_TRUE(cal->scan("", displays));
  EXPECT_EQ(displays, std::vector<uint16_t>{0});
  // A name that matches no monitor is not an error: scan still returns true, with an empty list.
  EXPECT_TRUE(cal->scan("Someone Else", displays));
  EXPECT_TRUE(displays.empty());
  EXPECT_FALSE(cal->sendCurrentPreset());  // no monitor selected
  ASSERT_TRUE(cal->setCurrentDisplayDirect("", 0));

  uint8_t major = 0, minor = 0;
  ASSERT_TRUE(cal->firmwareVersion(major, minor));
  EXPECT_EQ(major, 1);
  EXPECT_EQ(minor, 2);
  EXPECT_TRUE(cal->isFirmwareVersionSupported());

  ASSERT_TRUE(cal->setCurrentPreset(ColorCalibrator::CAL3));
  ASSERT_TRUE(cal->sendCurrentPreset());
  int preset = 0, maximum = 0;
  ASSERT_EQ(VmGetVcp(0, VM_VCP_PRESET, &preset, &maximum), VM_OK);
  EXPECT_EQ(preset, VM_PRESET_CAL3);

  std::vector<uint8_t> gains;
  ASSERT_TRUE(cal->getHueSaturation(gains));
  EXPECT_EQ(gains, std::vector<uint8_t>(12, 50));
  ASSERT_TRUE(cal->setHue(ColorCalibrator::Cyan, 44));
  ASSERT_TRUE(cal->setSaturation(ColorCalibrator::Red, 60));
  ASSERT_TRUE(cal->getHueSaturation(gains));
  // The twelve values hold six hues followed by six saturations. Cyan is axis 3, so its hue is at
  // 3; Red is axis 0, so its saturation is at 6 + 0.
  EXPECT_EQ(gains[3], 44);
  EXPECT_EQ(gains[6], 60);
  EXPECT_TRUE(cal->sendDisableOsdControls());
  EXPECT_TRUE(cal->sendEnableOsdControls());

  // The older firmware has no hue and saturation.
  ASSERT_EQ(VmAttach(0, "Calibrating Panel 0.9"), VM_OK);
  // The panel was exchanged while selected, and the calibrator has to report the new one's version
  // without being connected again.
  ASSERT_TRUE(cal->firmwareVersion(major, minor));
  EXPECT_EQ(minor, 9);
  EXPECT_FALSE(cal->isFirmwareVersionSupported());
  EXPECT_FALSE(cal->setHue(ColorCalibrator::Red, 40));

  // Panels without hardware calibration are not offered.
  ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  EXPECT_TRUE(cal->scan("", displays));
  EXPECT_TRUE(displays.empty());
  EXPECT_FALSE(cal->setCurrentDisplayDirect("", 0));
}

TEST_F(Temperon, BadInputIsRefusedAndChangesNothing) {
  // The casts pick the overload, as a bare nullptr would fit both observer types.
  EXPECT_FALSE(cal->attach(static_cast<IMeasureObserver*>(nullptr)));
  EXPECT_FALSE(cal->attach(static_cast<IMessageObserver*>(nullptr)));
  EXPECT_FALSE(cal->detach(static_cast<IMessageObserver*>(nullptr)));
  EXPECT_FALSE(cal->start());  // no monitor
  EXPECT_FALSE(cal->setCurrentDisplay("Korvel Virtual", "KVC99999"));
  connect();
  // Values around and between the valid presets, none of them equal to CAL1, CAL2 or CAL3.
  for (int p : {0, 4, 8, -1}) EXPECT_FALSE(cal->setCurrentPreset(p)) << p;
  // The valid codes run from 0 to 9, the indexes of colorSpaceName, so these are the neighbours on
  // either side.
  for (int c : {-1, 10}) EXPECT_FALSE(cal->setColorSpace(c)) << c;
  EXPECT_FALSE(cal->setWhitePointIlluminant(4));
  EXPECT_FALSE(cal->setWhitePoint(1000.0));
  // The sum 1.2 leaves a negative share for z, which no real colour has.
  EXPECT_FALSE(cal->setWhitePoint(0.7, 0.5));
  EXPECT_FALSE(cal->setRedPrimary(NAN, 0.3));
  EXPECT_FALSE(cal->setGamma(0));
  EXPECT_FALSE(cal->setLuminance(-5));
  EXPECT_FALSE(cal->setContrastRatio(0.5));
  EXPECT_FALSE(cal->setHue(static_cast<ColorCalibrator::eAxisColor>(6), 10));
  QTemporaryDir dir;
  EXPECT_FALSE(cal->stateSave(dir.filePath("missing/folder.xml"), serial()));
  // Neither the file nor its missing folder may have been created by the refused save.
  EXPECT_FALSE(QFile::exists(dir.filePath("missing/folder.xml")));

  // Damaged or foreign files: no header, no load, the held state as it was.
  const QString good = dir.filePath("Good.xml");
  targets();
  ASSERT_EQ(calibrate(), 1);
  ASSERT_TRUE(cal->stateSave(good, serial()));
  const QByteArray text = fileText(good);
  // Cut from a good file: empty, not XML, truncated, an unknown colour space code, a surplus hue
  // and saturation value, and a stray quote that breaks the XML. The replacement of the colour
  // space finds its text only because targets selects sRGB, which is stored as 2; with another
  // space that case would be the good file.
  const QByteArray cases[] = {
      "", "not xml", text.left(text.size() / 2), QByteArray(text).replace("colorSpace=\"2\"", "colorSpace=\"42\""),
      QByteArray(text).replace("<HueSaturation>", "<HueSaturation>300 "),
      QByteArray(text).replace("version", "versio\"n")};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const QString path = writeBadFile(dir, i, cases[i]);
    QString a, b, c;
    // The header alone is refused too, even where the damage lies in a later part of the file.
    EXPECT_FALSE(cal->readCalibrationHeader(path, a, b, c));
    EXPECT_FALSE(cal->stateLoad(path, serial()));
  }
  EXPECT_FALSE(cal->stateLoad(good, "KVC77777"));  // another monitor's
  QString profile;
  ASSERT_TRUE(cal->stateProfileName(profile));
  // The name was set by saving to Good.xml, so finding it here shows that none of the refused
  // loads replaced the held calibration.
  EXPECT_EQ(profile, "Good");
}

// Colours handed over as the program hands them: colour-engine handles.
class EngineColors {
 public:
  // The class owns the handles it makes and releases them together at the end, so they stay valid
  // while the library is using them.
  ~EngineColors() {
    for (_KvColor* c : made_) vdt::binder::vantor().call(VDT_FN(KvColorRelease), reinterpret_cast<int64_t>(c));
  }
  _KvColor* rgb(int r, int g, int b) { return make({r / 255.0, g / 255.0, b / 255.0}, 5); }
  _KvColor* xyz(const CVAL::YxyColorValue& v) { return make(xyzOf(v), 0); }

 private:
  _KvColor* make(const std::array<double, 3>& v, int32_t space) {
    int64_t error = 0;
    const int64_t h = vdt::binder::vantor().call(VDT_FN(KvColorCreate), v.data(), 3, space, int64_t{0}, &error);
    // A failed creation is recorded but still returned as a null handle, which the calls under
    // test then refuse.
    EXPECT_NE(h, 0);
    made_.push_back(reinterpret_cast<_KvColor*>(h));
    return made_.back();
  }
  std::vector<_KvColor*> made_;
};

// Adds to the base fixture an instrument that moves over the screen, and the sequence of calls
// with which the program measures and corrects uneven white.
class Uniformity : public Temperon {
 protected:
  // Leaves the instrument where it read. Helpers that move it put it back to the centre
  // afterwards, because read and the calibration runs rely on that position.
  CVAL::YxyColorValue readAt(int x, int y, int r, int g, int b) {
    KvSimulatorSetInstrumentPosition(x, y);
    return read(r, g, b);
  }
  // The panel's white falls off by 12 % at its very corners; about 11 % 12
  // pixels in, where the instrument's spot lies wholly on the screen.
  static constexpr double kCornerFallOff = 0.111;
  // The largest share by which a corner's white falls short of the centre's.
  double cornerFallOff() {
    // In the corners, with the instrument's spot wholly on the screen.
    const QRect g = QGuiApplication::screens().front()->geometry().adjusted(12, 12, -12, -12);
    // The centre is read anew on each call, so the result is a ratio and does not depend on how
    // bright the panel is set.
    const double middle = readAt(centre.x(), centre.y(), 255, 255, 255).Y;
    double worst = 0;
    for (QPoint p : {g.topLeft(), g.topRight(), g.bottomLeft(), g.bottomRight()})
      worst = std::max(worst, 1 - readAt(p.x(), p.y(), 255, 255, 255).Y / middle);
    KvSimulatorSetInstrumentPosition(centre.x(), centre.y());
    return worst;
  }
  // The primaries and the white at the centre, then a white patch in every
  // cell of an n x n grid, as the program sends them.
  void measureGrid(int n) {
    // The white and the three primaries are read at the same spot, so the fall-off across the
    // screen does not enter the split into red, green and blue.
    static const int patches[4][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    std::vector<_KvColor*> targets, measurements;
    for (const auto& p : patches) {
      targets.push_back(colors.rgb(p[0], p[1], p[2]));
      measurements.push_back(colors.xyz(readAt(centre.x(), centre.y(), p[0], p[1], p[2])));
    }
    ASSERT_TRUE(cal->uniformitySetPrimaryMeasurements(targets, measurements));
    ASSERT_TRUE(cal->uniformitySetGridSize(n, n));
    const QRect g = QGuiApplication::screens().front()->geometry();
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) {
        // The middle of the cell in whole pixels: for a width of 1000 and n = 5, column 2 lies at
        // 5 * 1000 / 10 = 500.
        const int x = g.x() + (2 * c + 1) * g.width() / (2 * n), y = g.y() + (2 * r + 1) * g.height() / (2 * n);
        ASSERT_TRUE(cal->uniformitySetGridMeasurements(r, c, {colors.rgb(255, 255, 255)},
                                                       {colors.xyz(readAt(x, y, 255, 255, 255))}));
      }
    KvSimulatorSetInstrumentPosition(centre.x(), centre.y());
  }
  // The correction as the program applies it.
  void applyCorrection() {
    std::vector<uint16_t> scaling;
    // The order matters: the scaling is computed from the grid, handed over and saved while the
    // correction is off, and switched on last.
    ASSERT_TRUE(cal->setUniformity(false));
    ASSERT_TRUE(cal->uniformityStart());
    ASSERT_TRUE(cal->uniformityComputeScaling(scaling));
    ASSERT_EQ(scaling.size(), size_t{3 * VM_ZONE_COUNT});
    ASSERT_TRUE(cal->uniformitySetScaling(scaling));
    ASSERT_TRUE(cal->uniformitySave());
    ASSERT_TRUE(cal->setUniformity(true));
  }
  void SetUp() override {
    Temperon::SetUp();
    // The library's path goes into the environment before the binder is reset, so that it is
    // looked up afresh. The engine is needed here because colours are passed as its handles.
    qputenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so");
    vdt::binder::vantor().reset();
  }

  EngineColors colors;
};

TEST_F(Uniformity, ZoneScalingToTheDimmestZoneCutsTheCornerFallOffBelowTwoPercent) {
  connect();
  int rows = 0, columns = 0;
  ASSERT_TRUE(cal->uniformityDeviceGridSize(rows, columns));
  EXPECT_EQ(rows, VM_ZONE_ROWS);
  EXPECT_EQ(columns, VM_ZONE_COLUMNS);
  const double before = cornerFallOff();
  EXPECT_NEAR(before, kCornerFallOff, 0.005);
  // A grid of 3 is the smallest that still gives the interpolation its three points in each
  // direction, enough for a fall-off that grows with the square of the distance.
  for (int n : {5, 3}) {
    SCOPED_TRACE(n);
    // On the second pass the correction of the first is still on; measuring through it would give
    // a nearly even grid and a scaling that corrects nothing.
    ASSERT_TRUE(cal->setUniformity(false));
    measureGrid(n);
    applyCorrection();
    EXPECT_LT(cornerFallOff(), 0.02);
    // Every zone brought down to the dimmest, no further.
    const double middle = readAt(centre.x(), centre.y(), 255, 255, 255).Y;
    // The panel's white of 180, less 12 percent at the dimmest corner and a margin of 2 percent,
    // is about 155. A darker centre would mean the zones were scaled down too far.
    EXPECT_GT(middle, 180 * 0.88 * 0.98);
  }
  // Switched off, the panel is as it was; reset, neutral and off for good.
  ASSERT_TRUE(cal->setUniformity(false));
  EXPECT_NEAR(cornerFallOff(), before, 1e-6);
  ASSERT_TRUE(cal->setUniformity(true));
  EXPECT_LT(cornerFallOff(), 0.02);
  ASSERT_TRUE(cal->resetUniformity());
  EXPECT_NEAR(cornerFallOff(), before, 1e-6);
  std::vector<uint16_t> zones(3 * VM_ZONE_COUNT);
  // Starts at a value that is neither on nor off, so the check below also shows that the call has
  // filled it in.
  int32_t on = -1;
  ASSERT_EQ(VmGetZoneScaling(0, zones.data(), int32_t(zones.size()), &on), VM_OK);
  EXPECT_EQ(on, 0);
  EXPECT_EQ(zones, std::vector<uint16_t>(3 * VM_ZONE_COUNT, VM_ZONE_FULL));
}

TEST_F(Uniformity, TheScalingIsStoredWithTheCalibrationAndSentBack) {
  connect();
  targets();
  ASSERT_EQ(calibrate(), 1);
  measureGrid(5);
  applyCorrection();
  std::vector<uint16_t> saved(3 * VM_ZONE_COUNT);
  int32_t on = 0;
  ASSERT_EQ(VmGetZoneScaling(0, saved.data(), int32_t(saved.size()), &on), VM_OK);
  QTemporaryDir dir;
  const QString path = dir.filePath("Even.xml");
  ASSERT_TRUE(cal->stateSave(path, serial()));

  // The panel at start takes the stored calibration with its zones.
  ASSERT_EQ(VmAttach(0, "Calibrating Panel"), VM_OK);
  // The fresh panel must be uneven again, or the evenness after the transfer would prove nothing
  // about the file.
  EXPECT_NEAR(cornerFallOff(), kCornerFallOff, 0.005);
  ASSERT_TRUE(cal->stateLoad(path, serial()));
  observer->code = 0;
  ASSERT_TRUE(cal->startSendCalibration());
  ASSERT_TRUE(waitForCompletion(*observer));
  EXPECT_EQ(observer->code, 1);
  std::vector<uint16_t> sent(3 * VM_ZONE_COUNT);
  ASSERT_EQ(VmGetZoneScaling(0, sent.data(), int32_t(sent.size()), &on), VM_OK);
  // The zones are stored as integers, so they have to come back exactly, and the correction has to
  // be switched on with them.
  EXPECT_EQ(sent, saved);
  EXPECT_EQ(on, 1);
  EXPECT_LT(cornerFallOff(), 0.02);

  // A stored table past 13 bits or of another size is refused.
  const QByteArray text = fileText(path);
  // The second case puts two values within range in front of the stored ones, so that only the
  // count is wrong; the third adds a second, empty element.
  const QByteArray cases[] = {QByteArray(text).replace("<ZoneScaling>", "<ZoneScaling>8192 "),
                              QByteArray(text).replace("<ZoneScaling>", "<ZoneScaling>8191 8191 "),
                              QByteArray(text).replace("</ZoneScaling>", "</ZoneScaling><ZoneScaling/>")};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(cal->stateLoad(writeBadFile(dir, i, cases[i]), serial()));
  }
}

TEST_F(Uniformity, BadInputIsRefusedAndChangesNothing) {
  std::vector<uint16_t> scaling;
  int rows = 0, columns = 0;
  // These calls come before connect on purpose, as they need a selected monitor.
  EXPECT_FALSE(cal->uniformityDeviceGridSize(rows, columns));  // no monitor
  EXPECT_FALSE(cal->setUniformity(true));
  EXPECT_FALSE(cal->uniformityStart());
  connect();
  _KvColor* white = colors.rgb(255, 255, 255);
  _KvColor* light = colors.xyz({180, 0.3, 0.31});
  const std::vector<uint16_t> neutral(3 * VM_ZONE_COUNT, VM_ZONE_FULL);
  std::vector<uint16_t> tooStrong = neutral;
  // Only one value is raised, by one, so the table has the right size and is refused for its range
  // alone.
  tooStrong[4] = VM_ZONE_FULL + 1;
  // The calls are kept as functions and run later, once the grid is set to 3 x 3. Row 3 is then
  // the first row off the grid.
  const struct {
    const char* what;
    std::function<bool()> call;
  } cases[] = {
      {"no primaries", [&] { return cal->uniformitySetPrimaryMeasurements({}, {}); }},
      {"counts differ", [&] { return cal->uniformitySetPrimaryMeasurements({white}, {light, light}); }},
      {"white only", [&] { return cal->uniformitySetPrimaryMeasurements({white}, {light}); }},
      {"null handle", [&] { return cal->uniformitySetPrimaryMeasurements({nullptr}, {light}); }},
      {"target not RGB", [&] { return cal->uniformitySetPrimaryMeasurements({light}, {light}); }},
      {"grid of none", [&] { return cal->uniformitySetGridSize(0, 3); }},
      {"cell off the grid", [&] { return cal->uniformitySetGridMeasurements(3, 0, {white}, {light}); }},
      {"two colours for a cell", [&] { return cal->uniformitySetGridMeasurements(0, 0, {white, white}, {light, light}); }},
      {"measurement not XYZ", [&] { return cal->uniformitySetGridMeasurements(0, 0, {white}, {white}); }},
      {"scaling before the grid", [&] { return cal->uniformityComputeScaling(scaling); }},
      {"too few zones", [&] { return cal->uniformitySetScaling(std::vector<uint16_t>(VM_ZONE_COUNT, 100)); }},
      {"past 13 bits", [&] { return cal->uniformitySetScaling(tooStrong); }},
      {"nothing to save", [&] { return cal->uniformitySave(); }},
  };
  ASSERT_TRUE(cal->uniformitySetGridSize(3, 3));
  for (const auto& c : cases) EXPECT_FALSE(c.call()) << c.what;
  // A grid with a cell missing gives no scaling.
  measureGrid(3);
  // Setting the size again drops the cells measured just before, so after one new cell the other
  // eight are missing and zoneScaling gives nullopt.
  ASSERT_TRUE(cal->uniformitySetGridSize(3, 3));
  ASSERT_TRUE(cal->uniformitySetGridMeasurements(0, 0, {white}, {light}));
  EXPECT_FALSE(cal->uniformityComputeScaling(scaling));
  EXPECT_TRUE(scaling.empty());
  std::vector<uint16_t> zones(3 * VM_ZONE_COUNT);
  int32_t on = -1;
  ASSERT_EQ(VmGetZoneScaling(0, zones.data(), int32_t(zones.size()), &on), VM_OK);
  // Read from the monitor itself: none of the refused calls above has changed its zones or
  // switched the correction on.
  EXPECT_EQ(zones, neutral);
  EXPECT_EQ(on, 0);
}

TEST(TemperonBinder, TheEntryResolvesThroughTheBinder) {
  // The program loads the library from its bundle; here from the build.
  qputenv("VDT_TEMPERON_LIBRARY", TEMPERON_LIBRARY);
  vdt::binder::temperon().reset();
  auto* entry = vdt::binder::temperon().function<ColorCalibrator*()>("TemperonColorCalibrator");
  ASSERT_NE(entry, nullptr);
  // Equal pointers show that the entry found by name leads to the same single calibrator that the
  // tests reach by direct linking.
  EXPECT_EQ(entry(), ColorCalibrator::getInstance());
}

} // namespace

#include "TemperonTest.moc"
