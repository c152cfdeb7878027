// Display uniformity in the base edition, with the user's clicks alone: the
// landing page still names the second-generation handheld the user had
// before, while only the colorimeter is attached; the measuring step offers
// the colorimeter, the user takes it, measures the grid on the full screen
// with the instrument at each ring in turn, and reads the results. Then the
// landing page's instrument pictures and Display QA's measuring step; a grid
// whose save fails beside an older file; a profile after the grids, read at
// the centre, and Display QA's reference saved and opened again; and the
// program's next start, which opens the grid and the reference once more.
#include "DisplayWalk.h"
#include "ExportedFunctions.h"

#include "Binder.h"
#include "ShownWhole.h"
#include "app/DisplayModelFactory.h"
#include "app/MainFrame.h"
#include "display/DisplayQAReferenceInfo.h"
#include "display/DisplayUniformityInfo.h"
#include "display/GridWidget.h"
#include "core/ColorValue.h"
#include "core/MeasuredColorValue.h"
#include "TestSupport.h"
#include "settings/WorkspaceUtilities.h"
#include "widgets/KvGlossyButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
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

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include <sys/resource.h>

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

// The grid the program holds, by count, value and place: each cell's
// reading at each grey level, its XYZ (what the grid's file keeps; the
// instrument's Yxy beside it is worked out of it).
HeldReadings heldGrid() {
  HeldReadings grid;
  const QList<QMap<int, KvCT::Patch>>& cells =
      DisplayWalk::frame()->displayModelFactory()->uniformityInfo()->measurements;
  for (int i = 0; i < cells.size(); ++i)
    for (auto level = cells[i].cbegin(); level != cells[i].cend(); ++level) {
      KvCT::MeasuredColorValue* reading = nullptr;
      KvCT::ColorValue* xyz = nullptr;
      if (!level->measuredColor(eIlluminationEmissive, reading) || !reading ||
          !reading->colorValue(KvCT::KvCS_XYZ, xyz) || !xyz)
        continue;
      ++grid.patches;
      grid.values << i << level.key();
      for (double coordinate : xyz->coordinates())
        grid.values << coordinate;
    }
  return grid;
}

// Where the first start notes the grid its last save kept, for the next
// start to compare with what the grid's file gives back.
QString savedGridNote() { return vdt::test::homeFolder() + QStringLiteral("/uniformity grid saved.txt"); }

void noteTheSavedGrid(const HeldReadings& grid) {
  QStringList lines{QString::number(grid.patches)};
  for (double value : grid.values)
    lines << QString::number(value, 'g', 17);
  vdt::test::writeFile(savedGridNote(), lines.join(QLatin1Char('\n')).toUtf8());
}

std::optional<HeldReadings> theSavedGridNoted() {
  QFile note(savedGridNote());
  if (!note.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QStringList lines = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'));
  HeldReadings grid;
  grid.patches = lines.value(0).toInt();
  for (int i = 1; i < lines.size(); ++i)
    grid.values << lines[i].toDouble();
  return grid;
}

// Two grids alike by place and by value, within what the grid's file text
// rounds; the first difference when they differ.
QString gridsDiffer(const HeldReadings& held, const HeldReadings& noted) {
  if (held.patches != noted.patches || held.values.size() != noted.values.size())
    return QStringLiteral("%1 readings (%2 values) held, %3 (%4) noted")
        .arg(held.patches)
        .arg(held.values.size())
        .arg(noted.patches)
        .arg(noted.values.size());
  for (int i = 0; i < held.values.size(); ++i)
    if (std::abs(held.values[i] - noted.values[i]) > 1e-3 * std::max(1.0, std::abs(noted.values[i])))
      return QStringLiteral("value %1: %2 held, %3 noted").arg(i).arg(held.values[i]).arg(noted.values[i]);
  return QString();
}

// The grid's folder as it stands: every file by name with its bytes.
std::map<QString, QByteArray> gridFolder() {
  std::map<QString, QByteArray> files;
  const QDir folder(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
    QFile file(folder.filePath(name));
    files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
  }
  return files;
}

// The disk full while it lives: no file of the process grows by a byte,
// which stops root as well as a user; a write past the limit fails rather
// than ending the process.
class DiskFull {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &before_);
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = before_;
    full.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &full);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit before_{};
  void (*signal_)(int) = SIG_DFL;
};

// The panel's brightness turned on the monitor itself while it lives, and
// put back after.
class BrightnessTurned {
 public:
  explicit BrightnessTurned(double factor) {
    int32_t maximum = 0;
    vdt::binder::virtualMonitor().call(VDT_FN(VmGetVcp), 0, 0x10, &before_, &maximum);
    vdt::binder::virtualMonitor().call(VDT_FN(VmSetVcp), 0, 0x10, int32_t(before_ * factor));
  }
  ~BrightnessTurned() { vdt::binder::virtualMonitor().call(VDT_FN(VmSetVcp), 0, 0x10, before_); }
  BrightnessTurned(const BrightnessTurned&) = delete;
  BrightnessTurned& operator=(const BrightnessTurned&) = delete;

 private:
  int32_t before_ = 0;
};

// From wherever the walk before left the program: the uniformity workflow
// with the colorimeter, on its Measurement step.
void openUniformity(DisplayWalk& walk) {
  using W = DisplayWalk;
  if (!W::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  if (!W::shown(QStringLiteral("btnDisplayUniformity")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnDisplayUniformity")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 29 && W::shown(QStringLiteral("cbGridType")); }, 20000))
      << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 30; }, 20000)) << W::describeScreen();
}

// The spectra of the display check's reference patches, patch by patch.
QList<QList<double>> referenceSpectra() {
  QList<QList<double>> spectra;
  for (const KvCT::Patch& patch : DisplayWalk::frame()->displayModelFactory()->qaReferenceInfo()->referencePatches) {
    QList<double> spectrum;
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (patch.measuredColorByIndex(0, reading) && reading && reading->colorValue(KvCT::KvCS_Spectral, value) && value)
      for (double coordinate : value->coordinates())
        spectrum << coordinate;
    spectra << spectrum;
  }
  return spectra;
}

// Display QA's reference step with the colorimeter, its standard's
// references read, from the landing page.
void openDisplayQAReference(DisplayWalk& walk) {
  using W = DisplayWalk;
  if (!W::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  if (!W::shown(QStringLiteral("btnDisplayQA")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_proModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("btnDisplayQA")));
  ASSERT_TRUE(waitUntil(
      [] {
        auto* standard = W::shown<QComboBox>(QStringLiteral("_standardComboBox"));
        return currentStep() == 26 && QGuiApplication::overrideCursor() == nullptr && standard &&
               W::frame()->displayModelFactory()->qaReferenceInfo()->referencePatches.size() == 24;
      },
      30000))
      << W::describeScreen();
}

// The reference file the uniformity walk's start saves on Display QA's
// reference step, in the workspace's folder of references.
QString savedReferenceFile() {
  return WorkspaceUtilities::displayQAReferenceMeasurementsPath() + QStringLiteral("Tabula reference.mxf");
}

// The reference file opened by the reference step's Load: read as the
// standard it was saved from, spectrum by spectrum, never refused.
void expectTheReferenceFileOpensAsTheStandard(DisplayWalk& walk) {
  using W = DisplayWalk;
  const QList<QList<double>> standard = referenceSpectra();
  ASSERT_EQ(standard.size(), 24);
  ASSERT_FALSE(standard.front().isEmpty()) << "the standard's references hold no spectrum";
  const auto refused = answers::message(QStringLiteral("Invalid measurement file"), QStringLiteral("OK"));
  answers::fileDialog(savedReferenceFile());
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_importButton")));
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* type = W::shown<QComboBox>(QStringLiteral("_patchSetTypeComboBox"));
        return *refused || (type && type->currentText() == QLatin1String("Custom") &&
                            W::frame()->displayModelFactory()->qaReferenceInfo()->referenceName.startsWith(
                                QFileInfo(savedReferenceFile()).completeBaseName()));
      },
      20000))
      << "reference \"" << W::frame()->displayModelFactory()->qaReferenceInfo()->referenceName.toStdString() << "\"; "
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << W::describeScreen();
  EXPECT_FALSE(*refused) << "the program refused the reference it saved";
  const QList<QList<double>> opened = referenceSpectra();
  ASSERT_EQ(opened.size(), standard.size());
  for (int i = 0; i < standard.size(); ++i) {
    ASSERT_EQ(opened[i].size(), standard[i].size()) << "patch " << i;
    for (int k = 0; k < standard[i].size(); ++k)
      EXPECT_NEAR(opened[i][k], standard[i][k], 1e-4) << "patch " << i << ", value " << k;
  }
  answers::forgetExpected();
}

// A profile of the display to D65 at 120 cd/m², made in the basic mode
// with the colorimeter from the patches alone, saved under that name.
void profileTheGridsPanel(DisplayWalk& walk, const QString& name) {
  using W = DisplayWalk;
  if (!W::shown(QStringLiteral("_landingsView")))
    ASSERT_NO_FATAL_FAILURE(walk.clickHome());
  ASSERT_NO_FATAL_FAILURE(walk.waitForLandingPage());
  if (!W::shown(QStringLiteral("_displayProfilingButton")))
    ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_easyModeButton")));
  ASSERT_NO_FATAL_FAILURE(walk.chooseDisplayInstrument(QStringLiteral("QeDisplay")));
  ASSERT_NO_FATAL_FAILURE(walk.clickShown(QStringLiteral("_displayProfilingButton")));
  ASSERT_TRUE(waitUntil([] { return currentStep() == 16 && W::shown(QStringLiteral("luminanceComboBox")); }, 20000))
      << W::describeScreen();
  ASSERT_NO_FATAL_FAILURE(walk.chooseItem(QStringLiteral("luminanceComboBox"), QStringLiteral("120 cd/m²")));
  ASSERT_NO_FATAL_FAILURE(walk.clickNext());
  ASSERT_NO_FATAL_FAILURE(walk.measure(false, false));
  QString profile;
  ASSERT_NO_FATAL_FAILURE(walk.saveProfile(name, &profile));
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

// Runs after the walks above, beside the grid files they saved. A grid is
// measured and saved (the older file); the user turns the panel's
// brightness down on the monitor and measures again with the disk full: the
// save fails, nothing is written or replaced in the grid's folder, and the
// Results step judges the grid just measured, not the older file, with the
// Measurement step still not done; Home asks, and Yes keeps the grid.
TEST_F(BaseWalkUniformity, AGridWhoseSaveFailsBesideAnOlderFileIsNeitherLostNorReplaced) {
  const QString unkept = QStringLiteral("its file could not be saved");
  ASSERT_NO_FATAL_FAILURE(openUniformity(*this));
  answers::message(QStringLiteral("Measure the grid again"), QStringLiteral("Yes"));
  answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
  ASSERT_NO_FATAL_FAILURE(measureTheGrid(*this));
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18 && measuringStepDone(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  // Noted for the program's next start, which opens this grid's file.
  noteTheSavedGrid(heldGrid());
  const std::map<QString, QByteArray> folderBefore = gridFolder();
  ASSERT_FALSE(folderBefore.empty());

  {
    const BrightnessTurned dimmer(0.7);
    std::optional<DiskFull> full(std::in_place);
    const auto saveFailed = answers::message(QStringLiteral("Unable to save the measurements."), QStringLiteral("OK"));
    answers::message(QStringLiteral("Measure the grid again"), QStringLiteral("Yes"));
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(measureTheGrid(*this));
    ASSERT_TRUE(waitUntil([&] { return *saveFailed; }, 20000))
        << "the failed save said nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
    full.reset();
    answers::forgetExpected();
  }
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  const HeldReadings measured = heldGrid();
  const QList<int> luminances = gridShown(frame()).luminances;
  ASSERT_EQ(measured.patches, 27);
  EXPECT_FALSE(gridsDiffer(measured, *theSavedGridNoted()).isEmpty()) << "the dimmer panel read as before";
  EXPECT_FALSE(measuringStepDone());
  EXPECT_TRUE(gridFolder() == folderBefore) << "the failed save changed the grid's folder";

  // The Results step judges the grid held; the older file stays beside it.
  ASSERT_NO_FATAL_FAILURE(clickNext());
  ASSERT_TRUE(waitUntil([] { return currentStep() == 31 && shown(QStringLiteral("_cbResultsType")); }, 20000))
      << describeScreen();
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  keepScreenshot(QStringLiteral("BaseWalkUniformity.TheGridNotSavedJudged"));
  EXPECT_TRUE(heldGrid() == measured) << "the grid measured went for the older file: "
                                      << gridsDiffer(heldGrid(), measured).toStdString();
  EXPECT_EQ(gridShown(frame()).luminances, luminances);
  EXPECT_FALSE(measuringStepDone()) << "the Measurement step shows a grid in no file as done";
  EXPECT_TRUE(gridFolder() == folderBefore);

  // Home asks about it; Yes keeps it, No lets it go.
  const auto kept = answers::message(unkept, QStringLiteral("Yes"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *kept; }, 10000))
      << "Home asked nothing; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  QCoreApplication::processEvents();
  EXPECT_EQ(currentStep(), 31);
  EXPECT_TRUE(heldGrid() == measured);
  const auto letGo = answers::message(unkept, QStringLiteral("No"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_TRUE(waitUntil([&] { return *letGo; }, 10000)) << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(gridFolder() == folderBefore);
}

// After the grid runs, whose instrument last sat on a corner cell: a
// profile made in the same program reads the screen where its instruction
// page asks, at the centre, and the monitor's centre sends the white asked
// for. Then Display QA's standard reference saved on its reference step
// opens again there by its Load, as the references it was saved from.
TEST_F(BaseWalkUniformity, AProfileAfterTheGridReadsTheCentreAndItsReferenceFileOpensAgain) {
  ASSERT_NO_FATAL_FAILURE(profileTheGridsPanel(*this, QStringLiteral("DDC Panel after the grid.icc")));
  ASSERT_NO_FATAL_FAILURE(expectWhiteReached(0.3127, 0.3290, 120));
  // Closer than that: a reading off the centre, where the panel is some 5 %
  // darker, would have the centre brighter by a few cd/m².
  EXPECT_NEAR(emittedWhite()[1], 120, 1.0);

  ASSERT_NO_FATAL_FAILURE(openDisplayQAReference(*this));
  auto* standard = shown<QComboBox>(QStringLiteral("_standardComboBox"));
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->currentText(), QStringLiteral("Korvel Tabula\u00ae Classic"));
  QFile::remove(savedReferenceFile());
  answers::fileDialog(savedReferenceFile());
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_saveButton")));
  ASSERT_TRUE(waitUntil([] { return QFileInfo(savedReferenceFile()).size() > 0; }, 20000))
      << "the reference was not saved; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  ASSERT_NO_FATAL_FAILURE(expectTheReferenceFileOpensAsTheStandard(*this));
  keepScreenshot(QStringLiteral("BaseWalkUniformity.TheReferenceOpenedAgain"));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The program's next start, in the same home: Display QA's reference file
// opens as the standard it was saved from, in a fresh program.
TEST_F(BaseWalkUniformityAgain, TheReferenceFileSavedOpensAsTheStandard) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the next start of BaseWalkUniformity, which runs it";
  ASSERT_TRUE(QFileInfo::exists(savedReferenceFile()));
  ASSERT_NO_FATAL_FAILURE(openDisplayQAReference(*this));
  ASSERT_NO_FATAL_FAILURE(expectTheReferenceFileOpensAsTheStandard(*this));
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The Measurement step's Load opens the grid file the first start saved:
// the grid noted there, by place and value, the step done, and Home asks
// nothing over it.
TEST_F(BaseWalkUniformityAgain, TheMeasurementStepsLoadOpensTheSavedGrid) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the next start of BaseWalkUniformity, which runs it";
  const std::optional<HeldReadings> noted = theSavedGridNoted();
  ASSERT_TRUE(noted) << "the first start noted no grid";
  const QDir folder(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
  const QStringList grids = folder.entryList({QStringLiteral("*.duxf")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(grids.isEmpty());
  ASSERT_NO_FATAL_FAILURE(openUniformity(*this));
  answers::fileDialog(folder.filePath(grids.last()));
  ASSERT_NO_FATAL_FAILURE(clickShown(QStringLiteral("_importButton")));
  ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18 && measuringStepDone(); }, 20000))
      << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
  keepScreenshot(QStringLiteral("BaseWalkUniformityAgain.TheGridLoaded"));
  EXPECT_TRUE(gridsDiffer(heldGrid(), *noted).isEmpty()) << gridsDiffer(heldGrid(), *noted).toStdString();
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The grid saved in the first start, read by its Results step: the grid
// noted there, by place and value; its file keeps it, so Home, and then
// the window's close, ask nothing.
TEST_F(BaseWalkUniformityAgain, TheGridReadOnItsResultsIsKeptByItsFile) {
  if (!std::getenv(kEarlierHomeVariable))
    GTEST_SKIP() << "the next start of BaseWalkUniformity, which runs it";
  const std::optional<HeldReadings> noted = theSavedGridNoted();
  ASSERT_TRUE(noted) << "the first start noted no grid";
  const auto toResults = [this] {
    ASSERT_NO_FATAL_FAILURE(openUniformity(*this));
    ASSERT_NO_FATAL_FAILURE(clickNext());
    ASSERT_TRUE(waitUntil([] { return currentStep() == 31 && shown(QStringLiteral("_cbResultsType")); }, 20000))
        << describeScreen();
    ASSERT_TRUE(waitUntil([&] { return gridShown(frame()).values.size() == 18; }, 20000)) << describeScreen();
  };
  ASSERT_NO_FATAL_FAILURE(toResults());
  EXPECT_TRUE(gridsDiffer(heldGrid(), *noted).isEmpty()) << gridsDiffer(heldGrid(), *noted).toStdString();
  EXPECT_TRUE(measuringStepDone());
  ASSERT_NO_FATAL_FAILURE(clickHome());
  ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "Home asked about a grid its file keeps: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();

  ASSERT_NO_FATAL_FAILURE(toResults());
  QWidget* window = frame();
  QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
  EXPECT_TRUE(waitUntil([window] { return !window->isVisible(); }, 20000))
      << "the close request kept the window; " << answers::unexpected().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(answers::unexpected().isEmpty()) << "the close asked about a grid its file keeps: "
                                               << answers::unexpected().join(QLatin1Char('|')).toStdString();
}

// The door walk over a grid measured while its folder cannot be written
// (a file holds its name): the run says the file could not be saved, and on
// the results every control of the window and its close request keep the
// grid or ask first, and Yes keeps it; the Measurement step's Load of a
// grid saved before, too.
TEST_F(BaseWalkUniformityDoors, EveryControlOverAGridNotSavedKeepsItOrAsksFirst) {
  const QString folder = QDir::cleanPath(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
  const QString aside = folder + QStringLiteral(".aside");
  // A grid saved first, while the folder can be written, and kept in the
  // user's home: the file the Measurement step's Load gets.
  const QString doorGrid = vdt::test::homeFolder() + QStringLiteral("/Door grid.duxf");
  {
    ASSERT_NO_FATAL_FAILURE(openUniformity(*this));
    answers::message(QStringLiteral("resting flat"), QStringLiteral("OK"));
    ASSERT_NO_FATAL_FAILURE(measureTheGrid(*this));
    ASSERT_TRUE(waitUntil([] { return measuringStepDone(); }, 20000))
        << answers::unexpected().join(QLatin1Char('|')).toStdString() << "\n" << describeScreen();
    answers::forgetExpected();
    const QStringList saved = QDir(folder).entryList({QStringLiteral("*.duxf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(saved.isEmpty());
    ASSERT_TRUE(QFile::copy(QDir(folder).filePath(saved.last()), doorGrid));
    ASSERT_NO_FATAL_FAILURE(clickHome());
    ASSERT_NO_FATAL_FAILURE(waitForLandingPage());
  }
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
  // A profile of the program's and the grid saved first are the files the
  // steps' dialogs and drops get.
  doors.files = {{shippedProfileInTheHome(QStringLiteral("sRGB-Profile.icc"), QStringLiteral("Door sRGB.icc")), {}},
                 {doorGrid, {}}};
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
