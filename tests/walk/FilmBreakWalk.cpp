// The handheld film route broken and finished: a break changes nothing.
//
// One walk goes the route straight: the chart printed, the light box's
// template read, the film's back, the first chart, the second chart made,
// printed and read, the viewing light box measured, the profile. Each stage
// ends with the handheld put down and the next takes it up where the page
// asks. The same walk is then broken after stages (the table of breaks
// below): the workflow saved by Save Workflow, the window closed, and the
// program started again in a process of its own, where the film route's
// Load Workflow opens the saved file and the walk goes on, to the next
// break and at last to the profile. Every run is a process of its own, started one
// after the other before this suite's program starts: two straight runs
// (another noise between them) and the broken one, whose segments run in
// turn. After each new start every chart reading the reopened workflow holds
// lies on its own patch, as the simulated press made it; at the end every
// patch of both charts holds its reading there, every setting of the
// workflow equals the straight run's, and the profile matches the straight
// run's within the spread of the two straight runs.
//
// A break of another kind is a row of the table with its own `act`, done in
// the process that reached it, which goes on to the next row: each print of
// the first chart's step answered No over the first chart read in part and
// read whole, in no file, the simulated user at the handheld from the print
// on, scanning while the new chart's "Set Up Chart" is read, then the new
// sheets in their order, read to where the stage had read the chart before.
// A reopened workflow opens on the step it was saved on, and every saved
// file holds each chart reading on its own patch by the file's links.
#include "FilmRouteSteps.h"

#include "ExportedFunctions.h"

#include "Binder.h"
#include "Folders.h"
#include "TestSupport.h"
#include "app/MainFrame.h"
#include "core/ColorValue.h"
#include "core/ColorValueHelpers.h"
#include "core/MeasuredColorValue.h"
#include "core/Patch.h"
#include "core/PatchCollection.h"
#include "core/Step.h"
#include "core/TestChartInfo.h"
#include "instruments/ZaDavDeviceController.h"
#include "transmissive/TransmissiveMeasurementView.h"
#include "transmissive/TransmissiveUtilities.h"
#include "widgets/TestChartWrapper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <lcms2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace walk {

// The walk's own suite: its runs' results compared.
class BaseWalkFilmBreak : public DisplayWalk {};
// One run of the route, or one segment of the broken run, in a process of
// its own, started by the suite above.
class BaseWalkFilmRoute : public DisplayWalk {};

namespace {

using vdt::binder::korvelDevice;

// The variable that tells a run's process which run it is: "straight 1",
// "straight 2", or "broken N" (the broken run's segment after break N-1).
constexpr const char* kRunVariable = "VDT_FILM_ROUTE_RUN";

// A chart of seventeen rows takes some ten seconds: a page that waits on
// for two minutes is stalled.
constexpr int kRouteLimitMs = 120000;

// The route's stages, in their order; a break comes after one.
enum class Stage {
  Printed,          // the film chart printed with its template (59)
  LightBox,         // the light box's template read whole (60)
  Substrate,        // the film's back read, no chart row yet (61)
  FirstChartPart,   // the first chart read on four rows (61)
  FirstChart,       // the first chart read whole (61)
  SecondPrinted,    // the second chart made and printed (63)
  SecondChartPart,  // the second chart read on three rows (64)
  SecondChart,      // the second chart read whole (64)
  ViewingLightBox,  // the viewing light box measured (65)
  Profile,          // lighting as it stands, the profile saved (67)
};
constexpr int kStages = int(Stage::Profile) + 1;

// What a break does once its stage is done. A save-reopen break saves the
// workflow and closes the window; the run's next segment, in a new start,
// opens it again (`reopens`). A break that acts within the run sets
// `reopens` false and does its part in act, told a name of its own for the
// files it makes; the same process then goes on to the next row.
struct Break {
  const char* what;
  Stage after;
  // The step the workflow is saved on, by its button; none: where the
  // stage left it.
  const char* savedOn = nullptr;
  int savedOnStep = 0;
  bool reopens = true;
  std::function<void(DisplayWalk& walk, const QString& name)> act;
};

// A print of the first chart's step answered No, read on as below.
void printAnewAndReadIt(DisplayWalk& walk, const char* what, const char* button, bool whole, const QString& name);

Break printedAnew(const char* what, Stage after, const char* button) {
  return {what, after, nullptr, 0, false, [what, after, button](DisplayWalk& walk, const QString& name) {
            printAnewAndReadIt(walk, what, button, after == Stage::FirstChart, name);
          }};
}

// The variable that names the breaks a run takes, by their places in the
// table below ("3,5"): a developer's run of a few; all without it.
constexpr const char* kBreaksVariable = "VDT_FILM_ROUTE_BREAKS";

// Every step of the route broken by a save and a new start, at each state
// its pages know: nothing read, read in part, read whole.
const std::vector<Break>& breaks() {
  static const std::vector<Break> table = []() -> std::vector<Break> {
    const std::vector<Break> every = {
      {"the chart printed", Stage::Printed},
      {"the light box read", Stage::LightBox},
      {"the film's back read", Stage::Substrate},
      // Each print over readings in no file, so that it asks; then saved.
      printedAnew("Print All answered No over the first chart read in part", Stage::FirstChartPart,
                  "_printChartsBtn"),
      printedAnew("Chart Only answered No over the first chart read in part", Stage::FirstChartPart,
                  "_chartOnlyBtn"),
      {"the first chart read in part", Stage::FirstChartPart},
      printedAnew("Print All answered No over the first chart read whole", Stage::FirstChart, "_printChartsBtn"),
      printedAnew("Chart Only answered No over the first chart read whole", Stage::FirstChart, "_chartOnlyBtn"),
      {"the first chart read whole", Stage::FirstChart},
      // Test Chart 2 and the Viewing Light Box offer no Save Workflow: each
      // saved on Measurement 2 (before its first row, and read whole).
      {"the second chart printed", Stage::SecondPrinted, "_transmissiveMeasurementButton2", 64},
      {"the second chart read in part", Stage::SecondChartPart},
      {"the second chart read whole", Stage::SecondChart},
      {"the viewing light box measured", Stage::ViewingLightBox, "_transmissiveMeasurementButton2", 64},
    };
    const QString named = QString::fromLocal8Bit(qgetenv(kBreaksVariable));
    if (named.isEmpty())
      return every;
    std::vector<Break> chosen;
    for (const QString& place : named.split(QLatin1Char(',')))
      if (const int at = place.toInt(); at >= 0 && at < int(every.size()))
        chosen.push_back(every[size_t(at)]);
    return chosen;
  }();
  return table;
}

QString routeFile(const QString& name) { return vdt::test::homeFolder() + QLatin1Char('/') + name; }

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The print of the film chart with its template, as the route printed it
// last.
const QString kPrintNote = QStringLiteral("Film Route Print.txt");

QString shownMessage() { return route::labelShows("_messageLabel"); }

// The sheet of the newest print the first chart lies on: the second of the
// film chart's print with its template, the only one of the chart printed
// alone.
int firstChartsSheet() {
  const QString print = QString::fromUtf8(contents(routeFile(kPrintNote))).trimmed();
  return newestPrint() == print ? 1 : 0;
}

// ---- The user's desk

// The handheld put down: the scan in hand the last, the instrument idle.
void putTheHandheldDown() {
  korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  waitUntil([] { return korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0; }, 20000);
  waitUntilQuiet();
}

// The template of the film chart's print the route printed last on the
// light box; the film (-1: none) on it.
void layTheTemplate(int64_t film) {
  TestChartInfo* chart = route::filmRecord();
  ASSERT_NE(chart, nullptr);
  const QString print = QString::fromUtf8(contents(routeFile(kPrintNote))).trimmed();
  ASSERT_FALSE(print.isEmpty()) << "no film chart printed";
  const double cellMm = TestChartWrapper().templateCellMm(*chart);
  ASSERT_GT(cellMm, 0.0);
  // The press read first: what it lays of the newest print comes before the
  // user's hand.
  korvelDevice().call(VDT_FN(KvSimulatorPageCount));
  ASSERT_TRUE(korvelDevice().call(VDT_FN(KvSimulatorSetLightBoxTemplateFromPage),
                                  QFile::encodeName(print + QStringLiteral("/page-001.tif")).constData(), cellMm));
  korvelDevice().call(VDT_FN(KvSimulatorSetFilm), film);
}

// The desk as the user left it when the program closed: the light box lit
// under its template, the film taped on it (a new start of the program
// moves nothing on the desk; the simulator, started afresh with it, lays
// the newest print as it would lay a new one).
void theDeskAsLeft() {
  ASSERT_NO_FATAL_FAILURE(layTheTemplate(1));
  korvelDevice().call(VDT_FN(KvSimulatorSetLightBox), int64_t(0), 5000.0, 2000.0, 10.0);
  korvelDevice().call(VDT_FN(KvSimulatorSetLightBoxOn), int64_t(0), true);
}

// The chart's page of the step asks for a row, the handheld set up for the
// chart's scan and idle.
bool readyToScan(int step) {
  KorvelDevice::ZaDav3DeviceController* handheld = TransmissiveMeasurementView::currentDeviceController();
  return currentStep() == step && route::measuringRow(shownMessage()) > 0 && DisplayWalk::shown(QStringLiteral("_colorChartView")) &&
         handheld && int(handheld->currentStep()) == 4 &&
         handheld->mode() == KorvelDevice::kKvDeviceModeScanningEmission() &&
         korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0;
}

// The user takes up the handheld on the row the page asks for (past the
// page's calibration and set-up), on that sheet of the print lying, and
// scans it; the rows after it are the simulated user's.
void takeUpTheHandheld(int step, int sheet) {
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(step, 120000, [step](const QString&) { return readyToScan(step); }));
  const int row = route::measuringRow(shownMessage());
  ASSERT_GT(row, 0) << shownMessage().toStdString() << "\n" << DisplayWalk::describeScreen();
  std::fprintf(stderr, "film route: the handheld taken up at row %d on step %d\n", row, step);
  korvelDevice().call(VDT_FN(KvSimulatorSetHandheldPosition), int64_t(sheet), int64_t(row - 1), int64_t(0));
  korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
}

// ---- What a run holds

// The patches of the list that hold a reading, and the first patch without
// one in the list's order (-1: all are read).
int readIn(const QList<KvCT::Patch>& patches) {
  int read = 0;
  for (const KvCT::Patch& patch : patches)
    read += patch.measuredColorCount() > 0 ? 1 : 0;
  return read;
}

// Every reading the list holds lies on its own patch: its L*a*b* (relative
// to the first chart's white) is the simulated film's at the patch's inks
// relative to the bare base, within the box's fall-off and the noise; a
// reading of another row, or taken against another white, is far off. With
// `whole`, every patch holds one.
void expectReadingsOn(const QList<KvCT::Patch>& patches, const std::string& what, bool whole) {
  std::array<double, 3> base{};
  ASSERT_TRUE(route::filmXyz({0, 0, 0, 0}, 1, base));
  const cmsCIEXYZ* d50 = cmsD50_XYZ();
  int read = 0, unread = 0, far = 0;
  double sum = 0, largest = 0;
  std::string worst;
  for (const KvCT::Patch& held : patches) {
    auto* patch = const_cast<KvCT::Patch*>(&held);
    KvCT::ColorValue* target = nullptr;
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* lab = nullptr;
    if (!patch->targetColor(target) || !target || target->coordinates().size() < 4 ||
        !findMeasuredColorValueOfTypes(patch, colorSpaceList(KvCT::KvCS_Lab), measured) ||
        !findColorValueOfTypes(measured, colorSpaceList(KvCT::KvCS_Lab), lab) || lab->coordinates().size() < 3) {
      ++unread;
      continue;
    }
    ++read;
    const std::vector<double> inks = target->coordinates();
    std::array<double, 3> xyz{};
    ASSERT_TRUE(route::filmXyz({inks[0], inks[1], inks[2], inks[3]}, 1, xyz));
    const cmsCIEXYZ relative{xyz[0] / base[0] * d50->X, xyz[1] / base[1] * d50->Y, xyz[2] / base[2] * d50->Z};
    cmsCIELab film{};
    cmsXYZ2Lab(d50, &film, &relative);
    const std::vector<double> c = lab->coordinates();
    const cmsCIELab seen{c[0], c[1], c[2]};
    const double difference = cmsCIE2000DeltaE(&seen, &film, 1, 1, 1);
    sum += difference;
    far += difference > 8 ? 1 : 0;
    if (difference > largest) {
      largest = difference;
      worst = QStringLiteral("row %1 column %2: read %3 %4 %5, film %6 %7 %8")
                  .arg(patch->location().row() + 1)
                  .arg(patch->location().column() + 1)
                  .arg(seen.L, 0, 'f', 1).arg(seen.a, 0, 'f', 1).arg(seen.b, 0, 'f', 1)
                  .arg(film.L, 0, 'f', 1).arg(film.a, 0, 'f', 1).arg(film.b, 0, 'f', 1)
                  .toStdString();
    }
  }
  std::fprintf(stderr, "film route: %s: %d of %d read, mean %.2f, largest %.2f (%s)\n", what.c_str(), read,
               int(patches.size()), read ? sum / read : 0.0, largest, worst.c_str());
  EXPECT_EQ(far, 0) << what << ": " << far << " of " << read << " readings far from their patches; worst " << worst;
  if (read > 0)
    EXPECT_LT(sum / read, 3.0) << what << "; worst " << worst;
  if (whole) {
    EXPECT_GT(read, 0) << what;
    EXPECT_EQ(unread, 0) << what << ": " << unread << " patches without a reading";
  }
}

// The record's list of that kind, as above.
void expectReadingsOnTheirPatches(const QString& list, const std::string& when, bool whole) {
  TestChartInfo* chart = route::filmRecord();
  ASSERT_NE(chart, nullptr) << when;
  ASSERT_NO_FATAL_FAILURE(expectReadingsOn(chart->getCollectionPatches(list), when + ", " + list.toStdString(), whole));
}

// The workflow file read by the program's own reader of the film's lists,
// every chart reading placed by the file's links: each on its own patch.
void expectTheFilesReadingsOnTheirPatches(const QString& file, const std::string& when) {
  TestChartInfo chart;
  ASSERT_TRUE(TransmissiveUtilities::readFilmDocument(chart, file, Step::TransmissiveBacklight)) << file.toStdString();
  for (const QString& list : {QString(KvCT::kPatchKindCore), QString(KvCT::kPatchKindSecondChart)})
    ASSERT_NO_FATAL_FAILURE(
        expectReadingsOn(chart.getCollectionPatches(list), when + ", in the file, " + list.toStdString(), false));
}

// The lists a run holds, by count and value, as the walk's words name them.
ListsHeld listsHeld() {
  ListsHeld lists;
  TestChartInfo* chart = route::filmRecord();
  if (!chart)
    return lists;
  const std::pair<const char*, QString> named[] = {
      {"the light box", KvCT::kPatchKindLightTable},
      {"the film's back", KvCT::kPatchKindReflectiveBackspot},
      {"the first chart", KvCT::kPatchKindCore},
      {"the second chart", KvCT::kPatchKindSecondChart},
      {"the viewing light box's surface", KvCT::kPatchKindViewingReflectiveSpot},
      {"the viewing light box's light", KvCT::kPatchKindViewingEmissiveSpot}};
  for (const auto& [words, kind] : named)
    lists[QLatin1String(words)] = readingsAsKept(chart->getCollectionPatches(kind));
  return lists;
}

QString describeLists(const ListsHeld& lists) {
  QStringList parts;
  for (const auto& [name, held] : lists)
    parts << QStringLiteral("%1 %2").arg(name).arg(held.patches);
  return parts.join(QStringLiteral(", "));
}

// ---- The stages

// The viewing light box measured with the handheld on the step's page:
// "Measure the viewing light box", the instrument calibrated where the page
// asks, the box's surface with its light off, then its light. The viewing
// box is another than the one the film was read on: daylight, less bright.
void measureTheViewingLightBox(DisplayWalk& walk) {
  auto* choice = DisplayWalk::shown<QRadioButton>(QStringLiteral("rbMeasureViewingLightBox"));
  ASSERT_TRUE(waitUntil([&] { return (choice = DisplayWalk::shown<QRadioButton>(QStringLiteral("rbMeasureViewingLightBox"))); },
                        20000))
      << DisplayWalk::describeScreen();
  clickAsTheUser(choice);
  ASSERT_TRUE(waitUntil([&] { return choice->isChecked(); }, 5000));
  // The handheld on the viewing box, its surface bare: no film on it.
  korvelDevice().call(VDT_FN(KvSimulatorSetFilm), int64_t(-1));
  korvelDevice().call(VDT_FN(KvSimulatorSetLightBox), int64_t(1), 6500.0, 1200.0, 0.0);
  korvelDevice().call(VDT_FN(KvSimulatorSetLightBoxOn), int64_t(1), false);
  TestChartInfo* chart = route::filmRecord();
  ASSERT_NE(chart, nullptr);
  QStringList clicked;
  const bool measured = waitUntil(
      [&] {
        if (chart->hasMeasuredColors(chart->getViewingEmissiveSpotPatches()) &&
            chart->hasMeasuredColors(chart->getViewingReflectiveSpotPatches()))
          return true;
        if (QApplication::overrideCursor() || korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) != 0)
          return false;
        for (const char* name : {"calibrateButton_2", "measureLightOffBtn", "measureLightOnBtn"}) {
          auto* button = DisplayWalk::shown<QAbstractButton>(QLatin1String(name));
          if (!button || !button->isEnabled())
            continue;
          // One click a button until the page shows another.
          if (!clicked.isEmpty() && clicked.last() == QLatin1String(name))
            return false;
          korvelDevice().call(VDT_FN(KvSimulatorSetLightBoxOn), int64_t(1),
                              qstrcmp(name, "measureLightOnBtn") == 0);
          clicked << QLatin1String(name);
          click(button);
          return false;
        }
        return false;
      },
      60000);
  ASSERT_TRUE(measured) << "the viewing light box was not measured; clicked " << clicked.join(',').toStdString()
                        << "\n" << DisplayWalk::describeScreen();
  korvelDevice().call(VDT_FN(KvSimulatorSetLightBoxOn), int64_t(1), true);
  korvelDevice().call(VDT_FN(KvSimulatorSetFilm), int64_t(1));
  waitUntilQuiet();
  walk.keepScreenshot(QStringLiteral("BaseWalkFilmRoute.ViewingLightBox"));
}

// The handheld film route from the landing page, on its first step.
void startTheRoute(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!DisplayWalk::shown(QStringLiteral("btnTransmissiveProfiling"))) {
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
    ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("cbColorSpace"), QStringLiteral("CMYK Printer")));
  }
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnTransmissiveProfiling")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 59; }, 20000)) << DisplayWalk::describeScreen();
}

// Next, and the step it leads to.
void nextTo(DisplayWalk& walk, int step) {
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([step] { return currentStep() == step; }, 20000)) << step << "\n" << DisplayWalk::describeScreen();
}

bool completed() { return shownMessage().startsWith(QLatin1String("Measurement completed")); }

// The new chart's step shown with the simulated user at the handheld:
// "Set Up Chart" is read while the user scans, until the page has heard a
// scan and the handheld has nothing more under way (or three scans came),
// then Continue. No scan of "Set Up Chart" is stored, the page says so and
// which row is due; after Continue it asks for the chart's first row, and
// the chart is read whole, or up to its fifth row.
void readTheNewChartAfterItsSetUp(DisplayWalk& walk, const char* over, bool whole) {
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton1", 61));
  QWidget* view = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (view = route::shownHandheldFilmView()) != nullptr; }, 20000))
      << DisplayWalk::describeScreen();
  QSignalSpy scans(view, SIGNAL(sgMeasurementInProgress(bool)));
  const auto heard = [&scans] {
    int n = 0;
    for (const QList<QVariant>& call : scans)
      n += call.value(0).toBool() ? 0 : 1;
    return n;
  };
  QAbstractButton* cont = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        cont = DisplayWalk::shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn"));
        return cont && cont->isEnabled();
      },
      60000))
      << over << ": no \"Set Up Chart\"\n" << DisplayWalk::describeScreen();
  ASSERT_TRUE(waitUntil(
      [&] {
        // A loaded host can deliver the first scan before the page is looked
        // at: the page's word on it counts as its being heard.
        const bool told = !route::labelShows("scanNotTakenLabel").isEmpty();
        return DisplayWalk::shown(QStringLiteral("continueScanLightSourceBtn")) &&
               (heard() >= 3 || ((heard() >= 1 || told) && korvelDevice().call(VDT_FN(KvSimulatorPendingCount)) == 0));
      },
      120000))
      << over << ": no scan heard while \"Set Up Chart\" showed\n" << DisplayWalk::describeScreen();
  std::fprintf(stderr, "film route: %s: %d scans heard while \"Set Up Chart\" showed\n", over, heard());
  EXPECT_EQ(route::readingsOfTheFilmChart(), 0) << over << ": a scan made on \"Set Up Chart\" was stored";
  EXPECT_TRUE(route::labelShows("scanNotTakenLabel").endsWith(QLatin1String("then scan row 1.")))
      << over << ": \"Set Up Chart\" took its scan without a word: \""
      << route::labelShows("scanNotTakenLabel").toStdString() << "\"";
  static bool shot = false;
  if (!shot)
    walk.keepScreenshot(QStringLiteral("BaseWalkFilmRoute.ScanNotTaken"));
  shot = true;
  int firstRowAsked = 0;
  click(DisplayWalk::shown<QAbstractButton>(QStringLiteral("continueScanLightSourceBtn")));
  // Read whole in a minute or two; a chart left waiting on a row nobody
  // scans fails here rather than at the suite's limit.
  ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(61, 300000, [&](const QString& message) {
    if (firstRowAsked == 0)
      firstRowAsked = route::measuringRow(message);
    return !whole && route::measuringRow(message) >= 5;
  }));
  EXPECT_EQ(firstRowAsked, 1) << over;
}

// A print of the first chart's step answered No over the first chart as
// its stage left it, in no file. The user takes up the handheld where its
// last scan left it before the print and scans on through it; with Print
// All the new template is read first, from its first row, on the bare box,
// and the film taped on it again; then the new chart after its set-up, read
// to where the stage had read the first chart.
void printAnewAndReadIt(DisplayWalk& walk, const char* what, const char* button, bool whole, const QString& name) {
  ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveTestChartButton1", 59));
  korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
  const auto letGo = answers::message(route::keepQuestion(), QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(route::printTheFilmChart(walk, 59, name + QStringLiteral(".pdf"), QLatin1String(button)));
  EXPECT_TRUE(*letGo) << what << ": the print asked nothing";
  answers::forget(letGo);
  if (qstrcmp(button, "_printChartsBtn") == 0) {
    vdt::test::writeFile(routeFile(kPrintNote), newestPrint().toUtf8());
    ASSERT_NO_FATAL_FAILURE(layTheTemplate(-1));
    ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveLightSourceButton", 60));
    ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(60, 300000));
    ASSERT_NO_FATAL_FAILURE(route::expectTheTemplateReadOnItsCells(what));
    korvelDevice().call(VDT_FN(KvSimulatorSetFilm), int64_t(1));
  }
  ASSERT_NO_FATAL_FAILURE(readTheNewChartAfterItsSetUp(walk, what, whole));
  ASSERT_NO_FATAL_FAILURE(putTheHandheldDown());
  ASSERT_NO_FATAL_FAILURE(expectReadingsOnTheirPatches(KvCT::kPatchKindCore, name.toStdString() + ", " + what, whole));
}

// A stage of the route from where the one before it left the program, in
// this start or in a new one where the workflow was just opened again.
void walkTheStage(DisplayWalk& walk, Stage stage, const QString& run) {
  switch (stage) {
    case Stage::Printed: {
      ASSERT_NO_FATAL_FAILURE(startTheRoute(walk));
      korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
      ASSERT_NO_FATAL_FAILURE(route::printTheFilmChart(walk, 59, QStringLiteral("%1.pdf").arg(run)));
      vdt::test::writeFile(routeFile(kPrintNote), newestPrint().toUtf8());
      break;
    }
    case Stage::LightBox:
      // The simulated user reads the bare template, then tapes the film on.
      korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), true);
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveLightSourceButton", 60));
      ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(60, 300000));
      ASSERT_NO_FATAL_FAILURE(route::expectTheTemplateReadOnItsCells(qPrintable(run + QStringLiteral(": the light box"))));
      ASSERT_NO_FATAL_FAILURE(putTheHandheldDown());
      break;
    case Stage::Substrate: {
      // The film's back by the instrument's button, as the page offers it.
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton1", 61));
      ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(61, 120000, [](const QString&) {
        auto* measure = DisplayWalk::shown<QAbstractButton>(QStringLiteral("measureBackSideBtn"));
        return measure && measure->isEnabled();
      }));
      korvelDevice().call(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
      TestChartInfo* chart = route::filmRecord();
      ASSERT_NE(chart, nullptr);
      ASSERT_TRUE(waitUntil(
          [chart] {
            return chart->hasAnyMeasuredColor(chart->getReflectiveBackspotPatches()) &&
                   DisplayWalk::shown(QStringLiteral("continueScanLightSourceBtn"));
          },
          30000))
          << DisplayWalk::describeScreen();
      ASSERT_NO_FATAL_FAILURE(putTheHandheldDown());
      break;
    }
    case Stage::FirstChartPart:
    case Stage::FirstChart:
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton1", 61));
      // The film chart's print lays the template first, the chart second;
      // the chart printed alone is its print's only sheet.
      ASSERT_NO_FATAL_FAILURE(takeUpTheHandheld(61, firstChartsSheet()));
      if (stage == Stage::FirstChartPart) {
        ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(61, kRouteLimitMs, [](const QString& message) {
          return route::measuringRow(message) >= 5;
        }));
      } else {
        ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(61, kRouteLimitMs));
      }
      ASSERT_NO_FATAL_FAILURE(putTheHandheldDown());
      ASSERT_NO_FATAL_FAILURE(expectReadingsOnTheirPatches(KvCT::kPatchKindCore, run.toStdString() + ": the first chart",
                                                           stage == Stage::FirstChart));
      break;
    case Stage::SecondPrinted: {
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveTestChartButton2", 63));
      ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("generateFirstPatchSetButton"), 60000));
      const QString second = routeFile(QStringLiteral("%1 Second Chart.pdf").arg(run));
      answers::printToPdf(second);
      ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_btnPrint"), 120000));
      ASSERT_TRUE(waitUntil([&] { return QFileInfo(second).size() > 0; }, 60000))
          << "the second chart was not printed; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
      // The user lays the new sheet on the box as the first one lay.
      ASSERT_NO_FATAL_FAILURE(theDeskAsLeft());
      break;
    }
    case Stage::SecondChartPart:
    case Stage::SecondChart:
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveMeasurementButton2", 64));
      ASSERT_NO_FATAL_FAILURE(takeUpTheHandheld(64, 0));
      if (stage == Stage::SecondChartPart) {
        ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(64, kRouteLimitMs, [](const QString& message) {
          return route::measuringRow(message) >= 4;
        }));
      } else {
        ASSERT_NO_FATAL_FAILURE(route::measureHandheldFilmPage(64, kRouteLimitMs));
      }
      ASSERT_NO_FATAL_FAILURE(putTheHandheldDown());
      ASSERT_NO_FATAL_FAILURE(expectReadingsOnTheirPatches(
          KvCT::kPatchKindSecondChart, run.toStdString() + ": the second chart", stage == Stage::SecondChart));
      break;
    case Stage::ViewingLightBox:
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveBacklightButton", 65));
      ASSERT_NO_FATAL_FAILURE(measureTheViewingLightBox(walk));
      break;
    case Stage::Profile: {
      ASSERT_NO_FATAL_FAILURE(route::toTheStep("_transmissiveBacklightButton", 65));
      // What the page shows of the viewing light box the run chose.
      auto* measureChoice = DisplayWalk::shown<QRadioButton>(QStringLiteral("rbMeasureViewingLightBox"));
      ASSERT_TRUE(waitUntil([&] { return (measureChoice = DisplayWalk::shown<QRadioButton>(QStringLiteral("rbMeasureViewingLightBox"))); }, 20000));
      EXPECT_TRUE(measureChoice->isChecked()) << run.toStdString() << ": the viewing light box is not the one measured";
      ASSERT_NO_FATAL_FAILURE(nextTo(walk, 66));
      ASSERT_NO_FATAL_FAILURE(nextTo(walk, 67));
      ASSERT_TRUE(waitUntil([] { return DisplayWalk::shown(QStringLiteral("createProfileButton")); }, 20000))
          << DisplayWalk::describeScreen();
      // Every reading of both charts on its own patch, every setting as the
      // workflow holds it, before the profile is made of them.
      ASSERT_NO_FATAL_FAILURE(expectReadingsOnTheirPatches(KvCT::kPatchKindCore, run.toStdString() + ": at the profile", true));
      ASSERT_NO_FATAL_FAILURE(
          expectReadingsOnTheirPatches(KvCT::kPatchKindSecondChart, run.toStdString() + ": at the profile", true));
      QStringList settings;
      const QMap<QString, QString> attributes = route::filmRecord()->getAttributes();
      for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
        settings << it.key() + QLatin1Char('=') + it.value();
      vdt::test::writeFile(routeFile(run + QStringLiteral(" settings.txt")), settings.join(QLatin1Char('\n')).toUtf8());
      QString profile;
      ASSERT_NO_FATAL_FAILURE(route::saveTheProfile(walk, run, profile));
      vdt::test::writeFile(routeFile(run + QStringLiteral(" profile.txt")), profile.toUtf8());
      break;
    }
  }
}

// The workflow saved at the break, the window closed: the program quits.
// The file holds each chart reading on its own patch by its links.
void saveAndClose(DisplayWalk& walk, int index) {
  const QString name = QStringLiteral("Film Break %1").arg(index);
  if (const Break& at = breaks()[index]; at.savedOn)
    ASSERT_NO_FATAL_FAILURE(route::toTheStep(at.savedOn, at.savedOnStep));
  const ListsHeld held = listsHeld();
  const int step = currentStep();
  ASSERT_NO_FATAL_FAILURE(route::saveTheWorkflow(walk, name));
  const QString file = route::savedFile(name + QStringLiteral(".pwxf"));
  ASSERT_FALSE(file.isEmpty()) << "no workflow file at " << breaks()[index].what;
  ASSERT_NO_FATAL_FAILURE(
      expectTheFilesReadingsOnTheirPatches(file, std::string("saved after ") + breaks()[index].what));
  vdt::test::writeFile(routeFile(name + QStringLiteral(" lists.txt")), describeLists(held).toUtf8());
  vdt::test::writeFile(routeFile(name + QStringLiteral(" step.txt")), QByteArray::number(step));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  // The workflow is kept: the window closes without a question.
  QWindow* window = walk.frame()->windowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->close()) << "the close after Save Workflow asked; at " << breaks()[index].what;
  QCoreApplication::processEvents();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The saved workflow of that break opened in this new start: it comes back
// on the step it was saved on, with every list it was saved with, each
// reading of its charts on its own patch.
void reopen(DisplayWalk& walk, int index) {
  const QString name = QStringLiteral("Film Break %1").arg(index);
  const QString when = QStringLiteral("reopened after %1").arg(QLatin1String(breaks()[index].what));
  // The handheld lies on the desk where the user put it down.
  korvelDevice().call(VDT_FN(KvSimulatorSetAutoScan), false);
  const QString file = route::savedFile(name + QStringLiteral(".pwxf"));
  ASSERT_FALSE(file.isEmpty()) << name.toStdString() << " was not saved";
  // The new start's film route, then its Load Workflow with the file.
  ASSERT_NO_FATAL_FAILURE(startTheRoute(walk));
  answers::fileDialog(file);
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_loadWorkflowButton")));
  const QString savedLists = QString::fromUtf8(contents(routeFile(name + QStringLiteral(" lists.txt"))));
  QString listsNow;
  EXPECT_TRUE(waitUntil(
      [&] {
        listsNow = describeLists(listsHeld());
        return currentStep() >= 59 && listsNow == savedLists;
      },
      20000))
      << when.toStdString() << ": the workflow came back with " << listsNow.toStdString() << ", saved with "
      << savedLists.toStdString() << "\n" << DisplayWalk::describeScreen();
  waitUntilQuiet();
  std::fprintf(stderr, "film route: %s on step %d, %s\n", when.toLocal8Bit().constData(), currentStep(),
               listsNow.toLocal8Bit().constData());
  const int savedOn = contents(routeFile(name + QStringLiteral(" step.txt"))).toInt();
  EXPECT_EQ(currentStep(), savedOn) << when.toStdString() << ": the workflow opened on another step than it was saved on";
  for (const QString& list : {QString(KvCT::kPatchKindCore), QString(KvCT::kPatchKindSecondChart)})
    ASSERT_NO_FATAL_FAILURE(expectReadingsOnTheirPatches(list, when.toStdString(), false));
}

// The run this process is, from its variable; empty outside the suite.
QString thisRun() { return QString::fromLocal8Bit(qgetenv(kRunVariable)); }

// The places in the table of the breaks that end their process; the broken
// run has one segment more than they are.
std::vector<int> reopeningBreaks() {
  std::vector<int> places;
  for (int at = 0; at < int(breaks().size()); ++at)
    if (breaks()[size_t(at)].reopens)
      places.push_back(at);
  return places;
}

// ---- The runs, started by the suite before its program

struct RunResult {
  QString run;
  int exitCode = -1;
};

std::vector<RunResult>& runResults() {
  static std::vector<RunResult> results;
  return results;
}

// The simulator's settings of the suite's start with that noise seed: the
// second straight run draws other noise than the first.
void writeTheSimulatorsSeed(int seed) {
  QByteArray settings = atWalkPace("attach = Za Dav 3 LA\n");
  settings.replace("seed = 1", "seed = " + QByteArray::number(seed));
  vdt::test::writeFile(vdt::test::homeFolder() + QStringLiteral("/.config/KorvelDevice/Simulator.conf"), settings);
}

int runInItsOwnProcess(const char* program, const QString& run) {
  ::setenv(kRunVariable, run.toLocal8Bit().constData(), 1);
  const int code = walk::startAgain(program, kSharedHomeVariable, {"--gtest_filter=BaseWalkFilmRoute.*"});
  ::unsetenv(kRunVariable);
  std::fprintf(stderr, "film route: %s ended with %d\n", run.toLocal8Bit().constData(), code);
  return code;
}

void runTheRoutes(const char* program) {
  for (int seed : {1, 2}) {
    writeTheSimulatorsSeed(seed);
    const QString run = QStringLiteral("straight %1").arg(seed);
    runResults().push_back({run, runInItsOwnProcess(program, run)});
  }
  writeTheSimulatorsSeed(1);
  // The broken run, segment by segment, each from the break before it; a
  // segment that failed ends it.
  const int segments = int(reopeningBreaks().size()) + 1;
  for (int segment = 0; segment < segments; ++segment) {
    const QString run = QStringLiteral("broken %1").arg(segment);
    const int code = runInItsOwnProcess(program, run);
    runResults().push_back({run, code});
    if (code != 0)
      break;
  }
}

[[maybe_unused]] const bool registered = (beforeTheStart()["BaseWalkFilmBreak"] = runTheRoutes, true);

// ---- Comparing the runs

// The mean and largest CIEDE2000 between two film profiles over 300 seeded
// random CMYK colours; false when either cannot be used.
bool profilesDiffer(const QString& a, const QString& b, double& mean, double& largest) {
  std::mt19937 random(20270104);
  std::uniform_real_distribution<double> coverage(0.0, 100.0);
  double sum = 0;
  largest = 0;
  constexpr int kColours = 300;
  for (int i = 0; i < kColours; ++i) {
    const std::array<double, 4> inks{coverage(random), coverage(random), coverage(random), coverage(random)};
    cmsCIELab first{}, second{};
    if (!route::profileLab(a, inks, first) || !route::profileLab(b, inks, second))
      return false;
    const double difference = cmsCIE2000DeltaE(&first, &second, 1, 1, 1);
    sum += difference;
    largest = std::max(largest, difference);
  }
  mean = sum / kColours;
  return true;
}

std::map<QString, QString> settingsOf(const QString& run) {
  std::map<QString, QString> settings;
  for (const QString& line : QString::fromUtf8(contents(routeFile(run + QStringLiteral(" settings.txt")))).split('\n')) {
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals > 0)
      settings[line.left(equals)] = line.mid(equals + 1);
  }
  return settings;
}

QString profileOf(const QString& run) {
  return QString::fromUtf8(contents(routeFile(run + QStringLiteral(" profile.txt")))).trimmed();
}

} // namespace

// One run of the route in this process: straight, or the broken run's
// segment from the break before it to the next (or to the profile).
TEST_F(BaseWalkFilmRoute, TheRouteFromItsBreakToTheNext) {
  const QString run = thisRun();
  if (run.isEmpty())
    GTEST_SKIP() << "a run of BaseWalkFilmBreak, which starts it";
  // The notes a step shows on entry, wherever they come.
  answers::expect({[](QWidget* modal) {
                     return QLatin1String(modal->metaObject()->className()) == QLatin1String("LightBoxInfoDialog");
                   },
                   [](QWidget* modal) {
                     if (auto* ok = modal->findChild<QAbstractButton*>())
                       click(ok);
                   }});
  for (int i = 0; i < 8; ++i)
    answers::message(QStringLiteral("The workflow contains measured data."), QStringLiteral("OK"));
  const bool broken = run.startsWith(QLatin1String("broken "));
  const int segment = broken ? run.mid(7).toInt() : 0;
  // The stages walked to each break of this segment in turn, from the
  // reopened one's (or the route's start) to the one that ends the
  // process; the last segment goes on to the profile. A straight run
  // breaks nowhere.
  const std::vector<int> reopening = reopeningBreaks();
  int stage = 0;
  int first = 0;
  int last = -1;
  if (broken) {
    if (segment > 0) {
      const int reopened = reopening[size_t(segment - 1)];
      ASSERT_NO_FATAL_FAILURE(reopen(*this, reopened));
      stage = int(breaks()[size_t(reopened)].after) + 1;
      if (stage > int(Stage::LightBox))
        ASSERT_NO_FATAL_FAILURE(theDeskAsLeft());
      first = reopened + 1;
    }
    last = segment < int(reopening.size()) ? reopening[size_t(segment)] : int(breaks().size()) - 1;
  }
  const auto walkTo = [&](int to) {
    for (; stage <= to; ++stage) {
      SCOPED_TRACE(testing::Message() << run.toStdString() << ", stage " << stage);
      ASSERT_NO_FATAL_FAILURE(walkTheStage(*this, Stage(stage), run));
    }
  };
  for (int at = first; at <= last; ++at) {
    const Break& here = breaks()[size_t(at)];
    ASSERT_NO_FATAL_FAILURE(walkTo(int(here.after)));
    SCOPED_TRACE(testing::Message() << run.toStdString() << ", " << here.what);
    if (here.reopens) {
      ASSERT_NO_FATAL_FAILURE(saveAndClose(*this, at));
      answers::forgetExpected();
      return;
    }
    if (here.act)
      ASSERT_NO_FATAL_FAILURE(here.act(*this, QStringLiteral("%1 break %2").arg(run).arg(at)));
  }
  ASSERT_NO_FATAL_FAILURE(walkTo(kStages - 1));
  answers::forgetExpected();
}

// The runs compared: each ended well; the broken one holds every setting the
// straight one holds, and its profile is the straight one's within the
// spread of the two straight runs.
TEST_F(BaseWalkFilmBreak, ABreakAtEachStepChangesNothing) {
  ASSERT_FALSE(runResults().empty());
  for (const RunResult& result : runResults())
    EXPECT_EQ(result.exitCode, 0) << result.run.toStdString() << " failed (its walk's output above)";
  const QString last = QStringLiteral("broken %1").arg(reopeningBreaks().size());
  const QString straight = profileOf(QStringLiteral("straight 1")), other = profileOf(QStringLiteral("straight 2")),
                broken = profileOf(last);
  ASSERT_FALSE(straight.isEmpty() || other.isEmpty()) << "a straight run saved no profile";
  ASSERT_FALSE(broken.isEmpty()) << "the broken run saved no profile";
  double spreadMean = 0, spreadLargest = 0, brokenMean = 0, brokenLargest = 0;
  ASSERT_TRUE(profilesDiffer(straight, other, spreadMean, spreadLargest));
  ASSERT_TRUE(profilesDiffer(straight, broken, brokenMean, brokenLargest));
  std::fprintf(stderr, "film route: two straight runs differ by %.3f (largest %.3f), the broken run from the first by "
               "%.3f (largest %.3f)\n",
               spreadMean, spreadLargest, brokenMean, brokenLargest);
  ::testing::Test::RecordProperty("straightSpread", QString::number(spreadMean, 'f', 3).toStdString());
  ::testing::Test::RecordProperty("brokenFromStraight", QString::number(brokenMean, 'f', 3).toStdString());
  // The spread of two runs is that of one noise draw against another; the
  // broken run draws its noise afresh at each start, so it may stand as far
  // from the first as the second does, with a margin for the draw.

  // Every setting of the straight runs (those the two hold alike) is the
  // broken run's.
  const auto first = settingsOf(QStringLiteral("straight 1")), second = settingsOf(QStringLiteral("straight 2")),
             afterBreaks = settingsOf(last);
  ASSERT_FALSE(first.empty());
  // Left out: the record's title. A workflow opened again is titled by its
  // file's name, then by the first chart's page, shown while the file is
  // read, which titles it by the step the file opens on: past the second
  // chart it stays "Chart 100 Patches", where the straight run holds the
  // second chart's page's "... (Set 2)".
  const QString title = QStringLiteral("TitleString");
  QStringList differ, titled;
  for (const auto& [key, value] : first) {
    const auto inSecond = second.find(key);
    if (inSecond == second.end() || inSecond->second != value)
      continue;
    const auto inBroken = afterBreaks.find(key);
    if (inBroken == afterBreaks.end() || inBroken->second != value)
      (key == title ? titled : differ)
          << QStringLiteral("%1: %2, broken %3")
                 .arg(key, value, inBroken == afterBreaks.end() ? QStringLiteral("none") : inBroken->second);
  }
  EXPECT_TRUE(differ.isEmpty()) << differ.join(QLatin1Char('\n')).toStdString();
  if (!titled.isEmpty())
    std::fprintf(stderr, "film route: the record titled anew after a new start (%s)\n",
                 titled.join(QStringLiteral("; ")).toLocal8Bit().constData());
  EXPECT_LE(brokenMean, 1.5 * spreadMean + 0.05);
  EXPECT_LE(brokenLargest, 1.5 * spreadLargest + 0.2);
}

} // namespace walk
