// Display uniformity in the base edition, with the user's clicks alone: the
// landing page still names the second-generation handheld the user had
// before, while only the colorimeter is attached; the measuring step offers
// the colorimeter, the user takes it, measures the grid on the full screen
// with the instrument at each ring in turn, and reads the results. Then the
// landing page's instrument pictures and Display QA's measuring step.
#include "DisplayWalk.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "ShownWhole.h"
#include "app/DisplayModelFactory.h"
#include "app/MainFrame.h"
#include "display/DisplayUniformityInfo.h"
#include "display/GridWidget.h"
#include "settings/WorkspaceUtilities.h"
#include "widgets/KvGlossyButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace walk {

namespace {

// The user puts the instrument at the centre of the orange ring the page
// shows; false when the page shows none.
bool placeTheInstrumentOnTheRing(QWidget* page) {
  const QImage seen = page->grab().toImage();
  long x = 0, y = 0, count = 0;
  for (int row = 0; row < seen.height(); ++row)
    for (int column = 0; column < seen.width(); ++column) {
      const QColor c = seen.pixelColor(column, row);
      if (c.red() > 220 && c.green() > 100 && c.green() < 160 && c.blue() < 60) {
        x += column;
        y += row;
        ++count;
      }
    }
  if (count == 0)
    return false;
  const QPoint at = page->mapToGlobal(QPoint(int(x / count), int(y / count)));
  placeInstrument(at);
  return true;
}

// The rows and looks of the grid's cells the step shows.
struct Grid {
  QStringList values;
  QList<int> luminances;  // the "Luminance:" rows
  QStringList styles;     // each look once
};

Grid gridShown(QWidget* holder) {
  Grid grid;
  const QList<QLabel*> labels = holder->findChildren<QLabel*>(QStringLiteral("rowLabel"));
  const QList<QLabel*> values = holder->findChildren<QLabel*>(QStringLiteral("rowValue"));
  for (int i = 0; i < values.size() && i < labels.size(); ++i) {
    if (!values[i]->isVisible())
      continue;
    grid.values << values[i]->text();
    if (labels[i]->text() == QLatin1String("Luminance:"))
      grid.luminances << values[i]->text().toInt();
    if (auto* cell = qobject_cast<QFrame*>(values[i]->parentWidget()); cell && !grid.styles.contains(cell->styleSheet()))
      grid.styles << cell->styleSheet();
  }
  return grid;
}

QString warningShown() {
  auto* warning = DisplayWalk::shown<QLabel>(QStringLiteral("gridWarningLabel"));
  return warning ? warning->text() : QString();
}

// The measuring step's button in the workflow pane shows the step done.
bool measuringStepDone() {
  auto* step = DisplayWalk::shown<KvGlossyButton>(QStringLiteral("_displayUniformityMeasurementButton"));
  return step && step->isGreen();
}

// Until the run's full-screen window closes: at each page whose Next is
// offered, the press (true when it pressed). False when the window is still
// up after the limit.
bool pressUntilTheRunCloses(const std::function<bool(QWidget* page)>& press, int limitMs) {
  return waitUntil(
      [&] {
        QStackedWidget* run = DisplayWalk::runWindow();
        if (!run)
          return true;
        QWidget* page = run->currentWidget();
        for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
          if (page && next->isVisible() && next->isEnabled() && press(page))
            break;
        return false;
      },
      limitMs);
}

// The run started from the page and each cell measured on its ring, the
// space bar going on, until the run window closes.
void measureTheGrid(DisplayWalk& walk) {
  using W = DisplayWalk;
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnStartMeasurement"), 30000));
  ASSERT_TRUE(waitUntil([] { return W::runWindow() != nullptr; }, 20000)) << W::describeScreen();
  const bool ended = pressUntilTheRunCloses(
      [](QWidget* page) {
        if (!placeTheInstrumentOnTheRing(page))
          return false;
        QTest::keyClick(page, Qt::Key_Space);
        return true;
      },
      300000);
  ASSERT_TRUE(ended) << "the run stayed up\n" << W::describeScreen();
}

// The files the Assets pane lists under "Uniformity Measurements".
QStringList savedGridsListed() {
  QStringList files;
  auto* tree = DisplayWalk::shown<QTreeView>(QStringLiteral("assetTreeView"));
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  for (int row = 0; model && row < model->rowCount(); ++row) {
    const QModelIndex node = model->index(row, 0);
    if (node.data().toString() != QLatin1String("Uniformity Measurements"))
      continue;
    for (int child = 0; child < model->rowCount(node); ++child)
      if (const QString file = model->index(child, 0, node).data().toString(); file.endsWith(QLatin1String(".duxf")))
        files << file;
  }
  return files;
}

} // namespace

TEST_F(BaseWalkUniformity, TheAttachedColorimeterMeasuresEveryAreaAndEveryAreaIsJudged) {
  ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(QStringLiteral("ZaDav 2")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnDisplayUniformity")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 29 && shown(QStringLiteral("cbGridType")); }, 20000))
      << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 30; }, 20000)) << describeScreen();

  // The handheld is not there, the colorimeter is: the step says so and
  // offers it.
  ASSERT_TRUE(waitUntil([] { return shown(QStringLiteral("useAttachedInstrumentButton")) != nullptr; }, 20000))
      << describeScreen();
  EXPECT_EQ(shown<QLabel>(QStringLiteral("attachedInstrumentLabel"))->text(), "ZaDav 2 is not attached, QeDisplay is.");
  keepScreenshot(QStringLiteral("BaseWalkUniformity.TheAttachedInstrumentOffered"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("useAttachedInstrumentButton")));
  ASSERT_TRUE(waitUntil([] { return !shown(QStringLiteral("useAttachedInstrumentButton")); }, 10000));

  // The grid on the full screen: at each cell the instrument goes on the
  // ring, then the space bar, the page's Next.
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnStartMeasurement"), 30000));
  ASSERT_TRUE(waitUntil([] { return runWindow() != nullptr; }, 20000)) << describeScreen();
  int placed = 0;
  QString titleCut;
  bool titleSeen = false;
  const bool ended = pressUntilTheRunCloses(
      [&](QWidget* page) {
        // The run's title in its panel beside the grid, read whole.
        if (auto* title = shown<QLabel>(QStringLiteral("titleLabel"));
            !titleSeen && title && title->text().contains(QLatin1String("Uniformity"))) {
          titleSeen = true;
          titleCut = vdt::test::cutShortUnder(*title->window()).join(QLatin1Char('\n'));
          title->window()->grab().save(QStringLiteral(VDT_WALK_OUTPUT "/BaseWalkUniformity.TheRunsPanel.png"));
        }
        if (!placeTheInstrumentOnTheRing(page))
          return false;
        ++placed;
        QTest::keyClick(page, Qt::Key_Space);
        return true;
      },
      300000);
  ASSERT_TRUE(ended) << "the run stayed up after " << placed << " cells\n" << describeScreen();
  answers::forgetExpected();
  EXPECT_TRUE(titleSeen) << "the run showed no title";
  EXPECT_TRUE(titleCut.isEmpty()) << titleCut.toStdString();

  // Every area measured where its ring was (the panel gives 170 to 180
  // cd/m2 across its face), none left without a reading.
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  const Grid measured = gridShown(frame());
  EXPECT_FALSE(measured.values.contains(QStringLiteral("n/a"))) << measured.values.join(' ').toStdString();
  ASSERT_EQ(measured.luminances.size(), 9) << measured.values.join(' ').toStdString();
  for (int luminance : measured.luminances)
    EXPECT_GT(luminance, 160) << measured.values.join(' ').toStdString();
  EXPECT_TRUE(warningShown().isEmpty()) << warningShown().toStdString();
  // The grid the run saved, in the Assets pane.
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_assetsButton")));
  EXPECT_TRUE(waitUntil([] { return !savedGridsListed().isEmpty(); }, 10000)) << describeScreen();
  // Once the pane has slid in.
  QTest::qWait(1000);
  keepScreenshot(QStringLiteral("BaseWalkUniformity.TheSavedGridInTheAssets"));

  // The results judge every area against the centre: the panel's corners
  // are some 5 % darker, within the default 10 %.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 31 && shown(QStringLiteral("_cbResultsType")); }, 20000))
      << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  const Grid results = gridShown(frame());
  EXPECT_FALSE(results.values.contains(QStringLiteral("n/a"))) << results.values.join(' ').toStdString();
  EXPECT_EQ(results.styles, QStringList{QLatin1String(GridWidgetItem::kPassStyle)})
      << results.values.join(' ').toStdString();
  EXPECT_TRUE(warningShown().isEmpty()) << warningShown().toStdString();
}

// Runs after the walk above, on the grid it measured. Back on the measuring
// step the focus rests on "Start Measurement...", and the space bar that
// took the run from cell to cell presses it once more: the program asks
// before it measures over the complete grid. Not now: nothing changes. Then
// yes, and the user leaves the new run at its first cell: the earlier
// results come back, the step stays done.
TEST_F(BaseWalkUniformity, OneKeyPressTooManyKeepsTheCompleteGrid) {
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_displayUniformityMeasurementButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 30 && shown(QStringLiteral("btnStartMeasurement")); }, 20000))
      << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  const Grid before = gridShown(frame());
  ASSERT_FALSE(before.values.contains(QStringLiteral("n/a"))) << before.values.join(' ').toStdString();
  EXPECT_TRUE(measuringStepDone());
  auto* start = shown<QPushButton>(QStringLiteral("btnStartMeasurement"));
  ASSERT_NE(start, nullptr);
  start->setFocus(Qt::OtherFocusReason);

  // One press too many; the user keeps the grid.
  const auto keptAsked = answers::message(QStringLiteral("Measure the grid again"), QStringLiteral("No"));
  QTest::keyClick(start, Qt::Key_Space);
  ASSERT_TRUE(waitUntil([&] { return *keptAsked; }, 10000))
      << "no question before the grid was measured over; "
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  QCoreApplication::processEvents();
  EXPECT_EQ(runWindow(), nullptr);
  EXPECT_EQ(gridShown(frame()).values, before.values);
  EXPECT_TRUE(measuringStepDone());

  // Measured over after all, and the new run left at its first cell with
  // the arrow key back.
  const auto againAsked = answers::message(QStringLiteral("Measure the grid again"), QStringLiteral("Yes"));
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  QTest::keyClick(start, Qt::Key_Space);
  ASSERT_TRUE(waitUntil([&] { return *againAsked && runWindow() != nullptr; }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  const bool left = pressUntilTheRunCloses(
      [](QWidget* page) {
        QTest::keyClick(page, Qt::Key_Left);
        return true;
      },
      60000);
  ASSERT_TRUE(left) << "the run stayed up\n" << describeScreen();
  answers::forgetExpected();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  EXPECT_EQ(gridShown(frame()).values, before.values);
  EXPECT_TRUE(measuringStepDone());
  EXPECT_TRUE(warningShown().isEmpty()) << warningShown().toStdString();
}

// Runs after the walks above, on the grid they measured. The grid's folder
// cannot be written (a file holds its name, which stops root as well as a
// user): the run measured over the grid says its file could not be saved,
// and from then on the window manager's close request and Home ask before
// the readings go; the user keeps them. With the folder back, the grid
// measured once more is saved, and Home from its results leads to the
// landing page without a question.
TEST_F(BaseWalkUniformity, AGridWhoseFileCannotBeSavedIsAskedAboutOnLeaving) {
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_displayUniformityMeasurementButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 30 && shown(QStringLiteral("btnStartMeasurement")); }, 20000))
      << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  const QString folder = QDir::cleanPath(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
  const QString aside = folder + QStringLiteral(".aside");
  ASSERT_TRUE(QDir().rename(folder, aside));
  {
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  const auto measureTheGridAgain = [&](const char* shot) {
    answers::message(QStringLiteral("Measure the grid again"), QStringLiteral("Yes"));
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(measureTheGrid(*this));
    ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
    keepScreenshot(QLatin1String(shot));
  };

  const auto saveFailed = answers::message(QStringLiteral("Unable to save the measurements."), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(measureTheGridAgain("BaseWalkUniformity.TheGridNotSaved"));
  ASSERT_TRUE(waitUntil([&] { return *saveFailed; }, 20000))
      << "the failed save said nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(measuringStepDone());

  // The close request asks; Yes keeps the window with the grid.
  const QString unkept = QStringLiteral("its file could not be saved");
  ASSERT_NO_FATAL_FAILURE(closeAndKeep(unkept, QStringLiteral("BaseWalkUniformity.TheCloseAsks"), "the grid"));
  EXPECT_EQ(currentStep(), 30);
  // Home asks too; Yes stays on the grid.
  const auto homeAsked = answers::message(unkept, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *homeAsked; }, 10000))
      << "Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QTest::qWait(200);
  EXPECT_EQ(currentStep(), 30);
  EXPECT_EQ(gridShown(frame()).values.size(), 18);

  // The folder back, the grid measured again is saved: Home asks nothing.
  ASSERT_TRUE(QFile::remove(folder));
  ASSERT_TRUE(QDir().rename(aside, folder));
  ASSERT_NO_FATAL_FAILURE(measureTheGridAgain("BaseWalkUniformity.TheGridSavedAgain"));
  EXPECT_TRUE(waitUntil([] { return measuringStepDone(); }, 20000)) << describeScreen();
  answers::forgetExpected();
  // Its results shown: what they compute is no reading, and the grid's file
  // keeps it still.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 31 && shown(QStringLiteral("_cbResultsType")); }, 20000))
      << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The landing page's picture beside each instrument the user picks in its
// list: the instrument's own.
TEST_F(BaseWalkUniformity, TheLandingPageShowsThePictureOfTheInstrumentChosen) {
  if (!shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(clickHome());
  const QString colorimeter = QStringLiteral(":/Qeg2style/Devices/ZEZ-QeDisplay3-74x50.png");
  const struct {
    QString item;
    QString picture;
  } choices[] = {{QStringLiteral("ZaDav 3 SA"), QStringLiteral(":/Transmissive/ZaDav3-side_small.png")},
                 {QStringLiteral("QeDisplay"), colorimeter},
                 {QStringLiteral("ZaDav 2"), QStringLiteral(":/deviceimages/ZaDavGen2/ZaDav2-Side_Small.png")}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.item.toStdString());
    ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(choice.item));
    auto* picture = shown<QLabel>(QStringLiteral("deviceLabel"));
    ASSERT_NE(picture, nullptr) << describeScreen();
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
              QImage(choice.picture).convertToFormat(QImage::Format_ARGB32));
    if (choice.item == QLatin1String("ZaDav 3 SA"))
      keepScreenshot(QStringLiteral("BaseWalkUniformity.TheHandheldOnTheLandingPage"));
  }
  // The user's instrument again for the walks after this one.
  ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(QStringLiteral("QeDisplay")));
}

// Display QA's measuring step with the colorimeter: its instrument panel
// reads whole.
TEST_F(BaseWalkUniformity, TheDisplayQAMeasuringStepShowsItsInstrumentWhole) {
  ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  if (!shown(QStringLiteral("btnDisplayQA")))
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
  // The screen has no profile of its own yet: the program says so.
  answers::message(QStringLiteral("No active profile was found"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnDisplayQA")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 26; }, 20000)) << describeScreen();
  ASSERT_NO_FATAL_FAILURE(clickNext());
  QWidget* page = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        page = shown(QStringLiteral("_displayQAMeasurementView"));
        auto* state = shown<QLabel>(QStringLiteral("lblTitle"));
        return currentStep() == 27 && page && state && !state->text().isEmpty();
      },
      30000))
      << describeScreen();
  QTest::qWait(300);
  keepScreenshot(QStringLiteral("BaseWalkUniformity.TheDisplayQAMeasuringStep"));
  // Every text of the instrument's panel as wide as it asks, and nothing
  // around it cutting a part off.
  QWidget* status = page->findChild<QWidget*>(QStringLiteral("measurementStatusWidget"));
  ASSERT_NE(status, nullptr);
  QStringList cut;
  for (QLabel* label : status->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty() &&
        (label->width() < label->sizeHint().width() || label->visibleRegion().boundingRect() != label->rect()))
      cut << QStringLiteral("\"%1\": %2 wide, %3 of it seen, of the %4 it needs")
                 .arg(label->text())
                 .arg(label->width())
                 .arg(label->visibleRegion().boundingRect().width())
                 .arg(label->sizeHint().width());
  EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
  answers::forgetExpected();
}

// The door walk over a grid measured while its folder cannot be written
// (a file holds its name): the run says the file could not be saved, and on
// the results every control of the window and its close request keep the
// grid or ask first, and Yes keeps it.
TEST_F(BaseWalkUniformityDoors, EveryControlOverAGridNotSavedKeepsItOrAsksFirst) {
  const QString folder = QDir::cleanPath(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
  const QString aside = folder + QStringLiteral(".aside");
  ASSERT_TRUE(QDir().rename(folder, aside));
  {
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  const auto measured = [&] {
    if (!shown(QStringLiteral("_landingsView")))
      ASSERT_NO_FATAL_FAILURE(clickHome());
    ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
    ASSERT_NO_FATAL_FAILURE(chooseDisplayInstrument(QStringLiteral("QeDisplay")));
    if (!shown(QStringLiteral("btnDisplayUniformity")))
      ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_proModeButton")));
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnDisplayUniformity")));
    ASSERT_TRUE(waitUntil([] { return currentStep() == 29 && shown(QStringLiteral("cbGridType")); }, 20000))
        << describeScreen();
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([] { return currentStep() == 30; }, 20000)) << describeScreen();
    const auto saveFailed = answers::message(QStringLiteral("Unable to save the measurements."), QStringLiteral("OK"));
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(measureTheGrid(*this));
    ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18 && *saveFailed; }, 20000))
        << "the failed save said nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n"
        << describeScreen();
    answers::forgetExpected();
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([] { return currentStep() == 31 && shown(QStringLiteral("_cbResultsType")); }, 20000))
        << describeScreen();
  };
  DoorOptions doors;
  // A profile of the program's is the file the steps' dialogs and drops get.
  doors.files = {{shippedProfileInTheHome(QStringLiteral("sRGB-Profile.icc"), QStringLiteral("Door sRGB.icc")), {}}};
  doors.readingsHeld = [] {
    QList<KvCT::Patch> read;
    for (const QMap<int, KvCT::Patch>& cell : frame()->displayModelFactory()->uniformityInfo()->measurements)
      read << cell.values();
    return heldReadingsOf(read);
  };
  // The grid measured again over the one held, as the Measuring step
  // offers it: its question says the grid held is kept unless the new run
  // measures every area. Two areas read, the user closes the run's window.
  doors.cancelDuringAPass = [this](DoorOptions::PassCancelled&) {
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_backButton")));
    ASSERT_TRUE(waitUntil([] { return currentStep() == 30; }, 20000)) << describeScreen();
    const auto again = answers::message(QStringLiteral("Measure the grid again?"), QStringLiteral("Yes"));
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("btnStartMeasurement"), 30000));
    ASSERT_TRUE(waitUntil([] { return runWindow() != nullptr; }, 20000)) << describeScreen();
    EXPECT_TRUE(*again) << "the grid was measured over without a question";
    const int before = runReadings().answered;
    ASSERT_TRUE(waitUntil(
        [&] {
          QStackedWidget* run = runWindow();
          if (!run || runReadings().answered >= before + 2)
            return true;
          QWidget* page = run->currentWidget();
          for (auto* next : run->findChildren<QAbstractButton*>(QStringLiteral("nextButton")))
            if (page && next->isVisible() && next->isEnabled() && placeTheInstrumentOnTheRing(page)) {
              QTest::keyClick(page, Qt::Key_Space);
              break;
            }
          return false;
        },
        60000))
        << describeScreen();
    ASSERT_NE(runWindow(), nullptr) << "the run ended before it was stopped";
    const auto stopped = answers::message(QStringLiteral("Closing its window stops it"), QStringLiteral("OK"));
    QCoreApplication::postEvent(runWindow()->windowHandle(), new QCloseEvent);
    ASSERT_TRUE(waitUntil([&] { return *stopped && !runWindow(); }, 60000))
        << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
    answers::forgetExpected();
  };
  everyDoorKeepsTheReadings(measured, 31, QStringLiteral("its file could not be saved"), doors);
  EXPECT_TRUE(QFile::remove(folder));
  EXPECT_TRUE(QDir().rename(aside, folder));
}

} // namespace walk
