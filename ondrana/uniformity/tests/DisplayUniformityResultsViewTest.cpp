// The uniformity results page: thresholds kept in the settings store, the
// newest result file of the display loaded on every show, bad files
// refused, the grid judged as set, and a result measured on the virtual
// panel judged against the centre.
#include "uniformity/DisplayUniformityResultsView.h"

#include "displayprofile/tests/BundledEngine.h"
#include "app/Customization.h"
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "app/DisplayModelFactory.h"
#include "display/DisplayUniformityInfo.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityResult3DView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "display/GridWidget.h"
#include "widgets/KvShrinkWidget.h"
#include "core/MeasuredColorValue.h"
#include "settings/MessagePresenter.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "widgets/WidgetHooks.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"
#include "core/XYZColorValue.h"

#include "uniformity/tests/UniformityPanelSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace uniformityresultsviewtest {

// Every cell of a 3 x 3 or 5 x 5 plan measured with XYZ (key: grey level).
using Reading = std::function<std::vector<double>(int cell, int level)>;

// Keeps the ratios of X and Z to Y fixed, so cells built from it differ in luminance but not in
// chromaticity.
std::vector<double> d65(double Y) { return {0.9505 * Y, Y, 1.089 * Y}; }

void measure(KvCT::Patch& patch, const std::vector<double>& xyz) {
  auto* measured = new KvCT::MeasuredColorValue(eIlluminationEmissive, &patch);
  measured->addColorValue(new KvCT::XYZColorValue(xyz));
  patch.addMeasuredColor(measured);
}

// Measures only the patches the plan already holds, passing each map key on as the grey level. The
// plan must be created first, since an empty list is left empty.
void measureAll(DisplayUniformityInfo& info, const Reading& reading) {
  for (int cell = 0; cell < info.measurements.size(); ++cell)
    for (auto it = info.measurements[cell].begin(); it != info.measurements[cell].end(); ++it)
      measure(it.value(), reading(cell, it.key()));
}

// The Y of one reading, or -1 if the reading or its XYZ is lacking, which no expected value
// matches. The cell must exist; a level not in the map is added as an empty patch by the map's
// operator[].
double whiteY(DisplayUniformityInfo& info, int cell, int level = 0) {
  KvCT::MeasuredColorValue* measured = nullptr;
  KvCT::ColorValue* xyz = nullptr;
  if (!info.measurements[cell][level].measuredColor(eIlluminationEmissive, measured) || !measured ||
      !measured->colorValue(KvCT::KvCS_XYZ, xyz) || !xyz)
    return -1;
  return xyz->coordinates()[1];
}

// The style of the grid's cell at (row, column), and its rows' values.
QString cellStyle(GridWidget* grid, int row, int column) {
  // A missing grid or an empty position gives a text that equals no style, so the comparison fails
  // with a readable message instead of following a null pointer.
  QLayoutItem* item = grid ? grid->gridLayout()->itemAtPosition(row, column) : nullptr;
  auto* frame = item ? qobject_cast<QFrame*>(item->widget()) : nullptr;
  return frame ? frame->styleSheet() : QStringLiteral("no cell");
}
QStringList cellValues(GridWidget* grid, int row, int column) {
  QLayoutItem* item = grid ? grid->gridLayout()->itemAtPosition(row, column) : nullptr;
  QStringList values;
  if (auto* frame = item ? qobject_cast<QFrame*>(item->widget()) : nullptr)
    for (QLabel* label : frame->findChildren<QLabel*>(QStringLiteral("rowValue")))
      values << label->text();
  return values;
}

// Types a value into a threshold slider's field as the user does.
void typeThreshold(TobrenStyleSliderWidget* slider, const QString& text) {
  // Selecting everything first makes the typed text replace the old value, and Return then commits
  // it.
  slider->lineEdit()->selectAll();
  QTest::keyClicks(slider->lineEdit(), text);
  QTest::keyClick(slider->lineEdit(), Qt::Key_Return);
}

// A current workflow of the uniformity kind, as the file versions need.
struct UniformityWorkflow {
  UniformityWorkflow() {
    WorkFlow::createInstance(WorkflowKind::DisplayUniformity);
    WorkflowModel::setWorkflowType(WorkflowKind::DisplayUniformity, 1);
  }
  // The workflow is shared by the whole process, so it is deleted and its type set back to unknown
  // before the next test runs.
  ~UniformityWorkflow() {
    delete WorkFlow::getInstance();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
  }
};

// The page over the models the program's own registration makes, with
// boxes recorded instead of shown.
struct ResultsPage {
  // The factory is given the address of info, so both models work on the list that the tests
  // change through page.info. The workflow member is complete before the constructor's body runs.
  DisplayUniformityInfo info;
  DisplayModelFactory factory{nullptr, nullptr, nullptr, &info};
  std::unique_ptr<DisplayUniformityResultsModel> model;
  std::unique_ptr<DisplayUniformityMeasurementModel> files;
  std::unique_ptr<DisplayUniformityResultsView> view;
  QStringList boxes;
  UniformityWorkflow workflow;

  explicit ResultsPage(const QString& display = QStringLiteral("Studio 27")) {
    useBundledEngine();
    model.reset(qobject_cast<DisplayUniformityResultsModel*>(factory.createUniformityResultsModel()));
    files.reset(qobject_cast<DisplayUniformityMeasurementModel*>(factory.createUniformityMeasurementModel()));
    // Captures this, so the presenter must be taken out again before the page and its list of
    // boxes are gone; the destructor does that.
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes << title + ": " + text;
    });
    info.reset();
    // The name has to be in place before the page is shown, as it decides which result files
    // belong to the display.
    info.displayName = display;
    makeView();
  }
  ~ResultsPage() {
    // The view goes first, while the models it points to and the recording presenter are still
    // there.
    view.reset();
    MessagePresenter::setPresenter({});
  }
  void makeView() {
    // Destroys the old page before the new one is built. With the assignment alone, both would
    // exist for a moment, and a restart could not be imitated.
    view.reset();
    view = std::make_unique<DisplayUniformityResultsView>(model.get(), files.get());
    view->resize(1280, 662);
  }

  // Saves the plan, measured by `reading`, under the given file name in the
  // grid's folder; the list is left unmeasured.
  QString save(const Reading& reading, const QString& name, int gridKind = 0) {
    // A plan of its own keeps page.info untouched, so a later showing has to load the values from
    // the file. Grid kind 0 is 3 x 3 and 1 is 5 x 5, and it is set before the patches are created.
    DisplayUniformityInfo plan;
    plan.setGridKind(gridKind);
    plan.displayName = info.displayName;
    EXPECT_TRUE(plan.createUniformityPatches(1));
    measureAll(plan, reading);
    DisplayUniformityMeasurementModel planModel(&plan);
    Cxf3UniformityFile1_1 writer(nullptr);
    EXPECT_TRUE(writer.saveAssetFile(planModel));
    const QString path = QFileInfo(writer.assetFilePath()).absolutePath() + "/" + name;
    // The writer picks its own name, so the file is renamed afterwards. The target is removed
    // first because QFile::rename does not overwrite. If the names already agree, this must be
    // skipped, or the file just written would be deleted.
    if (QFileInfo(writer.assetFilePath()).fileName() != name) {
      QFile::remove(path);
      EXPECT_TRUE(QFile::rename(writer.assetFilePath(), path));
    }
    return path;
  }
};

// In spite of its name, the path function gives a folder ending in a separator, to which the file
// name is simply appended.
void emptyResultFolders() {
  for (int n : {3, 5})
    for (const QString& name : QDir(WorkspaceUtilities::displayUniformityMeasurementFileName(n)).entryList(QDir::Files))
      QFile::remove(WorkspaceUtilities::displayUniformityMeasurementFileName(n) + name);
}

class UniformityResultsView : public ::testing::Test {
 protected:
  // Result files and stored thresholds outlive a test, so both are cleared here to make each page
  // start with no files and its default thresholds.
  void SetUp() override {
    emptyResultFolders();
    const Customization* customization = Customization::instance();
    QSettings(customization->organizationName(), customization->applicationName()).clear();
  }
  void TearDown() override { emptyResultFolders(); }
};

// A uniform screen of 100 cd/m2 but the cell given.
Reading oneCellDimmer(int dimCell, double Y) {
  // Captures by value, as the returned function is used after this one has ended. The scale
  // applies to the dim cell too, so 91 becomes 18.2 at level 1 and 4.55 at level 2, and its
  // relative difference stays 9 %.
  return [=](int cell, int level) {
    const double scale = level == 0 ? 1.0 : level == 1 ? 0.2 : 0.05;
    return d65((cell == dimCell ? Y : 100.0) * scale);
  };
}

}  // namespace uniformityresultsviewtest

using namespace uniformityresultsviewtest;

TEST_F(UniformityResultsView, ThresholdsStartAtTenAreStoredOnEveryChangeAndComeBack) {
  ResultsPage page;
  const DisplayUniformityResultsForm& ui = page.view->form();
  // One row for each slider: its upper limit, its key in the store, the text typed and the number
  // expected back. The typed numbers are exact in binary, so float and double can be compared for
  // equality.
  const struct {
    TobrenStyleSliderWidget* slider;
    float upper;
    const char* key;
    QString typed;
    double stored;
  } rows[] = {{ui._deltaLThresholdSlider, 40, "UniformityThresholdDeltaL", "12.5", 12.5},
              {ui._deltaEThresholdSlider, 20, "UniformityThresholdDeltaE", "2.5", 2.5},
              {ui._deltaEabThresholdSlider, 20, "UniformityThresholdDeltaEab", "7", 7.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(row.slider->data(), 10.0f);
    EXPECT_EQ(row.slider->lowerLimit(), 0.0f);
    EXPECT_EQ(row.slider->upperLimit(), row.upper);
  }
  EXPECT_EQ(page.view->deltaLThreshold(), 10.0);
  page.view->show();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    typeThreshold(row.slider, row.typed);
    // In the store at once, while the page stays shown.
    const Customization* customization = Customization::instance();
    const QVariant stored =
        QSettings(customization->organizationName(), customization->applicationName()).value(row.key);
    EXPECT_EQ(stored.toDouble(), row.stored);
  }
  EXPECT_EQ(page.view->deltaEThreshold(), 2.5);
  // The 3-D view follows a pointer to the threshold, so the typed value is seen there without
  // being handed over.
  EXPECT_EQ(*page.view->form()._dataGrid3DView->deltaEThreshold, 2.5);

  // The next start reads them back.
  page.makeView();
  // The first page is destroyed by now, so these values can only come from the store. The ui
  // reference and the slider pointers above went with it, which is why the form is fetched again.
  EXPECT_EQ(page.view->deltaLThreshold(), 12.5);
  EXPECT_EQ(page.view->deltaEThreshold(), 2.5);
  EXPECT_EQ(page.view->deltaEabThreshold(), 7.0);
  EXPECT_EQ(page.view->form()._deltaEThresholdSlider->data(), 2.5f);
}

TEST_F(UniformityResultsView, FormStartsOnTheNumericGridWithTheTablesOfChoices) {
  ResultsPage page;
  const DisplayUniformityResultsForm& ui = page.view->form();
  EXPECT_EQ(page.view->objectName(), "_displayUniformityResultsView");
  EXPECT_EQ(ui._stackedWidget->currentWidget(), ui._dataGridPage);
  EXPECT_EQ(ui._dataGrid3DView->model, page.model.get());
  ASSERT_EQ(ui._cbGreyLevels->count(), 3);
  EXPECT_EQ(ui._cbGreyLevels->itemText(1), "Gray(127, 127, 127)");
  EXPECT_EQ(ui._cbGreyLevels->itemData(2).toInt(), 2);
  ASSERT_EQ(ui._cbResultsType->count(), 3);
  EXPECT_EQ(ui._cbResultsType->itemData(1).toInt(), 6);
  EXPECT_EQ(ui._cbResultsType->itemText(2), QString::fromUtf8("\u2206Eab"));
  page.view->show();
  // The casts give the differing widget classes one common type, which the braced list needs.
  for (QWidget* hidden : {static_cast<QWidget*>(ui._selectMeasurementWidget),
                          static_cast<QWidget*>(ui._selectMeasurementButton), static_cast<QWidget*>(ui._dateTimeLabel),
                          static_cast<QWidget*>(ui._dataGrid3DButton), static_cast<QWidget*>(ui._trendViewButton)})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  EXPECT_TRUE(ui._deltaLThresholdSlider->isVisible());

  // Result types give their value kinds; an unknown key none.
  const struct {
    int index;
    QList<int> kinds;
  } types[] = {{1, {6, 7}}, {2, {8, 9}}, {0, {0, 2}}};
  for (const auto& t : types) {
    page.view->on__cbResultsType_activated(t.index);
    EXPECT_EQ(page.view->valueKinds(), t.kinds);
  }
  ui._cbResultsType->addItem("other", 3);
  // The kinds were 0 and 2 just before, so an empty list shows that an unknown key clears them and
  // doesn't keep the old ones.
  page.view->on__cbResultsType_activated(3);
  EXPECT_TRUE(page.view->valueKinds().isEmpty());
}

TEST_F(UniformityResultsView, TheNewestFileOfTheDisplayIsLoadedByItsNameField) {
  ResultsPage page(QStringLiteral("Studio 2"));
  page.save(oneCellDimmer(0, 91), "uni_Studio 2_20261201_100000.duxf");
  page.save(oneCellDimmer(0, 92), "uni_Studio 2_20261202_090000.duxf");
  // Same second as the file before, told apart only by the suffix _2, which counts as newer. Its
  // 93 is therefore the value expected after loading.
  page.save(oneCellDimmer(0, 93), "uni_Studio 2_20261202_090000_2.duxf");
  // Newer, but of displays whose names only start alike, or of another grid.
  page.save(oneCellDimmer(0, 50), "uni_Studio 27_20261203_090000.duxf");
  page.save(oneCellDimmer(0, 51), "uni_Studio 2 Pro_20261204_090000.duxf");
  // Goes to the folder for 5 x 5 results, so the 3 x 3 page doesn't list it although the display's
  // name and the later date would fit.
  page.save(oneCellDimmer(0, 52), "uni_Studio 2_20261205_090000.duxf", 1);
  QSignalSpy green(page.view.get(), &DisplayUniformityResultsView::sgWorkflowStepSetGreen);

  page.view->show();
  EXPECT_EQ(page.view->resultFiles(),
            (QStringList{"uni_Studio 2_20261201_100000.duxf", "uni_Studio 2_20261202_090000.duxf",
                         "uni_Studio 2_20261202_090000_2.duxf"}));
  // Each file has its own luminance in cell 0, so this one number tells which file was loaded.
  EXPECT_NEAR(whiteY(page.info, 0), 93, 1e-6);
  ASSERT_EQ(green.size(), 1);
  EXPECT_EQ(green.front(), (QList<QVariant>{30, true}));
  EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.join("\n").toStdString();
  EXPECT_EQ(page.view->form()._loadFileTss->upperLimit(), 3.0f);
  EXPECT_EQ(page.view->form()._displayNameLabel->text(), "Studio 2");
  EXPECT_FALSE(page.view->form()._dateTimeLabel->text().isEmpty());

  // The grid read is its file's: leaving has nothing to ask about.
  EXPECT_FALSE(page.info.holdsUnkeptGrid());

  // Measured again since, the grid is in no file: a showing judges it and
  // puts no file in its place; a file chosen over it asks first, and Stay
  // keeps it.
  for (QMap<int, KvCT::Patch>& cell : page.info.measurements)
    for (KvCT::Patch& patch : cell)
      patch.clearMeasurements();
  // The old readings were cleared first, so each patch holds just the new one. The value 10 occurs
  // in no file and thus marks the grid that must not be replaced.
  measureAll(page.info, oneCellDimmer(0, 10));
  ASSERT_TRUE(page.info.holdsUnkeptGrid());
  green.clear();
  page.view->hide();
  page.view->show();
  EXPECT_NEAR(whiteY(page.info, 0), 10, 1e-6);
  EXPECT_TRUE(page.info.holdsUnkeptGrid());
  EXPECT_TRUE(green.isEmpty());
  int asked = 0;
  // Counts the question and answers false, which means stay. It captures a local by reference, so
  // it is taken out again right after the call.
  WidgetHooks::mayLetReadingsGo = [&](bool, WidgetHooks::ReadingsOf) { return ++asked, false; };
  page.view->onLoadFileDataChanged(0);
  WidgetHooks::mayLetReadingsGo = nullptr;
  EXPECT_EQ(asked, 1);
  EXPECT_NEAR(whiteY(page.info, 0), 10, 1e-6);

  // An earlier file by its position; positions outside the list do nothing.
  page.view->onLoadFileDataChanged(0);
  // With no hook set, the same choice goes through and replaces the unsaved grid by the oldest
  // file.
  EXPECT_NEAR(whiteY(page.info, 0), 91, 1e-6);
  EXPECT_FALSE(page.info.holdsUnkeptGrid());
  // Over a grid a file keeps, each showing loads the newest afresh.
  page.view->hide();
  page.view->show();
  EXPECT_NEAR(whiteY(page.info, 0), 93, 1e-6);
  page.view->onLoadFileDataChanged(0);
  EXPECT_NEAR(whiteY(page.info, 0), 91, 1e-6);
  green.clear();
  // Three files have positions 0 to 2, so 3 is the first one past the end.
  page.view->onLoadFileDataChanged(3);
  page.view->onLoadFileDataChanged(-1);
  EXPECT_TRUE(green.isEmpty());
  // A file gone since the listing: nothing said, nothing changed.
  QFile::remove(WorkspaceUtilities::displayUniformityMeasurementFileName(3) + page.view->resultFiles().at(1));
  page.view->onLoadFileDataChanged(1);
  EXPECT_TRUE(green.isEmpty());
  EXPECT_TRUE(page.boxes.isEmpty());
  EXPECT_NEAR(whiteY(page.info, 0), 91, 1e-6);
}

TEST(UniformityResultFiles, OnlyTheDisplaysOwnNamesOldestFirst) {
  // A display's files need its exact name followed directly by date and time, so A does not take
  // those of A_B, nor does B. The suffix is ordered as a number: _2 comes before _10, which
  // sorting as text would reverse. An empty display name takes everything, ordered by time across
  // displays, with the file without a time first.
  const QStringList names = {"uni_A_20261202_090000.duxf", "uni_A_B_20261201_090000.duxf",
                             "uni_A_20261201_090000_10.duxf", "uni_A_20261201_090000_2.duxf",
                             "uni_A_20261201_090000.duxf", "notes.duxf"};
  const struct {
    const char* display;
    QStringList files;
  } cases[] = {
      {"A",
       {"uni_A_20261201_090000.duxf", "uni_A_20261201_090000_2.duxf", "uni_A_20261201_090000_10.duxf",
        "uni_A_20261202_090000.duxf"}},
      {"A_B", {"uni_A_B_20261201_090000.duxf"}},
      {"A/B", {"uni_A_B_20261201_090000.duxf"}},  // as the writer spells it
      {"B", {}},
      {"",
       {"notes.duxf", "uni_A_20261201_090000.duxf", "uni_A_B_20261201_090000.duxf", "uni_A_20261201_090000_2.duxf",
        "uni_A_20261201_090000_10.duxf", "uni_A_20261202_090000.duxf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(DisplayUniformityResultsView::resultFilesOf(names, QString::fromUtf8(c.display)), c.files);
  }
}

TEST_F(UniformityResultsView, ForeignDamagedAndOtherGridFilesAreRefusedAndTheListKept) {
  ResultsPage page;
  // Cell 4 is the centre and is given 100 like the rest, so this is a fully uniform screen, the
  // state each refused file must leave in place.
  const QString good = page.save(oneCellDimmer(4, 100), "uni_Studio 27_20261201_100000.duxf");
  QByteArray whole;
  {
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept in memory so that the damaged case can write the first half of a real file, with a
    // proper beginning but a missing end.
    whole = file.readAll();
  }
  page.view->show();
  ASSERT_NEAR(whiteY(page.info, 0), 100, 1e-6);
  const QString folder = WorkspaceUtilities::displayUniformityMeasurementFileName(3);
  // Written as a valid result in the 5 x 5 folder. The last case copies it into the 3 x 3 folder,
  // where only its content gives it away.
  const QString five = page.save(oneCellDimmer(0, 60), "five.duxf", 1);
  const struct {
    const char* why;
    std::function<void(const QString&)> write;
  } cases[] = {
      {"foreign", [](const QString& path) { vdt::test::writeFile(path, "Luminance;100\n"); }},
      {"damaged", [&](const QString& path) { vdt::test::writeFile(path, whole.left(whole.size() / 2)); }},
      {"other grid",
       [&](const QString& path) {
         // QFile::copy refuses to overwrite, so a file already at the path has to go first.
         QFile::remove(path);
         ASSERT_TRUE(QFile::copy(five, path));
       }},
  };
  int day = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The days run from 02 to 04, padded to two digits, so each bad file is newer than the good
    // one of day 01 and is the one the page picks.
    const QString path = folder + QString("uni_Studio 27_202612%1_100000.duxf").arg(day++, 2, 10, QLatin1Char('0'));
    c.write(path);
    QSignalSpy green(page.view.get(), &DisplayUniformityResultsView::sgWorkflowStepSetGreen);
    page.boxes.clear();
    // Loading happens on showing, so the page is hidden first to get a new show event.
    page.view->hide();
    page.view->show();
    EXPECT_EQ(page.boxes, QStringList{"Error: Unable to load the measurements."}) << page.boxes.join("\n").toStdString();
    ASSERT_EQ(green.size(), 1);
    EXPECT_EQ(green.front(), (QList<QVariant>{30, false}));
    EXPECT_EQ(page.info.measurements.size(), 9);
    EXPECT_NEAR(whiteY(page.info, 0), 100, 1e-6) << "the list keeps the last good load";
    // Removed so that the next case has only its own bad file beside the good one.
    QFile::remove(path);
  }
}

TEST_F(UniformityResultsView, GridJudgesWithTheThresholdsAsSetAndShowsUnmeasuredCells) {
  ResultsPage page;
  // 112 against 125: 10.4 %.
  page.info.createUniformityPatches(1);
  measureAll(page.info, [](int cell, int level) {
    const double scale = level == 0 ? 1.0 : 0.2;
    // Cell 5 is row 1, column 2. It lies (125 - 112) / 125 = 10.4 % below the centre: over the
    // starting threshold of 10, though the cell shows it rounded as 10%.
    return d65((cell == 5 ? 112.0 : 125.0) * scale);
  });
  // Empties cell 2, at row 0 and column 2, for the first grey level alone; its other levels keep
  // their readings.
  page.info.measurements[2][0] = KvCT::Patch();
  page.view->show();
  // No result file was saved in this test, so the showing judges the grid as measured above.
  GridWidget* grid = page.view->gridWidget();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(cellStyle(grid, 1, 2), GridWidgetItem::kFailStyle);
  EXPECT_EQ(cellValues(grid, 1, 2), (QStringList{"10%", "112"}));
  EXPECT_EQ(cellStyle(grid, 1, 1), GridWidgetItem::kPassStyle);
  EXPECT_EQ(cellValues(grid, 0, 2), (QStringList{"n/a", "n/a"}));
  // The area without a reading is neither a result nor blank, and the page
  // says that it is not judged.
  EXPECT_EQ(cellStyle(grid, 0, 2), GridWidgetItem::kNotMeasuredStyle);
  auto* warning = page.view->findChild<QLabel*>(QStringLiteral("gridWarningLabel"));
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->text(), "1 of 9 areas has no reading and is not judged. Measure the display again.");

  typeThreshold(page.view->form()._deltaLThresholdSlider, "10.5");
  // A pointer to the grid does not stay current after a threshold changes, so the checks below ask
  // the page for it each time.
  EXPECT_NE(page.view->gridWidget(), grid) << "a new grid at every change";
  EXPECT_EQ(cellStyle(page.view->gridWidget(), 1, 2), GridWidgetItem::kPassStyle);
  typeThreshold(page.view->form()._deltaLThresholdSlider, "10.4");
  EXPECT_EQ(cellStyle(page.view->gridWidget(), 1, 2), GridWidgetItem::kPassStyle) << "equal passes";
  page.view->grab().save(vdt::test::picturePath(QStringLiteral("uniformity-results-unmeasured.png")));

  // The grey level chosen is the grid's and, on the 3-D page, the view's.
  page.view->on__cbGreyLevels_activated(1);
  EXPECT_EQ(page.view->gridWidget()->greyLevel, 1);
  // While the numeric page is in front, the 3-D view keeps its old grey level. It gets the chosen
  // one when its page is opened.
  EXPECT_EQ(page.view->form()._dataGrid3DView->greyLevel, 0);
  page.view->form()._dataGrid3DButton->setChecked(true);
  EXPECT_EQ(page.view->displayMode(), 1);
  EXPECT_EQ(page.view->form()._stackedWidget->currentWidget(), page.view->form()._dataGrid3DPage);
  EXPECT_EQ(page.view->form()._dataGrid3DView->greyLevel, 1);
  EXPECT_FALSE(page.view->form()._dataGridButton->isChecked());
  page.view->on__cbResultsType_activated(1);
  // With the 3-D page in front, the view gets the key of the chosen entry, 6, not its index 1.
  EXPECT_EQ(page.view->form()._dataGrid3DView->resultType, 6);
  page.view->form()._dataGridButton->setChecked(true);
  EXPECT_EQ(page.view->displayMode(), 0);
  EXPECT_EQ(page.view->form()._stackedWidget->currentWidget(), page.view->form()._dataGridPage);
  EXPECT_FALSE(page.view->form()._dataGrid3DButton->isChecked());
  // The grid rebuilt while the 3-D page was shown comes back with its page.
  EXPECT_TRUE(page.view->gridWidget()->isVisible());
  page.view->grab().save(vdt::test::picturePath(QStringLiteral("uniformity-results-page.png")));
}

// Cells read by the simulated colorimeter on the virtual panel whose corners
// fall off: saved, loaded by the page and judged against the centre.
TEST_F(UniformityResultsView, PanelWithDarkerCornersFailsAtTenAndPassesAtFifteen) {
  ResultsPage page(QStringLiteral("DDC Panel"));
  // The corner cells' centres lie at 4/9 of the corners' fall-off: 27 %
  // there makes them 12 % darker than the centre, the edge cells 6 %.
  ASSERT_TRUE(uniformitypanel::attachPanel("DDC Panel", 0.73, 0.01));
  uniformitypanel::PanelReader panel;
  ASSERT_TRUE(panel.ready());

  const int n = 3;
  // The position in this array is the patch's grey level key, so key 0 is white, 1 is grey 127 and
  // 2 is grey 63.
  const int levels[] = {255, 127, 63};
  auto centreOf = [&](int cell) { return panel.cellCentre(n, cell); };
  page.info.createUniformityPatches(1);
  for (int cell = 0; cell < n * n; ++cell)
    for (auto it = page.info.measurements[cell].begin(); it != page.info.measurements[cell].end(); ++it) {
      const int grey = levels[it.key()];
      measure(it.value(), panel.read(QColor(grey, grey, grey), centreOf(cell)));
    }
  DisplayUniformityMeasurementModel planModel(&page.info);
  // Here the file keeps the name the writer gives it, so the listing below also shows that the
  // page recognises the writer's own naming.
  Cxf3UniformityFile1_1 writer(nullptr);
  ASSERT_TRUE(writer.saveAssetFile(planModel));
  panel.hide();
  page.info.createUniformityPatches(1);  // the list emptied: the page must load it

  page.view->show();
  ASSERT_EQ(page.view->resultFiles(), QStringList{QFileInfo(writer.assetFilePath()).fileName()});
  EXPECT_TRUE(page.boxes.isEmpty()) << page.boxes.join("\n").toStdString();
  const int corners[][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
  const int edges[][2] = {{0, 1}, {1, 0}, {1, 2}, {2, 1}};
  // Asks for the grid at each call, so the same lambda can judge again after the threshold has
  // changed.
  auto styles = [&](const int (&cells)[4][2]) {
    QStringList out;
    for (const auto& c : cells)
      out << cellStyle(page.view->gridWidget(), c[0], c[1]);
    return out;
  };
  const QString pass = GridWidgetItem::kPassStyle, fail = GridWidgetItem::kFailStyle;
  // At the starting threshold of 10, the corners' 12 % fails and the edges' 6 % passes; at 15, the
  // corners pass as well.
  EXPECT_EQ(styles(corners), (QStringList{fail, fail, fail, fail}));
  EXPECT_EQ(styles(edges), (QStringList{pass, pass, pass, pass}));
  typeThreshold(page.view->form()._deltaLThresholdSlider, "15");
  EXPECT_EQ(styles(corners), (QStringList{pass, pass, pass, pass}));

  // Delta u'v' against the centre as the panel's model gives it there.
  auto uvOf = [](const double xyz[3]) {
    const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
    return std::make_pair(4 * xyz[0] / d, 9 * xyz[1] / d);
  };
  for (int level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    double centre[3] = {};
    // The reference is worked out anew for every grey level, because a cell is compared with the
    // centre at the same level.
    ASSERT_EQ(VmModelXYZ(0, levels[level], levels[level], levels[level], centreOf(4).x(), centreOf(4).y(), centre),
              VM_OK);
    const auto c = uvOf(centre);
    for (int cell = 0; cell < n * n; ++cell) {
      double xyz[3] = {};
      ASSERT_EQ(VmModelXYZ(0, levels[level], levels[level], levels[level], centreOf(cell).x(), centreOf(cell).y(), xyz),
                VM_OK);
      const auto uv = uvOf(xyz);
      double shown = -1;
      ASSERT_TRUE(page.model->deltaUV(cell, level, shown));
      // The shown value comes from simulated readings that went through a file, the expected one
      // straight from the panel's model, so a small difference is allowed.
      EXPECT_NEAR(shown, std::hypot(uv.first - c.first, uv.second - c.second), 0.0005) << cell;
    }
  }
  page.view->grab().save(vdt::test::picturePath(QStringLiteral("uniformity-results-panel.png")));
}
