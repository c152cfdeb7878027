// Print QA through the main frame on the virtual press: the IT8.7/4 chart
// and the control wedge chosen on the wedge page, printed from the wedge
// layout page and read by the "Qe Sorta 2" chart reader on the measurement
// page; the chart's reading saved as reference measurements, and the read
// wedge judged against them on the reference page.
#include "measurement/tests/PressLoopSupport.h"
#include "ExportedFunctions.h"

#include "widgets/ColorChart.h"
#include "widgets/ColorSample.h"
#include "charts/ControlWedgeView.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "widgets/DisplayStandardPatchSetModel.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "analysis/MeasurementDetailControl.h"
#include "analysis/MeasurementDetailModel.h"
#include "printing/PatchWedgeView.h"
#include "core/PrinterQAInfo.h"
#include "measurement/QeSortaMeasurementView.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "printing/ReferenceQASettingsView.h"
#include "widgets/ResolveMismatchDialog.h"
#include "charts/TestChartForm.h"
#include "workflow/WorkflowModel.h"
#include "TestPictures.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <iostream>

namespace printqaloop {

class PrintQALoop : public pressloop::PressLoopTest {
 protected:
  WorkflowKind workflowKind() const override { return WorkflowKind::PrinterQA; }
  void SetUp() override {
    PressLoopTest::SetUp();
    MessagePresenter::setPresenter([this](MessagePresenter::Kind, QWidget*, const QString& title, const QString& text) {
      boxes.push_back(title + "|" + text);
    });
    qa = frame->pages().referenceQASettingsModel.data();
    wedgePage = frame->pages().patchWedgeView.data();
    layoutPage = frame->pages().controlWedgeView.data();
    referencePage = frame->pages().referenceQASettingsView.data();
    referenceFolder = WorkspaceUtilities::referenceMeasurementsPath(1);
    QDir(referenceFolder).removeRecursively();
    QDir().mkpath(referenceFolder);
    frame->resize(1400, 1000);
    frame->show();
  }
  void TearDown() override {
    if (frame) frame->hide();
    QDir(referenceFolder).removeRecursively();
    PressLoopTest::TearDown();
  }
  void pressStep(int step) {
    ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, toStep(step))));
    pump();
  }
  // The wedge picked on the control-wedge page, laid out on the wedge
  // layout page on a sheet of the given size.
  void layOutWedge(int type, double sheetWidthCm, double sheetHeightCm) {
    pressStep(6);
    ASSERT_TRUE(wedgePage->isVisible());
    const int entry = wedgePage->entryOfType(type);
    // Another wedge over readings that no file keeps as they stand asks
    // first: the user lets them go.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions.push_back(text);
      return false;
    });
    wedgePage->form()->_controlWedgeComboBox->setCurrentIndex(entry);
    wedgePage->on__controlWedgeComboBox_activated(entry);
    MessagePresenter::setAsker({});
    ASSERT_EQ(qa->controlWedgeType(), type);
    // A sheet of the wedge's size, so that the chart generator lays the
    // patches out in the wedge's rows and columns for the reader.
    TestChartInfo& sheet = *measurement->testChartInfo();
    sheet.setPaperFormat(0);
    sheet.setPageWidthCm(sheetWidthCm);
    sheet.setPageHeightCm(sheetHeightCm);
    pressStep(7);
    ASSERT_TRUE(layoutPage->isVisible());
    ASSERT_EQ(wrapper.getNumberOfPages(), 1);
    ASSERT_EQ(wrapper.getNumberPatchRows(), sheet.getNumberPatchRows());
    ASSERT_EQ(wrapper.getNumberPatchColumns(), sheet.getNumberPatchColumns());
  }
  // Every sheet on the press through the chart reader on the measurement
  // page, as the page asks for them.
  void readSheets() {
    MeasurementWidgetForm* form = nullptr;
    view = openMeasurementStep<QeSortaMeasurementView>("Qe Sorta 2", form);
    ASSERT_NE(view, nullptr);
    stepGreen = std::make_unique<QSignalSpy>(view, &QeSortaMeasurementView::sgWorkflowStepSetGreen);
    MeasurementForm& ui = view->form();
    ui.singleScan->click();
    const int64_t sheets = instrtest::kvCall(VDT_FN(KvSimulatorPageCount));
    for (int64_t sheet = 0; sheet < sheets; ++sheet) {
      ASSERT_TRUE(vdt::test::runEventsUntil([&] { return ui.measureButton->isEnabled(); }, 20000))
          << ui._messageLabel->text().toStdString();
      ui.measureButton->click();
      pump();
      instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), sheet);
      pump();
    }
  }
  // The wedge picked on the control-wedge page, printed from the wedge
  // layout page and read whole by the chart reader on the measurement page.
  void printAndReadWedge(int type, double sheetWidthCm, double sheetHeightCm) {
    layOutWedge(type, sheetWidthCm, sheetHeightCm);
    if (HasFatalFailure()) return;
    instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
    // A new print over readings that no file keeps as they stand asks
    // first: the user lets them go.
    MessagePresenter::setAsker([this](QWidget*, const QString&, const QString& text) {
      questions.push_back(text);
      return false;
    });
    layoutPage->findChild<QPushButton*>(QStringLiteral("_btnPrint"))->click();
    pump();
    MessagePresenter::setAsker({});
    ASSERT_TRUE(boxes.empty()) << boxes.front().toStdString();
    ASSERT_GE(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1);
    readSheets();
    if (HasFatalFailure()) return;
    TestChartInfo& chart = *measurement->testChartInfo();
    const int64_t sheets = instrtest::kvCall(VDT_FN(KvSimulatorPageCount));
    const bool read = vdt::test::runEventsUntil([&] { return chart.hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()); }, 20000);
    int measured = 0;
    for (const KvCT::Patch& patch : chart.getCorePatches()) measured += patch.measuredColors().count() > 0 ? 1 : 0;
    ASSERT_TRUE(read) << view->form()._messageLabel->text().toStdString() << " pages " << chart.getNumberOfPages()
                      << " printed " << sheets << " measured " << measured << " of " << chart.getCorePatches().size()
                      << " device " << chart.measurementDeviceCode();
  }

  // CIEDE2000 between two patches' M2 readings; large when one lacks it.
  static double readingsApart(const KvCT::Patch& first, const KvCT::Patch& second) {
    cmsCIELab a{};
    cmsCIELab b{};
    if (!pressloop::readingLab(first, 2, a) || !pressloop::readingLab(second, 2, b)) return 1e9;
    return cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
  }

  // The questions a print asked before it was made.
  std::vector<QString> questions;
  ReferenceQASettingsModel* qa = nullptr;
  PatchWedgeView* wedgePage = nullptr;
  ControlWedgeView* layoutPage = nullptr;
  ReferenceQASettingsView* referencePage = nullptr;
  QeSortaMeasurementView* view = nullptr;
  // What the measurement page told the frame of its step since it was opened.
  std::unique_ptr<QSignalSpy> stepGreen;
  QString referenceFolder;
};

} // namespace printqaloop

using namespace printqaloop;

TEST_F(PrintQALoop, APrintedWedgeIsRecognisedAndJudgedAgainstAPrintedReference) {
  ASSERT_TRUE(qa && wedgePage && layoutPage && referencePage);
  TestChartInfo& chart = *measurement->testChartInfo();

  // The IT8.7/4 chart printed and read: its readings are the press's.
  printAndReadWedge(4, 42, 21.6);
  if (HasFatalFailure()) return;
  ASSERT_EQ(chart.getCorePatches().size(), 1617);
  double worst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(chart.getCorePatches(), worst));
  EXPECT_LE(worst, 0.5);
  EXPECT_EQ(ReferenceQASettingsModel::recognizeControlWedge(&chart, -1), 4);
  // Saved as reference measurements: whole, and without the wedge's
  // first colour (solid cyan).
  const QString full = QDir(referenceFolder).filePath("IT874 Press.mxf");
  const QString lacking = QDir(referenceFolder).filePath("IT874 no cyan.mxf");
  ASSERT_TRUE(measurement->saveMeasurementFile(full));
  pressStep(6);
  {
    const QList<KvCT::Patch> read = chart.getCorePatches();
    QList<KvCT::Patch> without;
    KvCT::Patch found;
    const QList<KvCT::Patch> cyan = {ReferenceQASettingsModel::controlWedgeTargets(1).first()};
    for (const KvCT::Patch& patch : read)
      if (!ReferenceQASettingsModel::findPatchByTargetColor(cyan, patch, found)) without << patch;
    ASSERT_LT(without.size(), read.size());
    chart.setCorePatches(without);
    ASSERT_TRUE(measurement->saveMeasurementFile(lacking));
  }

  // The wedge for the chart reader, printed and read likewise, is
  // recognised as that wedge.
  printAndReadWedge(1, 14, 18.6);
  if (HasFatalFailure()) return;
  ASSERT_EQ(chart.getCorePatches().size(), 84);
  EXPECT_EQ(ReferenceQASettingsModel::recognizeControlWedge(&chart, -1), 1);
  // Each reading is filed with the patch printed where it was read.
  double readWorst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(chart.getCorePatches(), readWorst));
  EXPECT_LE(readWorst, 0.5);
  ASSERT_EQ(qa->wedgeChart()->getCorePatches().size(), 84);
  ASSERT_TRUE(qa->wedgeChart()->hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
  std::vector<int> readingsBefore;
  for (const KvCT::Patch& patch : qa->wedgeChart()->getCorePatches())
    readingsBefore.push_back(patch.measuredColors().count());

  // On the reference step both references are listed. The one without
  // cyan is refused and changes nothing.
  pressStep(9);
  ASSERT_TRUE(referencePage->isVisible());
  QComboBox* list = referencePage->form()->_referenceMeasurementComboBox;
  ASSERT_EQ(list->count(), 3);
  QSignalSpy green(referencePage, &ReferenceQASettingsView::sgWorkflowStepSetGreen);
  boxes.clear();
  list->setCurrentIndex(list->findText(QStringLiteral("IT874 no cyan.mxf")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes.front().endsWith(
      "|The selected reference file does not include all colors found in the selected control wedge."))
      << boxes.front().toStdString();
  ASSERT_FALSE(green.isEmpty());
  EXPECT_EQ(green.last(), (QVariantList{9, false}));
  std::vector<int> readingsAfter;
  for (const KvCT::Patch& patch : qa->wedgeChart()->getCorePatches())
    readingsAfter.push_back(patch.measuredColors().count());
  EXPECT_EQ(readingsAfter, readingsBefore);
  EXPECT_TRUE(qa->printerQAInfo()->referencePatches.isEmpty());

  // The whole reference holds every wedge colour: the step turns green and
  // the wedge carries the reference's readings of its colours.
  boxes.clear();
  list->setCurrentIndex(list->findText(QStringLiteral("IT874 Press.mxf")));
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_EQ(green.last(), (QVariantList{9, true}));
  EXPECT_EQ(qa->printerQAInfo()->referenceFileName, QStringLiteral("IT874 Press.mxf"));
  EXPECT_EQ(qa->printerQAInfo()->referencePatches.size(), 1617);
  double wedgeWorst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(qa->wedgeChart()->getCorePatches(), wedgeWorst));
  EXPECT_LE(wedgeWorst, 0.5);
  int matched = 0;
  for (QGraphicsItem* item : referencePage->scene()->items())
    if (auto* sample = dynamic_cast<ColorSample*>(item)) matched += sample->isMatch ? 1 : 0;
  EXPECT_GE(matched, 1);
  EXPECT_LT(matched, 1617);

  // The QA report judges the wedge as read against its own samples of the
  // reference, row by row in wedge order; the samples are the press's.
  auto* report = frame->pages().qAReportView.data();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(report->dataSetALoaded() && report->dataSetBLoaded());
  MeasurementDetailModel* detail = report->_measurementDetailControl->detailModel();
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->rowCount(), 84);
  const QList<KvCT::Patch> wedgeRead = qa->printerQAInfo()->controlWedgePatches;
  const QList<KvCT::Patch>& referenceRead = qa->printerQAInfo()->referencePatches;
  ASSERT_EQ(wedgeRead.size(), 84);
  double wedgeReadWorst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(wedgeRead, wedgeReadWorst, {2}));
  EXPECT_LE(wedgeReadWorst, 0.5);
  QList<KvCT::Patch> samples;
  double sum = 0;
  for (int row = 0; row < detail->rowCount(); ++row) {
    const KvCT::Patch* sample = detail->patchAt(detail->index(row, 0));
    const KvCT::Patch* read = detail->patchAt(detail->index(row, 1));
    ASSERT_TRUE(sample && read) << row;
    KvCT::ColorValue* sampleTarget = nullptr;
    KvCT::ColorValue* readTarget = nullptr;
    KvCT::ColorValue* wedgeTarget = nullptr;
    ASSERT_TRUE(sample->targetColor(KvCT::KvCS_CMYK, sampleTarget) && read->targetColor(KvCT::KvCS_CMYK, readTarget) &&
                wedgeRead[row].targetColor(KvCT::KvCS_CMYK, wedgeTarget));
    EXPECT_EQ(readTarget->coordinates(), wedgeTarget->coordinates()) << row;
    EXPECT_EQ(sampleTarget->coordinates(), wedgeTarget->coordinates()) << row;
    KvCT::Patch found;
    ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(referenceRead, wedgeRead[row], found)) << row;
    EXPECT_LT(readingsApart(*sample, found), 1e-6) << row;
    EXPECT_LT(readingsApart(*read, wedgeRead[row]), 1e-6) << row;
    sum += readingsApart(*sample, *read);
    samples << *sample;
  }
  double samplesWorst = 0;
  ASSERT_TRUE(pressloop::worstAgainstPress(samples, samplesWorst, {2}));
  EXPECT_LE(samplesWorst, 0.5);
  // The report step's figures are those of these pairs (CIEDE2000, M2).
  pressStep(15);
  ASSERT_TRUE(report->isVisible());
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_NEAR(report->meanDeltaE(), sum / 84, 1e-3);
  // A faithful print of the wedge passes.
  EXPECT_TRUE(report->resultsShown());
  EXPECT_TRUE(report->allPassed()) << report->meanDeltaE();
  report->grab().toImage().save(vdt::test::picturePath(QStringLiteral("qa-report-page.png")));
  pressStep(9);

  QImage page = referencePage->grab().toImage();
  page.save(vdt::test::picturePath(QStringLiteral("reference-qa-page.png")));
  pressStep(6);
  wedgePage->grab().toImage().save(vdt::test::picturePath(QStringLiteral("control-wedge-page.png")));
}

// A sheet of another print read where the wedge was laid out is refused: the
// user is told, nothing is kept as the wedge's measurement and the
// measurement step does not turn green. The printed wedge read afterwards is
// taken.
TEST_F(PrintQALoop, AnotherPrintReadAsTheWedgeIsRefused) {
  ASSERT_TRUE(qa && wedgePage && layoutPage);
  layOutWedge(1, 14, 18.6);
  if (HasFatalFailure()) return;
  TestChartInfo& chart = *measurement->testChartInfo();
  ASSERT_EQ(chart.getCorePatches().size(), 84);
  // On the press instead of the wedge: a sheet of the wedge's grid printed
  // with the negative of its inks.
  const int rows = wrapper.getNumberPatchRows();
  const int columns = wrapper.getNumberPatchColumns();
  const QList<KvCT::Patch> targets = ReferenceQASettingsModel::controlWedgeTargets(1);
  ASSERT_EQ(targets.size(), 84);
  std::vector<double> negative;
  for (int cell = 0; cell < rows * columns; ++cell) {
    const pressloop::Inks inks = pressloop::inksOf(targets[cell % targets.size()]);
    for (double ink : inks) negative.push_back(1.0 - ink / 100.0);
  }
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  ASSERT_EQ((instrtest::kvCall(VDT_FN(KvSimulatorAddPage), rows, columns,
                               negative.data())),
            0);
  ASSERT_EQ(instrtest::kvCall(VDT_FN(KvSimulatorPageCount)), 1);

  boxes.clear();
  readSheets();
  if (HasFatalFailure()) return;
  const QString refused = QStringLiteral(
      "Measurement not completed|The measured colors differ significantly from those of the control wedge: the "
      "sheet measured is not the printed control wedge. The measurement was not stored; please measure the "
      "printed control wedge.");
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return !boxes.empty(); }, 20000))
      << view->form()._messageLabel->text().toStdString();
  pump();
  ASSERT_EQ(boxes.size(), 1u) << boxes.back().toStdString();
  EXPECT_EQ(boxes.front(), refused);
  EXPECT_EQ(view->form()._messageLabel->text(), measurement->refusal());
  EXPECT_FALSE(view->form()._messageLabel->text().contains(QStringLiteral("successfully")));
  for (const QVariantList& call : *stepGreen) EXPECT_NE(call, (QVariantList{8, true}));
  // Nothing of the sheet is kept: not on the chart, not as the wedge.
  EXPECT_FALSE(chart.hasMeasuredCorePatches(WorkflowModel::session()));
  EXPECT_FALSE(qa->wedgeChart()->hasMeasuredCorePatches(WorkflowModel::session()));
  EXPECT_FALSE(chart.hasAnyMeasuredColor(qa->printerQAInfo()->controlWedgePatches));

  // The wedge itself printed and read is the wedge's measurement.
  boxes.clear();
  printAndReadWedge(1, 14, 18.6);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
  EXPECT_TRUE(measurement->refusal().isEmpty());
  EXPECT_TRUE(view->form()._messageLabel->text().contains(QStringLiteral("successfully")))
      << view->form()._messageLabel->text().toStdString();
  ASSERT_EQ(qa->wedgeChart()->getCorePatches().size(), 84);
  EXPECT_TRUE(qa->wedgeChart()->hasMeasuredCorePatchesForCondition(2, WorkflowModel::session()));
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return stepGreen->contains(QVariantList{8, true}); }, 5000));
}

// The references the program ships for the 84- and 72-patch wedges, made
// by the build from each wedge printed on the virtual press: the program
// installs them at start, each holds every colour of its wedge as the press
// prints it, and the reference step takes the one of the wedge. The wedge
// printed and read passes against it; a print of the wedge with heavier
// plates, read as the wedge, fails.
TEST_F(PrintQALoop, TheShippedReferenceOfEachDefaultWedgeJudgesItsPrint) {
  ASSERT_TRUE(qa && wedgePage && layoutPage && referencePage);
  DisplayStandardPatchSetModel::installShippedStandards(QStringLiteral(VDT_BUNDLE_ROOT) +
                                                        "/Verdanto Display.app/Contents/Resources");
  struct Shipped {
    int type;
    QString file;
  };
  const QString w84 = QStringLiteral("Virtual press - IDEAlliance ISO 12647-7 2013 Control Wedge.mxf");
  const Shipped shipped[] = {
      {1, w84},
      {3, QStringLiteral("Virtual press - IDEAlliance LFP Digital Control Strip 2019.mxf")},
      {9, QStringLiteral("Virtual press - Ugra-Fogra Media Wedge CMYK V3.mxf")},
      {10, QStringLiteral("Virtual press - Ugra-Fogra Media Wedge CMYK V3 LFP.mxf")},
  };
  for (const Shipped& reference : shipped)
    ASSERT_TRUE(QFileInfo(QDir(referenceFolder).filePath(reference.file)).isFile()) << reference.file.toStdString();

  // The 84-patch wedge judged against its reference.
  TestChartInfo& chart = *measurement->testChartInfo();
  auto judge = [&](double* mean) -> bool {
    pressStep(9);
    EXPECT_TRUE(referencePage->isVisible());
    QComboBox* list = referencePage->form()->_referenceMeasurementComboBox;
    boxes.clear();
    // The reference is taken in M2 and the wedge's reading selects M0: the
    // user judges both in the reference's condition when the program asks.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<ResolveMismatchDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      QComboBox* wedgeSide = dialog->choiceBox(1);
      QComboBox* referenceSide = dialog->choiceBox(2);
      if (wedgeSide && referenceSide) wedgeSide->setCurrentIndex(wedgeSide->findText(referenceSide->currentText()));
      dialog->accept();
    });
    // Chosen afresh, as a user picks it again for a new reading.
    list->setCurrentIndex(-1);
    list->setCurrentIndex(list->findText(w84));
    EXPECT_TRUE(boxes.empty()) << boxes.front().toStdString();
    EXPECT_EQ(qa->printerQAInfo()->referenceFileName, w84);
    pressStep(15);
    auto* report = frame->pages().qAReportView.data();
    EXPECT_TRUE(report && report->isVisible() && report->resultsShown());
    if (!report) return false;
    *mean = report->meanDeltaE();
    return report->allPassed();
  };
  // First a print of the wedge with plates that add 20 points of tone
  // value at 50 %: still the wedge, but not within its tolerances.
  layOutWedge(1, 14, 18.6);
  if (HasFatalFailure()) return;
  const int rows = wrapper.getNumberPatchRows();
  const int columns = wrapper.getNumberPatchColumns();
  // Each patch where the layout put it, the cells it leaves blank paper.
  std::vector<double> heavier(size_t(rows * columns * 4), 0.0);
  ASSERT_EQ(chart.getCorePatches().size(), 84);
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    const int row = patch.location().row(), column = patch.location().column();
    ASSERT_TRUE(row >= 0 && row < rows && column >= 0 && column < columns) << row << " " << column;
    const pressloop::Inks inks = pressloop::inksOf(patch);
    for (size_t ink = 0; ink < 4; ++ink) {
      const double dot = inks[ink] / 100.0;
      heavier[size_t(row * columns + column) * 4 + ink] = dot + 0.2 * 4.0 * dot * (1.0 - dot);
    }
  }
  instrtest::kvCall(VDT_FN(KvSimulatorClearPages));
  ASSERT_EQ((instrtest::kvCall(VDT_FN(KvSimulatorAddPage), rows, columns,
                               heavier.data())),
            0);
  boxes.clear();
  readSheets();
  if (HasFatalFailure()) return;
  // Taken as the wedge's measurement: the step turns green again.
  ASSERT_TRUE(vdt::test::runEventsUntil([&] { return stepGreen->contains(QVariantList{8, true}); }, 20000))
      << view->form()._messageLabel->text().toStdString() << (boxes.empty() ? "" : boxes.front().toStdString());
  double wrongMean = 0;
  EXPECT_FALSE(judge(&wrongMean)) << wrongMean;

  // Then the wedge as it is printed, read and judged against its reference.
  printAndReadWedge(1, 14, 18.6);
  if (HasFatalFailure()) return;
  ASSERT_EQ(chart.getCorePatches().size(), 84);
  double mean = 0;
  EXPECT_TRUE(judge(&mean)) << mean;
  EXPECT_LT(mean, 1.0);
  EXPECT_GT(wrongMean, mean + 1.0);
  std::cout << "against the shipped reference: the wedge " << mean << ", the heavier print " << wrongMean
            << " mean" << std::endl;

  // Each shipped reference holds every colour of its wedge as the press
  // prints it, under M0, M1 and M2. (Read last: reading a file offers its
  // conditions to the workflow.)
  for (const Shipped& reference : shipped) {
    SCOPED_TRACE(reference.file.toStdString());
    const QString path = QDir(referenceFolder).filePath(reference.file);
    int version = 0;
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::open(path, version));
    ASSERT_NE(file, nullptr);
    TestChartInfo read;
    ASSERT_TRUE(file->loadTestChart(read, WorkflowKind::PrinterQA));
    const QList<KvCT::Patch> wedge = ReferenceQASettingsModel::controlWedgeTargets(reference.type);
    ASSERT_GE(wedge.size(), 72);
    ASSERT_EQ(read.getCorePatches().size(), wedge.size());
    QList<KvCT::Patch> found;
    for (const KvCT::Patch& patch : wedge) {
      KvCT::Patch match;
      ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(read.getCorePatches(), patch, match));
      found << match;
    }
    double worst = 0;
    ASSERT_TRUE(pressloop::worstAgainstPress(found, worst, {0, 1, 2}));
    EXPECT_LE(worst, 0.5);
  }
}
