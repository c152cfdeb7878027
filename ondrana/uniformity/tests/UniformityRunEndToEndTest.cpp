// A uniformity run as the user makes it through the main frame: the
// "DDC Panel" picked on the selection page with the 3 x 3 grid, the run
// started from the measuring page, the simulated colorimeter put on each
// cell's centre and Next pressed; the readings saved as one uniformity file
// and read back through the page's import.

#include "display/tests/DisplayRunSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ChartFileDialog.h"
#include "formats/cxf3/Cxf3UniformityFile.h"
#include "uniformity/DisplayUniformityMeasurementModel.h"
#include "uniformity/DisplayUniformityMeasurementView.h"
#include "uniformity/DisplayUniformityPageView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "uniformity/DisplayUniformityResultsView.h"
#include "uniformity/DisplayUniformitySelectView.h"
#include "measurement/MeasurementWidgetForm.h"
#include "display/GridWidget.h"
#include "core/MultiLogger.h"
#include "core/XYZColorValue.h"
#include "display/MultipleDisplaySelectorWidget.h"
#include "widgets/TobrenStyleSliderWidget.h"
#include "VirtualMonitor.h"
#include "engine/VantorSDKWrapper.h"
#include "settings/WorkspaceUtilities.h"
#include "TestPictures.h"
#include "ShownWhole.h"
#include "app/ProgramStart.h"
#include "widgets/QOcProxyStyle.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

using namespace displayrun;

namespace uniformityrun {

class UniformityRun : public DisplayRun {
 protected:
  void SetUp() override {
    DisplayRun::SetUp();
    if (HasFatalFailure())
      return;
    useInstrument();
    if (HasFatalFailure())
      return;
    select = frame->pages().displayUniformitySelectView.data();
    page = frame->pages().displayUniformityMeasurementView.data();
    ASSERT_TRUE(select && page);
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkFlowTypeChanged",
                                          Q_ARG(WorkflowKind, WorkflowKind::DisplayUniformity), Q_ARG(int, 0)));
    showStep(29);
    ASSERT_TRUE(select->isVisible());
    const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
    ASSERT_FALSE(displays.isEmpty());
    emit select->form().multipleDisplayWidget->displaySelected(displays.first());
    QComboBox* grids = select->form().cbGridType;
    ASSERT_GT(grids->count(), 0);
    grids->setCurrentIndex(0);
    emit grids->activated(0);
    ASSERT_EQ(uniformity.gridSize, 3);
    showStep(30);
    ASSERT_TRUE(page->isVisible());
  }
  // The 3 x 3 grid's folder made unwritable: a file holds its name, which
  // stops root as well as a user. Its path goes to `folder`.
  void blockGridFolder(QString& folder) {
    folder = QDir::cleanPath(WorkspaceUtilities::displayUniformityMeasurementFileName(3));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  void TearDown() override {
    ChartFileDialog::setChooser(nullptr);
    DisplayRun::TearDown();
  }
  // The instrument the run measures with: the colorimeter the base attached.
  virtual void useInstrument() {}
  // What the user does once the instrument sits on a cell.
  virtual void startReading() { indicator()->nextButton()->click(); }
  virtual std::string instrumentState() const { return {}; }
  // Readies the instrument once the grid page is shown.
  virtual bool prepareGrid() { return true; }
  virtual const char* gridPageClass() const { return "QeD3DisplayUniformityPageView"; }
  void showStep(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
  }
  DisplayUniformityPageView* grid() const { return qobject_cast<DisplayUniformityPageView*>(host->currentPage()); }
  // Start, then every cell with the instrument on its centre; true when the
  // page turned step 30 as `green` says.
  ::testing::AssertionResult measureGrid(QSignalSpy& steps) {
    page->form().btnStartMeasurement->click();
    if (!waitForPage(gridPageClass()))
      return ::testing::AssertionFailure() << "no grid page";
    DisplayUniformityPageView* cells = grid();
    if (!prepareGrid())
      return ::testing::AssertionFailure() << "the instrument is not ready" << instrumentState();
    for (int k = 0; k < int(cells->cells().size()); ++k) {
      if (!vdt::test::runEventsUntil([&] { return indicator() && indicator()->nextButton()->isEnabled(); }))
        return ::testing::AssertionFailure() << "Next stays off at cell " << k;
      placeInstrument(cells->mapToGlobal(cells->cells()[k].rect.center()));
      startReading();
      // Read once the page offers the next cell (a cell measured again would
      // offer this one once more).
      if (!vdt::test::runEventsUntil([&] { return !cells->isMeasuring() && cells->cellIndex() == k + 1; }, 20000))
        return ::testing::AssertionFailure() << "cell " << k << " was not read" << instrumentState() << " measuring "
                                             << cells->isMeasuring() << " at " << cells->cellIndex();
    }
    if (!vdt::test::runEventsUntil([&] { return !steps.isEmpty(); }, 20000))
      return ::testing::AssertionFailure() << "no step message";
    return ::testing::AssertionSuccess();
  }
  static QStringList savedFiles() {
    return QDir(WorkspaceUtilities::displayUniformityMeasurementFileName(3))
        .entryList({QStringLiteral("*.duxf")}, QDir::Files);
  }

  DisplayUniformitySelectView* select = nullptr;
  DisplayUniformityMeasurementView* page = nullptr;
};

TEST_F(UniformityRun, TwentySevenReadingsOnTheGridAreSavedAsOneFileAndTurnTheStepGreen) {
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  QSignalSpy assets(page, &DisplayUniformityMeasurementView::sgRebuildAssetView);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  EXPECT_EQ(steps.first().at(0).value<Step>(), Step::DisplayUniformityMeasurement);
  EXPECT_TRUE(steps.first().at(1).toBool()) << boxes.join('\n').toStdString();
  ASSERT_EQ(assets.count(), 1);
  EXPECT_EQ(assets.first().at(0).value<WorkflowKind>(), WorkflowKind::DisplayUniformity);
  // 27 readings: white, grey and dark grey of each of the nine cells, each
  // darker than the one before, all off the cell's painted patch.
  ASSERT_EQ(uniformity.measurements.size(), 9);
  double lowestWhite = 1e9, highestWhite = 0;
  for (const QMap<int, KvCT::Patch>& cell : uniformity.measurements) {
    ASSERT_EQ(cell.size(), 3);
    const double white = readingY(cell.first()), grey = readingY(*cell.find(1)), dark = readingY(*cell.find(2));
    EXPECT_GT(grey, 0.1 * white);
    EXPECT_LT(grey, 0.4 * white);
    EXPECT_GT(dark, 0.0);
    EXPECT_LT(dark, grey);
    lowestWhite = std::min(lowestWhite, white);
    highestWhite = std::max(highestWhite, white);
  }
  EXPECT_GT(lowestWhite, 100.0);
  EXPECT_LT(highestWhite - lowestWhite, 0.25 * highestWhite);
  const QStringList files = savedFiles();
  ASSERT_EQ(files.size(), 1) << files.join(", ").toStdString();
  EXPECT_TRUE(files.first().startsWith("uni_")) << files.first().toStdString();
  // The grid shows the run: nine cells, the centre the reference.
  ASSERT_NE(page->grid(), nullptr);
  EXPECT_EQ(page->grid()->gridLayout()->count(), 9);
  page->grab().save(vdt::test::picturePath(QStringLiteral("u1-uniformity-measuring-page.png")));

  // Imported again, the file gives back the same readings.
  const double centre = readingY(uniformity.measurements[4].first());
  uniformity.createUniformityPatches(1);
  const QString saved = WorkspaceUtilities::displayUniformityMeasurementFileName(3) + files.first();
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString& caption, const QString&,
                                  const QString& filters, QString*) {
    EXPECT_EQ(caption, "Select Display Uniformity Measurements");
    EXPECT_EQ(filters, "Measurements (*.duxf)");
    return saved;
  });
  steps.clear();
  page->onImportButtonPressed(Step::DisplayUniformity);
  EXPECT_TRUE(steps.isEmpty()) << "only the measuring step imports";
  page->onImportButtonPressed(Step::DisplayUniformityMeasurement);
  ASSERT_EQ(steps.count(), 1);
  EXPECT_TRUE(steps.first().at(1).toBool()) << boxes.join('\n').toStdString();
  EXPECT_NEAR(readingY(uniformity.measurements[4].first()), centre, 0.01 * centre);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// The run on a panel whose corner cells read 12 % darker than the centre:
// the results page loads the run's file and judges it.
TEST_F(UniformityRun, TheResultsPageJudgesTheRunsFileAgainstTheCentre) {
  ASSERT_EQ(VmSetNonUniformity(0, 0.73, 0.01), VM_OK);
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  ASSERT_TRUE(steps.first().at(1).toBool()) << boxes.join('\n').toStdString();
  const QStringList files = savedFiles();
  ASSERT_EQ(files.size(), 1);
  // Cell i at row i / 3, column i mod 3 of the full-screen grid.
  QList<QPoint> centres;
  for (int i = 0; i < 9; ++i)
    centres << QPoint(screen.x() + (i % 3) * (screen.width() / 3) + screen.width() / 6,
                      screen.y() + (i / 3) * (screen.height() / 3) + screen.height() / 6);
  uniformity.createUniformityPatches(1);  // emptied: the page must load the file

  auto* results = frame->pages().displayUniformityResultsView.data();
  ASSERT_NE(results, nullptr);
  showStep(31);
  ASSERT_TRUE(results->isVisible());
  EXPECT_EQ(results->resultFiles().last(), files.first());
  ASSERT_NE(results->gridWidget(), nullptr);
  auto style = [&](int row, int column) {
    QLayoutItem* item = results->gridWidget()->gridLayout()->itemAtPosition(row, column);
    auto* frame = item ? qobject_cast<QFrame*>(item->widget()) : nullptr;
    return frame ? frame->styleSheet() : QStringLiteral("no cell");
  };
  const QString pass = GridWidgetItem::kPassStyle, fail = GridWidgetItem::kFailStyle;
  const int corners[][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
  for (const auto& c : corners)
    EXPECT_EQ(style(c[0], c[1]), fail) << c[0] << "," << c[1];
  TobrenStyleSliderWidget* slider = results->form()._deltaLThresholdSlider;
  slider->lineEdit()->selectAll();
  QTest::keyClicks(slider->lineEdit(), QStringLiteral("15"));
  QTest::keyClick(slider->lineEdit(), Qt::Key_Return);
  for (const auto& c : corners)
    EXPECT_EQ(style(c[0], c[1]), pass) << c[0] << "," << c[1];

  // Delta u'v' against the centre as the panel's model gives it at the
  // cells' centres.
  std::unique_ptr<QObject> made(models->createUniformityResultsModel());
  auto* values = qobject_cast<DisplayUniformityResultsModel*>(made.get());
  ASSERT_NE(values, nullptr);
  auto uvOf = [](const double xyz[3]) {
    const double d = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
    return std::make_pair(4 * xyz[0] / d, 9 * xyz[1] / d);
  };
  double middle[3] = {};
  ASSERT_EQ(VmModelXYZ(0, 255, 255, 255, centres[4].x(), centres[4].y(), middle), VM_OK);
  for (int cell = 0; cell < 9; ++cell) {
    double xyz[3] = {};
    ASSERT_EQ(VmModelXYZ(0, 255, 255, 255, centres[cell].x(), centres[cell].y(), xyz), VM_OK);
    const auto uv = uvOf(xyz), c = uvOf(middle);
    double shown = -1;
    ASSERT_TRUE(values->deltaUV(cell, 0, shown));
    EXPECT_NEAR(shown, std::hypot(uv.first - c.first, uv.second - c.second), 0.0005) << cell;
  }
  results->grab().save(vdt::test::picturePath(QStringLiteral("u3-uniformity-results-after-run.png")));
}

TEST_F(UniformityRun, AForeignFileIsRefusedAndTheHeldReadingsStay) {
  uniformity.createUniformityPatches(1);
  const QString foreign = QDir::home().filePath("foreign.duxf");
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><not-a-uniformity-file/>");
  }
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString*) { return foreign; });
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  page->onImportButtonPressed(Step::DisplayUniformityMeasurement);
  ASSERT_EQ(steps.count(), 1);
  EXPECT_FALSE(steps.first().at(1).toBool());
  ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
  EXPECT_EQ(boxes.first(), "Error: Unable to load the measurements.");
  EXPECT_EQ(uniformity.measurements.size(), 9);
  EXPECT_EQ(uniformity.measurements.first().size(), 3);
  // Nothing chosen: nothing happens.
  ChartFileDialog::setChooser([](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                 QString*) { return QString(); });
  page->onImportButtonPressed(Step::DisplayUniformityMeasurement);
  EXPECT_EQ(steps.count(), 1);
}

TEST_F(UniformityRun, LeavingTheGridBackwardsDropsThePartialReadingsAndSavesNothing) {
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  page->form().btnStartMeasurement->click();
  ASSERT_TRUE(waitForPage("QeD3DisplayUniformityPageView"));
  DisplayUniformityPageView* cells = grid();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return indicator()->nextButton()->isEnabled(); }));
  placeInstrument(cells->mapToGlobal(cells->cells()[0].rect.center()));
  indicator()->nextButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !cells->isMeasuring(); }, 20000));
  // Previous twice: back to the first cell, then out.
  indicator()->previousButton()->click();
  ASSERT_EQ(cells->cellIndex(), 0);
  indicator()->previousButton()->click();
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !steps.isEmpty(); }, 20000));
  EXPECT_FALSE(steps.first().at(1).toBool());
  EXPECT_FALSE(uniformity.hasAllMeasurements());
  for (const QMap<int, KvCT::Patch>& cell : uniformity.measurements)
    EXPECT_EQ(cell.first().measuredColorCount(), 0) << "the partial reading is dropped";
  EXPECT_TRUE(savedFiles().isEmpty());
}

// A run whose file cannot be written (a file holds the grid folder's name,
// which stops root as well as a user) is in no file: the close request and
// Home ask with the question every page asks, until a later run's file is
// saved.
TEST_F(UniformityRun, AGridWhoseFileCouldNotBeSavedIsAskedAboutUntilALaterSaveKeepsIt) {
  QString folder;
  ASSERT_NO_FATAL_FAILURE(blockGridFolder(folder));
  QStringList asked;
  bool keep = true;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    // The question before a new run over the complete grid is answered Yes.
    return text.startsWith(QLatin1String("Every area of the grid is measured.")) || keep;
  });
  const QString unkept = QStringLiteral(
      "The display's uniformity is measured, but its file could not be saved: the readings are lost when you "
      "leave this workflow.\nDo you want to keep the measurement and stay in this workflow?");

  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  EXPECT_FALSE(steps.last().at(1).toBool());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().endsWith(QLatin1String(": Unable to save the measurements."))) << boxes.first().toStdString();
  ASSERT_TRUE(uniformity.hasAllMeasurements());

  // The window manager's close request asks; Yes keeps the window.
  QCloseEvent close;
  QCoreApplication::sendEvent(frame.get(), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_EQ(asked.join('|').toStdString(), unkept.toStdString());
  // Home asks too; Yes stays on the grid.
  auto* home = frame->findChild<QWidget*>(QStringLiteral("_homeButton"));
  ASSERT_TRUE(home && home->isVisible());
  QTest::mouseClick(home, Qt::LeftButton);
  EXPECT_EQ(asked.join('|').toStdString(), (unkept + '|' + unkept).toStdString());
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(uniformity.hasAllMeasurements());

  // The folder writable again, the run measured once more is saved: then
  // nothing is asked.
  ASSERT_TRUE(QFile::remove(folder));
  boxes.clear();
  asked.clear();
  steps.clear();
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  EXPECT_TRUE(steps.last().at(1).toBool()) << boxes.join('\n').toStdString();
  EXPECT_EQ(savedFiles().size(), 1);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  EXPECT_EQ(asked.size(), 1) << asked.join('\n').toStdString();  // measure the grid again
  asked.clear();
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
  // The results read the grid from its file and compute from it: the file
  // keeps it still.
  showStep(31);
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
  MessagePresenter::setAsker({});
}

// The grid counts as kept only once its file reads it back by value and
// place. Saved again as read, it is; a grid read anew whose first cell holds
// a grey level the file does not carry is written without it, and without
// the other cells' readings of the level it stands for: a failed save, told
// as one, and leaving asks about the grid.
TEST_F(UniformityRun, AGridWhoseFileDoesNotReadItBackIsAFailedSave) {
  QStringList asked;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return true;
  });
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
  const struct Case {
    const char* name;
    bool levelTheFileDoesNotCarry;
    bool kept;
  } cases[] = {
      {"saved again as read", false, true},
      {"a level the file does not carry", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.levelTheFileDoesNotCarry) {
      QMap<int, KvCT::Patch>& first = uniformity.measurements[0];
      first.insert(3, first.take(2));
      // Read anew, in no earlier file.
      KvCT::MeasuredColorValue* emissive = nullptr;
      KvCT::ColorValue* xyz = nullptr;
      ASSERT_TRUE(first[0].measuredColor(eIlluminationEmissive, emissive) && emissive->colorValue(KvCT::KvCS_XYZ, xyz));
      std::vector<double> brighter = xyz->coordinates();
      for (double& coordinate : brighter) coordinate *= 1.01;
      xyz->setCoordinates(brighter);
    }
    boxes.clear();
    asked.clear();
    steps.clear();
    page->onSaveButtonPressed(Step::DisplayUniformityMeasurement);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last().at(1).toBool(), c.kept);
    if (c.kept)
      EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    else
      EXPECT_EQ(boxes, QStringList{QStringLiteral("Verdanto Display: Unable to save the measurements.")});
    // Asked, the user stays.
    EXPECT_EQ(MeasurementWidgetForm::confirmLeaving(), c.kept);
    if (c.kept)
      EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    else
      EXPECT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  }
  MessagePresenter::setAsker({});
}

// A grid left unsaved at Home, answered No, is let go: the landing page's
// close asks nothing.
TEST_F(UniformityRun, AnUnsavedGridLetGoAtHomeIsNotAskedAboutAgain) {
  QString folder;
  ASSERT_NO_FATAL_FAILURE(blockGridFolder(folder));
  QStringList asked;
  MessagePresenter::setAsker([&](QWidget*, const QString&, const QString& text) {
    asked << text;
    return false;
  });
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  auto* home = frame->findChild<QWidget*>(QStringLiteral("_homeButton"));
  ASSERT_TRUE(home && home->isVisible());
  QTest::mouseClick(home, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(vdt::test::runEventsUntil([&] { return !page->isVisible(); }));
  EXPECT_TRUE(MeasurementWidgetForm::confirmLeaving());
  EXPECT_EQ(asked.size(), 1) << asked.join('\n').toStdString();
  MessagePresenter::setAsker({});
  QFile::remove(folder);
}

// The same run with the second-generation handheld in its emission mode,
// its own button pressed on every cell.
class HandheldUniformityRun : public UniformityRun {
 protected:
  void useInstrument() override {
    DeviceSettings::instance()->setDefaultDisplayDeviceName(kZaDav2DeviceName);
    instrtest::attach("Za Dav 2");
    instrtest::runUntilIdle();
    handheld = DeviceController::controllerForDevice(KorvelDevice::kKvDeviceIdentifierZaDav());
    ASSERT_NE(handheld, nullptr);
    if (handheld->currentStep() == 1)
      handheld->proceed();
    instrtest::runUntilIdle();
    ASSERT_TRUE(factory->isDefaultDeviceConnected());
  }
  // On the grid page the handheld's calibration is cleared and asked for
  // again: the user puts it on its tile and presses its button.
  bool prepareGrid() override {
    if (!vdt::test::runEventsUntil([&] { return handheld->currentStep() == 2 || handheld->currentStep() == 3; }))
      return false;
    if (handheld->currentStep() == 2)
      instrtest::kvCall(VDT_FN(KvSimulatorPressCalibrationButton), "Za Dav");
    return vdt::test::runEventsUntil([&] { return handheld->currentStep() == 3; }) &&
           handheld->mode() == KorvelDevice::kKvDeviceModeSpotEmission();
  }
  void startReading() override { instrtest::kvCall(VDT_FN(KvSimulatorPressButton), "Za Dav", "measure"); }
  const char* gridPageClass() const override { return "ZaDavDisplayUniformityPageView"; }
  std::string instrumentState() const override {
    return ", handheld at step " + std::to_string(handheld->currentStep()) + " in " + handheld->mode() +
           ", calibration " + std::to_string(handheld->calibrationStatus());
  }

  DeviceController* handheld = nullptr;
};

TEST_F(HandheldUniformityRun, TheButtonReadsEveryCellAndTheRunIsSaved) {
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  ASSERT_TRUE(measureGrid(steps)) << boxes.join('\n').toStdString();
  EXPECT_EQ(steps.first().at(0).value<Step>(), Step::DisplayUniformityMeasurement);
  EXPECT_TRUE(steps.first().at(1).toBool()) << boxes.join('\n').toStdString();
  ASSERT_EQ(uniformity.measurements.size(), 9);
  for (const QMap<int, KvCT::Patch>& cell : uniformity.measurements) {
    ASSERT_EQ(cell.size(), 3);
    EXPECT_GT(readingY(cell.first()), 100.0);
    EXPECT_LT(readingY(*cell.find(1)), readingY(cell.first()));
  }
  EXPECT_EQ(savedFiles().size(), 1);

  // Back on the grid, "Re-calibrate" stands beside "Start Measurement..."
  // with the handheld: in the program's own look, both read whole at the
  // window's smallest width and at its usual size.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return page->recalibrateButton()->isVisible(); }));
  const QString plainStyle = QApplication::style()->objectName();
  QApplication::setStyle(new QOcProxyStyle);
  QFile look(StartOptions().styleSheetPath);
  ASSERT_TRUE(look.open(QIODevice::ReadOnly));
  qApp->setStyleSheet(QString::fromLatin1(look.readAll()));
  for (const QSize size : {QSize(frame->minimumWidth(), MainFrame::kFormHeight),
                           QSize(MainFrame::kFormWidth, MainFrame::kFormHeight)}) {
    frame->resize(size);
    QStringList cut;
    const bool whole = vdt::test::runEventsUntil([&] {
      cut.clear();
      for (const QPushButton* button : {page->form().btnRecalibrate, page->form().btnStartMeasurement})
        if (const QString fault = vdt::test::cutShort(*button); !fault.isEmpty())
          cut << fault;
        else if (button->fontMetrics().horizontalAdvance(button->text()) > button->contentsRect().width())
          cut << button->text() + " is wider than its button";
      return frame->width() == size.width() && cut.isEmpty();
    });
    EXPECT_TRUE(whole) << "at " << frame->width() << ": " << cut.join('\n').toStdString();
    page->grab().save(vdt::test::picturePath(QStringLiteral("u4-uniformity-handheld-buttons-%1.png").arg(size.width())));
  }
  frame->setGeometry(screen);
  qApp->setStyleSheet(QString());
  QApplication::setStyle(QStyleFactory::create(plainStyle));
}

// A patch with an emissive XYZ reading of luminance y, D65's chromaticity.
void measureWhite(KvCT::Patch& patch, double y) {
  auto* value = new KvCT::MeasuredColorValue(eIlluminationEmissive, nullptr);
  value->addColorValue(new KvCT::XYZColorValue(0.9505 * y, y, 1.089 * y));
  patch.addMeasuredColor(value);
}

TEST_F(UniformityRun, ImportReadsEachVersionAndRefusesAnotherGrid) {
  const QString folder = QDir::home().filePath("imports");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Older files: one white group; nine cells fit the 3 x 3 grid, 25 do not.
  auto older = [&](int count) {
    QList<KvCT::Patch> patches;
    for (int i = 0; i < count; ++i) {
      KvCT::Patch patch;
      measureWhite(patch, 100.0 + i);
      patches.append(patch);
    }
    Cxf3UniformityFile writer(KvCT::ColorToolsLogger::getStream(0));
    const QString path = QStringLiteral("%1/older%2.duxf").arg(folder).arg(count);
    EXPECT_TRUE(writer.addMeasuredColors(patches));
    EXPECT_TRUE(writer.writeFile(path));
    return path;
  };
  // A current file of a 5 x 5 grid.
  DisplayUniformityInfo five;
  five.setGridKind(1);
  five.displayName = QStringLiteral("Other Panel");
  five.createUniformityPatches(1);
  for (QMap<int, KvCT::Patch>& cell : five.measurements)
    for (auto it = cell.begin(); it != cell.end(); ++it)
      measureWhite(it.value(), 50.0 + it.key());
  DisplayUniformityMeasurementModel fiveModel(&five);
  std::unique_ptr<Cxf3UniformityFile1_1> writer(Cxf3UniformityFile1_1::create(3));
  ASSERT_TRUE(writer->saveAssetFile(fiveModel));
  const QString current = writer->assetFilePath();

  const struct {
    const char* name;
    QString path;
    bool accepted;
    int levels;  // per cell afterwards
  } cases[] = {
      {"older, nine cells", older(9), true, 1},
      {"older, 25 cells", older(25), false, 3},
      {"current, 5 x 5", current, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uniformity.createUniformityPatches(1);
    boxes.clear();
    ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                    QString*) { return c.path; });
    QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
    page->onImportButtonPressed(Step::DisplayUniformityMeasurement);
    ASSERT_EQ(steps.count(), 1);
    EXPECT_EQ(steps.first().at(1).toBool(), c.accepted);
    EXPECT_EQ(boxes.isEmpty(), c.accepted) << boxes.join('\n').toStdString();
    ASSERT_EQ(uniformity.measurements.size(), 9);
    EXPECT_EQ(uniformity.measurements.first().size(), c.levels);
    if (c.accepted)
      EXPECT_NEAR(readingY(uniformity.measurements[8].first()), 108.0, 0.01) << "cell by cell under white";
    else
      EXPECT_EQ(uniformity.measurements[8].first().measuredColorCount(), 0) << "the list stays";
  }
}

TEST_F(UniformityRun, TheGreyLevelChoiceRebuildsTheGridAndAnEmptyListKeepsIt) {
  const QComboBox* levels = page->form().cbGreyLevels;
  ASSERT_EQ(levels->count(), 3);
  EXPECT_EQ(levels->itemText(1), "Gray(127, 127, 127)");
  EXPECT_EQ(page->valueKinds(), QList<int>({0, 8}));
  EXPECT_FALSE(page->form().acceleratedModeWidget->isVisibleTo(page)) << "a colorimeter has no accelerated mode";
  GridWidget* before = page->grid();
  ASSERT_NE(before, nullptr) << "the planned cells are shown";
  QMetaObject::invokeMethod(page, "on_cbGreyLevels_activated", Q_ARG(int, 1));
  EXPECT_EQ(page->greyLevel(), 1);
  ASSERT_NE(page->grid(), nullptr);
  EXPECT_EQ(page->grid()->greyLevel, 1);
  GridWidget* shown = page->grid();
  uniformity.measurements.clear();
  page->rebuildGrid();
  EXPECT_EQ(page->grid(), shown) << "an empty list leaves the grid";
  // Nothing measured: saving leaves the step open without a message.
  QSignalSpy steps(page, &DisplayUniformityMeasurementView::sgWorkflowStepSetGreen);
  page->onSaveButtonPressed(Step::LightingParameters);
  ASSERT_EQ(steps.count(), 1);
  EXPECT_FALSE(steps.first().at(1).toBool());
  EXPECT_TRUE(boxes.isEmpty());
}

}  // namespace uniformityrun
