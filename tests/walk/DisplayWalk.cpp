#include "DisplayWalk.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "DisplayHeldOut.h"
#include "Folders.h"
#include "LoginItem.h"
#include "display/CalibrationLoginItem.h"
#include "display/DisplayTimings.h"
#include "app/DisplayModelFactory.h"
#include "app/MainFrame.h"
#include "core/DisplayMeasurementInfo.h"
#include "measurement/MeasurementWidgetForm.h"
#include "PlatformScreens.h"
#include "app/ProgramStart.h"
#include "SanitizerDefaults.h"
#include "Screens.h"
#include "ShownWhole.h"
#include "TestSupport.h"
#include "WhitePoint.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"
#include "widgets/ColorSample.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace walk {

namespace {

MainFrame*& theFrame() {
  static MainFrame* frame = nullptr;
  return frame;
}

// Each suite's start: the monitor the user named before the first start.
const std::map<std::string, DisplayWalk::Start>& starts() {
  static const std::map<std::string, DisplayWalk::Start> table = {
      {"DisplayWalkDDC", {QStringLiteral("DDC Panel")}},
      {"DisplayWalkIdeal", {QStringLiteral("Ideal")}},
      {"DisplayWalkFirstRun", {QStringLiteral("Ideal")}},
      {"DisplayWalkDoors", {QStringLiteral("Ideal")}},
      {"DisplayWalkRunEnded", {QStringLiteral("Ideal")}},
      {"DisplayWalkEndedBySignal", {QStringLiteral("Ideal")}},
      {"DisplayWalkDied", {QStringLiteral("Ideal")}},
      // The base edition's printer walks: the third-generation handheld
      // scanning the prints of the virtual press by itself.
      {"BaseWalkPrinter", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // The second-generation handheld alone, another than the program's
      // default instrument: print QA, and a printer chart scanned after
      // Cancel.
      {"BaseWalkPrintQA", {QStringLiteral("Ideal"), "attach = Za Dav 2\n"}},
      {"BaseWalkPrintQAOtherHandheld", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkPrintQAReference", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkSecondHandheld", {QStringLiteral("Ideal"), "attach = Za Dav 2\n"}},
      // The second-generation scanning table, whose corners and pages the
      // simulated user sees to.
      {"BaseWalkTable", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      // The PLUS table; the simulated user lays its light box and the film
      // for the film chart's print.
      {"BaseWalkFilm", {QStringLiteral("Ideal"), "attach = Qe Tarvo 3 PLUS\n"}},
      // The PLUS handheld alone; the simulated user lays the light box, and
      // the film once the bare template is read.
      {"BaseWalkFilmHandheld", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      // The same on a busy host.
      {"BaseWalkFilmHandheldBusy", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      // The same, its first chart left mid-scan and come back to.
      {"BaseWalkFilmHandheldLeft", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmHandheldPrevious", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmHandheldLateContinue", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      // The film route straight and broken by a save and a new start at
      // each step (FilmBreakWalk.cpp), each run in a process of its own.
      {"BaseWalkFilmBreak", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmRoute", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      // The PLUS handheld alone, its filters changed by the simulated user.
      {"BaseWalkMismatchHome", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      // The colorimeter alone, on a panel whose corners are darker than its
      // centre.
      {"BaseWalkUniformity", {QStringLiteral("DDC Panel"), "attach = Qe Display 3\n"}},
      {"BaseWalkUniformityDoors", {QStringLiteral("DDC Panel"), "attach = Qe Display 3\n"}},
      // The files the uniformity walk saved, opened again in the program's
      // next start.
      {"BaseWalkUniformityAgain", {QStringLiteral("DDC Panel"), "attach = Qe Display 3\n"}},
      // The printer chart saved half-measured and taken up again after a
      // new start of the program, with the third-generation handheld.
      {"BaseWalkPartSaved", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkPartSavedAgain", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // The door walks over a chart measured in part.
      {"BaseWalkPrinterDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkFilmDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkTableDoors", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkPrinterDoorsLaterSteps", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkFilmDoorsLaterSteps", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkTableDoorsLaterSteps", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkTableDoorsLastSteps", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkFilmTableDoors", {QStringLiteral("Ideal"), "attach = Qe Tarvo 3 PLUS\n"}},
      {"BaseWalkFilmTableDoorsLaterSteps", {QStringLiteral("Ideal"), "attach = Qe Tarvo 3 PLUS\n"}},
      {"BaseWalkFilmTableDoorsLastSteps", {QStringLiteral("Ideal"), "attach = Qe Tarvo 3 PLUS\n"}},
      {"BaseWalkChartDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // The second-generation chart reader alone, fed the press's pages in
      // turn by the simulated user.
      {"BaseWalkChartReader", {QStringLiteral("Ideal"), "attach = Qe Sorta 2\n"}},
      {"BaseWalkFilmChartDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmLightBoxDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmIlluminant", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmSubstrateDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkFilmReprint", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\n"}},
      {"BaseWalkReaderWorkflowSaved", {QStringLiteral("Ideal"), "attach = Qe Sorta 2\n"}},
      {"BaseWalkFilmCaptions", {QStringLiteral("Ideal"), "attach = Qe Tarvo 3 PLUS\n"}},
      // The door walks of printer profiling with brightener correction.
      {"BaseWalkREZDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkREZDoorsLaterSteps", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkREZDoorsFurtherSteps", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkREZDoorsLastSteps", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      {"BaseWalkREZPageDoors", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // The same on the scanning table and on the chart reader, and print
      // QA on either, each attached alone.
      {"BaseWalkREZTableDoors", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkREZReaderDoors", {QStringLiteral("Ideal"), "attach = Qe Sorta 2\n"}},
      {"BaseWalkPrintQATableDoors", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkPrintQAReaderDoors", {QStringLiteral("Ideal"), "attach = Qe Sorta 2\n"}},
      {"BaseWalkMarks", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // A handheld, a scanning table and a chart reader, one of each family
      // the wedges are laid out for.
      {"BaseWalkWedges", {QStringLiteral("Ideal"), "attach = Za Dav 3 LA\nattach = Qe Tarvo 3\nattach = Qe Sorta\n"}},
      {"BaseWalkTablePartSaved", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      {"BaseWalkTablePartSavedAgain", {QStringLiteral("Ideal"), "attach = Qe Tarvo\n"}},
      // Display QA with the colorimeter and with the handheld in emission.
      {"BaseWalkDisplayQA", {QStringLiteral("Ideal")}},
      {"BaseWalkDisplayQADoors", {QStringLiteral("Ideal")}},
      // Advanced mode's display profiling: Display Settings over a run.
      {"BaseWalkDisplaySettings", {QStringLiteral("Ideal")}},
      // Print QA's door walk with the third-generation handheld.
      {"BaseWalkPrintQADoors", {QStringLiteral("Ideal"), "attach = Za Dav 3\n"}},
      // A display check before a quit and after the next start.
      {"BaseWalkRestart", {QStringLiteral("DDC Panel"), "attach = Qe Display 3\n"}},
  };
  return table;
}

// The start of the suites the command line runs; none when they want
// different starts or none of them is known.
std::optional<DisplayWalk::Start> startOfTheRun(std::string& problem) {
  std::optional<DisplayWalk::Start> start;
  std::string first;
  for (const std::string& suite : suitesThatRun()) {
    const auto known = starts().find(suite);
    if (known == starts().end()) {
      problem = "the suite " + suite + " has no start";
      return std::nullopt;
    }
    if (start && (start->monitor != known->second.monitor || start->simulator != known->second.simulator)) {
      problem = "the suites " + first + " and " + suite + " need starts of their own: run them one at a time";
      return std::nullopt;
    }
    start = known->second;
    first = suite;
  }
  if (!start)
    problem = "no walk to run";
  return start;
}

// What the user wrote before the first start: the instruments the simulator
// attaches and the monitor behind the screen. The base edition asks at its
// first start whether it may collect usage data; this user said no before.
void writeUserSettings(const DisplayWalk::Start& start) {
  const QString config = vdt::test::homeFolder() + QStringLiteral("/.config");
  vdt::test::writeFile(config + QStringLiteral("/KorvelDevice/Simulator.conf"), atWalkPace(start.simulator));
  vdt::test::writeFile(config + QStringLiteral("/Korvel/Ondrana.conf"), "[General]\nAllowAnalytics=false\n");
  vdt::test::writeFile(config + QStringLiteral("/VirtualMonitor/Monitors.conf"),
                       QStringLiteral("monitor = %1\n").arg(start.monitor).toUtf8());
}

// The walks of that suite in a new start of the program, once this one has
// quit.
int startAgain(const char* executableName, const char* suite) {
  return walk::startAgain(executableName, kEarlierHomeVariable, {std::string("--gtest_filter=") + suite + ".*"});
}

// The program started again once it has quit, running the suite's walks of
// the next start (its disabled ones).
int startAgainForTheNextStartsWalks(const char* executableName, const std::string& suite) {
  return walk::startAgain(executableName, vdt::test::kParentHome,
                          {"--gtest_filter=" + suite + ".DISABLED_*", "--gtest_also_run_disabled_tests"});
}

} // namespace

bool& homeShared() {
  static bool shared = false;
  return shared;
}

std::map<std::string, void (*)(const char*)>& beforeTheStart() {
  static std::map<std::string, void (*)(const char*)> table;
  return table;
}

int runDisplayWalks(int argc, char** argv) {
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  std::string problem;
  const std::optional<DisplayWalk::Start> start = startOfTheRun(problem);
  if (!start) {
    std::fprintf(stderr, "display walks: %s\n", problem.c_str());
    return 1;
  }
  // A walk's part in a process of its own, or a start after another, starts
  // where the walk's user is: what the user and the program wrote before.
  if (!homeShared() && qEnvironmentVariableIsEmpty(vdt::test::kParentHome))
    writeUserSettings(*start);
  // Nothing named for tests: the simulated user acts by itself, the
  // libraries come from the bundle beside the executable.
  for (const char* variable : {"KORVELDEVICE_SIMULATOR", "VIRTUALMONITOR", "VDT_VANTOR_LIBRARY",
                               "VDT_KORVELDEVICE_LIBRARY", "VDT_VIRTUALMONITOR_LIBRARY", "VDT_QUILLONDDC_LIBRARY",
                               "VDT_TEMPERON_LIBRARY", "VDT_NOCTO_LIBRARY", "VDT_KORVELSTANDARD_LIBRARY"})
    ::unsetenv(variable);

  for (const std::string& suite : suitesThatRun())
    if (const auto before = beforeTheStart().find(suite); before != beforeTheStart().end())
      before->second(argv[0]);
  const int result = runWalksWhenShown<MainFrame, StartOptions>(
      "display walks", theFrame(), [&](const StartOptions& options) { return runProgram(argc, argv, options); });
  const std::vector<std::string> ran = suitesThatRun();
  // Walks across a restart go on in the program's next start.
  if (std::find(ran.begin(), ran.end(), "BaseWalkRestart") != ran.end() && result == 0 &&
      qEnvironmentVariableIsEmpty(vdt::test::kParentHome))
    return startAgainForTheNextStartsWalks(argv[0], "BaseWalkRestart");
  // A first run left without saving: once the program has quit, the screen
  // has no profile and the login loads none.
  if (std::find(ran.begin(), ran.end(), "DisplayWalkFirstRun") != ran.end()) {
    const QStringList installed = vdt::desktop::installedScreenProfiles();
    const bool loginEntry = vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName));
    if (!installed.isEmpty() || loginEntry) {
      std::fprintf(stderr, "display walks: after the program quit the screen wears %s%s\n",
                   installed.join(QStringLiteral(", ")).toUtf8().constData(),
                   loginEntry ? " and the login loads a calibration" : "");
      return 1;
    }
  }
  // A walk that quit the program goes on in a new start of it, now that this
  // one has ended: the same executable in a process of its own, in this home.
  if (result == 0 && std::find(ran.begin(), ran.end(), "BaseWalkPartSaved") != ran.end())
    return startAgain(argv[0], "BaseWalkPartSavedAgain");
  if (result == 0 && std::find(ran.begin(), ran.end(), "BaseWalkTablePartSaved") != ran.end())
    return startAgain(argv[0], "BaseWalkTablePartSavedAgain");
  if (result == 0 && std::find(ran.begin(), ran.end(), "BaseWalkUniformity") != ran.end())
    return startAgain(argv[0], "BaseWalkUniformityAgain");
  // The print-QA workflow saved there is opened again after the user has
  // attached another handheld.
  if (result == 0 && std::find(ran.begin(), ran.end(), "BaseWalkPrintQA") != ran.end()) {
    vdt::test::writeFile(vdt::test::homeFolder() + QStringLiteral("/.config/KorvelDevice/Simulator.conf"),
                         atWalkPace(starts().at("BaseWalkPrintQAOtherHandheld").simulator));
    return startAgain(argv[0], "BaseWalkPrintQAOtherHandheld");
  }
  return result;
}

// ---------------------------------------------------------------- the reading check

namespace {

using vdt::binder::korvelDevice;

std::string kvText(KvHandle text) {
  const char* c = text ? korvelDevice().call(VDT_FN(KvStringGetCString), text) : nullptr;
  return c ? std::string(c) : std::string();
}

std::optional<QPoint>& placedAt() {
  static std::optional<QPoint> at;
  return at;
}

// The simulated user hangs the instruments where a run's instruction page
// asks for them, at the centre of the screen the run shows on, wherever an
// earlier run left them (a uniformity run at its last cell).
class HangsAtTheCentreWhereAsked : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->inherits("DisplayInstructionPageView"))
      if (auto* page = qobject_cast<QWidget*>(watched); page && page->screen())
        placeInstrument(page->screen()->geometry().center());
    return false;
  }
};

QPoint instrumentAt() {
  if (placedAt())
    return *placedAt();
  const QList<QScreen*> screens = QGuiApplication::screens();
  return screens.isEmpty() ? QPoint() : screens.front()->geometry().center();
}

// What the walk sees over the run at the instrument: a dialog or message
// box standing there, or any modal window; null when nothing is.
QWidget* windowOverTheRun(const QPoint& at) {
  if (QWidget* modal = QApplication::activeModalWidget())
    return modal;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && qobject_cast<QDialog*>(window) && window->frameGeometry().contains(at))
      return window;
  return nullptr;
}

// The patch a run shows under the instrument and the luminance the monitor
// sends for it there, over the instrument's spot as the simulated
// instruments read it (a disc of 12 pixels, on a grid of 3), with the room's
// light the screen reflects.
struct PaintedPatch {
  QColor centre;
  double luminance = 0;
};

std::optional<PaintedPatch> paintedUnderTheInstrument(QWidget* run, const QPoint& at) {
  QBackingStore* store = run->backingStore();
  const auto* image = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
  if (!image || image->isNull())
    return std::nullopt;
  const double ratio = image->devicePixelRatio();
  const auto pixel = [&](const QPoint& global) -> std::optional<QColor> {
    const QPoint local = run->mapFromGlobal(global) * ratio;
    if (!image->valid(local))
      return std::nullopt;
    return image->pixelColor(local);
  };
  PaintedPatch patch;
  const std::optional<QColor> centre = pixel(at);
  if (!centre)
    return std::nullopt;
  patch.centre = *centre;
  constexpr int kRadius = 12;
  constexpr double kStep = kRadius / 4.0;
  int points = 0;
  double sum = 0, reflectance = 0;
  for (double v = -kRadius + kStep / 2; v < kRadius; v += kStep)
    for (double u = -kRadius + kStep / 2; u < kRadius; u += kStep) {
      if (u * u + v * v > kRadius * kRadius)
        continue;
      const QPoint global = at + QPoint(int(u), int(v));
      const std::optional<QColor> c = pixel(global);
      if (!c)
        return std::nullopt;
      const int screen = vdt::binder::virtualMonitor().call(VDT_FN(VmScreenAt), global.x(), global.y());
      std::array<double, 3> xyz{};
      VmMonitorInfo info{};
      if (screen < 0 ||
          vdt::binder::virtualMonitor().call(VDT_FN(VmModelXYZ), screen, double(c->red()), double(c->green()),
                                             double(c->blue()), global.x(), global.y(), xyz.data()) != 0 ||
          vdt::binder::virtualMonitor().call(VDT_FN(VmDescribe), screen, &info) != 0)
        return std::nullopt;
      sum += xyz[1];
      reflectance += info.reflectance;
      ++points;
    }
  if (points == 0)
    return std::nullopt;
  // The simulated room: 500 lx, which a matte screen reflects as rho E / pi.
  patch.luminance = sum / points + reflectance / points * 500.0 / M_PI;
  return patch;
}

struct ReadingCheck {
  bool registered = false;
  RunReadings seen;
  // The patch of the reading out, and the patch that must be read again
  // (a reading of it showed something else).
  std::optional<PaintedPatch> out;
  std::optional<PaintedPatch> readAgain;
  QString readAgainWhy;
};

ReadingCheck& readingCheck() {
  static ReadingCheck check;
  return check;
}

QString colourText(const QColor& c) { return QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue()); }

void onCommandSent(int64_t, KvHandle command) {
  ReadingCheck& check = readingCheck();
  QStackedWidget* run = DisplayWalk::runWindow();
  if (!run || kvText(korvelDevice().call(VDT_FN(KvDeviceCommandGetCommandName), command)) != "Measure")
    return;
  ++check.seen.asked;
  const QPoint at = instrumentAt();
  if (QWidget* over = windowOverTheRun(at)) {
    ++check.seen.askedUnderAWindow;
    check.seen.findings << QStringLiteral("a reading was asked for while \"%1\" (%2) stood over the run")
                               .arg(over->windowTitle(), QLatin1String(over->metaObject()->className()));
  }
  check.out = paintedUnderTheInstrument(run, at);
  if (check.readAgain) {
    if (!check.out || check.out->centre != check.readAgain->centre)
      check.seen.findings << QStringLiteral("the run went on to %1 without reading %2 again (%3)")
                                 .arg(check.out ? colourText(check.out->centre) : QStringLiteral("a patch"),
                                      colourText(check.readAgain->centre), check.readAgainWhy);
    check.readAgain.reset();
  }
}

// The luminance of an emissive reading: Y of its XYZ, else its LUX over pi
// (the handheld's); none for other readings.
std::optional<double> readingLuminance(KvHandle set) {
  if (!set || korvelDevice().call(VDT_FN(KvMeasurementSetGetCount), set) < 1)
    return std::nullopt;
  const KvHandle measurement = korvelDevice().call(VDT_FN(KvMeasurementSetGetMeasurementAtIndex), set, int64_t(0));
  if (kvText(korvelDevice().call(VDT_FN(KvMeasurementGetMode), measurement)) != "Emissive")
    return std::nullopt;
  std::optional<double> xyzY, lux;
  const int64_t colours = korvelDevice().call(VDT_FN(KvMeasurementGetColorCount), measurement);
  for (int64_t i = 0; i < colours; ++i) {
    const KvHandle colour = korvelDevice().call(VDT_FN(KvMeasurementGetColorAtIndex), measurement, i);
    const std::string space = kvText(korvelDevice().call(VDT_FN(KvMeasurementColorGetColorSpace), colour));
    const KvHandle values = korvelDevice().call(VDT_FN(KvMeasurementColorCopyValues), colour);
    const int64_t count = korvelDevice().call(VDT_FN(KvArrayGetCount), values);
    if (space == "XYZ" && count >= 3)
      xyzY = korvelDevice().call(VDT_FN(KvNumberGetDouble),
                                 korvelDevice().call(VDT_FN(KvArrayGetValueAtIndex), values, int64_t(1)));
    else if (space == "LUX" && count >= 1)
      lux = korvelDevice().call(VDT_FN(KvNumberGetDouble),
                                korvelDevice().call(VDT_FN(KvArrayGetValueAtIndex), values, int64_t(0)));
    korvelDevice().call(VDT_FN(KvRelease), values);
  }
  if (xyzY)
    return xyzY;
  if (lux)
    return *lux / M_PI;
  return std::nullopt;
}

void onResponse(int64_t, KvHandle response) {
  ReadingCheck& check = readingCheck();
  // Nothing to look at outside a display run's readings.
  if (!check.out)
    return;
  const KvHandle command = korvelDevice().call(VDT_FN(KvDeviceCommandResponseCopyCommand), response);
  const std::string name = kvText(korvelDevice().call(VDT_FN(KvDeviceCommandGetCommandName), command));
  korvelDevice().call(VDT_FN(KvRelease), command);
  if (name != "Measure" || !check.out)
    return;
  const PaintedPatch patch = *check.out;
  check.out.reset();
  if (korvelDevice().call(VDT_FN(KvDeviceCommandResponseGetCode), response) != 0 ||
      !korvelDevice().call(VDT_FN(KvDeviceCommandResponseContainsMeasurementSet), response))
    return;
  const KvHandle set = korvelDevice().call(VDT_FN(KvDeviceCommandResponseCopyMeasurementSet), response);
  const std::optional<double> luminance = readingLuminance(set);
  korvelDevice().call(VDT_FN(KvRelease), set);
  if (!luminance)
    return;
  ++check.seen.answered;
  // The instruments' noise is a few tenths of a per cent.
  if (std::abs(*luminance - patch.luminance) > 0.03 * patch.luminance + 0.3) {
    check.readAgain = patch;
    check.readAgainWhy = QStringLiteral("it read %1 cd/m2 where the monitor sends %2")
                             .arg(*luminance, 0, 'f', 2)
                             .arg(patch.luminance, 0, 'f', 2);
  }
}

void startReadingCheck() {
  ReadingCheck& check = readingCheck();
  check.seen = RunReadings();
  check.out.reset();
  check.readAgain.reset();
  if (check.registered)
    return;
  check.registered = true;
  qApp->installEventFilter(new HangsAtTheCentreWhereAsked(qApp));
  const KvHandle centre = korvelDevice().call(VDT_FN(KvDeviceCenterGetDistributedCenter));
  constexpr int64_t kContext = 0x7ea1d;
  korvelDevice().call(VDT_FN(KvDeviceCenterRegisterCommandObserver), centre, kContext, KvHandle(0), &onCommandSent,
                      false);
  korvelDevice().call(VDT_FN(KvDeviceCenterRegisterCommandResponseObserver), centre, kContext, KvHandle(0), &onResponse,
                      false);
}

} // namespace

void placeInstrument(const QPoint& at) {
  placedAt() = at;
  korvelDevice().call(VDT_FN(KvSimulatorSetInstrumentPosition), int64_t(at.x()), int64_t(at.y()));
}

const RunReadings& runReadings() { return readingCheck().seen; }

void RunWindowClose::operator()() {
  if (sent_)
    return;
  QStackedWidget* run = DisplayWalk::runWindow();
  QWidget* page = run ? run->currentWidget() : nullptr;
  if (!page || !page->isVisible() || QLatin1String(page->metaObject()->className()) != pageClass_ ||
      !run->windowHandle())
    return;
  if (readingsOnThePage_ < 0) {
    readingsOnThePage_ = runReadings().answered;
    return;
  }
  if (runReadings().answered <= readingsOnThePage_)
    return;
  sent_ = true;
  const int askedBefore = runReadings().askedUnderAWindow;
  const std::shared_ptr<int> readings = readingsAtTheAnswer_;
  // The run window's question says what closing it does; the main window's
  // only that a measurement is running.
  answered_ = answers::message(mainWindow_ ? QStringLiteral("A display measurement is running")
                                           : QStringLiteral("Closing its window stops it"),
                               QStringLiteral("Cancel"),
                               [askedBefore, readings](QWidget*) {
                                 waitUntil([&] { return runReadings().askedUnderAWindow > askedBefore; },
                                           worldSpan(10000));
                                 *readings = runReadings().answered;
                               });
  QWindow* target = mainWindow_ ? DisplayWalk::frame()->windowHandle() : run->windowHandle();
  QCoreApplication::postEvent(target, new QCloseEvent);
}

// ---------------------------------------------------------------- the fixture

MainFrame* DisplayWalk::frame() { return theFrame(); }

void DisplayWalk::SetUp() {
  ASSERT_NE(frame(), nullptr) << "the program did not start";
  // The start took the simulated world's pace for the pauses that wait on
  // the screen and the instruments.
  ASSERT_EQ(DisplayTimings::current().patchSettleMs, DisplayTimings{}.atPace(kWalkPace).patchSettleMs);
  answers::begin();
  startReadingCheck();
}

void DisplayWalk::TearDown() {
  // Every walk, passed or not, leaves its last page as a screenshot and
  // fails on any window it did not expect.
  if (frame())
    keepScreenshot();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join("|").toStdString();
  // Every reading of the walk's runs was of the patch its run showed.
  EXPECT_TRUE(runReadings().findings.isEmpty())
      << runReadings().findings.size() << " findings in " << runReadings().answered << " readings:\n"
      << runReadings().findings.mid(0, 8).join(QLatin1Char('\n')).toStdString();
  answers::end();
}

QWidget* DisplayWalk::shownWidget(const QString& name, const QMetaObject& type) {
  // The windows raised last lie on top.
  QWidgetList windows = QApplication::topLevelWidgets();
  if (QWidget* active = QApplication::activeWindow())
    windows.prepend(active);
  for (QWidget* window : windows) {
    if (!window->isVisible())
      continue;
    if (window->objectName() == name && window->metaObject()->inherits(&type))
      return window;
    for (QWidget* child : window->findChildren<QWidget*>(name))
      if (child->isVisible() && child->metaObject()->inherits(&type))
        return child;
  }
  return nullptr;
}

void DisplayWalk::clickShown(const QString& name, int limitMs) {
  QWidget* control = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        control = shown(name);
        return control && control->isEnabled();
      },
      limitMs))
      << name.toStdString() << (control ? " is disabled" : " is not shown") << "; "
      << answers::unexpected().join("|").toStdString();
  click(control);
}

void DisplayWalk::chooseItem(const QString& comboName, const QString& item, bool expectChosen) {
  QComboBox* box = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        box = shown<QComboBox>(comboName);
        return box && box->isEnabled() && box->findText(item) >= 0;
      },
      20000))
      << comboName.toStdString() << " offers no \"" << item.toStdString() << "\""
      << [&] {
           QStringList items;
           for (int row = 0; box && row < box->count(); ++row)
             items << box->itemText(row);
           return ": it offers \"" + items.join(QStringLiteral("\", \"")).toStdString() + "\"";
         }();
  if (box->currentText() == item)
    return;
  click(box);
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }, 5000)) << comboName.toStdString();
  // The row chosen with the keys in the open list: a click would come
  // within the time the list keeps a click for the one that opened it.
  // The keys pass over the list's separators, as they do over any row it
  // does not offer.
  QTest::keyClick(list, Qt::Key_Home);
  for (int row = 0; row < box->findText(item); ++row)
    if (box->model()->index(row, box->modelColumn(), box->rootModelIndex()).flags() & Qt::ItemIsEnabled)
      QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !list->isVisible(); }, 5000));
  if (expectChosen)
    EXPECT_EQ(box->currentText(), item);
}

QList<double> readingsOf(const QList<KvCT::Patch>& patches) {
  QList<double> values;
  for (const KvCT::Patch& patch : patches)
    for (int i = 0; i < patch.measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* reading = nullptr;
      if (!patch.measuredColorByIndex(i, reading) || !reading)
        continue;
      for (int j = 0; j < reading->colorValueCount(); ++j) {
        KvCT::ColorValue* value = nullptr;
        if (reading->colorValueByIndex(j, value) && value)
          for (const double coordinate : value->coordinates())
            values << coordinate;
      }
    }
  return values;
}

namespace {

// The readings of the patches by place; with `spectrumAlone` a reading with
// a spectrum gives that alone.
HeldReadings readingsByPlace(const QList<KvCT::Patch>& patches, bool spectrumAlone) {
  QList<const KvCT::Patch*> read;
  for (const KvCT::Patch& patch : patches)
    if (patch.measuredColorCount() > 0)
      read << &patch;
  // Stable: patches without a place (a display run's) keep the run's order.
  std::stable_sort(read.begin(), read.end(), [](const KvCT::Patch* a, const KvCT::Patch* b) {
    const auto place = [](const KvCT::Patch* patch) {
      return std::make_tuple(patch->location().page(), patch->location().row(), patch->location().column());
    };
    return place(a) < place(b);
  });
  HeldReadings held;
  held.patches = int(read.size());
  for (const KvCT::Patch* patch : read) {
    held.values << patch->location().page() << patch->location().row() << patch->location().column();
    // Each reading's values by its condition and colour space: the order a
    // patch keeps them in is no part of the reading (a file read back may
    // list the L*a*b* after the spectrum).
    std::vector<std::tuple<int, int, std::vector<double>>> values;
    for (int i = 0; i < patch->measuredColorCount(); ++i) {
      KvCT::MeasuredColorValue* reading = nullptr;
      if (!patch->measuredColorByIndex(i, reading) || !reading)
        continue;
      KvCT::ColorValue* spectrum = nullptr;
      if (spectrumAlone && reading->colorValue(KvCT::KvCS_Spectral, spectrum) && spectrum) {
        values.emplace_back(int(reading->measurementCondition()), int(spectrum->colorSpace()), spectrum->coordinates());
        continue;
      }
      for (int j = 0; j < reading->colorValueCount(); ++j) {
        KvCT::ColorValue* value = nullptr;
        if (reading->colorValueByIndex(j, value) && value)
          values.emplace_back(int(reading->measurementCondition()), int(value->colorSpace()), value->coordinates());
      }
    }
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
      return std::make_pair(std::get<0>(a), std::get<1>(a)) < std::make_pair(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& value : values)
      for (const double coordinate : std::get<2>(value))
        held.values << coordinate;
  }
  return held;
}

}  // namespace

HeldReadings heldReadingsOf(const QList<KvCT::Patch>& patches) { return readingsByPlace(patches, false); }

HeldReadings readingsAsKept(const QList<KvCT::Patch>& patches) { return readingsByPlace(patches, true); }

HeldReadings displayRunHeld() {
  QList<KvCT::Patch> all;
  DisplayWalk::frame()->displayModelFactory()->measurementInfo()->allPatches(all);
  return heldReadingsOf(all);
}

QList<double> displayRunReadings() {
  QList<KvCT::Patch> all;
  DisplayWalk::frame()->displayModelFactory()->measurementInfo()->allPatches(all);
  return readingsOf(all);
}

void reMeasureAsksFirst(DisplayWalk& walk, const QString& question, const std::function<QList<double>()>& readings,
                        const QString& shot) {
  const QList<double> held = readings();
  ASSERT_FALSE(held.isEmpty()) << "nothing was measured";
  {
    const auto stayed =
        answers::message(question, QStringLiteral("Yes"), [&walk, shot](QWidget*) { walk.keepScreenshot(shot); });
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
    EXPECT_TRUE(waitUntil([&] { return *stayed; }, 10000))
        << "Re-Measure asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    // The click's handler has run: a run it started would be up now.
    QCoreApplication::processEvents();
    ASSERT_EQ(DisplayWalk::runWindow(), nullptr) << "Yes kept the readings, and a new run started";
    EXPECT_EQ(readings(), held) << "Re-Measure: the readings went";
    answers::forgetExpected();
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }
  const auto dropped = answers::message(question, QStringLiteral("No"));
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([] { return DisplayWalk::runWindow() != nullptr; }, 20000)) << DisplayWalk::describeScreen();
  EXPECT_TRUE(*dropped) << "Re-Measure asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(readings().isEmpty()) << "No kept the readings";
  // The user stops the new run at once.
  const auto stopped = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
  QCoreApplication::postEvent(DisplayWalk::runWindow()->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *stopped && !DisplayWalk::runWindow(); }, 60000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  answers::forgetExpected();
  QCoreApplication::processEvents();
  EXPECT_TRUE(readings().isEmpty()) << "the stopped run left readings";
  // Nothing is left to ask about: neither what was let go nor the stopped run.
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the leave question asked about readings that are gone: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

void reMeasureCancelledPartWay(DisplayWalk& walk, const QString& question, const char* pageClass, int readings) {
  // Re-Measure answered so that it measures: No lets the readings go.
  const auto letGo = answers::message(question, QStringLiteral("No"));
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([] { return DisplayWalk::runWindow() != nullptr; }, 20000)) << DisplayWalk::describeScreen();
  EXPECT_TRUE(*letGo) << "Re-Measure asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(DisplayWalk::nextUntilRunPage(pageClass))
      << "the run ended before its page " << pageClass << "\n" << DisplayWalk::describeScreen();
  const int before = runReadings().answered;
  ASSERT_TRUE(waitUntil([&] { return !DisplayWalk::runWindow() || runReadings().answered >= before + readings; }, 60000))
      << DisplayWalk::describeScreen();
  QStackedWidget* run = DisplayWalk::runWindow();
  ASSERT_NE(run, nullptr) << "the run ended before it was cancelled";
  QAbstractButton* cancel = nullptr;
  for (auto* button : run->findChildren<QAbstractButton*>(QStringLiteral("cancelButton")))
    if (button->isVisible() && button->isEnabled())
      cancel = button;
  ASSERT_NE(cancel, nullptr) << "the run's page offers no Cancel\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(click(cancel));
  ASSERT_TRUE(waitUntil([] { return !DisplayWalk::runWindow(); }, 60000))
      << "the run went on after Cancel\n" << DisplayWalk::describeScreen();
  answers::forgetExpected();
}

void DisplayWalk::waitForLandingPage() {
  ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("_landingsView")) != nullptr; }, 30000));
}

void DisplayWalk::chooseDisplayInstrument(const QString& instrument) {
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("cboDefaultDisplayDevice"), instrument));
}

std::string DisplayWalk::describeScreen() {
  QString text;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible())
      continue;
    text += QStringLiteral("window %1 \"%2\" %3\n")
                .arg(QLatin1String(window->metaObject()->className()), window->windowTitle(),
                     window->objectName());
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        continue;
      QString shownText;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        shownText = b->text() + (b->isEnabled() ? QString() : QStringLiteral(" (disabled)")) +
                    (b->isCheckable() ? (b->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) : QString());
      else if (auto* c = qobject_cast<QComboBox*>(w))
        shownText = c->currentText();
      else if (auto* l = qobject_cast<QLabel*>(w))
        shownText = l->text();
      if (!shownText.trimmed().isEmpty())
        text += QStringLiteral("  %1 \"%2\"\n").arg(w->objectName(), shownText.simplified().left(120));
    }
  }
  return text.toStdString();
}

void DisplayWalk::clickNext() { clickShown(QStringLiteral("_nextButton")); }

void DisplayWalk::clickHome() { clickShown(QStringLiteral("_homeButton")); }

void DisplayWalk::closeAndKeep(const QString& question, const QString& shot, const char* what) {
  const auto asked = answers::message(question, QStringLiteral("Yes"), [this, shot](QWidget*) { keepScreenshot(shot); });
  QCoreApplication::postEvent(frame()->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *asked; }, 20000))
      << "the close request asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  ASSERT_TRUE(frame()->isVisible()) << "the window went with " << what;
}

void DisplayWalk::doorAsksAndYesKeeps(const QString& question, const QString& door) {
  const int step = currentStep();
  const auto asked = answers::message(question, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(clickShown(door));
  ASSERT_TRUE(waitUntil([&] { return *asked; }, 20000))
      << door.toStdString() << " asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  EXPECT_EQ(currentStep(), step) << door.toStdString();
}

void DisplayWalk::expectHelpForTheStepInView() {
  auto* title = shown<QLabel>(QStringLiteral("_titleLabel"));
  ASSERT_NE(title, nullptr) << describeScreen();
  const QString step = title->text();
  auto helpShown = [] {
    QWidget* pane = shown(QStringLiteral("_helpDockWidget"));
    auto* browser = pane ? pane->findChild<QTextBrowser*>() : nullptr;
    return browser && browser->isVisible() ? browser->documentTitle() : QString();
  };
  auto pressF1 = [] {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : static_cast<QWidget*>(frame()), Qt::Key_F1);
  };
  pressF1();
  ASSERT_TRUE(waitUntil([&] { return helpShown() == step; }, 10000))
      << "F1 on \"" << step.toStdString() << "\" shows the help \"" << helpShown().toStdString() << "\"\n"
      << describeScreen();
  // Pressed again, the pane goes back to what the step shows beside it
  // (which may be the help itself).
  pressF1();
  ASSERT_TRUE(waitUntil([&] { return helpShown().isEmpty() || helpShown() == step; }, 10000)) << describeScreen();
  ASSERT_TRUE(shown<QLabel>(QStringLiteral("_titleLabel")) && shown<QLabel>(QStringLiteral("_titleLabel"))->text() == step)
      << "F1 left the step \"" << step.toStdString() << "\"";
}

// ---------------------------------------------------------------- display profiling

namespace {

// A run measures some hundred patches a second or so apart.
constexpr int kRunLimitMs = 420000;

// The end of the program's display log: what a walk that waited in vain
// left behind.
std::string displayLogTail() {
  const QDir logs(vdt::test::homeFolder() + QStringLiteral("/.local/state/Verdanto Display"));
  QStringList lines;
  QFile file(logs.filePath(QCoreApplication::applicationName() + QStringLiteral("DisplayLogger.txt")));
  if (file.open(QIODevice::ReadOnly))
    lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  return lines.mid(std::max(0, int(lines.size()) - 80)).join(QLatin1Char('\n')).toStdString();
}

// Whether the check box's label reads against what lies behind it (the
// lightness of its text pixels far from that of the rest) and, ticked, its
// tick against its box.
bool labelReads(QCheckBox* box, QString* why) {
  QStyleOptionButton option;
  option.initFrom(box);
  option.text = box->text();
  const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
  // As the window shows it, over whatever lies behind the box.
  QWidget* window = box->window();
  const QImage drawn = window->grab(QRect(box->mapTo(window, text.topLeft()), text.size())).toImage();
  std::vector<int> lightness;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      lightness.push_back(drawn.pixelColor(x, y).lightness());
  if (lightness.empty())
    return true;
  std::vector<int> sorted = lightness;
  std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
  const int behind = sorted[sorted.size() / 2];
  long sum = 0, count = 0;
  for (int l : lightness)
    if (std::abs(l - behind) > 40) {
      sum += l;
      ++count;
    }
  const int shown = count ? int(sum / count) : behind;
  *why = QStringLiteral("\"%1\": text %2 on %3").arg(box->text()).arg(shown).arg(behind);
  if (count <= 10 || std::abs(shown - behind) < 100)
    return false;
  if (!box->isChecked())
    return true;
  // A ticked box shows its tick: inside the box's border, the darkest and
  // the lightest far apart.
  const QRect mark =
      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).adjusted(3, 3, -3, -3);
  const QImage indicator = window->grab(QRect(box->mapTo(window, mark.topLeft()), mark.size())).toImage();
  int darkest = 255, lightest = 0;
  for (int y = 0; y < indicator.height(); ++y)
    for (int x = 0; x < indicator.width(); ++x) {
      darkest = std::min(darkest, indicator.pixelColor(x, y).lightness());
      lightest = std::max(lightest, indicator.pixelColor(x, y).lightness());
    }
  *why = QStringLiteral("\"%1\": tick %2 on %3").arg(box->text()).arg(darkest).arg(lightest);
  return lightest - darkest >= 100;
}

} // namespace

QStackedWidget* DisplayWalk::runWindow() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window->inherits("FullScreenStackedWidget"))
      return qobject_cast<QStackedWidget*>(window);
  return nullptr;
}

bool DisplayWalk::nextUntilRunPage(const char* pageClass, int limitMs) {
  bool shown = false;
  waitUntil(
      [&] {
        QStackedWidget* run = runWindow();
        if (!run)
          return true;
        if (QWidget* page = run->currentWidget(); page && page->isVisible() && page->inherits(pageClass))
          return shown = true;
        for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
          if (next->isVisible() && next->isEnabled()) {
            click(next);
            break;
          }
        return false;
      },
      limitMs);
  return shown;
}

void DisplayWalk::startProfiling(const QString& instrument) {
  // From wherever the walk before left the program: Home.
  if (!shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(instrument));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_displayProfilingButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 16 && shown(QStringLiteral("whitePointComboBox")); }, 20000))
      << describeScreen();
}

void DisplayWalk::startRun(bool dispilot, bool manualAdjustment) {
  ASSERT_TRUE(waitUntil([] { return currentStep() == 19 && shown(QStringLiteral("btnStartMeasurement")); }, 20000))
      << describeScreen();
  for (const auto& [name, wanted] : {std::pair{QStringLiteral("enableDDCCheckBox"), dispilot},
                                     std::pair{QStringLiteral("preCalCheckBox"), manualAdjustment}}) {
    auto* box = shown<QCheckBox>(name);
    ASSERT_NE(box, nullptr) << name.toStdString() << "\n" << describeScreen();
    if (box->isChecked() != wanted)
      ASSERT_NO_FATAL_FAILURE(click(box));
    ASSERT_EQ(box->isChecked(), wanted) << name.toStdString();
  }
  // The colorimeter asks once whether it rests flat on the screen.
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  // What the screen wore before the run: what it shows again after it.
  QFile worn(vdt::desktop::screens().value(0).profilePath);
  profileBeforeRun_ = worn.open(QIODevice::ReadOnly) ? worn.readAll() : QByteArray();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([] { return runWindow() != nullptr; }, 20000)) << describeScreen();
}

void DisplayWalk::measure(bool dispilot, bool manualAdjustment, QStringList* pages,
                          const std::function<void()>& eachLook) {
  // The program says when the measuring is done.
  const auto done = answers::message(QStringLiteral("Measurement successfully completed"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(startRun(dispilot, manualAdjustment));
  QStringList seen, unreadable;
  // Next on every page as soon as it is offered; the simulated user places
  // and turns the instrument by itself. The check boxes a page offers read
  // against its windows.
  const bool ended = waitUntil(
      [&] {
        QStackedWidget* run = runWindow();
        if (!run)
          return true;
        if (eachLook)
          eachLook();
        if (QWidget* page = run->currentWidget(); page && page->isVisible()) {
          const QString name = QLatin1String(page->metaObject()->className());
          if (seen.isEmpty() || seen.last() != name)
            seen << name;
          for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
            QString why;
            if (box->isVisible() && !labelReads(box, &why) && !unreadable.contains(why))
              unreadable << why;
          }
        }
        for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
          if (next->isVisible() && next->isEnabled()) {
            click(next);
            break;
          }
        return false;
      },
      kRunLimitMs);
  ASSERT_TRUE(ended) << "the run stayed on " << seen.join(QStringLiteral(", ")).toStdString() << "\n"
                     << describeScreen() << "\n" << displayLogTail();
  if (pages)
    *pages = seen;
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(waitUntil([&] { return *done; }, 60000))
      << "no word that the measuring is done; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
      << describeScreen();
  answers::forgetExpected();
}

namespace {

// The emissive XYZ of a patch's reading, when it has one.
std::optional<std::array<double, 3>> readingXyz(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::ColorValue* xyz = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, reading) || !reading || !reading->colorValue(KvCT::KvCS_XYZ, xyz) ||
      !xyz || xyz->coordinates().size() < 3)
    return std::nullopt;
  return std::array<double, 3>{xyz->coordinates()[0], xyz->coordinates()[1], xyz->coordinates()[2]};
}

bool isFullWhite(const KvCT::Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  return patch.targetColor(KvCT::KvCS_RGB, target) && target &&
         target->coordinates() == std::vector<double>{255.0, 255.0, 255.0};
}

// A reading as sRGB shows it: relative to the white, adapted to D50 by
// Bradford and through LittleCMS's sRGB profile, relative colorimetric.
QColor asSrgb(const std::array<double, 3>& xyz, const std::array<double, 3>& white) {
  static cmsHPROFILE xyzProfile = cmsCreateXYZProfile();
  static cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  static cmsHTRANSFORM toSrgb =
      cmsCreateTransform(xyzProfile, TYPE_XYZ_DBL, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
  const cmsCIEXYZ own{xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]};
  const cmsCIEXYZ from{white[0] / white[1], 1.0, white[2] / white[1]};
  cmsCIEXYZ adapted{};
  cmsAdaptToIlluminant(&adapted, &from, cmsD50_XYZ(), &own);
  uint8_t rgb[3] = {0, 0, 0};
  cmsDoTransform(toSrgb, &adapted, rgb, 1);
  return QColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

void DisplayWalk::expectChartDrawnAsMeasured() {
  auto* view = shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  ASSERT_TRUE(view && view->scene()) << describeScreen();
  QCoreApplication::processEvents();
  QList<ColorSample*> samples;
  std::optional<std::array<double, 3>> white;
  for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
    if (auto* sample = dynamic_cast<ColorSample*>(item)) {
      samples << sample;
      if (!white && isFullWhite(sample->patch()))
        white = readingXyz(sample->patch());
    }
  ASSERT_FALSE(samples.isEmpty()) << "the chart shows no patch";
  ASSERT_TRUE(white.has_value()) << "the chart holds no measured white";
  const QImage drawn = view->viewport()->grab().toImage();
  int measured = 0;
  QStringList black, wrong;
  for (ColorSample* sample : samples) {
    const std::optional<std::array<double, 3>> xyz = readingXyz(sample->patch());
    if (!xyz)
      continue;
    ++measured;
    // Inside the lower-right triangle, the measured half, clear of the outline.
    const QPoint at = view->mapFromScene(sample->mapToScene(QPointF(0.75, 0.75) * sample->size()));
    const QColor shown = drawn.pixelColor(at);
    const QColor wanted = asSrgb(*xyz, *white);
    const QString line = QStringLiteral("Y %1 drawn %2, measured %3").arg((*xyz)[1], 0, 'f', 2).arg(shown.name(), wanted.name());
    if (std::max({shown.red(), shown.green(), shown.blue()}) < 8 && std::max({wanted.red(), wanted.green(), wanted.blue()}) > 24)
      black << line;
    else if (std::abs(shown.red() - wanted.red()) > 6 || std::abs(shown.green() - wanted.green()) > 6 ||
             std::abs(shown.blue() - wanted.blue()) > 6)
      wrong << line;
  }
  // The target halves as the screen shows them: through the profile it
  // wore before the run (as the program's own drawing takes it, absolute
  // colorimetric from sRGB), else as they are.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE worn = profileBeforeRun_.isEmpty()
                         ? nullptr
                         : cmsOpenProfileFromMem(profileBeforeRun_.constData(), cmsUInt32Number(profileBeforeRun_.size()));
  cmsHTRANSFORM throughScreen =
      worn ? cmsCreateTransform(srgb, TYPE_RGB_DBL, worn, TYPE_RGB_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0) : nullptr;
  QStringList wrongTargets;
  for (ColorSample* sample : samples) {
    KvCT::ColorValue* target = nullptr;
    if (!readingXyz(sample->patch()) || !sample->patch().targetColor(KvCT::KvCS_RGB, target) || !target ||
        target->coordinates().size() != 3)
      continue;
    double rgb[3] = {target->coordinates()[0] / 255, target->coordinates()[1] / 255, target->coordinates()[2] / 255};
    if (throughScreen) {
      const double in[3] = {rgb[0], rgb[1], rgb[2]};
      cmsDoTransform(throughScreen, in, rgb, 1);
    }
    const QColor wanted(std::clamp(int(std::lround(rgb[0] * 255)), 0, 255),
                        std::clamp(int(std::lround(rgb[1] * 255)), 0, 255),
                        std::clamp(int(std::lround(rgb[2] * 255)), 0, 255));
    const QPoint at = view->mapFromScene(sample->mapToScene(QPointF(0.25, 0.25) * sample->size()));
    const QColor shown = drawn.pixelColor(at);
    if (std::abs(shown.red() - wanted.red()) > 6 || std::abs(shown.green() - wanted.green()) > 6 ||
        std::abs(shown.blue() - wanted.blue()) > 6)
      wrongTargets << QStringLiteral("target %1,%2,%3 drawn %4, the screen shows %5")
                          .arg(target->coordinates()[0])
                          .arg(target->coordinates()[1])
                          .arg(target->coordinates()[2])
                          .arg(shown.name(), wanted.name());
  }
  if (throughScreen)
    cmsDeleteTransform(throughScreen);
  if (worn)
    cmsCloseProfile(worn);
  cmsCloseProfile(srgb);
  EXPECT_TRUE(wrongTargets.isEmpty()) << wrongTargets.size() << " target halves not drawn as the screen ("
                                      << (worn ? "its profile before the run" : "no profile")
                                      << ") shows them:\n"
                                      << wrongTargets.mid(0, 8).join(QLatin1Char('\n')).toStdString();
  EXPECT_GT(measured, 0) << "no patch of the chart is measured";
  EXPECT_TRUE(black.isEmpty()) << black.size() << " of " << measured << " measured halves drawn black:\n"
                               << black.mid(0, 8).join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " of " << measured << " measured halves not drawn as measured:\n"
                               << wrong.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

void DisplayWalk::expectScreenWithoutProfile() {
  const vdt::desktop::ScreenInfo screen = vdt::desktop::screens().value(0);
  EXPECT_FALSE(QFileInfo::exists(screen.profilePath)) << "the screen wears " << screen.profilePath.toStdString();
  EXPECT_TRUE(vdt::desktop::installedScreenProfiles().isEmpty())
      << vdt::desktop::installedScreenProfiles().join(QStringLiteral(", ")).toStdString();
  EXPECT_FALSE(vdt::desktop::isLoginItemInstalled(QLatin1String(CalibrationLoginItem::kName)))
      << "the login loads a calibration: " << vdt::desktop::loginItemPath(QLatin1String(CalibrationLoginItem::kName)).toStdString();
  const auto ramps = videoCardRamps();
  double worst = 0;
  for (size_t c = 0; c < 3; ++c)
    for (size_t i = 0; i < 256; ++i)
      worst = std::max(worst, std::abs(ramps[c][i] - i / 255.0));
  EXPECT_LE(worst, 1e-3) << "the video card's curves are not linear";
}

void DisplayWalk::calibrateHandheld() {
  ASSERT_TRUE(waitUntil([] { return currentStep() == 19; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("calibrateButton")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* start = shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
        return start && start->isEnabled();
      },
      60000))
      << describeScreen();
}

void DisplayWalk::saveProfile(const QString& name, QString* path) {
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 20 && shown(QStringLiteral("createProfileButton")); }, 20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(typeInto(shown<QLineEdit>(QStringLiteral("profileNameLineEdit")), name));
  // While the box says the profile is saved, the display already wears it.
  const QString saving = QDir(vdt::desktop::userIccFolder()).filePath(name);
  const auto installedWhileTold = std::make_shared<bool>(false);
  const auto saved = answers::message(QStringLiteral("Profile saved successfully"), QStringLiteral("OK"),
                                      [saving, installedWhileTold](QWidget*) {
                                        QFile assigned(vdt::desktop::screens().value(0).profilePath), made(saving);
                                        *installedWhileTold = assigned.open(QIODevice::ReadOnly) &&
                                                              made.open(QIODevice::ReadOnly) &&
                                                              assigned.readAll() == made.readAll();
                                      });
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("createProfileButton")));
  ASSERT_TRUE(waitUntil([&] { return *saved; }, 120000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(*installedWhileTold) << "the box said the profile was saved before the display wore it";
  *path = QDir(vdt::desktop::userIccFolder()).filePath(shown<QLineEdit>(QStringLiteral("profileNameLineEdit"))->text());
}

void DisplayWalk::expectProfileInstalledWithItsCalibration(const QString& profile) {
  ASSERT_TRUE(QFileInfo(profile).isFile()) << profile.toStdString();
  // The display's own profile is the new one.
  const QString assigned = vdt::desktop::screens().value(0).profilePath;
  ASSERT_TRUE(QFileInfo(assigned).isFile()) << assigned.toStdString();
  QFile a(assigned), b(profile);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll()) << assigned.toStdString() << " is not " << profile.toStdString();
  // Its calibration curves are in the video card.
  cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  ASSERT_NE(opened, nullptr);
  const auto* curves = static_cast<cmsToneCurve* const*>(cmsReadTag(opened, cmsSigVcgtTag));
  ASSERT_NE(curves, nullptr) << "the profile holds no calibration curves";
  const auto ramps = videoCardRamps();
  double worst = 0;
  bool identity = true;
  for (size_t c = 0; c < 3; ++c)
    for (size_t i = 0; i < 256; ++i) {
      const double level = i / 255.0;
      const double curve = cmsEvalToneCurveFloat(curves[c], float(level));
      worst = std::max(worst, std::abs(curve - ramps[c][i]));
      identity = identity && std::abs(ramps[c][i] - level) < 1e-3;
    }
  cmsCloseProfile(opened);
  EXPECT_LE(worst, 2.0 / 65535) << "the video card's ramps are not the profile's curves";
  EXPECT_FALSE(identity) << "the video card holds no calibration";
}

void DisplayWalk::expectProfileFollowsTheMonitor(const QString& profile, double mean, double darkMean) {
  cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
  ASSERT_NE(opened, nullptr);
  const auto* chad = static_cast<const double*>(cmsReadTag(opened, cmsSigChromaticAdaptationTag));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM there = cmsCreateTransform(opened, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  ASSERT_TRUE(chad && there);
  // The screen reflects the simulated room's light as a matte surface: its
  // 500 lx of a 5000 K black body at start, x 0.3451, y 0.3516.
  VmMonitorInfo info{};
  ASSERT_EQ(vdt::binder::virtualMonitor().call(VDT_FN(VmDescribe), 0, &info), 0);
  const double flareY = info.reflectance * 500.0 / M_PI;
  const std::array<double, 3> flare{flareY * 0.3451 / 0.3516, flareY, flareY * (1 - 0.3451 - 0.3516) / 0.3516};
  const QPoint centre = QGuiApplication::screens().front()->geometry().center();
  const auto seen = [&](const std::array<double, 3>& rgb) {
    std::array<double, 3> xyz{};
    EXPECT_EQ(vdt::binder::virtualMonitor().call(VDT_FN(VmModelXYZ), 0, rgb[0] * 255, rgb[1] * 255, rgb[2] * 255,
                                                  centre.x(), centre.y(), xyz.data()),
              0);
    for (size_t i = 0; i < 3; ++i)
      xyz[i] += flare[i];
    return xyz;
  };
  const std::array<double, 3> white = seen({1, 1, 1});
  const vdt::test::HeldOutFigures f = vdt::test::heldOutThroughProfile(
      there,
      [&](const std::array<double, 3>& rgb) {
        const std::array<double, 3> xyz = seen(rgb);
        std::array<double, 3> relative{};
        for (size_t r = 0; r < 3; ++r)
          relative[r] = (chad[3 * r] * xyz[0] + chad[3 * r + 1] * xyz[1] + chad[3 * r + 2] * xyz[2]) / white[1];
        return relative;
      },
      1000);
  cmsDeleteTransform(there);
  cmsCloseProfile(lab);
  cmsCloseProfile(opened);
  // Kept in the test report rather than printed on every walk.
  RecordProperty("profileAgainstMonitor", QStringLiteral("mean %1, below L* 10 %2 ΔE2000")
                                              .arg(f.mean, 0, 'f', 3)
                                              .arg(f.darkMean, 0, 'f', 3)
                                              .toStdString());
  EXPECT_LE(f.mean, mean);
  EXPECT_LE(f.darkMean, darkMean);
}

void DisplayWalk::expectWhiteReached(double x, double y, double luminance) {
  const std::array<double, 3> white = emittedWhite();
  const double sum = white[0] + white[1] + white[2];
  const double emittedX = white[0] / sum, emittedY = white[1] / sum;
  const double distance = vdt::test::deltaUv(white, x, y);
  // Kept in the test report rather than printed on every walk.
  RecordProperty("emittedWhite", QStringLiteral("%1 cd/m2, x %2, y %3, du'v' %4 from the target")
                                     .arg(white[1], 0, 'f', 2)
                                     .arg(emittedX, 0, 'f', 4)
                                     .arg(emittedY, 0, 'f', 4)
                                     .arg(distance, 0, 'f', 4)
                                     .toStdString());
  EXPECT_LE(distance, 0.003) << "the monitor emits x " << emittedX << ", y " << emittedY;
  EXPECT_NEAR(white[1], luminance, 2.0);
}

void DisplayWalk::showResults(const QString& targetWhite, const QString& targetLuminance) {
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("resultsButton")));
  const auto text = [](const char* name) {
    auto* label = shown<QLabel>(QLatin1String(name));
    return label ? label->text() : QString();
  };
  ASSERT_TRUE(waitUntil([&] { return !text("lblAchievedWhitexy").isEmpty(); }, 10000)) << describeScreen();
  EXPECT_EQ(text("lblTargetWhitexy"), targetWhite);
  EXPECT_EQ(text("lblTargetLuminance"), targetLuminance);
  const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
  const auto numbers = [&](const QString& shownText) {
    QList<double> found;
    for (auto it = number.globalMatch(shownText); it.hasNext();)
      found << it.next().captured().toDouble();
    return found;
  };
  const QList<double> wantedWhite = numbers(targetWhite), reachedWhite = numbers(text("lblAchievedWhitexy"));
  ASSERT_EQ(reachedWhite.size(), 2) << text("lblAchievedWhitexy").toStdString();
  ASSERT_EQ(wantedWhite.size(), 2);
  EXPECT_NEAR(reachedWhite[0], wantedWhite[0], 0.002);
  EXPECT_NEAR(reachedWhite[1], wantedWhite[1], 0.002);
  const QList<double> reachedLuminance = numbers(text("lblAchievedLuminance"));
  ASSERT_FALSE(reachedLuminance.isEmpty()) << text("lblAchievedLuminance").toStdString();
  EXPECT_NEAR(reachedLuminance[0], numbers(targetLuminance).value(0), 2.0);

  // The test platform's screen is smaller than the window's least size (and
  // choosing the display fitted the window to it): the window takes the
  // size a first start gives it on a 1920 x 1200 screen.
  const QRect screen(0, 0, 1920, 1200);
  const QSize opened = frame()->openingSize(screen);
  EXPECT_LE(opened.width(), screen.width());
  EXPECT_LE(opened.height(), screen.height());
  frame()->resize(opened);
  QCoreApplication::processEvents();
  auto* page = shown(QStringLiteral("resultsPage"));
  auto* scroll = shown<QScrollArea>(QStringLiteral("_scrollArea"));
  ASSERT_TRUE(page && scroll) << describeScreen();
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible())
      << "window " << opened.width() << " x " << opened.height() << ", view " << scroll->viewport()->width();
  const QStringList faults = vdt::test::cutShortUnder(
      *page, {shown(QStringLiteral("createProfileButton")), shown(QStringLiteral("compareProfileButton"))});
  EXPECT_TRUE(faults.isEmpty()) << "window " << opened.width() << " x " << opened.height() << ":\n"
                                << faults.join(QLatin1Char('\n')).toStdString();
}

std::array<double, 3> DisplayWalk::emittedWhite() {
  const QPoint centre = QGuiApplication::screens().front()->geometry().center();
  std::array<double, 3> xyz{};
  const int32_t status = vdt::binder::virtualMonitor().call(VDT_FN(VmModelXYZ), 0, 255.0, 255.0, 255.0, centre.x(), centre.y(), xyz.data());
  EXPECT_EQ(status, 0);
  return xyz;
}

std::array<std::array<double, 256>, 3> DisplayWalk::videoCardRamps() {
  std::array<std::array<uint16_t, 256>, 3> held{};
  const int32_t status = vdt::binder::virtualMonitor().call(VDT_FN(VmGetRamps), 0, held[0].data(), held[1].data(), held[2].data(), 256);
  EXPECT_EQ(status, 0);
  std::array<std::array<double, 256>, 3> ramps{};
  for (size_t c = 0; c < 3; ++c)
    for (size_t i = 0; i < 256; ++i)
      ramps[c][i] = held[c][i] / 65535.0;
  return ramps;
}

void DisplayWalk::keepScreenshot(const QString& name) {
  walk::keepScreenshot(QStringLiteral(VDT_WALK_OUTPUT), frame(), name);
}

} // namespace walk

int main(int argc, char** argv) {
  // A walk's part run in a process of its own shares the walk's home; so
  // does the program started again after a walk quit it (whose walks read
  // the variable to know they are the later start).
  if (const char* shared = std::getenv(walk::kSharedHomeVariable)) {
    vdt::test::adoptHome(QFile::decodeName(shared));
    walk::homeShared() = true;
    ::unsetenv(walk::kSharedHomeVariable);
  } else if (const char* earlier = std::getenv(walk::kEarlierHomeVariable)) {
    vdt::test::adoptHome(QFile::decodeName(earlier));
    walk::homeShared() = true;
  }
  vdt::test::isolateHome();
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return walk::runDisplayWalks(argc, argv);
}
