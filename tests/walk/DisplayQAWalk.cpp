// Display QA in the base edition with the user's clicks alone: the
// display profiled with the colorimeter, then checked against that profile
// once with the colorimeter and once with the handheld in emission (the
// same light read by either instrument gives the same verdict, the last
// check added to the display's trend), and checked again after the program
// is started anew.
#include "DisplayWalk.h"
#include "ShownWhole.h"
#include "Screens.h"
#include "TestSupport.h"

#include "analysis/DataAnalysisView.h"
#include "app/FramePages.h"
#include "app/DisplayModelFactory.h"
#include "app/MainFrame.h"
#include "display/DisplayQAReferenceInfo.h"
#include "core/MeasuredColorValue.h"
#include "core/Step.h"
#include "measurement/MeasurementWidgetForm.h"
#include "widgets/ColorSample.h"
#include "widgets/KvGlossyButton.h"
#include "widgets/PatchCompareItem.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace walk {

namespace {

// The mean ΔE2000 of the check made before the program quit, for the
// check after its next start.
constexpr const char* kFirstCheck = "VDT_WALK_FIRST_QA_MEAN";

struct Verdict {
  bool passed = false;
  double meanDeltaE = -1;
};

// The Y of a patch's emissive reading; -1 without one.
double readingY(const KvCT::Patch& patch) {
  KvCT::MeasuredColorValue* reading = nullptr;
  KvCT::ColorValue* xyz = nullptr;
  if (!patch.measuredColor(eIlluminationEmissive, reading) || !reading || !reading->colorValue(KvCT::KvCS_XYZ, xyz) ||
      !xyz || xyz->coordinates().size() < 3)
    return -1;
  return xyz->coordinates()[1];
}

// The QA chart after a run: no measured half of a patch that sent light
// drawn black.
void expectMeasuredHalvesShown() {
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  ASSERT_TRUE(view && view->scene()) << DisplayWalk::describeScreen();
  QCoreApplication::processEvents();
  QList<ColorSample*> samples;
  double brightest = 0;
  for (QGraphicsItem* item : view->scene()->items(Qt::AscendingOrder))
    if (auto* sample = dynamic_cast<ColorSample*>(item)) {
      samples << sample;
      brightest = std::max(brightest, readingY(sample->patch()));
    }
  ASSERT_FALSE(samples.isEmpty()) << "the chart shows no patch";
  ASSERT_GT(brightest, 0) << "the chart shows no measured patch";
  const QImage drawn = view->viewport()->grab().toImage();
  QStringList black;
  for (ColorSample* sample : samples) {
    const double y = readingY(sample->patch());
    // Patches of a tenth of the white and more are no black.
    if (y < 0.1 * brightest)
      continue;
    const QPoint at = view->mapFromScene(sample->mapToScene(QPointF(0.75, 0.75) * sample->size()));
    const QColor shown = drawn.pixelColor(at);
    if (std::max({shown.red(), shown.green(), shown.blue()}) < 8)
      black << QStringLiteral("Y %1 of %2 drawn %3").arg(y, 0, 'f', 2).arg(brightest, 0, 'f', 2).arg(shown.name());
  }
  EXPECT_TRUE(black.isEmpty()) << black.size() << " measured halves drawn black:\n"
                               << black.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

// What the check's record holds: why Start may be refused.
std::string recordState() {
  const DisplayQAReferenceInfo* qa = DisplayWalk::frame()->displayModelFactory()->qaReferenceInfo();
  return QStringLiteral("%1 references, profile %2 (%3), criteria %4")
      .arg(qa->referencePatches.size())
      .arg(qa->activeProfilePath)
      .arg(QFileInfo::exists(qa->activeProfilePath) ? "there" : "missing")
      .arg(qa->criteriaMet ? "met" : "not met")
      .toStdString();
}

// The QA chart holds measured patches.
bool measuredPatchesShown() {
  auto* view = DisplayWalk::shown<QGraphicsView>(QStringLiteral("_colorChartView"));
  if (!view || !view->scene())
    return false;
  for (QGraphicsItem* item : view->scene()->items())
    if (auto* sample = dynamic_cast<ColorSample*>(item); sample && readingY(sample->patch()) > 0)
      return true;
  return false;
}

// A screenshot's name: the suite, what it shows and the instrument.
QString shotName(const char* what, const QString& instrument) {
  return QStringLiteral("%1.%2 by %3")
      .arg(QLatin1String(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()),
           QLatin1String(what), instrument);
}

// What cuts the texts of the measuring step's buttons short ("Re-calibrate"
// beside "Start Measurement..." with a spectrophotometer): each shown button
// as wide as its size hint, its text within its width; empty when both read
// whole.
QStringList measuringButtonsCut() {
  QStringList cut;
  for (const char* name : {"btnRecalibrate", "btnStartMeasurement"}) {
    auto* button = DisplayWalk::shown<QAbstractButton>(QLatin1String(name));
    if (!button)
      continue;
    // A window as low as its screen shows the page scrolled to them.
    if (auto* area = DisplayWalk::shown<QScrollArea>(QStringLiteral("_scrollArea")))
      area->ensureWidgetVisible(button);
    const QString fault = vdt::test::cutShort(*button);
    if (!fault.isEmpty())
      cut << fault;
    else if (button->fontMetrics().horizontalAdvance(button->text()) > button->contentsRect().width())
      cut << QStringLiteral("\"%1\" is wider than its button").arg(button->text());
  }
  return cut;
}

// The report's chart: the measured half of every patch (the lower right)
// drawn in its colour, none black but the darkest references'.
void expectReportDrawsTheReadings() {
  QStringList black;
  int cells = 0, inSight = 0;
  QCoreApplication::processEvents();
  for (QGraphicsView* view : DisplayWalk::frame()->findChildren<QGraphicsView*>()) {
    if (!view->isVisible() || !view->scene())
      continue;
    const QImage drawn = view->viewport()->grab().toImage();
    for (QGraphicsItem* item : view->scene()->items()) {
      auto* cell = dynamic_cast<PatchCompareItem*>(item);
      if (!cell)
        continue;
      ++cells;
      const QColor reference = cell->dataSetBColor();
      if (std::max({reference.red(), reference.green(), reference.blue()}) < 40)
        continue;
      const QRectF box = cell->boundingRect();
      const QPoint at = view->mapFromScene(cell->mapToScene(box.topLeft() + QPointF(0.8, 0.8) * box.width()));
      if (!drawn.rect().contains(at))
        continue;  // scrolled out of the user's sight
      ++inSight;
      const QColor shown = drawn.pixelColor(at);
      if (std::max({shown.red(), shown.green(), shown.blue()}) < 8)
        black << QStringLiteral("reference %1 measured half drawn %2").arg(reference.name(), shown.name());
    }
  }
  EXPECT_GT(cells, 0) << "the report shows no chart";
  EXPECT_GE(inSight, 8) << "the report's chart lies out of sight";
  EXPECT_TRUE(black.isEmpty()) << black.size() << " measured halves drawn black:\n"
                               << black.mid(0, 8).join(QLatin1Char('\n')).toStdString();
}

// A chart of patches shown in the main window.
bool referencesDrawn() {
  for (QGraphicsView* view : DisplayWalk::frame()->findChildren<QGraphicsView*>())
    if (view->isVisible() && view->scene())
      for (QGraphicsItem* item : view->scene()->items())
        if (dynamic_cast<ColorSample*>(item))
          return true;
  return false;
}

// Display QA's first step with the instrument, its references drawn, from
// the landing page.
void openDisplayQA(DisplayWalk& walk, const QString& instrument) {
  if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(instrument));
  if (!DisplayWalk::shown(QStringLiteral("btnDisplayQA")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnDisplayQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 26 && DisplayWalk::shown(QStringLiteral("displayProfileLabel")); },
                        20000))
      << DisplayWalk::describeScreen();
  // The user waits for the references' chart: the page reads the screen's
  // profile and draws the chart through it.
  ASSERT_TRUE(waitUntil([] { return QGuiApplication::overrideCursor() == nullptr && referencesDrawn(); }, 30000))
      << DisplayWalk::describeScreen() << "\n" << recordState();
}

// Display QA from the landing page with the instrument as the default
// display device: the reference page with the screen's profile, the
// measuring page (the handheld calibrated on its plate first), the run
// on the full screen, the chart, then the report's verdict, in no report or
// trend yet. What the user does besides during the run goes in eachLook, at
// every look at it.
void checkDisplayToItsReport(DisplayWalk& walk, const QString& instrument, Verdict* verdict,
                             const std::function<void()>& eachLook = {}) {
  ASSERT_NO_FATAL_FAILURE(openDisplayQA(walk, instrument));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 27; }, 20000)) << DisplayWalk::describeScreen();
  if (instrument.startsWith(QLatin1String("ZaDav")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("calibrateButton"), 30000));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* start = DisplayWalk::shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
        return start && start->isEnabled();
      },
      60000))
      << DisplayWalk::describeScreen() << "\n" << recordState();
  // "Remeasure" only over a chart that shows the last run's readings (after
  // another instrument on Home, the display chosen anew has none).
  walk.keepScreenshot(shotName("BeforeTheRun", instrument));
  // Both buttons read whole, at the window's smallest width and at its
  // usual size.
  if (instrument.startsWith(QLatin1String("ZaDav"))) {
    EXPECT_NE(DisplayWalk::shown(QStringLiteral("btnRecalibrate")), nullptr) << DisplayWalk::describeScreen();
    QWidget* window = DisplayWalk::frame();
    const QSize before = window->size();
    for (const QSize size : {QSize(window->minimumWidth(), before.height()),
                             QSize(MainFrame::kFormWidth, MainFrame::kFormHeight)}) {
      window->resize(size);
      // Once the page is laid out at that size.
      EXPECT_TRUE(waitUntil([&] { return window->width() == size.width() && measuringButtonsCut().isEmpty(); }, 5000))
          << "at " << window->width() << " x " << window->height() << ": "
          << measuringButtonsCut().join(QLatin1Char('\n')).toStdString();
      walk.keepScreenshot(shotName("BeforeTheRun", instrument) + QStringLiteral(" at %1").arg(size.width()));
    }
    window->resize(before);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(DisplayWalk::shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"))->text() ==
                QStringLiteral("Remeasure"),
            measuredPatchesShown());
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([] { return DisplayWalk::runWindow() != nullptr; }, 20000)) << DisplayWalk::describeScreen();
  // Next wherever it is offered; the run closes after the last patch.
  const bool ended = waitUntil(
      [&] {
        QStackedWidget* run = DisplayWalk::runWindow();
        if (!run)
          return true;
        if (eachLook)
          eachLook();
        for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
          if (next->isVisible() && next->isEnabled()) {
            click(next);
            break;
          }
        return false;
      },
      300000);
  ASSERT_TRUE(ended) << DisplayWalk::describeScreen();
  answers::forgetExpected();
  // The chart shows the readings beside the references.
  ASSERT_TRUE(waitUntil([] { return currentStep() == 27 && measuredPatchesShown(); }, 20000))
      << "the chart shows no reading\n" << DisplayWalk::describeScreen();
  ASSERT_NO_FATAL_FAILURE(expectMeasuredHalvesShown());
  walk.keepScreenshot(shotName("Chart", instrument));

  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  DataAnalysisView* report = DisplayWalk::frame()->pages().qAReportView.data();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(waitUntil([&] { return currentStep() == 15 && report->isVisible() && report->resultsShown(); }, 30000))
      << DisplayWalk::describeScreen();
  walk.keepScreenshot(shotName("Report", instrument));
  ASSERT_NO_FATAL_FAILURE(expectReportDrawsTheReadings());
  verdict->passed = report->allPassed();
  verdict->meanDeltaE = report->meanDeltaE();
}

// The check made as above. In no report or trend, it is asked about at the
// close and at Home; or, told to trend it, the user adds it to the display's
// trend, and the close then asks nothing and the window goes.
void checkDisplay(DisplayWalk& walk, const QString& instrument, Verdict* verdict, bool trend = false,
                  const std::function<void()>& eachLook = {}) {
  ASSERT_NO_FATAL_FAILURE(checkDisplayToItsReport(walk, instrument, verdict, eachLook));
  DataAnalysisView* report = DisplayWalk::frame()->pages().qAReportView.data();

  // The check is in no report and no trend yet: the window manager's close
  // request asks, and Yes keeps the window and the report.
  const QString unkept = QStringLiteral("no saved report or trend keeps its result");
  const auto closeAsked = answers::message(unkept, QStringLiteral("Yes"), [&](QWidget*) {
    walk.keepScreenshot(shotName("TheCloseAsks", instrument));
  });
  QCoreApplication::postEvent(DisplayWalk::frame()->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *closeAsked; }, 20000))
      << "the close request asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  ASSERT_TRUE(DisplayWalk::frame()->isVisible()) << "the window went with the check";
  EXPECT_EQ(currentStep(), 15);
  EXPECT_TRUE(report->isVisible() && report->resultsShown());
  if (trend) {
    // Added to the display's trend, the check is kept: the close asks
    // nothing more.
    const auto added = answers::message(QStringLiteral("This measurement was successfully added to the trend file."),
                                        QStringLiteral("OK"), [&](QWidget*) {
                                          walk.keepScreenshot(shotName("AddedToTheTrend", instrument));
                                        });
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnAddToTrending")));
    ASSERT_TRUE(waitUntil([&] { return *added; }, 20000))
        << "not added to the trend; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
    QCoreApplication::postEvent(DisplayWalk::frame()->windowHandle(), new QCloseEvent);
    EXPECT_TRUE(waitUntil([] { return !DisplayWalk::frame()->isVisible(); }, 20000))
        << "the close request kept the window; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
    return;
  }
  // Home asks as the close did; No lets the check go.
  const auto dropped = answers::message(unkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_TRUE(waitUntil([&] { return *dropped; }, 20000))
      << "Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// From wherever the walk before left the program: the landing page's mode
// (its button shown unless the workflow's button is), the colorimeter as the
// default display device, and the workflow's button, until its Display
// Settings step shows that control.
void openDisplayProfiling(DisplayWalk& walk, const QString& mode, const QString& workflow, const QString& control) {
  if (!DisplayWalk::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!DisplayWalk::shown(workflow))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(mode));
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(workflow));
  ASSERT_TRUE(waitUntil([&] { return currentStep() == 16 && DisplayWalk::shown(control); }, 20000))
      << DisplayWalk::describeScreen();
}

// A profile of the display to D65 at 120 cd/m², made in the basic mode
// with the colorimeter from the patches alone, saved under that name.
void profileWithTheColorimeter(DisplayWalk& walk, const QString& name) {
  ASSERT_NO_FATAL_FAILURE(openDisplayProfiling(walk, QStringLiteral("_easyModeButton"),
                                               QStringLiteral("_displayProfilingButton"),
                                               QStringLiteral("luminanceComboBox")));
  // The basic mode's white is D65 unless the room's light is measured.
  auto* white = DisplayWalk::shown<QLabel>(QStringLiteral("lblWhitePoint"));
  ASSERT_NE(white, nullptr) << DisplayWalk::describeScreen();
  EXPECT_TRUE(white->text().contains(QStringLiteral("0.313")) && white->text().contains(QStringLiteral("0.329")))
      << white->text().toStdString();
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("120 cd/m²")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(walk.measure(false, false));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(walk.saveProfile(name, &profile));
}

} // namespace

// The window manager's close request on the run window while the QA
// patches are read, answered Cancel after a pause: the run waits under the
// question and reads the interrupted patch again; every reading is of the
// patch the run showed (the walks' reading check), and the display passes
// as it does without the question.
TEST_F(BaseWalkDisplayQA, ACloseCancelledDuringTheCheckReadsOnlyThePatches) {
  ASSERT_NO_FATAL_FAILURE(profileWithTheColorimeter(*this, QStringLiteral("Ideal for QA under a question.icc")));
  RunWindowClose close(QStringLiteral("DisplayMeasureQAPatchesView"));
  Verdict verdict;
  ASSERT_NO_FATAL_FAILURE(checkDisplay(*this, QStringLiteral("QeDisplay"), &verdict, false, std::ref(close)));
  ASSERT_TRUE(close.answered()) << "the run ended before its window's close was answered";
  EXPECT_EQ(runReadings().askedUnderAWindow, 0);
  EXPECT_GT(runReadings().answered, close.readingsAtTheAnswer()) << "nothing was read after Cancel";
  EXPECT_TRUE(verdict.passed) << verdict.meanDeltaE;
  EXPECT_LT(verdict.meanDeltaE, 1.0);
}

namespace {

// Advanced mode's Display Profiling with the colorimeter, on Display
// Settings.
void openProModeProfiling(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(openDisplayProfiling(walk, QStringLiteral("_proModeButton"),
                                               QStringLiteral("btnDisplayProfiling"),
                                               QStringLiteral("whitePointComboBox")));
}

// The settings steps as they stand, to Measurement.
void onToMeasurement(DisplayWalk& walk) {
  for (int next = 0; next < 6 && currentStep() != 19; ++next) {
    const int at = currentStep();
    ASSERT_NO_FATAL_FAILURE(walk.clickNext());
    ASSERT_TRUE(waitUntil([at] { return currentStep() != at; }, 20000)) << DisplayWalk::describeScreen();
  }
}

// The same, and the run of the patches alone to its end, saved nowhere;
// the Measurement step shown.
void measureInProMode(DisplayWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(openProModeProfiling(walk));
  ASSERT_NO_FATAL_FAILURE(onToMeasurement(walk));
  ASSERT_NO_FATAL_FAILURE(walk.measure(false, false));
}

} // namespace

// Advanced mode's Display Profiling with the colorimeter, its workflow saved
// before the run: the run finished and saved nowhere, the saved workflow
// opened from Load Workflow asks before it replaces the run, and Yes keeps
// the run on its step. Opened again, and No: the file's workflow replaces
// the run, and Home then has nothing to ask about.
TEST_F(BaseWalkDisplayQA, AWorkflowFileOpenedOverAFinishedRunAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(openProModeProfiling(*this));
  const QString before = vdt::test::homeFolder() + QStringLiteral("/Before the run.dwxf");
  answers::fileDialog(before);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveWorkflowButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(before).size() > 0; }, 20000))
      << "the workflow was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(onToMeasurement(*this));
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("createProfileButton")) != nullptr; }, 20000))
      << describeScreen();
  const int step = currentStep();

  const QString unsaved = QStringLiteral("no profile or measurement file keeps its readings");
  const auto kept = answers::message(unsaved, QStringLiteral("Yes"));
  answers::fileDialog(before);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_loadWorkflowButton")));
  ASSERT_TRUE(waitUntil([&] { return *kept; }, 20000))
      << "Load Workflow asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  EXPECT_EQ(currentStep(), step);
  EXPECT_TRUE(shown(QStringLiteral("createProfileButton")));
  // The run is still there: the close request asks about it.
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(unsaved, QStringLiteral("BaseWalkDisplayQA.TheLoadKeptTheRun"), "the run"));

  const auto dropped = answers::message(unsaved, QStringLiteral("No"));
  answers::fileDialog(before);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_loadWorkflowButton")));
  ASSERT_TRUE(waitUntil([&] { return *dropped; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(500);
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "Home asked about a run the file replaced: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

namespace {

const QString kRunUnkept = QStringLiteral("no profile or measurement file keeps its readings");

// Back by the steps between, to that step.
void backTo(DisplayWalk& walk, int step) {
  for (int tries = 0; currentStep() != step && tries < 6; ++tries) {
    const int at = currentStep();
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_backButton")));
    ASSERT_TRUE(waitUntil([at] { return currentStep() != at; }, 20000)) << DisplayWalk::describeScreen();
  }
  ASSERT_EQ(currentStep(), step) << DisplayWalk::describeScreen();
}

// Another item of the combo box chosen over the readings held, and the
// question answered Yes: the readings stay, by count and value, and the box
// shows the item it showed before.
// The question's picture is kept as `shot` when one is named.
void anotherItemKeptBack(DisplayWalk& walk, const QString& combo, const QString& item, const QString& question,
                         const std::function<QList<double>()>& readings, const QString& shot = QString()) {
  auto* box = DisplayWalk::shown<QComboBox>(combo);
  ASSERT_NE(box, nullptr) << combo.toStdString() << "\n" << DisplayWalk::describeScreen();
  const QString before = box->currentText();
  ASSERT_NE(before, item) << combo.toStdString();
  const QList<double> held = readings();
  const auto stayed = answers::message(question, QStringLiteral("Yes"), [&walk, shot](QWidget*) {
    if (!shot.isEmpty())
      walk.keepScreenshot(shot);
  });
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(combo, item, false));
  EXPECT_TRUE(waitUntil([&] { return *stayed; }, 10000))
      << combo.toStdString() << ": nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(box->currentText(), before) << combo.toStdString() << ": the choice the readings were made with went";
  EXPECT_EQ(readings(), held) << combo.toStdString() << ": the readings went";
  answers::forgetExpected();
  EXPECT_TRUE(answers::unexpected().isEmpty())
      << combo.toStdString() << ": " << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The same, answered No: the item is chosen, no reading is held, and the
// leave question has nothing more to ask about.
void itemChosenAndReadingsLetGo(DisplayWalk& walk, const QString& combo, const QString& item, const QString& question,
                                const std::function<QList<double>()>& readings) {
  const auto dropped = answers::message(question, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(combo, item));
  EXPECT_TRUE(waitUntil([&] { return *dropped; }, 10000))
      << combo.toStdString() << ": nothing asked; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(readings().isEmpty()) << combo.toStdString() << ": No kept the readings";
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the leave question asked about readings that are gone: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace

// A finished run that no file keeps: every setting that would invalidate it
// asks first, and Yes keeps the readings, by count and value, and the
// setting as it was: the Patch Set step's size, Display Settings' white
// point, luminance and flare correction; a tone curve chosen before them
// keeps the readings and stays as chosen. No, on the luminance, lets the run
// go with the new luminance, and the leave question has nothing more to ask
// about.
TEST_F(BaseWalkDisplayQA, ASettingOverAFinishedRunAsksFirstAndStayPutsItBack) {
  ASSERT_NO_FATAL_FAILURE(measureInProMode(*this));
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty()) << "the run left no reading";

  // The Patch Set step's size.
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 18));
  auto* size = shown<QComboBox>(QStringLiteral("_defaultOptimizationPatchesComboBox"));
  ASSERT_TRUE(size && size->count() > 1) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(anotherItemKeptBack(*this, size->objectName(),
                                              size->itemText((size->currentIndex() + 1) % size->count()), kRunUnkept,
                                              displayRunReadings));

  // Display Settings, which says first that it holds measured data.
  const auto told = answers::message(QStringLiteral("You currently have measured data."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 16));
  ASSERT_TRUE(waitUntil([&] { return *told; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  // Another tone curve keeps the readings, and asks nothing; a Stay on the
  // white point after it leaves the curve as chosen.
  auto* curve = shown<QComboBox>(QStringLiteral("gammaComboBox"));
  ASSERT_NE(curve, nullptr) << describeScreen();
  const QString srgb = QStringLiteral("sRGB");
  const QString chosenCurve = curve->currentText() == srgb ? QStringLiteral("Standard (default)") : srgb;
  ASSERT_NO_FATAL_FAILURE(chooseItem(curve->objectName(), chosenCurve));
  QCoreApplication::processEvents();
  ASSERT_EQ(curve->currentText(), chosenCurve);
  EXPECT_EQ(displayRunReadings(), held) << "the tone curve: the readings went";
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  const QString d50 = QStringLiteral("CIE Illuminant D50"), d65 = QStringLiteral("CIE Illuminant D65");
  auto* white = shown<QComboBox>(QStringLiteral("whitePointComboBox"));
  ASSERT_NE(white, nullptr) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(anotherItemKeptBack(*this, white->objectName(), white->currentText() == d50 ? d65 : d50,
                                              kRunUnkept, displayRunReadings,
                                              QStringLiteral("BaseWalkDisplayQA.AnotherWhitePointAsks")));
  EXPECT_EQ(curve->currentText(), chosenCurve) << "Stay on the white point put the tone curve back";
  const QString at100 = QStringLiteral("100 cd/m²"), at120 = QStringLiteral("120 cd/m²");
  auto* luminance = shown<QComboBox>(QStringLiteral("luminanceComboBox"));
  ASSERT_NE(luminance, nullptr) << describeScreen();
  const QString otherLuminance = luminance->currentText() == at100 ? at120 : at100;
  ASSERT_NO_FATAL_FAILURE(
      anotherItemKeptBack(*this, luminance->objectName(), otherLuminance, kRunUnkept, displayRunReadings));
  if (auto* flare = shown<QCheckBox>(QStringLiteral("chkFlare")); flare && flare->isEnabled()) {
    const bool before = flare->isChecked();
    const auto stayed = answers::message(kRunUnkept, QStringLiteral("Yes"));
    ASSERT_NO_FATAL_FAILURE(click(flare));
    EXPECT_TRUE(waitUntil([&] { return *stayed; }, 10000))
        << "the flare correction asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(flare->isChecked(), before);
    EXPECT_EQ(displayRunReadings(), held) << "the flare correction: the readings went";
    answers::forgetExpected();
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }
  keepScreenshot(QStringLiteral("BaseWalkDisplayQA.TheSettingsKeptOverTheRun"));

  // No lets the run go: the new luminance is chosen, no reading is held,
  // and nothing is left to ask about.
  ASSERT_NO_FATAL_FAILURE(
      itemChosenAndReadingsLetGo(*this, luminance->objectName(), otherLuminance, kRunUnkept, displayRunReadings));
}

// A display-settings file read over a finished run that no file keeps
// changes the targets the run was measured with: the question first. Yes
// keeps the readings, by count and value, and the targets as they were; No
// reads the file's targets and lets the run go, and the leave question has
// nothing more to ask about.
TEST_F(BaseWalkDisplayQA, ASettingsFileReadOverAFinishedRunAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(openProModeProfiling(*this));
  const QString d50 = QStringLiteral("CIE Illuminant D50"), d65 = QStringLiteral("CIE Illuminant D65");
  const QString file = vdt::test::homeFolder() + QStringLiteral("/At D50.dpxf");
  // The file's white is D50; the run is measured at D65.
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), d50));
  answers::fileDialog(file);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([&] { return QFileInfo(file).size() > 0; }, 20000))
      << "the settings were not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(chooseItem(QStringLiteral("whitePointComboBox"), d65));
  ASSERT_NO_FATAL_FAILURE(onToMeasurement(*this));
  ASSERT_NO_FATAL_FAILURE(measure(false, false));
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty()) << "the run left no reading";

  const auto told = answers::message(QStringLiteral("You currently have measured data."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 16));
  ASSERT_TRUE(waitUntil([&] { return *told; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  auto* white = shown<QComboBox>(QStringLiteral("whitePointComboBox"));
  ASSERT_NE(white, nullptr) << describeScreen();
  ASSERT_EQ(white->currentText(), d65);
  {
    const auto stayed = answers::message(kRunUnkept, QStringLiteral("Yes"), [this](QWidget*) {
      keepScreenshot(QStringLiteral("BaseWalkDisplayQA.ASettingsFileAsks"));
    });
    answers::fileDialog(file);
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
    EXPECT_TRUE(waitUntil([&] { return *stayed; }, 10000))
        << "the file asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(white->currentText(), d65) << "Yes: the file's white was taken";
    EXPECT_EQ(displayRunReadings(), held) << "Yes: the readings went";
    answers::forgetExpected();
    EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  }
  const auto dropped = answers::message(kRunUnkept, QStringLiteral("No"));
  // The file read is offered for the assets.
  answers::message(QStringLiteral("copy this file to the Ondrana Assets"), QStringLiteral("No"));
  answers::fileDialog(file);
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  EXPECT_TRUE(waitUntil([&] { return *dropped; }, 10000))
      << "the file asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(waitUntil([&] { return white->currentText() == d50; }, 10000)) << "No: the file was not read";
  EXPECT_TRUE(displayRunReadings().isEmpty()) << "No kept the readings";
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the leave question asked about readings that are gone: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

TEST_F(BaseWalkDisplayQA, TheHandheldJudgesTheProfiledDisplayAsTheColorimeterDoes) {
  ASSERT_NO_FATAL_FAILURE(profileWithTheColorimeter(*this, QStringLiteral("Ideal for QA.icc")));

  Verdict byColorimeter, byHandheld;
  ASSERT_NO_FATAL_FAILURE(checkDisplay(*this, QStringLiteral("QeDisplay"), &byColorimeter));
  EXPECT_TRUE(byColorimeter.passed) << byColorimeter.meanDeltaE;
  EXPECT_LT(byColorimeter.meanDeltaE, 1.0);
  // The last check goes into the display's trend; the program then quits.
  ASSERT_NO_FATAL_FAILURE(checkDisplay(*this, QStringLiteral("ZaDav 3 SA"), &byHandheld, true));
  EXPECT_TRUE(byHandheld.passed) << byHandheld.meanDeltaE;
  EXPECT_NEAR(byHandheld.meanDeltaE, byColorimeter.meanDeltaE, 0.5);
}

// On the "DDC Panel", whose own white (7100 K, 180 cd/m²) lies far from the
// profile's: a profile made and the display checked, then the program quits.
// The walk's start then starts it again in a process of its own, on the same
// X server and in the same home, for the walk below.
TEST_F(BaseWalkRestart, TheDisplayIsProfiledAndCheckedBeforeTheProgramQuits) {
  ASSERT_NO_FATAL_FAILURE(profileWithTheColorimeter(*this, QStringLiteral("DDC Panel before a restart.icc")));
  Verdict first;
  ASSERT_NO_FATAL_FAILURE(checkDisplay(*this, QStringLiteral("QeDisplay"), &first));
  EXPECT_TRUE(first.passed) << first.meanDeltaE;
  ::setenv(kFirstCheck, QByteArray::number(first.meanDeltaE).constData(), 1);
}

// The next start: the screen still wears the profile and its calibration,
// and the check passes as it did before the quit.
TEST_F(BaseWalkRestart, DISABLED_TheNextStartChecksTheDisplayAsItWasCalibrated) {
  ASSERT_TRUE(QFileInfo::exists(vdt::desktop::screens().value(0).profilePath)) << "the screen lost its profile";
  bool known = false;
  const double before = qEnvironmentVariable(kFirstCheck).toDouble(&known);
  ASSERT_TRUE(known) << "no check before the restart";
  Verdict next;
  ASSERT_NO_FATAL_FAILURE(checkDisplay(*this, QStringLiteral("QeDisplay"), &next));
  EXPECT_TRUE(next.passed) << next.meanDeltaE;
  EXPECT_NEAR(next.meanDeltaE, before, 0.3);
}

namespace {

const QString kCheckUnkept = QStringLiteral("no saved report or trend keeps its result");

// The QA reference the door walks' Reference step saves before the check,
// for the dialogs and drops of the doors.
QString doorReferenceFile() { return vdt::test::homeFolder() + QStringLiteral("/Door QA reference.mxf"); }

// A check made afresh on the colorimeter, on its report; the profile it is
// made against is made first, once, and the reference the doors get saved
// on the Reference step.
void checkAfresh(DisplayWalk& walk) {
  static bool profiled = false;
  if (!profiled) {
    // Whatever an earlier walk left goes.
    answers::message(kCheckUnkept, QStringLiteral("No"));
    ASSERT_NO_FATAL_FAILURE(profileWithTheColorimeter(walk, QStringLiteral("Ideal for the doors.icc")));
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(openDisplayQA(walk, QStringLiteral("QeDisplay")));
    answers::fileDialog(doorReferenceFile());
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_saveButton")));
    ASSERT_TRUE(waitUntil([] { return QFileInfo(doorReferenceFile()).size() > 0; }, 20000))
        << "the reference was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    profiled = true;
  }
  answers::message(kCheckUnkept, QStringLiteral("No"));
  Verdict verdict;
  ASSERT_NO_FATAL_FAILURE(checkDisplayToItsReport(walk, QStringLiteral("QeDisplay"), &verdict));
  answers::forgetExpected();
  EXPECT_TRUE(verdict.passed) << verdict.meanDeltaE;
}

// Add to Trending keeps the check in the display's trend. The check's
// readings are the record's measured patches.
DoorOptions checkDoors() {
  DoorOptions doors;
  doors.keptBy << QStringLiteral("added to the trend");
  // A saved report keeps the check's result, as the leave question says.
  doors.resultKeptIn << QStringLiteral("html");
  doors.readingsHeld = [] {
    return heldReadingsOf(DisplayWalk::frame()->displayModelFactory()->qaReferenceInfo()->displayPatches);
  };
  // A profile of the program's and a reference the Reference step saved
  // are the files the steps' dialogs and drops get.
  doors.files = {{shippedProfileInTheHome(QStringLiteral("sRGB-Profile.icc"), QStringLiteral("Door sRGB.icc")), {}},
                 {doorReferenceFile(), {}}};
  return doors;
}

} // namespace

// The door walk over a finished display check on its report, in no report
// or trend yet: every control of the window and its close request keep the
// check or ask first, and Yes keeps it. A press that keeps it in the trend
// has the check made afresh.
TEST_F(BaseWalkDisplayQADoors, EveryControlOverACheckOnItsReportKeepsItOrAsksFirst) {
  DoorOptions doors = checkDoors();
  // Re-Measure on the measuring step lets the check go at No; the new run
  // cancelled among its patches claims nothing.
  doors.cancelDuringAPass = [this](DoorOptions::PassCancelled& pass) {
    pass.heldLetGo = true;
    ASSERT_NO_FATAL_FAILURE(backTo(*this, 27));
    ASSERT_NO_FATAL_FAILURE(reMeasureCancelledPartWay(*this, kCheckUnkept, "DisplayMeasureQAPatchesView", 3));
  };
  everyDoorKeepsTheReadings([&] { ASSERT_NO_FATAL_FAILURE(checkAfresh(*this)); }, toNumber(Step::QAReport),
                            kCheckUnkept, doors);
}

// The same on the workflow's last step, Trending, where Next reads "Home";
// from the report the walk above ended on.
TEST_F(BaseWalkDisplayQADoors, EveryControlOverACheckOnTheTrendStepKeepsItOrAsksFirst) {
  everyDoorKeepsTheReadings(
      [&] {
        if (currentStep() != toNumber(Step::QAReport))
          ASSERT_NO_FATAL_FAILURE(checkAfresh(*this));
        ASSERT_NO_FATAL_FAILURE(clickNext());
        ASSERT_TRUE(waitUntil([] { return currentStep() == toNumber(Step::Trending); }, 20000)) << describeScreen();
      },
      toNumber(Step::Trending), kCheckUnkept, [] {
        // The walk above pressed the other steps' controls over the same check.
        DoorOptions doors = checkDoors();
        doors.otherSteps = false;
        return doors;
      }());
}

namespace {

// The report's Save report... and Add to Trending as the user finds them.
void expectReportButtons(bool offered, const char* when) {
  for (const char* name : {"btnSaveReport", "btnAddToTrending"}) {
    auto* button = DisplayWalk::shown<QAbstractButton>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name << "\n" << DisplayWalk::describeScreen();
    EXPECT_EQ(button->isEnabled(), offered) << name << " " << when;
  }
}

// Add to Trending offered, or not, on the report step.
void expectTrendOffered(bool offered, const char* when) {
  auto* button = DisplayWalk::shown<QAbstractButton>(QStringLiteral("btnAddToTrending"));
  ASSERT_NE(button, nullptr) << DisplayWalk::describeScreen();
  EXPECT_EQ(button->isEnabled(), offered) << "btnAddToTrending " << when;
}

// The readings of the display check the program holds.
QList<double> checkReadings() {
  return readingsOf(DisplayWalk::frame()->displayModelFactory()->qaReferenceInfo()->displayPatches);
}

} // namespace

// A report or trend entry is made only from a check read whole: with
// nothing measured (after a check of the walk before), the report offers
// neither Save report... nor Add to Trending; over a check read whole it
// offers both. Another standard or patch-set type chosen over that check
// asks first: Yes keeps the check, by count and value, and the choice it
// was made against; No lets it go, and then neither the leave question nor
// the report speaks of it.
TEST_F(BaseWalkDisplayQADoors, AReportIsMadeOnlyOfACheckReadWholeAndAnotherReferenceAsksFirst) {
  ASSERT_NO_FATAL_FAILURE(checkAfresh(*this));
  // A new check, nothing measured, on to its report.
  answers::message(kCheckUnkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  answers::forgetExpected();
  if (!shown(QStringLiteral("btnDisplayQA")))
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnDisplayQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 26 && referencesDrawn(); }, 30000)) << describeScreen();
  for (const int next : {27, 15}) {
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([next] { return currentStep() == next; }, 20000)) << describeScreen();
  }
  QCoreApplication::processEvents();
  keepScreenshot(QStringLiteral("BaseWalkDisplayQADoors.TheReportOfNoCheck"));
  ASSERT_NO_FATAL_FAILURE(expectReportButtons(false, "with nothing measured"));

  ASSERT_NO_FATAL_FAILURE(checkAfresh(*this));
  ASSERT_NO_FATAL_FAILURE(expectReportButtons(true, "over a check read whole"));
  ASSERT_FALSE(checkReadings().isEmpty());

  ASSERT_NO_FATAL_FAILURE(backTo(*this, 26));
  auto* standard = shown<QComboBox>(QStringLiteral("_standardComboBox"));
  ASSERT_TRUE(standard && standard->count() > 1) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(anotherItemKeptBack(*this, standard->objectName(),
                                              standard->itemText((standard->currentIndex() + 1) % standard->count()),
                                              kCheckUnkept, checkReadings));
  const QString spot = QStringLiteral("Spot");
  ASSERT_NO_FATAL_FAILURE(
      anotherItemKeptBack(*this, QStringLiteral("_patchSetTypeComboBox"), spot, kCheckUnkept, checkReadings,
                          QStringLiteral("BaseWalkDisplayQADoors.AnotherPatchSetTypeAsks")));

  ASSERT_NO_FATAL_FAILURE(
      itemChosenAndReadingsLetGo(*this, QStringLiteral("_patchSetTypeComboBox"), spot, kCheckUnkept, checkReadings));
  for (const int next : {27, 15}) {
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([next] { return currentStep() == next; }, 20000)) << describeScreen();
  }
  QCoreApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(expectReportButtons(false, "after the check was let go"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The QA step's own Re-Measure over a check read whole, in no report or
// trend: the question first. Yes keeps the check, by count and value, and
// starts nothing; No lets it go at once, and the new run, stopped by its
// window's close, leaves no reading and nothing for the leave question.
TEST_F(BaseWalkDisplayQADoors, ReMeasureLetsACheckGoOnlyAfterTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(checkAfresh(*this));
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 27));
  ASSERT_NO_FATAL_FAILURE(
      reMeasureAsksFirst(*this, kCheckUnkept, checkReadings, QStringLiteral("BaseWalkDisplayQADoors.ReMeasureAsks")));
}

namespace {

// The measuring step's start button pressed (no question expected), and the
// run it starts stopped by its window's close, answered OK: at once, or
// once the run shows the page of that class.
void startAndStopARun(DisplayWalk& walk, const char* stoppedOn = nullptr) {
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement")));
  ASSERT_TRUE(waitUntil([] { return DisplayWalk::runWindow() != nullptr; }, 20000)) << DisplayWalk::describeScreen();
  if (stoppedOn)
    ASSERT_TRUE(DisplayWalk::nextUntilRunPage(stoppedOn)) << "the run ended before it was stopped\n"
                                                           << DisplayWalk::describeScreen();
  const auto stopped = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
  QCoreApplication::postEvent(DisplayWalk::runWindow()->windowHandle(), new QCloseEvent);
  ASSERT_TRUE(waitUntil([&] { return *stopped && !DisplayWalk::runWindow(); }, 60000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << DisplayWalk::describeScreen();
  answers::forgetExpected();
}

// The measuring step's start button enabled under that text.
bool startOffered(const QString& text) {
  auto* start = DisplayWalk::shown<QAbstractButton>(QStringLiteral("btnStartMeasurement"));
  return start && start->isEnabled() && start->text() == text;
}

// The display workflows' Measurement step has its tick.
bool measurementStepTicked() {
  auto* step = DisplayWalk::shown<KvGlossyButton>(QStringLiteral("_displayPatchesMeasurementButton"));
  return step && step->isGreen();
}

} // namespace

// The trend holds a check once: Add to Trending goes off over the check it
// added. Remeasure over that check asks nothing; the new run, stopped by its
// window's close before or during its patches, brings the check back as it
// was before Remeasure: its readings by count and value, drawn on the
// measuring page, which offers Remeasure again under the step's tick; the
// report judges it again, offers its report but not the trend again, and
// nothing is left to ask about.
TEST_F(BaseWalkDisplayQADoors, ReMeasureOverACheckInTheTrendStoppedBringsItBackDrawn) {
  ASSERT_NO_FATAL_FAILURE(checkAfresh(*this));
  const auto added = answers::message(QStringLiteral("This measurement was successfully added to the trend file."),
                                      QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnAddToTrending")));
  ASSERT_TRUE(waitUntil([&] { return *added; }, 20000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  answers::forgetExpected();
  // The trend holds the check once: its button goes off over it.
  ASSERT_NO_FATAL_FAILURE(expectTrendOffered(false, "over the check the trend holds"));
  const QList<double> held = checkReadings();
  ASSERT_FALSE(held.isEmpty());
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 27));
  const auto offeredAsBefore = [] { return startOffered(QStringLiteral("Remeasure")); };
  ASSERT_TRUE(waitUntil([&] { return offeredAsBefore() && measuredPatchesShown(); }, 20000)) << describeScreen();
  ASSERT_TRUE(measurementStepTicked()) << describeScreen();

  // Stopped on its first page, and again once its patches are being read.
  for (const bool duringThePatches : {false, true}) {
    SCOPED_TRACE(duringThePatches ? "stopped during the patches" : "stopped before the patches");
    ASSERT_NO_FATAL_FAILURE(startAndStopARun(*this, duringThePatches ? "DisplayMeasureQAPatchesView" : nullptr));
    QCoreApplication::processEvents();
    keepScreenshot(QStringLiteral("BaseWalkDisplayQADoors.TheCheckBackAfterARunStopped%1")
                       .arg(duringThePatches ? QStringLiteral("DuringThePatches") : QStringLiteral("BeforeThePatches")));
    EXPECT_EQ(checkReadings(), held) << "the stopped run took the check the trend keeps";
    EXPECT_TRUE(measuredPatchesShown()) << "the check is not drawn";
    EXPECT_TRUE(offeredAsBefore()) << describeScreen();
    EXPECT_TRUE(measurementStepTicked()) << "the tick went";
    // Kept in the trend: nothing to ask about.
    EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  }
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 15; }, 20000)) << describeScreen();
  QCoreApplication::processEvents();
  EXPECT_TRUE(frame()->pages().qAReportView->resultsShown()) << "the report judges nothing";
  // A report may be saved of it; the trend holds it already.
  auto* save = shown<QAbstractButton>(QStringLiteral("btnSaveReport"));
  ASSERT_NE(save, nullptr) << describeScreen();
  EXPECT_TRUE(save->isEnabled()) << "btnSaveReport over the check brought back";
  ASSERT_NO_FATAL_FAILURE(expectTrendOffered(false, "over the check brought back"));
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The same in display profiling: Re-Measure over a run its saved profile
// keeps asks nothing, and the new run, stopped by its window's close before
// its patches, brings the run back as it was: its readings by count and
// value, drawn as measured, under Re-Measure and the step's tick, with
// nothing to ask about.
TEST_F(BaseWalkDisplayQADoors, ReMeasureOverARunItsProfileKeepsStoppedBringsItBackDrawn) {
  // Whatever an earlier walk left goes.
  answers::message(kCheckUnkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(profileWithTheColorimeter(*this, QStringLiteral("Ideal kept over a Re-Measure.icc")));
  answers::forgetExpected();
  const QList<double> held = displayRunReadings();
  ASSERT_FALSE(held.isEmpty());
  ASSERT_NO_FATAL_FAILURE(backTo(*this, 19));
  const auto offeredAsBefore = [] { return startOffered(QStringLiteral("Re-Measure")); };
  ASSERT_TRUE(waitUntil(offeredAsBefore, 20000)) << describeScreen();
  ASSERT_TRUE(measurementStepTicked()) << describeScreen();

  ASSERT_NO_FATAL_FAILURE(startAndStopARun(*this));
  QCoreApplication::processEvents();
  keepScreenshot(QStringLiteral("BaseWalkDisplayQADoors.TheRunBackAfterAStoppedReMeasure"));
  EXPECT_EQ(displayRunReadings(), held) << "the stopped run took the run the profile keeps";
  ASSERT_NO_FATAL_FAILURE(expectChartDrawnAsMeasured());
  EXPECT_TRUE(offeredAsBefore()) << describeScreen();
  EXPECT_TRUE(measurementStepTicked()) << "the tick went";
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

} // namespace walk
