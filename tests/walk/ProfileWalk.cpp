// Printer profiling from the printed chart to the gamut viewer, then the new
// profile optimised for a shipped colour book, with the user's clicks alone.
#include "Walk.h"

#include "GLWindow.h"
#include "Hooks.h"
#include "KvDeviceHelper.h"
#include "KvProfileRef.h"
#include "OptimizationProfileList.h"
#include "OptimizeWidget.h"
#include "ProfileConfiguration.h"
#include "ProfileOptimizingSteps.h"
#include "ProfileReview.h"
#include "ProfileWidget.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "QeCalibration.h"
#include "TargetSelectionByDeviceWidget.h"
#include "TestSupport.h"
#include "VDTWindow.h"
#include "Vantor.h"
#include "VerifyWidget.h"
#include "ZaDav2Status.h"
#include "DeviceButton.h"
#include "kvChartMeasurementGrid.h"
#include "kvLabel.h"
#include "kvListBox.h"
#include "kvPageGrid.h"
#include "kvMeasuredPatch.h"
#include "KvColorRef.h"
#include "kvPushButton.h"
#include "kvTag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSlider>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <map>
#include <thread>
#include <vector>
#include <tuple>

namespace walk {

namespace {

// The one question over readings no file keeps, whichever way leads out.
const QString kUnkept = QStringLiteral("are kept in no file");

class ProfileWalk : public ProgramWalk {
 protected:
  // The chart chosen and printed on the workflow's chart step, measured on
  // the next; the workflow then shows the step after measuring.
  template <typename Page>
  void printAndMeasure(Page* host, TargetSelectionByDeviceWidget* charts, int kind, const QString& chart) {
    const qint64 chartStep = host->getSubStepIndex();
    ASSERT_NO_FATAL_FAILURE(chooseAndPrint(charts, kind, chart));
    ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
    clickNext();
    ASSERT_EQ(host->getSubStepIndex(), chartStep + 1);
    ASSERT_NO_FATAL_FAILURE(calibrateAndScan(host->targetMeasurementViewer(), [&] { return host->canStepForward(); }));
    clickNext();
    ASSERT_EQ(host->getSubStepIndex(), chartStep + 2);
  }

};

// Each measured patch's value by its place on the chart: page, row, column.
using Place = std::tuple<int64_t, int64_t, int64_t>;
std::map<Place, QVector<double>> readingsByPlace(MeasurementWidget* measuring) {
  std::map<Place, QVector<double>> readings;
  const auto chart = measuring->getTarget();
  for (int64_t p = 0; chart && p < chart->getPageCount(); ++p) {
    const auto page = chart->getPageAtIndex(p);
    for (int64_t r = 0; page && r < page->getRowCount(); ++r)
      for (int64_t c = 0; c < page->getColumnCount(); ++c)
        if (const auto patch = page->getPatchAtGridPosition(r, c))
          if (const auto lab = patch->getMeasuredValue())
            readings[{p, r, c}] = lab->getCoordinates();
  }
  return readings;
}

// The places whose reading is one of the earlier print's.
int readingsKeptFrom(const std::map<Place, QVector<double>>& earlier, const std::map<Place, QVector<double>>& now) {
  int kept = 0;
  for (const auto& [place, value] : now)
    if (const auto old = earlier.find(place); old != earlier.end() && old->second == value)
      ++kept;
  return kept;
}

// Where the save dialog of the build opens: the user's profile folder.
QString userProfile(const QString& name) {
  QDir().mkpath(Vantor::getUserProfilePath());
  return QDir(Vantor::getUserProfilePath()).filePath(name);
}

// The profile the user builds first; the optimisation goes on from it.
const QString kBuiltProfile = QStringLiteral("Press 917.icc");

// On the build step: Build Profile, the file named in the save dialog; once
// built, Next shows the review of the profile of that name.
void buildAndReview(ProgramWalk& walk, ProfileWidget* host, const QString& file) {
  const QString saveAs = userProfile(file);
  walk.answerFileDialog(saveAs);
  click(host->ProfConfigure()->BuildProfile);
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 240000)) << walk.unexpected().join("|").toStdString();
  EXPECT_TRUE(QFileInfo(saveAs).isFile());
  walk.clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 3);
  const QString name = QFileInfo(file).completeBaseName();
  EXPECT_TRUE(host->theReview()->S_ProfileName->text().contains(name))
      << host->theReview()->S_ProfileName->text().toStdString();
}

} // namespace

TEST_F(ProfileWalk, FromThePrintedChartToTheReviewAndTheGamutViewer) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 0);

  ASSERT_NO_FATAL_FAILURE(
      printAndMeasure(host, host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  ASSERT_NO_FATAL_FAILURE(buildAndReview(*this, host, kBuiltProfile));
  ProfileReview* review = host->theReview();

  // The review opens the profile in the gamut viewer.
  click(review->PB_OpenInViewer);
  GLWindow* viewer = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* w = qobject_cast<GLWindow*>(top); w && w->isVisible())
            viewer = w;
        return viewer && viewer->profileList()->rowCount() > 0;
      },
      20000));
  // It leaves the main window's navigation uncovered: the workflow bar and
  // Back, Home and Next.
  for (const char* name : {"NavPanels", "Previousbutton", "GoHome", "NextButton"}) {
    const QWidget* navigation = window()->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(navigation, nullptr) << name;
    EXPECT_FALSE(viewer->frameGeometry().intersects(
        QRect(navigation->mapToGlobal(QPoint(0, 0)), navigation->size())))
        << name << " under the viewer at " << viewer->frameGeometry().x() << "," << viewer->frameGeometry().y();
  }
  // The list names each profile in its last column.
  QStringList shown;
  for (int row = 0; row < viewer->profileList()->rowCount(); ++row)
    if (const QTableWidgetItem* name = viewer->profileList()->item(row, 3))
      shown << name->text();
  EXPECT_TRUE(shown.join('|').contains(QStringLiteral("Press 917"))) << shown.join('|').toStdString();
  // The slice at a middle lightness, the slider moved with the keyboard.
  QSlider* lightness = viewer->Slider1();
  click(lightness);
  for (int press = 0; press < 10 && lightness->value() < 50; ++press)
    QTest::keyClick(lightness, Qt::Key_PageUp);
  EXPECT_EQ(viewer->lLabel()->text(), QStringLiteral("L*: %1").arg(lightness->value()));
  EXPECT_GE(lightness->value(), 50);
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join("|").toStdString();
  viewer->close();
}

TEST_F(ProfileWalk, OptimisesTheNewProfileForAShippedColourBook) {
  const QString source = userProfile(kBuiltProfile);
  ASSERT_TRUE(QFileInfo(source).isFile()) << "goes on from the profile the profiling walk built";
  auto* optimise = window()->findChild<OptimizeWidget*>();
  ASSERT_NE(optimise, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Optimize")));
  ASSERT_EQ(optimise->getSubStepIndex(), 0);

  // The profile just built is the one to optimise.
  OptimizationProfileList* profiles = optimise->SourceProfileList();
  const auto rowOfSource = [&] {
    for (int r = 0; r < profiles->RowCount(); ++r) {
      const auto profile = profiles->RowTag(r).value<kvTag>().as<KvProfileRef>();
      if (profile && profile->GetLocation() == source)
        return r;
    }
    return -1;
  };
  ASSERT_TRUE(waitUntil([&] { return rowOfSource() >= 0; }, 10000));
  ASSERT_NO_FATAL_FAILURE(clickRow(profiles, rowOfSource()));
  ASSERT_TRUE(optimise->canStepForward());
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 1);

  // The neutrals of the shipped books are printed and measured.
  auto* charts = optimise->TargetSelection();
  ASSERT_NO_FATAL_FAILURE(printAndMeasure(optimise, charts, 1, QStringLiteral("Verdanto Neutrals")));
  EXPECT_EQ(rowNames(charts->TargetList[1]),
            (QStringList{"Verdanto Neutrals", "Verdanto Pastel Range", "Verdanto Solid Spectrum"}));

  const QString saveAs = userProfile(QStringLiteral("Press Optimised.icc"));
  answerFileDialog(saveAs);
  click(optimise->optimizing()->SaveProfileButton);
  ASSERT_TRUE(waitUntil([&] { return optimise->canStepForward(); }, 240000)) << unexpected().join("|").toStdString();
  EXPECT_TRUE(QFileInfo(saveAs).isFile());
  clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 4);
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join("|").toStdString();
}

// The standard's chart lies on the press when the user opens Profile's
// Measure step before printing the profiling chart: the handheld's user
// does not draw it along a print that is not the chart, and nothing asks
// in a box; the page says what it waits for. Once the chart is printed and
// the step opened again, it is measured. Verify's Measure step opened over
// that print next finds rows that are not its own: a few wrong-row boxes at
// most, none in a loop, and its own print measures again.
TEST_F(ProfileWalk, AMeasureStepOpenedBeforeItsChartIsPrintedWaitsForThePrint) {
  ASSERT_NO_FATAL_FAILURE(layStandardChart(QStringLiteral("A1")));
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  if (host->getSubStepIndex() != 0)
    clickHome();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  TargetSelectionByDeviceWidget* charts = host->ProfileTargetSelection();
  ASSERT_NO_FATAL_FAILURE(chooseChart(charts, 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  // The chart as new: what the walks before measured of it is cleared.
  if (measuring->getMeasurementCount() > 0) {
    answerMessage(QStringLiteral("clear the measurements"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(
        chooseMenuItem({QStringLiteral("Measurements"), QStringLiteral("Clear All Measurements")}));
    ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() == 0; }, 10000))
        << unexpected().join('|').toStdString();
  }
  // The user stands by as long as three scans of a print would take.
  standBy(10000);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  QLabel* waitingFor = measuring->viewer()->ZaDav2Status1()->theStatus();
  EXPECT_TRUE(waitingFor->isVisible() && !waitingFor->text().isEmpty()) << "the page does not say what it waits for";
  keepScreenshot(QStringLiteral("ProfileWalk.MeasureBeforePrint"));

  // The chart printed from its step, the Measure step opened again.
  clickHome();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(printFromTheChartStepAndOpenMeasure(charts, host, false));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << "the printed chart was never scanned; " << unexpected().join('|').toStdString();
  // Row after row: the first three are enough to see it go on.
  const int64_t threeRows = 3 * measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= threeRows; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();

  // Verify's Measure step over the profiling chart's print.
  auto* verify = window()->findChild<VerifyWidget*>();
  ASSERT_NE(verify, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  if (verify->getSubStepIndex() != 0)
    clickHome();
  kvListBox* standards = verify->VerificationTargetSelection()->TargetList[2];
  ASSERT_NO_FATAL_FAILURE(chooseChart(verify->VerificationTargetSelection(), 2, QStringLiteral("Coated Offset EU")));
  ASSERT_TRUE(waitUntil([&] { return verify->canStepForward(); }, 10000)) << rowNames(standards).join('|').toStdString();
  clickNext();
  ASSERT_EQ(verify->getSubStepIndex(), 1);
  const auto boxes = [&] { return unexpected().filter(QStringLiteral("wrong row")).size(); };
  standBy(12000);
  const qsizetype shown = boxes();
  EXPECT_LE(shown, 3) << unexpected().join('|').toStdString();
  EXPECT_FALSE(waitUntil([&] { return boxes() > shown; }, worldSpan(10000, pace())))
      << "the boxes go on: " << unexpected().join('|').toStdString();
  answers::forgetExpected();
  clickHome();
  answers::begin();
  ASSERT_NO_FATAL_FAILURE(printAndMeasureVerificationChart(verify, QStringLiteral("Coated Offset EU")));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

namespace {
// Optimize's neutrals chart printed from its chart step on the first
// profile listed, then Home: the print lies on the press.
void printTheNeutralsOnOptimize(ProgramWalk& walk) {
  auto* optimise = walk.window()->findChild<OptimizeWidget*>();
  ASSERT_NE(optimise, nullptr);
  ASSERT_NO_FATAL_FAILURE(walk.clickWorkflow(QStringLiteral("Optimize")));
  if (optimise->getSubStepIndex() != 0)
    walk.clickHome();
  OptimizationProfileList* profiles = optimise->SourceProfileList();
  ASSERT_TRUE(waitUntil([&] { return profiles->RowCount() > 0; }, 10000));
  ASSERT_NO_FATAL_FAILURE(clickRow(profiles, 0));
  ASSERT_TRUE(waitUntil([&] { return optimise->canStepForward(); }, 10000));
  walk.clickNext();
  ASSERT_EQ(optimise->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(
      walk.chooseAndPrint(optimise->TargetSelection(), 1, QStringLiteral("Verdanto Neutrals")));
  walk.clickHome();
}
} // namespace

// Profile's Measure step opened while Optimize's neutrals print is the
// newest on the press, calibrated, then Back, the profiling chart printed
// and Next: the rows read off the other print give one wrong-row box, not
// one a scan, and the chart's own print is measured with none.
TEST_F(Walk, ProfileOverTheNeutralsPrintGivesOneWrongRowBoxNotOneAScan) {
  ASSERT_NO_FATAL_FAILURE(printTheNeutralsOnOptimize(*this));

  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  if (host->getSubStepIndex() != 0)
    clickHome();
  TargetSelectionByDeviceWidget* charts = host->ProfileTargetSelection();
  ASSERT_NO_FATAL_FAILURE(chooseChart(charts, 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  const auto boxes = [&] { return unexpected().filter(QStringLiteral("wrong row")).size(); };
  // Calibrated, the handheld's user scans the print on the press three
  // times over; one wrong-row box tells of it. Then Back.
  ASSERT_NO_FATAL_FAILURE(
      calibrateFromPanel(measuring->viewer()->DevControl(), measuring->findChild<QeCalibration*>()));
  ASSERT_TRUE(waitUntil([&] { return boxes() >= 1; }, 30000)) << "the other print was never scanned";
  standBy(10000);
  EXPECT_EQ(boxes(), 1) << unexpected().join('|').toStdString();
  // The rows refused, none is held; a row taken would be asked about.
  const auto left = answers::message(kUnkept, QStringLiteral("Leave"));
  click(window()->Previousbutton());
  answers::forget(left);
  ASSERT_EQ(host->getSubStepIndex(), 0);

  ASSERT_NO_FATAL_FAILURE(printFromTheChartStepAndOpenMeasure(charts, host, false));
  ASSERT_NO_FATAL_FAILURE(
      calibrateFromPanel(measuring->viewer()->DevControl(), measuring->findChild<QeCalibration*>()));
  const int64_t threeRows = 3 * measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= threeRows; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_LE(boxes(), 1) << unexpected().join('|').toStdString();
  answers::forgetExpected();
  clickHome();
}

namespace {
class WalkReprintUnderLoad : public ProgramWalk {};

// Busy threads beside the program's own, as a host running other work
// gives: the program's timers and the instrument's answers come late.
class HostLoad {
 public:
  explicit HostLoad(int threads) {
    for (int i = 0; i < threads; ++i)
      busy_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
          volatile double x = 1.0;
          for (int k = 0; k < 100000; ++k)
            x = x * 1.0000001 + 1e-9;
        }
      });
  }
  ~HostLoad() {
    stop_ = true;
    for (std::thread& t : busy_)
      t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> busy_;
};
} // namespace

// Optimize's neutrals print on the press, Profile's Measure step over it,
// Back while a scan is due, the profiling chart printed and a pause on the
// chart step, Next:
// round after round on a loaded host, the Measure step starts from no
// reading (nothing the handheld read while the chart step showed is the
// new chart's), gives no wrong-row box for the chart's own print, and reads
// its rows from the first.
TEST_F(WalkReprintUnderLoad, AReprintAfterBackStartsFromNoReadingRoundAfterRound) {
  const HostLoad load(2);
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  TargetSelectionByDeviceWidget* charts = host->ProfileTargetSelection();
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  const auto boxes = [&] { return unexpected().filter(QStringLiteral("wrong row")).size(); };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(printTheNeutralsOnOptimize(*this));

    ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
    if (host->getSubStepIndex() != 0)
      clickHome();
    ASSERT_EQ(host->getSubStepIndex(), 0);
    ASSERT_NO_FATAL_FAILURE(chooseChart(charts, 0, QStringLiteral("Profile 917 Patches")));
    ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
    clickNext();
    ASSERT_EQ(host->getSubStepIndex(), 1);
    ASSERT_NO_FATAL_FAILURE(
        calibrateFromPanel(measuring->viewer()->DevControl(), measuring->findChild<QeCalibration*>()));
    // Back while the handheld's user is about to scan the neutrals print
    // for the row the step asked for.
    standBy(500);
    answers::message(kUnkept, QStringLiteral("Leave"));
    click(window()->Previousbutton());
    ASSERT_EQ(host->getSubStepIndex(), 0);
    answers::forgetExpected();
    const int boxesBefore = boxes();

    // The chart printed; the user looks at the chart step a moment, Next.
    ASSERT_TRUE(waitUntil([&] { return charts->printTestChart[0]->isEnabled(); }, 60000));
    const auto told = expectVirtualPressNotice();
    click(charts->printTestChart[0]);
    ASSERT_NO_FATAL_FAILURE(waitToldOfThePress(told));
    standBy(4000);
    clickNext();
    ASSERT_EQ(host->getSubStepIndex(), 1);
    EXPECT_EQ(measuring->getMeasurementCount(), 0) << "the new chart holds readings from before its Measure step";
    EXPECT_EQ(measuring->viewer()->StripNumber()->text(), QStringLiteral("Strip: 1"));
    const int64_t twoRows = 2 * measuring->getTarget()->getNumberPatchColumns();
    ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= twoRows; }, 60000))
        << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
    EXPECT_EQ(boxes(), boxesBefore) << unexpected().join('|').toStdString();
  }
  clickHome();
}

namespace {
// Every reading of `kept` stands in `now` at its place.
bool holdsEveryReadingOf(const std::map<Place, QVector<double>>& kept, const std::map<Place, QVector<double>>& now) {
  return readingsKeptFrom(kept, now) == int(kept.size());
}
} // namespace

// Back from a chart measured part-way, whose readings no file keeps, asks
// the one question every other way out asks, in a box centred on the
// window: Save..., Leave or Stay. Stay keeps the step and the readings;
// Save... writes them and leaves, the chart holding none, and the file
// loaded on the Measure step gives every reading back at its place; the
// rows read on from there are asked about again, and Leave goes. A new
// print of the chart is then measured from its first row, Next and Save...
// waiting for its last, and the build takes the new print's readings alone.
TEST_F(ProfileWalk, BackFromAMeasuredChartAsksTheOneQuestion) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  TargetSelectionByDeviceWidget* charts = host->ProfileTargetSelection();
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  // The walk before left the Measure step with rows measured: Home asks
  // about them too, and they are left.
  if (host->getSubStepIndex() != 0)
    clickHome();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  kvPushButton* save = measuring->viewer()->SaveCxFButton();
  ASSERT_NO_FATAL_FAILURE(chooseAndPrint(charts, 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= 3 * columns; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  const auto firstPrint = readingsByPlace(measuring);

  // Back; Stay. The question stands centred on the window, with its three
  // answers and nothing else.
  QRect box, over;
  QStringList buttons;
  QString said;
  const auto stayed = answers::message(kUnkept, QStringLiteral("Stay"), [&](QWidget* shown) {
    box = shown->frameGeometry();
    over = window()->frameGeometry();
    if (auto* question = qobject_cast<QMessageBox*>(shown)) {
      said = question->text() + QLatin1Char(' ') + question->informativeText();
      for (QAbstractButton* button : question->buttons())
        buttons << button->text();
    }
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("ProfileWalk.BackQuestion"));
  });
  click(window()->Previousbutton());
  ASSERT_TRUE(*stayed) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("\"Profile 917 Patches\""))) << said.toStdString();
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("Leave"), QStringLiteral("Save..."), QStringLiteral("Stay")}));
  EXPECT_LE((box.center() - over.center()).manhattanLength(), 4)
      << "the box stood at " << box.x() << "," << box.y() << " over the window at " << over.x() << "," << over.y();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  EXPECT_TRUE(holdsEveryReadingOf(firstPrint, readingsByPlace(measuring)));

  // Back; Save...: the file written with the readings as they stand, a row
  // the user scans while the save dialog is up with them, and the chart
  // choice shown, the chart holding none.
  const QString file = userFile(QStringLiteral("Profile Back.cxf"));
  QFile::remove(file);
  std::map<Place, QVector<double>> saved;
  const auto saving = answers::message(kUnkept, QStringLiteral("Save..."));
  bool scannedWhileSaving = false;
  answers::fileDialog(file, [&](QWidget*) {
    const int64_t asked = measuring->getMeasurementCount();
    scannedWhileSaving = waitUntil([&] { return measuring->getMeasurementCount() > asked; }, 60000);
    saved = readingsByPlace(measuring);
  });
  click(window()->Previousbutton());
  ASSERT_TRUE(*saving) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(scannedWhileSaving) << "no row was scanned while the save dialog was up";
  ASSERT_GT(QFileInfo(file).size(), 0) << file.toStdString();
  EXPECT_TRUE(holdsEveryReadingOf(firstPrint, saved));
  ASSERT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);
  EXPECT_TRUE(measuredValues(measuring).isEmpty());
  EXPECT_FALSE(save->isEnabled());

  // The file reads back: loaded on the Measure step, every reading at its
  // place. The user goes on through what the Load asks on the way: a row
  // scanned meanwhile is left, the warning before a load confirmed, and a
  // row in flight as the file loaded reaches the page as the wrong row.
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  answers::message(kUnkept, QStringLiteral("Leave"));
  answers::dialog(QStringLiteral("wLoadWithExistingDataWarning"), QStringLiteral("pbOk"));
  answers::message(QStringLiteral("measured the wrong row"), QStringLiteral("OK"));
  answerFileDialog(file);
  click(measuring->viewer()->LoadCxFButton());
  ASSERT_TRUE(waitUntil([&] { return holdsEveryReadingOf(saved, readingsByPlace(measuring)); }, 20000))
      << "the file did not read back; " << unexpected().join('|').toStdString();
  // The rows read on after the file's: Back asks about them; Leave. The
  // file may hold rows scanned after `saved` was taken, so the rows read on
  // are counted from the chart as the load left it.
  const int64_t loaded = measuring->getMeasurementCount();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > loaded; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  answers::forgetExpected();
  EXPECT_TRUE(holdsEveryReadingOf(saved, readingsByPlace(measuring))) << "rows of the file were measured again";
  const auto left = answers::message(kUnkept, QStringLiteral("Leave"));
  click(window()->Previousbutton());
  ASSERT_TRUE(*left) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);
  EXPECT_FALSE(save->isEnabled());

  // The chart printed again, its Measure step opened.
  ASSERT_NO_FATAL_FAILURE(printFromTheChartStepAndOpenMeasure(charts, host, true));
  EXPECT_FALSE(host->canStepForward()) << "Next is on before the new print is measured";
  EXPECT_FALSE(save->isEnabled());
  EXPECT_LT(measuring->getMeasurementCount(), 3 * columns);

  // Part way: the new print's rows alone, and Save... off.
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= 3 * columns; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  EXPECT_EQ(readingsKeptFrom(firstPrint, readingsByPlace(measuring)), 0);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(host->canStepForward());
  keepScreenshot(QStringLiteral("ProfileWalk.LeftThenMeasuredAgain"));

  // Whole: Save... and Next on, and the build takes the new print's 917.
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && host->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  const auto secondPrint = readingsByPlace(measuring);
  EXPECT_EQ(secondPrint.size(), 917u);
  EXPECT_EQ(readingsKeptFrom(firstPrint, secondPrint), 0);
  EXPECT_TRUE(save->isEnabled());
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

namespace {
// The question about the readings of the chart that no file keeps, answered
// by the box's own Escape or close rather than by a button.
std::shared_ptr<const bool> dismissUnkeptQuestion(bool byEscape) {
  auto dismissed = std::make_shared<bool>(false);
  answers::expect({[](QWidget* modal) {
                     const auto* box = qobject_cast<QMessageBox*>(modal);
                     return box && box->text().contains(kUnkept);
                   },
                   [dismissed, byEscape](QWidget* modal) {
                     *dismissed = true;
                     if (byEscape)
                       QTest::keyClick(modal, Qt::Key_Escape);
                     else
                       modal->close();
                   }});
  return dismissed;
}
} // namespace

// Home from the build step leaves the measured chart: the program asks about
// its readings, which no file keeps, first. Stay, Escape and the box's close
// keep the step and the readings; Leave takes the user home, the chart
// holding none, and a new print of it is measured from its first row, Next
// and Save... waiting for its last. Goes on from the build step the walk
// before reached; the walks after go on from this one's chart.
TEST_F(ProfileWalk, HomeFromTheBuildStepAsksAboutTheReadingsAndANewPrintStartsFromNone) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 2) << "goes on from the build step the walk before reached";
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  TargetSelectionByDeviceWidget* charts = host->ProfileTargetSelection();
  kvPushButton* save = measuring->viewer()->SaveCxFButton();
  const auto earlier = readingsByPlace(measuring);
  ASSERT_EQ(earlier.size(), 917u);

  // Home; Stay, then Escape, then the box's close.
  const auto stayed = answers::message(kUnkept, QStringLiteral("Stay"), [this](QWidget*) {
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("ProfileWalk.HomeAsksAboutTheReadings"));
  });
  click(window()->GoHome());
  EXPECT_TRUE(*stayed) << "nothing asked; " << unexpected().join('|').toStdString();
  for (const bool byEscape : {true, false}) {
    const auto dismissed = dismissUnkeptQuestion(byEscape);
    click(window()->GoHome());
    EXPECT_TRUE(*dismissed) << "nothing asked; " << unexpected().join('|').toStdString();
  }
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(readingsByPlace(measuring), earlier);

  // Home; Leave.
  const auto left = answers::message(kUnkept, QStringLiteral("Leave"));
  click(window()->GoHome());
  ASSERT_TRUE(*left) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_EQ(host->getSubStepIndex(), 0);
  EXPECT_EQ(measuring->getMeasurementCount(), 0);

  // The chart printed again, its Measure step opened: none of the earlier
  // print's readings, nor Next or Save... before the new one's last row.
  ASSERT_NO_FATAL_FAILURE(printFromTheChartStepAndOpenMeasure(charts, host, true));
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  EXPECT_FALSE(host->canStepForward()) << "Next is on before the new print is measured";
  EXPECT_FALSE(save->isEnabled());
  EXPECT_LT(measuring->getMeasurementCount(), 3 * columns);
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && host->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  const auto newPrint = readingsByPlace(measuring);
  EXPECT_EQ(newPrint.size(), 917u);
  EXPECT_EQ(readingsKeptFrom(earlier, newPrint), 0);
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

namespace {
// What the program logs while a walk looks, beside the log itself.
QStringList& loggedLines() {
  static QStringList lines;
  return lines;
}
QtMessageHandler& handlerBefore() {
  static QtMessageHandler handler = nullptr;
  return handler;
}
void keepLoggedLine(QtMsgType type, const QMessageLogContext& context, const QString& line) {
  loggedLines() << line;
  if (handlerBefore())
    handlerBefore()(type, context, line);
}
} // namespace

// Verify's chart measured beside Profile's, neither kept in a file, and My
// Colors on screen: File > Quit and the close request ask about both charts,
// and Stay on either keeps the program and both; the session's end names
// both in its log line. Once Verify's is saved, only Profile's is asked
// about. Goes on from the chart the walk before measured.
TEST_F(ProfileWalk, QuitAndTheCloseAskAboutEveryWorkflowsReadings) {
  auto* host = window()->findChild<ProfileWidget*>();
  auto* verify = window()->findChild<VerifyWidget*>();
  ASSERT_TRUE(host && verify);
  MeasurementWidget* profiling = host->targetMeasurementViewer();
  const int64_t profiled = profiling->getMeasurementCount();
  ASSERT_GT(profiled, 0) << "goes on from the chart the walk before measured";
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  if (verify->getSubStepIndex() != 0)
    clickHome();
  ASSERT_NO_FATAL_FAILURE(printAndMeasureVerificationChart(verify, QStringLiteral("Coated Offset EU")));
  MeasurementWidget* verifying = verify->measurements();
  const QVector<double> verified = measuredValues(verifying);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  const auto naming = [](const QString& chart) { return QStringLiteral("\"%1\" %2").arg(chart, kUnkept); };

  // File > Quit: Profile's chart left, Verify's Stay.
  const auto profileLeft = answers::message(naming(QStringLiteral("Profile 917 Patches")), QStringLiteral("Leave"));
  const auto verifyStayed = answers::message(naming(QStringLiteral("Coated Offset EU")), QStringLiteral("Stay"));
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *verifyStayed; }, 10000))
      << "Verify's chart was not asked about; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(*profileLeft);
  standBy(1000);
  ASSERT_TRUE(window()->isVisible()) << "the program quit after Stay";
  EXPECT_EQ(profiling->getMeasurementCount(), profiled);
  EXPECT_EQ(measuredValues(verifying), verified);

  // The close request: Stay on Profile's chart keeps the window.
  const auto profileStayed = answers::message(naming(QStringLiteral("Profile 917 Patches")), QStringLiteral("Stay"));
  QPointer<VDTWindow> shown = window();
  QCloseEvent request;
  QApplication::sendEvent(shown.data(), &request);
  EXPECT_TRUE(*profileStayed) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_FALSE(request.isAccepted());
  ASSERT_TRUE(shown && shown->isVisible());

  // The session's end asks nobody: its log line names each chart.
  handlerBefore() = qInstallMessageHandler(keepLoggedLine);
  const bool mayQuit = Hooks::confirmQuit && Hooks::confirmQuit(false);
  qInstallMessageHandler(handlerBefore());
  EXPECT_TRUE(mayQuit);
  const QString lines = loggedLines().filter(QStringLiteral("quits unasked")).join('|');
  EXPECT_TRUE(lines.contains(QStringLiteral("Profile 917 Patches"))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("Coated Offset EU"))) << lines.toStdString();
  EXPECT_EQ(profiling->getMeasurementCount(), profiled);

  // Verify's saved: only Profile's is asked about.
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Verify")));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(verifying, userFile(QStringLiteral("Coated Offset EU M0.cxf"))));
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("My Colors")));
  const auto askedOnce = answers::message(naming(QStringLiteral("Profile 917 Patches")), QStringLiteral("Stay"));
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *askedOnce; }, 10000)) << unexpected().join('|').toStdString();
  standBy(1000);
  ASSERT_TRUE(window()->isVisible());
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// Quitting with the measured chart that no file keeps asks whether to save
// it, leave it or stay: Stay keeps the program and the chart, by the menu
// and by the window's close request alike; Save... writes the file, and the
// program quits. The program's last walk: it goes on from the chart the walk
// before measured, and ends the program.
TEST_F(ProfileWalk, QuittingWithMeasurementsNoFileKeepsAsksToSaveThem) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  const int64_t measured = measuring->getMeasurementCount();
  ASSERT_GT(measured, 0) << "goes on from the chart the walk before measured";
  const QString question = QStringLiteral("are kept in no file");

  // File > Quit; Stay. The question stands centred on the window.
  QRect box, over;
  const auto stayed = answers::message(question, QStringLiteral("Stay"), [&](QWidget* shown) {
    box = shown->frameGeometry();
    over = window()->frameGeometry();
    keepScreenPicture(QStringLiteral(VDT_WALK_OUTPUT), QStringLiteral("ProfileWalk.QuitAsksAboutTheMeasurements"));
  });
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return *stayed; }, 10000)) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_LE((box.center() - over.center()).manhattanLength(), 4)
      << "the question stood at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
      << " over the window at " << over.x() << "," << over.y() << " " << over.width() << "x" << over.height();
  standBy(1000);
  ASSERT_TRUE(window()->isVisible()) << "the program quit after Stay";
  EXPECT_EQ(measuring->getMeasurementCount(), measured);

  // The window's close request; Stay.
  const auto stayedOpen = answers::message(question, QStringLiteral("Stay"));
  QPointer<VDTWindow> shown = window();
  QCloseEvent request;
  QApplication::sendEvent(shown.data(), &request);
  EXPECT_TRUE(*stayedOpen) << "nothing asked; " << unexpected().join('|').toStdString();
  EXPECT_FALSE(request.isAccepted());
  standBy(1000);
  ASSERT_TRUE(shown && shown->isVisible()) << "the window closed after Stay";
  EXPECT_EQ(measuring->getMeasurementCount(), measured);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();

  // File > Quit; Save...: the file is written, then the program quits.
  const QString file = userFile(QStringLiteral("Profile 917 Patches M0.cxf"));
  QFile::remove(file);
  const auto saved = answers::message(question, QStringLiteral("Save..."));
  answerFileDialog(file);
  ASSERT_NO_FATAL_FAILURE(chooseMenuItem({QStringLiteral("File"), QStringLiteral("Quit")}));
  ASSERT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); }, 20000))
      << "the program did not quit; " << unexpected().join('|').toStdString();
  EXPECT_TRUE(*saved);
  EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

namespace {
class WalkPartSaved : public ProgramWalk {};
class WalkPartSavedAgain : public ProgramWalk {};

// The file the close question saves the chart into, and the user's note of
// how many patches it holds, in the home both starts share.
QString partSavedFile() { return vdt::test::homeFolder() + QStringLiteral("/Documents/Part Saved 917 M0.cxf"); }
QString partSavedNote() { return vdt::test::homeFolder() + QStringLiteral("/Documents/Part Saved 917.count"); }
} // namespace

// The window closed part-way through the scan of a print: the question's
// Save... writes the chart as far as it is measured, and the program ends.
// Its next start (WalkPartSavedAgain) goes on from that file.
TEST_F(WalkPartSaved, TheCloseSavesAChartMeasuredPartWay) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_NO_FATAL_FAILURE(chooseAndPrint(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= 3 * columns; }, 60000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();

  QFile::remove(partSavedFile());
  int64_t saved = -1;
  const auto asked = answers::message(kUnkept, QStringLiteral("Save..."));
  answers::fileDialog(partSavedFile(), [&](QWidget*) { saved = measuring->getMeasurementCount(); });
  // The window manager's close.
  QPointer<VDTWindow> shown = window();
  EXPECT_TRUE(shown->close());
  EXPECT_TRUE(*asked) << "nothing asked; " << unexpected().join('|').toStdString();
  ASSERT_GT(QFileInfo(partSavedFile()).size(), 0);
  ASSERT_GT(saved, 0);
  ASSERT_LT(saved, 917) << "the chart was measured whole before the close";
  vdt::test::writeFile(partSavedNote(), QByteArray::number(qlonglong(saved)));
  EXPECT_TRUE(waitUntil([&] { return !shown || !shown->isVisible(); }, 20000));
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// The next start: the file saved part-way, loaded on its own chart's Measure
// step over the row scanned meanwhile, is taken as it is, without a
// patch-count warning; the chart goes on by clicks alone from its first row
// without readings on the same print, the loaded rows
// keep the file's readings, and once the last row is read Save... and Next
// are on and the build takes all 917.
TEST_F(WalkPartSavedAgain, TheChartSavedPartWayGoesOnFromItsFirstRowWithoutReadings) {
  ASSERT_TRUE(QFileInfo::exists(partSavedFile())) << "goes on from the start before";
  const qint64 saved = vdt::test::readFile(partSavedNote()).toLongLong();
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(chooseChart(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches")));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  ASSERT_NO_FATAL_FAILURE(calibrateWhenAsked(measuring->findChild<QeCalibration*>()));
  // The print lies where it lay: the handheld's user scans the first row
  // the new chart asks for before the user loads the file.
  const int64_t columns = measuring->getTarget()->getNumberPatchColumns();
  ASSERT_GT(columns, 0);
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() >= columns; }, 30000))
      << "the first row was never scanned; " << unexpected().join('|').toStdString();
  // The file loaded over that row when the user confirms it: no patch-count
  // warning, the rows it holds and no more. Where the panel shows another
  // condition than the file's, the user takes the file's when asked.
  const auto conditionTaken = answers::message(QStringLiteral("condition not found"), QStringLiteral("Use it"));
  // A row the user scanned as the file loaded reaches the page after it,
  // for the row the file goes on from: the page says once that it is the
  // wrong row, and the user scans the row it asks for.
  const auto inFlight = answers::message(QStringLiteral("measured the wrong row"), QStringLiteral("OK"));
  // The first row scanned is in no file: Load asks, and the user leaves it.
  ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, partSavedFile(), LoadOver::UnkeptReadings));
  answers::forget(conditionTaken);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  const auto loaded = readingsByPlace(measuring);
  EXPECT_EQ(qint64(loaded.size()), saved);
  keepScreenshot(QStringLiteral("WalkPartSavedAgain.Loaded"));

  // The page asks for its first row without readings, and the handheld's
  // user scans the row the page names: the step reads on from there by
  // itself, on the print where it lay.
  EXPECT_EQ(measuring->viewer()->StripNumber()->text(), QStringLiteral("Strip: %1").arg(saved / columns + 1));
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > saved; }, 30000))
      << "nothing was read on from the file; " << unexpected().join('|').toStdString();
  answers::forget(inFlight);
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && host->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  const auto whole = readingsByPlace(measuring);
  EXPECT_EQ(whole.size(), 917u);
  EXPECT_EQ(readingsKeptFrom(loaded, whole), int(loaded.size())) << "rows of the file were measured again";
  EXPECT_TRUE(measuring->viewer()->SaveCxFButton()->isEnabled());
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
}

// The chart reader attached alone: the chart printed, its page taken into
// the reader before the measuring step opens (the user lays it in at once),
// read, the profile built.
TEST_F(ReaderWalk, ProfileFromAPageTheReaderTookBeforeTheMeasuringStepOpened) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  ASSERT_EQ(host->getSubStepIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(
      chooseAndPrint(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches"), 2));
  // No handheld attached: its greyed picture names the family, no model.
  EXPECT_FALSE(host->ProfileTargetSelection()->deviceImage[0]->getIsEnabled());
  EXPECT_EQ(host->ProfileTargetSelection()->QeiProlabel->text(), QStringLiteral("ZaDav"));
  keepScreenshot(QStringLiteral("ReaderWalk.ChartPage"));
  // The reader draws the page in, as the user sees it go.
  ASSERT_TRUE(waitUntil([] { return KvDeviceHelper::isChartInSorta(); }, 30000));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  ASSERT_TRUE(waitUntil([&] { return measuring->getMeasurementCount() > 0; }, 30000))
      << "the page in the reader was never read; " << unexpected().join("|").toStdString();
  ASSERT_TRUE(waitUntil([&] { return measuring->MeasurementComplete() && host->canStepForward(); }, 240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join("|").toStdString();
  EXPECT_EQ(measuring->getMeasurementCount(), 917);
  keepScreenshot(QStringLiteral("ReaderMeasured"));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  ASSERT_NO_FATAL_FAILURE(buildAndReview(*this, host, QStringLiteral("Reader 917.icc")));
  keepScreenshot();
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join("|").toStdString();
}

// The reader's measurement saved and loaded again: the chart keeps the
// file's values while the reader stands by, and the profile's data are the
// file's 917 patches.
TEST_F(ReaderWalk, ALoadedFileStaysWhatTheFileHolds) {
  auto* host = window()->findChild<ProfileWidget*>();
  ASSERT_NE(host, nullptr);
  ASSERT_NO_FATAL_FAILURE(clickWorkflow(QStringLiteral("Profile")));
  if (host->getSubStepIndex() != 0)
    clickHome();
  MeasurementWidget* measuring = host->targetMeasurementViewer();
  const QVector<double> before = measuredValues(measuring);
  ASSERT_NO_FATAL_FAILURE(
      chooseAndPrint(host->ProfileTargetSelection(), 0, QStringLiteral("Profile 917 Patches"), 2));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 1);
  // The new print read in whole, and the reader empty again.
  ASSERT_TRUE(waitUntil(
      [&] {
        return measuredValues(measuring) != before && measuring->MeasurementComplete() && host->canStepForward() &&
               !KvDeviceHelper::isChartInSorta();
      },
      240000))
      << measuring->getMeasurementCount() << " patches measured; " << unexpected().join('|').toStdString();
  const QString file = userFile(QStringLiteral("Reader 917.cxf"));
  ASSERT_NO_FATAL_FAILURE(saveMeasurements(measuring, file));
  const QVector<double> saved = measuredValues(measuring);
  ASSERT_NO_FATAL_FAILURE(loadMeasurements(measuring, file, LoadOver::KeptReadings));
  ASSERT_NO_FATAL_FAILURE(expectChartKeeps(measuring, saved, 6000));
  keepScreenshot(QStringLiteral("ReaderWalk.LoadedFile"));
  ASSERT_TRUE(waitUntil([&] { return host->canStepForward(); }, 10000));
  clickNext();
  ASSERT_EQ(host->getSubStepIndex(), 2);
  EXPECT_EQ(host->ProfConfigure()->getMeasurementData().size(), 917);
  EXPECT_TRUE(unexpected().isEmpty()) << unexpected().join('|').toStdString();
  clickHome();
}

} // namespace walk
