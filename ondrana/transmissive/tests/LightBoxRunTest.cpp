// The light-box step of the film workflow entered through the main frame:
// the A4 template printed, the PLUS handheld on a simulated 5000 K light box
// with the 6 x 9 template on it reads the surface with the light off, the
// light in the middle, then the template row by row; the readings follow the
// box's fall-off, the logs are written, and the light-box and viewing files
// exported through their pages are read back equal by a fresh process.
#include "measurement/tests/PressLoopSupport.h"
#include "transmissive/TransmissiveViewingBacklightMeasurementView.h"
#include "transmissive/TransmissiveTestChartModel.h"
#include "ExportedFunctions.h"
#include "transmissive/tests/LightBoxRunSupport.h"

#include "transmissive/BacklightMeasurementView.h"
#include "widgets/ChartFileDialog.h"
#include "widgets/PatchGridScene.h"
#include "core/FolderUtils.h"
#include "printerprofile/LightingParametersModel.h"
#include "core/LabColorValue.h"
#include "app/MainFrame.h"
#include "core/SpectralColorValue.h"
#include "core/TestChartInfo.h"
#include "charts/TestChartModel.h"
#include "widgets/TestChartWrapper.h"
#include "transmissive/TransmissiveMeasurementModel.h"
#include "transmissive/TransmissiveTestChartView.h"
#include "workflow/WorkFlow.h"
#include "widgets/WorkflowFileDialog.h"
#include "workflow/WorkflowModel.h"
#include "core/XYZColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace lightboxrun {

constexpr char kLightBoxFile[] = "VDT_LIGHT_BOX_FILE_TO_READ";
constexpr char kViewingFile[] = "VDT_VIEWING_LIGHT_BOX_FILE_TO_READ";
constexpr char kReadInto[] = "VDT_LIGHT_BOX_FILES_READ_INTO";

// The light-box lists of a record as text: per list its patches' targets
// and spectra by condition, six significant digits.
QString lightBoxLists(TestChartInfo& chart) {
  QStringList lines;
  for (const QString& kind : {KvCT::kPatchKindLightTable, KvCT::kPatchKindReflectiveSpot, KvCT::kPatchKindEmissiveSpot}) {
    const QList<KvCT::Patch>& patches = chart.getCollectionPatches(kind);
    lines << QStringLiteral("%1: %2 patches").arg(kind).arg(patches.size());
    for (const KvCT::Patch& patch : patches) {
      QStringList line;
      KvCT::ColorValue* target = nullptr;
      if (patch.targetColor(target) && target)
        for (double value : target->coordinates()) line << QString::number(value, 'g', 6);
      for (int i = 0; i < patch.measuredColorCount(); ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* spectrum = nullptr;
        if (!patch.measuredColorByIndex(i, measured) || !measured ||
            !measured->colorValue(KvCT::KvCS_Spectral, spectrum) || !spectrum)
          continue;
        line << QStringLiteral("|%1:").arg(int(measured->measurementCondition()));
        for (double value : spectrum->coordinates()) line << QString::number(value, 'g', 6);
      }
      lines << line.join(QLatin1Char(' '));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// This test program once more, reading only the two files: what it read
// from each, the light-box file's lists first.
QString readInFreshProcess(const QString& lightBoxFile, const QString& viewingFile, const QString& into) {
  QFile::remove(into);
  if (!vdt::test::passesInFreshProcess(QStringLiteral("LightBoxFileReader.DISABLED_ReadsTheFilesItIsGiven"),
                                       {{QString::fromLatin1(kLightBoxFile), lightBoxFile},
                                        {QString::fromLatin1(kViewingFile), viewingFile},
                                        {QString::fromLatin1(kReadInto), into}}))
    return QString();
  return QString::fromUtf8(vdt::test::readFile(into));
}

class LightBoxOnTheFrame : public pressloop::PressLoopTest {
 protected:
  void SetUp() override {
    pressloop::PressLoopTest::SetUp();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 0.0);
    frame->startWorkflow(WorkflowKind::PrinterTransmissiveProfile, 1);
    model = frame->pages().transmissiveMeasurementModel.data();
    page = frame->pages().backlightMeasurementView.data();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(page, nullptr);
    auto* films = frame->pages().transmissiveTestChartModel.data();
    ASSERT_NE(films, nullptr);
    layOutTemplate(*films, *model->testChartInfo());
    ASSERT_EQ(model->testChartInfo()->getNumberPatchRows(), kRows);
    ASSERT_EQ(model->testChartInfo()->getNumberPatchColumns(), kColumns);
    ASSERT_EQ(model->testChartInfo()->getLightTablePatches().size(), kRows * kColumns);
    // The box lies under the template the program prints: its rows,
    // columns and cells are the printed sheet's, so a sheet of another grid
    // than the record's fails the rows scanned below.
    cellMm = TestChartWrapper().templateCellMm(*model->testChartInfo());
    ASSERT_GT(cellMm, 0.0);
    sheets = vdt::test::makeTempFolder(QStringLiteral("light-box-sheet"));
    setUpBoxUnderPrintedTemplate(*films, sheets, cellMm);
    logs = FolderUtils::instance()->logFolder() + QStringLiteral("Logger/");
    QDir(logs).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(logs));
  }
  void TearDown() override {
    takeAwayBox();
    QDir(logs).removeRecursively();
    if (!sheets.isEmpty()) QDir(sheets).removeRecursively();
    pressloop::PressLoopTest::TearDown();
  }
  void enterStep(const char* instrument) {
    instrtest::attach(instrument);
    pump();
    frame->resize(1400, 1000);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(
        QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::TransmissiveLightSource)));
    ASSERT_TRUE(vdt::test::runEventsUntil([this] { return page->isVisible(); }, 5000));
    instrtest::runSimulatorFor(1000);
  }
  PageSteps steps() const { return PageSteps(page, QStringLiteral("light-box")); }

  TransmissiveMeasurementModel* model = nullptr;
  BacklightMeasurementView* page = nullptr;
  QString logs, sheets;
  double cellMm = 0;
};

}  // namespace lightboxrun

using namespace lightboxrun;

// The other side of the fresh-process reading: bare records of the film
// workflow read the files as their pages' models do, the light-box file at
// the light-box step, the viewing one at the viewing step.
TEST(LightBoxFileReader, DISABLED_ReadsTheFilesItIsGiven) {
  const QString lightBoxFile = qEnvironmentVariable(kLightBoxFile);
  const QString viewingFile = qEnvironmentVariable(kViewingFile);
  const QString into = qEnvironmentVariable(kReadInto);
  ASSERT_FALSE(lightBoxFile.isEmpty() || viewingFile.isEmpty() || into.isEmpty());
  enginetest::useBuiltEngine();
  // The program's one workflow object, made by its frame.
  WorkflowModel steps(nullptr, nullptr, nullptr);
  WorkFlow::createInstance(WorkflowKind::PrinterTransmissiveProfile);
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterTransmissiveProfile, 1);
  TestChartInfo lightBox, viewing;
  steps.setCurrentStep(Step::TransmissiveLightSource);
  TransmissiveMeasurementModel lightBoxReader(nullptr, &lightBox);
  EXPECT_TRUE(lightBoxReader.loadTransmissiveMeasurementFile(lightBoxFile, Step::TransmissiveLightSource));
  steps.setCurrentStep(Step::TransmissiveBacklight);
  LightingParametersModel viewingReader(&viewing);
  EXPECT_TRUE(viewingReader.importBacklightMeasurements(viewingFile));
  vdt::test::writeFile(into, (lightBoxLists(lightBox) + QLatin1Char('\n') + lightBoxLists(viewing)).toUtf8());
  delete WorkFlow::getInstance();
}

TEST_F(LightBoxOnTheFrame, TemplateSpotsAndSixRowsFollowTheBox) {
  // The template printed from the first chart page onto the virtual press
  // (a PDF); the stand-in's box takes its grid by the call in SetUp, as the
  // record lays it.
  auto* chartPage = frame->pages().transmissiveTestChartView.data();
  ASSERT_NE(chartPage, nullptr);
  chartPage->printCharts(1);
  EXPECT_TRUE(boxes.empty()) << boxes.back().toStdString();
  EXPECT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1);
  EXPECT_TRUE(QFileInfo::exists(folder + "/printed.pdf"));
  ASSERT_EQ(model->testChartInfo()->getLightTablePatches().size(), kRows * kColumns);

  enterStep("Za Dav 3 LA");
  steps().look("entered");
  measureLightBox(steps(), kRows);
  if (HasFatalFailure()) return;

  TestChartInfo& chart = *model->testChartInfo();
  const std::vector<double> middle = spectrumOf(chart.getCollectionPatches(KvCT::kPatchKindEmissiveSpot).first());
  ASSERT_EQ(middle.size(), 36u);
  const double middleLuminance = luminanceOf(middle);
  EXPECT_NEAR(middleLuminance, 1500.0, 15.0);
  const QList<KvCT::Patch>& table = chart.getCollectionPatches(KvCT::kPatchKindLightTable);
  ASSERT_EQ(table.size(), kRows * kColumns);
  for (const KvCT::Patch& patch : table) {
    const int row = patch.location().row(), column = patch.location().column();
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
    const std::vector<double> spectrum = spectrumOf(patch);
    ASSERT_EQ(spectrum.size(), 36u);
    const double level = instrtest::kvCall(VDT_FN(KvSimulatorLightBoxLevel), 0, (column + 0.5) * cellMm, (row + 0.5) * cellMm);
    EXPECT_NEAR(luminanceOf(spectrum), 1500.0 * level, 1500.0 * level * 0.01);
    // Relative to the light-on spot: as bright as the middle gives L* 100.
    const KvCT::LabColorValue* lab = firstColorOf<KvCT::LabColorValue>(patch, KvCT::KvCS_Lab);
    ASSERT_NE(lab, nullptr);
    EXPECT_NEAR(lab->L(), 116.0 * std::cbrt(luminanceOf(spectrum) / middleLuminance) - 16.0, 0.5);
    EXPECT_NEAR(lab->a(), 0.0, 1.0);
    EXPECT_NEAR(lab->b(), 0.0, 1.0);
  }
  for (const char* log : {"BacklightReflectiveSpot.csv", "BacklightEmissiveSpot.csv", "BacklightMeasurements.csv"})
    EXPECT_TRUE(QFile::exists(logs + QString::fromLatin1(log))) << log;

  // The light-box file exported through the page.
  const QString lightBoxFile = folder + "/Light Box.lb1xf";
  ChartFileDialog::setChooser([&](ChartFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&,
                                  QString*) { return lightBoxFile; });
  steps().child<QPushButton>("exportMeasureDataBtn")->click();
  ChartFileDialog::setChooser({});
  EXPECT_TRUE(boxes.empty()) << boxes.back().toStdString();
  ASSERT_TRUE(QFileInfo::exists(lightBoxFile));
  // The viewing light-box file exported through its page.
  const QString viewingFile = folder + "/Viewing Light Box.lb2xf";
  WorkflowFileDialog::setChooser(
      [&](WorkflowFileDialog::Mode, QWidget*, const QString&, const QString&, const QString&) { return viewingFile; });
  auto* viewing = frame->pages().viewingBacklightMeasurementView.data();
  ASSERT_NE(viewing, nullptr);
  ASSERT_TRUE(QMetaObject::invokeMethod(viewing, "on_exportMeasureDataBtn_clicked"));
  WorkflowFileDialog::setChooser({});
  EXPECT_TRUE(boxes.empty()) << boxes.back().toStdString();
  ASSERT_TRUE(QFileInfo::exists(viewingFile));

  // Both read back equal by a fresh process of the program.
  const QString lists = lightBoxLists(chart);
  EXPECT_EQ(readInFreshProcess(lightBoxFile, viewingFile, folder + "/read.txt").toStdString(),
            (lists + QLatin1Char('\n') + lists).toStdString());
}

// The user clicks another row of the template while the hand draws the
// handheld along the row the page asked for: that scan's reading lands on
// its own row, and the page then asks for the row clicked.
TEST_F(LightBoxOnTheFrame, ARowClickedWhileAScanIsUnderWayLeavesItsReadingOnItsOwnRow) {
  auto* chartPage = frame->pages().transmissiveTestChartView.data();
  ASSERT_NE(chartPage, nullptr);
  chartPage->printCharts(1);
  enterStep("Za Dav 3 LA");
  measureLightBoxSpots(steps());
  if (HasFatalFailure()) return;
  TestChartInfo& chart = *model->testChartInfo();
  const auto measuredOnRow = [&chart](int row) {
    int measured = 0;
    for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable))
      if (patch.location().row() == row && chart.hasMeasuredColors({patch}))
        ++measured;
    return measured;
  };
  // The handheld's user scans the template's row (from 0); the clock runs
  // until the row holds its readings.
  const auto scan = [&](int row) {
    instrtest::kvCall(VDT_FN(KvSimulatorSetHandheldPosition), 0, row, 0);
    instrtest::kvCall(VDT_FN(KvSimulatorTriggerReading), "Za Dav 3");
    for (int t = 0; t < 6000 && measuredOnRow(row) == 0; t += 100) {
      instrtest::kvCall(VDT_FN(KvSimulatorRunFor), 100);
      QCoreApplication::processEvents();
    }
    pump();
  };
  scan(0);
  ASSERT_EQ(measuredOnRow(0), kColumns) << steps().message().toStdString();
  ASSERT_EQ(page->scene()->selectedRow(), 2);

  // Row 4 is clicked once the page has heard that the scan of row 2 began.
  bool clicked = false;
  const QMetaObject::Connection onBegin =
      QObject::connect(page, &BacklightMeasurementView::sgMeasurementInProgress, page, [&](bool inProgress) {
        if (!inProgress || clicked) return;
        clicked = true;
        clickChartRow(steps(), 4);
      });
  scan(1);
  QObject::disconnect(onBegin);
  ASSERT_TRUE(clicked);
  steps().look("clicked-mid-scan");
  EXPECT_EQ(measuredOnRow(1), kColumns);
  EXPECT_EQ(measuredOnRow(3), 0);
  EXPECT_EQ(page->scene()->selectedRow(), 4);
  EXPECT_TRUE(steps().message().startsWith(QLatin1String("Measuring row 4 "))) << steps().message().toStdString();

  // Each row's readings follow the box's fall-off at its own cells.
  scan(3);
  EXPECT_EQ(page->scene()->selectedRow(), 5);
  for (const KvCT::Patch& patch : chart.getCollectionPatches(KvCT::kPatchKindLightTable)) {
    const int row = patch.location().row(), column = patch.location().column();
    if (row != 0 && row != 1 && row != 3) continue;
    SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
    const std::vector<double> spectrum = spectrumOf(patch);
    ASSERT_EQ(spectrum.size(), 36u);
    const double level = instrtest::kvCall(VDT_FN(KvSimulatorLightBoxLevel), 0, (column + 0.5) * cellMm, (row + 0.5) * cellMm);
    EXPECT_NEAR(luminanceOf(spectrum), 1500.0 * level, 1500.0 * level * 0.01);
  }
}

TEST_F(LightBoxOnTheFrame, ThePlainHandheldKeepsTheReconnectPage) {
  enterStep("Za Dav 3");
  EXPECT_TRUE(steps().reaches("reconnectPage")) << steps().current().toStdString();
  steps().look("plain-handheld");
  EXPECT_TRUE(model->testChartInfo()->getCollectionPatches(KvCT::kPatchKindLightTable).size() == kRows * kColumns);
  EXPECT_FALSE(model->testChartInfo()->hasAnyMeasuredColor(
      model->testChartInfo()->getCollectionPatches(KvCT::kPatchKindReflectiveSpot)));
}
