// The data-compare workflow in the real main frame, its pages made by the
// program's own registration, against the simulated "Za Dav 3": a print is
// read twice, the second time drifted, both readings saved as measurement
// files, dropped on the steps of data sets A and B and compared on the
// analysis step.
#include "app/tests/MainFrameTestPages.h"
#include "workflow/WorkflowButton.h"
#include "workflow/WorkflowView.h"
#include "ExportedFunctions.h"
#include "engine/tests/EngineTestSupport.h"
#include "Binder.h"
#include "TestSupport.h"
#include "analysis/AnalysisFileDialog.h"
#include "widgets/AnnotationData.h"
#include "formats/cgats/CGATSDialogRunner.h"
#include "core/CalibrationStandardNames.h"
#include "analysis/CriteriaWidgets.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "core/DeviceColorValues.h"
#include "analysis/DataAnalysisModel.h"
#include "analysis/DataAnalysisView.h"
#include "widgets/IDEAllianceOptionsDialog.h"
#include "core/LabColorValue.h"
#include "core/MeasuredColorValue.h"
#include "analysis/MeasurementDetailModel.h"
#include "settings/MessagePresenter.h"
#include "settings/OndranaSettings.h"
#include "PdfTools.h"
#include "charts/PrinterListUtil.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "instruments/tests/SimulatedPageScan.h"
#include "analysis/StandardCriteria.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkFlow.h"
#include "workflow/WorkflowModel.h"
#include "settings/WorkspaceUtilities.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>

#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRows = 8;
constexpr int kColumns = 12;
constexpr int kPatches = kRows * kColumns;

// Distinct inks, so that no two patches differ alike after the drift.
simscan::Inks distinctInks() {
  simscan::Inks inks;
  for (int i = 0; i < kPatches; ++i)
    inks.push_back({(i % 8) / 7.0, (i / 8) / 11.0, 0.5 * i / (kPatches - 1), 0.05 * (i % 3)});
  return inks;
}

// The press a little heavier in every ink.
std::array<double, 4> drifted(const std::array<double, 4>& ink) {
  std::array<double, 4> heavier{};
  for (int c = 0; c < 4; ++c) heavier[size_t(c)] = std::min(1.0, ink[size_t(c)] * 1.08 + 0.02);
  return heavier;
}

double deltaE2000(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  cmsCIELab x{a[0], a[1], a[2]}, y{b[0], b[1], b[2]};
  return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// The press a tenth heavier in every ink.
std::array<double, 4> heavier(const std::array<double, 4>& ink) {
  std::array<double, 4> more{};
  for (int c = 0; c < 4; ++c) more[size_t(c)] = std::min(1.0, ink[size_t(c)] * 1.1);
  return more;
}

// The print on the simulator and the handheld that reads it. The readings
// are taken before the frame is made, so that the simulated framework ends
// with exactly what it began with.
class PrintReader : public simscan::SimulatedPage {
 public:
  PrintReader(int rows, int columns, const simscan::Inks& inks) : SimulatedPage(rows, columns) { inks_ = inks; }
  PrintReader() : PrintReader(kRows, kColumns, distinctInks()) {}
  void TestBody() override {}
  void start(double noise) {
    SetUp();
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), noise);
  }
  void stop() {
    instrtest::kvCall(VDT_FN(KvSimulatorSetNoise), 1.0);
    TearDown();
  }
  const simscan::Inks& inks() const { return inks_; }

  // One pass of the handheld over the page, the press changed as given.
  QList<KvCT::Patch> read(std::array<double, 4> (*press)(const std::array<double, 4>&) = nullptr) {
    convtest::PlainRecorder recorder;
    auto controller = startHandheld(recorder);
    if (press) {
      for (int row = 0; row < rows_; ++row) {
        std::vector<double> line;
        for (int column = 0; column < columns_; ++column) {
          const auto ink = press(inks_[size_t(row * columns_ + column)]);
          line.insert(line.end(), ink.begin(), ink.end());
        }
        instrtest::kvCall(VDT_FN(KvSimulatorScriptNextPatches), "Za Dav 3",
                          int64_t(columns_), line.data());
      }
    }
    return scanPage(*controller, recorder);
  }
};

class DataCompareInFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    MessagePresenter::setPresenter(
        [this](MessagePresenter::Kind, QWidget*, const QString&, const QString& text) { boxes << text; });
    MessagePresenter::setAsker([](QWidget*, const QString&, const QString&) { return false; });
    PrinterListUtil::setPrinters({});
    world = std::make_unique<mainframetest::MainFrameTestWorld>();
    frame = world->makeFrame();
  }
  void TearDown() override {
    frame.reset();
    world.reset();
    WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
    MessagePresenter::setPresenter({});
    MessagePresenter::setAsker({});
  }
  // Saved into the workspace's measurement folder, where the asset browser
  // lists it.
  static QString save(const QList<KvCT::Patch>& patches, const char* name) {
    const QString folder = WorkspaceUtilities::measurementsPath(1);
    QDir().mkpath(folder);
    const QString path = folder + QString::fromLatin1(name);
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setPatches(patches, QStringLiteral("Core"));
    // The handheld's standard, so that loading asks nothing.
    chart.setCalibrationStandard(kCalibrationStandardKvGA, WorkflowKind::DataAnalysis);
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(path, true, 3));
    EXPECT_TRUE(writer && writer->saveChart(chart));
    return path;
  }
  DataAnalysisView* comparePage() const {
    return qobject_cast<DataAnalysisView*>(frame->pages().dataCompareView.data());
  }
  void drop(const char* button, const char* signal, const QString& path) {
    QObject* target = frame->pages().workflowView->button(QString::fromLatin1(button));
    ASSERT_TRUE(target) << button;
    ASSERT_TRUE(QMetaObject::invokeMethod(target, signal, Q_ARG(QString, path))) << button;
  }

  QStringList boxes;
  std::unique_ptr<mainframetest::MainFrameTestWorld> world;
  std::unique_ptr<MainFrame> frame;
};

// Two readings of the print, the second drifted, saved before the frame is
// made, and the print's own CIEDE2000 (M2) of each patch pair.
class DataCompareReadings : public DataCompareInFrame {
 protected:
  void SetUp() override {
    {
      PrintReader reader;
      reader.start(0.0);
      if (HasFatalFailure()) return;
      const QList<KvCT::Patch> first = reader.read();
      const QList<KvCT::Patch> second = reader.read(drifted);
      ASSERT_EQ(first.size(), kPatches);
      ASSERT_EQ(second.size(), kPatches);
      fileA = save(first, "press run.mxf");
      fileB = save(second, "press run drifted.mxf");
      for (const auto& ink : reader.inks())
        expected.push_back(deltaE2000(simscan::printLab(ink, 2), simscan::printLab(drifted(ink), 2)));
      reader.stop();
    }
    DataCompareInFrame::SetUp();
  }
  void TearDown() override {
    DataCompareInFrame::TearDown();
    QFile::remove(fileA);
    QFile::remove(fileB);
  }
  QString fileA, fileB;
  std::vector<double> expected;
};

} // namespace

TEST_F(DataCompareReadings, TwoReadingsOfAPrintAreComparedPatchByPatch) {
  const QString a = fileA, b = fileB;
  frame->startWorkflow(WorkflowKind::DataAnalysis, 1);
  DataAnalysisView* page = comparePage();
  ASSERT_TRUE(page);
  drop("_dataSetAButton", "sgDataSetADropped", a);
  drop("_dataSetBButton", "sgDataSetBDropped", b);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  ASSERT_TRUE(page->dataSetALoaded());
  ASSERT_TRUE(page->dataSetBLoaded());
  EXPECT_EQ(page->_dataSetALabel->text(), QStringLiteral("press run.mxf"));
  EXPECT_EQ(page->_dataSetBLabel->text(), QStringLiteral("press run drifted.mxf"));

  // The analysis step compares as the page is shown.
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::Comparison)));
  MeasurementDetailModel* detail = page->_measurementDetailControl->detailModel();
  ASSERT_TRUE(detail);
  ASSERT_EQ(detail->rowCount(), kPatches);
  double sum = 0;
  std::vector<std::pair<double, int>> ranked;
  for (int r = 0; r < kPatches; ++r) {
    const double value = detail->index(r, 2).data().toDouble();
    EXPECT_NEAR(value, expected[size_t(r)], 0.2) << r;
    sum += value;
    ranked.push_back({value, r});
  }
  std::sort(ranked.begin(), ranked.end());
  EXPECT_EQ(page->_deltaELabelLine2->text(), QStringLiteral("All patches - Avg:"));
  EXPECT_TRUE(page->_deltaELine2ValLbl->text().startsWith(QLocale::system().toString(sum / kPatches, 'f', 1)))
      << page->_deltaELine2ValLbl->text().toStdString();
  const auto colourOf = [&](int row) {
    AnnotationData* annotation = MeasurementDetailModel::annotationAt(detail, detail->index(row, 0));
    return annotation && annotation->hasColor() ? annotation->color() : QColor();
  };
  EXPECT_EQ(colourOf(ranked[kPatches - 1].second), QColor(Qt::red));
  EXPECT_EQ(colourOf(ranked[kPatches - 2].second), QColor(Qt::yellow));
  EXPECT_FALSE(colourOf(ranked[0].second).isValid());

  // Both reports written through the page's own save slot, the save
  // question answered by its seam.
  QTemporaryDir reports;
  ASSERT_TRUE(reports.isValid());
  QString answer, filter;
  QStringList asked;
  AnalysisFileDialog::setChooser([&](QWidget*, const QString& caption, const QString&, const QString&,
                                     QString* selected) {
    asked << caption;
    if (selected) *selected = filter;
    return answer;
  });
  OndranaSettings::instance()->remove(QStringLiteral("DataComparePath"));
  answer = reports.filePath("press check.html");
  filter = QStringLiteral("HTML (*.html)");
  page->onSaveAsDataAnalysisButtonPressed();
  QFile html(answer);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString report = QString::fromUtf8(html.readAll());
  EXPECT_TRUE(report.contains(QStringLiteral("Data Analysis")));
  EXPECT_TRUE(report.contains(QStringLiteral("press run.mxf")));
  EXPECT_TRUE(report.contains(QStringLiteral("press run drifted.mxf")));
  EXPECT_GE(report.count(QStringLiteral("</tr>")), kPatches);
  // A PDF name typed without its ending gets one.
  answer = reports.filePath("press check");
  filter = QStringLiteral("PDF (*.pdf)");
  page->onSaveAsDataAnalysisButtonPressed();
  const QString pdf = reports.filePath("press check.pdf");
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_GE(pdftest::pageCount(pdf), 2);
  const QString printed = pdftest::text(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("Data Analysis"))) << printed.left(400).toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("drifted.mxf"))) << printed.left(400).toStdString();
  AnalysisFileDialog::setChooser({});
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  EXPECT_EQ(QDir(reports.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

  // The readings keep their spectra through the saved files: the selector
  // offers the other illuminants and observers, and D65/10 degrees clears
  // the results and compares the spectra's L*a*b* under it.
  auto* selector = qobject_cast<CriteriaSelectorWidget*>(page->criteriaWidget());
  ASSERT_TRUE(selector);
  for (const char* box : {"_illuminantComboBox", "_observerComboBox"}) {
    auto* combo = selector->findChild<QWidget*>(QString::fromLatin1(box));
    ASSERT_TRUE(combo) << box;
    EXPECT_TRUE(combo->isEnabled()) << box;
  }
  emit selector->sgSetIlluminant(2);
  emit selector->sgSetObserverAngle(10);
  EXPECT_FALSE(page->resultsShown());
  EXPECT_TRUE(page->_deltaELine2Frame->isHidden());
  page->on__AnalyzeButton_clicked();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->resultsShown(); }, 5000));
  detail = page->_measurementDetailControl->detailModel();
  ASSERT_EQ(detail->rowCount(), kPatches);
  int changed = 0;
  for (const auto& [value, row] : ranked) {
    const double recomputed = detail->index(row, 2).data().toDouble();
    EXPECT_TRUE(std::isfinite(recomputed)) << row;
    EXPECT_GE(recomputed, 0.0) << row;
    if (std::abs(recomputed - value) > 1e-3) ++changed;
  }
  EXPECT_GT(changed, kPatches / 2);
  EXPECT_FALSE(page->_deltaELine2Frame->isHidden());
}

// Empty files and files cut to the first half of a whole one, dropped on
// data set A and on B beside a loaded A: one box, the page's refusal with
// why the file cannot be read. Data set A stays as it was, B is not loaded.
TEST_F(DataCompareInFrame, AnUnreadableDataSetIsToldOnceWithItsReason) {
  // The documents are written and read by the bundled engine.
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  ::setenv("VDT_KORVELSTANDARD_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelStandard.so", 1);
  vdt::binder::vantor().reset();
  vdt::binder::korvelStandard().reset();
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 6; ++i) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{i * 15.0, 100.0 - i * 15.0, 0, 0}));
    patch.addMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(std::vector<double>{40.0 + i, 5.0 * i, -3.0},
                                                                    KvCT::KvIlluminantType(1), KvCT::KvObserverType(0)));
    patches.append(patch);
  }
  const QString whole = save(patches, "whole.mxf");
  QFile file(whole);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_GT(bytes.size(), 400);
  frame->startWorkflow(WorkflowKind::DataAnalysis, 1);
  DataAnalysisView* page = comparePage();
  ASSERT_TRUE(page);
  const QString folder = QFileInfo(whole).absolutePath() + QLatin1Char('/');
  const struct {
    const char* name;
    bool cut;
    const char* refusal;
  } files[] = {
      {"empty.mxf", false, "Error loading CxF measurement file: \n\nempty.mxf"},
      {"cut.mxf", true, "Error loading CxF measurement file: \n\ncut.mxf"},
      {"empty.cmxf", false, "Error loading CxF measurements-only file: \n\nempty.cmxf"},
      {"cut.rmxf", true, "Error loading CxF measurement file: \n\ncut.rmxf"},
  };
  for (const auto& f : files) {
    const QString path = folder + QLatin1String(f.name);
    vdt::test::writeFile(path, f.cut ? bytes.left(bytes.size() / 2) : QByteArray());
    const QString reason = f.cut ? QStringLiteral("\"%1\" is not well-formed XML: ").arg(QLatin1String(f.name))
                                 : QStringLiteral("the file is empty.");
    for (const bool onB : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (onB ? " on B" : " on A"));
      if (onB) {
        boxes.clear();
        drop("_dataSetAButton", "sgDataSetADropped", whole);
        ASSERT_TRUE(page->dataSetALoaded()) << boxes.join('|').toStdString();
      }
      const bool loadedA = page->dataSetALoaded();
      const QString labelA = page->_dataSetALabel->text();
      boxes.clear();
      if (onB)
        drop("_dataSetBButton", "sgDataSetBDropped", path);
      else
        drop("_dataSetAButton", "sgDataSetADropped", path);
      ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
      const QString told = QString::fromLatin1(f.refusal) + QStringLiteral("\n\nThe file cannot be read: ") + reason;
      EXPECT_TRUE(boxes.at(0).startsWith(told)) << boxes.at(0).toStdString();
      EXPECT_TRUE(boxes.at(0).endsWith(QLatin1Char('.'))) << boxes.at(0).toStdString();
      EXPECT_FALSE(page->dataSetBLoaded());
      EXPECT_EQ(page->dataSetALoaded(), loadedA);
      EXPECT_EQ(page->_dataSetALabel->text(), labelA);
      EXPECT_TRUE(page->_dataSetBLabel->text().isEmpty());
    }
  }
}

TEST_F(DataCompareInFrame, TheProgramMakesBothAnalysisPagesOverTheFramesModels) {
  auto* qa = qobject_cast<DataAnalysisView*>(frame->pages().qAReportView.data());
  DataAnalysisView* compare = comparePage();
  ASSERT_TRUE(qa);
  ASSERT_TRUE(compare);
  EXPECT_EQ(qa->model(), frame->pages().qAReportModel.data());
  EXPECT_EQ(compare->model(), frame->pages().dataCompareModel.data());
  EXPECT_TRUE(qobject_cast<CriteriaPassFailWidget*>(qa->criteriaWidget()));
  EXPECT_TRUE(qobject_cast<CriteriaSelectorWidget*>(compare->criteriaWidget()));
  // As the frame set them up.
  EXPECT_EQ(qa->_pageTitleLbl->text(), QStringLiteral("QA Report Tool"));
  EXPECT_EQ(qa->reportMode(), 1);
  EXPECT_FALSE(qa->deltaESelectorWidget->isHidden());
  EXPECT_TRUE(qa->_AnalyzeButton->isHidden());
  EXPECT_FALSE(qa->secondDataSetShown());
  EXPECT_EQ(compare->_pageTitleLbl->text(), QStringLiteral("Data Compare Tool"));
  EXPECT_EQ(compare->reportMode(), 0);
  EXPECT_TRUE(compare->secondDataSetShown());
  EXPECT_EQ(compare->currentCriteria(), compare->standards().iso126477());

  // Entering the kinds reaches the pages' own operations.
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  EXPECT_EQ(qa->gridMode(), 1);
  EXPECT_EQ(qa->gridCount(), 0);
  EXPECT_EQ(qa->_pageTitleLbl->text(), QStringLiteral("Printer QA Tool"));
  frame->startWorkflow(WorkflowKind::DisplayQA, -1);
  EXPECT_EQ(qa->currentCriteria(), qa->standards().displayQuality());
  EXPECT_EQ(qa->_pageTitleLbl->text(), QStringLiteral("Display QA Tool"));
}

namespace {

// A 72-patch print-QA wedge (type 9): paper, the solids and their
// overprints, the ISO greys, tints of each ink and of the overprints, and
// four-colour steps; coverage 0..1.
simscan::Inks wedge72() {
  simscan::Inks inks{{0, 0, 0, 0},       {1, 0, 0, 0},       {0, 1, 0, 0},       {0, 0, 1, 0},
                     {0, 0, 0, 1},       {0, 1, 1, 0},       {1, 0, 1, 0},       {1, 1, 0, 0},
                     {.1, .06, .06, 0},  {.2, .12, .12, 0},  {.4, .27, .27, 0},  {.6, .45, .45, 0},
                     {.8, .65, .65, 0},  {1, .85, .85, 0}};
  for (int ink = 0; ink < 4; ++ink)
    for (int step = 1; step <= 9; ++step) {
      std::array<double, 4> tint{};
      tint[size_t(ink)] = step / 10.0;
      inks.push_back(tint);
    }
  for (double a : {.4, .7})
    for (double b : {.4, .7}) {
      inks.push_back({a, b, 0, 0});
      inks.push_back({0, a, b, 0});
      inks.push_back({a, 0, b, 0});
    }
  for (double x : {.3, .5, .7, .9}) inks.push_back({x, x * .75, x * .75, 0});
  for (double x : {.2, .3, .4, .6}) inks.push_back({x, x, x, x});
  inks.push_back({.7, .7, .7, 0});
  inks.push_back({1, 1, 1, 1});
  return inks;
}

// The reference of the wedge: the print's own L*a*b* of every patch under
// M0, M1 and M2, without noise.
QList<KvCT::Patch> referenceOf(const simscan::Inks& inks) {
  QList<KvCT::Patch> patches;
  for (const auto& ink : inks) {
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(std::vector<double>{ink[0] * 100, ink[1] * 100, ink[2] * 100, ink[3] * 100}));
    for (int condition : {eIlluminationM0, eIlluminationM1, eIlluminationM2}) {
      const auto lab = simscan::printLab(ink, condition);
      patch.addMeasuredColor(eIlluminationMode(condition), new KvCT::LabColorValue(lab[0], lab[1], lab[2], 1, 0));
    }
    patches << patch;
  }
  return patches;
}

// Accepts the quality-report options as the dialog fills them.
class AcceptingRunner : public CGATSDialogRunner {
 public:
  AcceptingRunner() { setCurrent(this); }
  ~AcceptingRunner() override { setCurrent(nullptr); }
  int run(QDialog& dialog) override {
    if (dynamic_cast<IDEAllianceOptionsDialog*>(&dialog)) ++runs;
    return QDialog::Accepted;
  }
  int runs = 0;
};

// The wedge read with the handheld's noise, and read again off a press a
// tenth heavier in every ink.
class PrintQAReadings : public DataCompareInFrame {
 protected:
  void SetUp() override {
    {
      PrintReader reader(6, 12, wedge72());
      reader.start(1.0);
      if (HasFatalFailure()) return;
      ASSERT_EQ(reader.inks().size(), 72u);
      sound = reader.read();
      heavy = reader.read(heavier);
      reference = referenceOf(reader.inks());
      reader.stop();
    }
    ASSERT_EQ(sound.size(), 72);
    ASSERT_EQ(heavy.size(), 72);
    DataCompareInFrame::SetUp();
  }
  // Delivers the measured wedge to the frame as the workflow does once the
  // wedge is read.
  DataAnalysisView* deliver(const QList<KvCT::Patch>& measured, TestChartInfo& chart) {
    auto* settings = qobject_cast<ReferenceQASettingsModel*>(frame->pages().referenceQASettingsModel.data());
    auto* workflow = qobject_cast<WorkflowModel*>(frame->pages().workflowModel.data());
    EXPECT_TRUE(settings && settings->printerQAInfo() && workflow);
    if (!settings || !settings->printerQAInfo() || !workflow) return nullptr;
    PrinterQAInfo* record = settings->printerQAInfo();
    record->controlWedgeType = 9;
    record->setReferencePatches(reference);
    record->setControlWedgePatches(measured);
    chart.colorSpace = 1;
    chart.setPatches(measured, QStringLiteral("Core"));
    emit workflow->sgQAReferenceFileSelected(&chart);
    return qobject_cast<DataAnalysisView*>(frame->pages().qAReportView.data());
  }
  QList<KvCT::Patch> sound, heavy, reference;
};

} // namespace

// A wedge without paper and without the ISO greys: the rows over them read
// "n/a" and carry no mark, the verdict comes from the rows over patches, and
// the same wedge with them is judged on every row.
TEST_F(PrintQAReadings, RowsOverColoursTheWedgeLacksAreNotApplicableNeverAPass) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::QAReport)));
  // Paper is the first of wedge72, the ISO greys the 9th to the 14th.
  const auto without = [](QList<KvCT::Patch> patches) {
    patches.erase(patches.begin() + 8, patches.begin() + 14);
    patches.removeFirst();
    return patches;
  };
  const QList<KvCT::Patch> whole = reference;
  for (const bool lacking : {true, false}) {
    SCOPED_TRACE(lacking ? "without paper and greys" : "whole wedge");
    reference = lacking ? without(whole) : whole;
    TestChartInfo chart;
    DataAnalysisView* page = deliver(lacking ? without(sound) : sound, chart);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->dataSetALoaded());
    for (int slot : {1, 13, 14}) {
      const DataAnalysisView::RowWidgets row = page->rowWidgets(slot);
      EXPECT_TRUE(row.container->isVisibleTo(page)) << slot;
      const bool marked = row.mark->pixmap() && !row.mark->pixmap()->isNull();
      if (lacking) {
        EXPECT_EQ(row.value->text(), QStringLiteral("n/a")) << slot;
        EXPECT_FALSE(marked) << slot;
        EXPECT_EQ(row.mark->text(), QStringLiteral("-")) << slot;
      } else {
        EXPECT_NE(row.value->text(), QStringLiteral("n/a")) << slot;
        EXPECT_TRUE(marked) << slot;
      }
    }
    EXPECT_TRUE(page->allPassed());
  }
  reference = whole;
}


// The report judges each data set in the condition the workflow settled with
// the user: read and referenced in M0, a reference whose M2 readings are far
// off still passes; settled in M2, it fails.
TEST_F(PrintQAReadings, TheReportJudgesInTheConditionsTheWorkflowSettled) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  frame->show();
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::QAReport)));
  const QList<KvCT::Patch> whole = reference;
  QList<KvCT::Patch> offInM2;
  for (KvCT::Patch patch : whole) {
    KvCT::MeasuredColorValue* m2 = nullptr;
    KvCT::ColorValue* lab = nullptr;
    ASSERT_TRUE(patch.measuredColor(eIlluminationM2, m2) && m2 && m2->colorValue(KvCT::KvCS_Lab, lab) && lab);
    const std::vector<double> v = lab->coordinates();
    patch.setMeasuredColor(eIlluminationM2, new KvCT::LabColorValue(v[0] + 10, v[1], v[2], 1, 0));
    offInM2 << patch;
  }
  reference = offInM2;
  WorkFlow* workflow = WorkFlow::getInstance();
  workflow->setMismatchCheckEnabled(false);
  for (const auto& [condition, passes] : {std::pair{int(eIlluminationM0), true}, std::pair{int(eIlluminationM2), false}}) {
    SCOPED_TRACE(condition);
    for (int set : {0, 1}) {
      workflow->clearMeasurementCondition(set);
      workflow->setMeasurementCondition(set, condition);
    }
    TestChartInfo chart;
    DataAnalysisView* page = deliver(sound, chart);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->dataSetALoaded());
    EXPECT_EQ(page->allPassed(), passes);
  }
  reference = whole;
}

TEST_F(PrintQAReadings, TheWedgePassesISO126477AndAHeavierPressFails) {
  frame->startWorkflow(WorkflowKind::PrinterQA, 1);
  frame->show();
  // On the report step, where the wedge is judged as it arrives.
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(Step, Step::QAReport)));
  struct Case {
    const char* name;
    const QList<KvCT::Patch>* measured;
    bool passes;
  };
  for (const Case& c : {Case{"noisy reading", &sound, true}, Case{"heavier press", &heavy, false}}) {
    SCOPED_TRACE(c.name);
    TestChartInfo chart;
    DataAnalysisView* page = deliver(*c.measured, chart);
    ASSERT_TRUE(page);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    ASSERT_TRUE(page->dataSetALoaded());
    EXPECT_EQ(page->currentCriteria(), page->standards().iso126477());
    EXPECT_EQ(page->currentCriteria()->name(), QStringLiteral("ISO 12647-7"));
    MeasurementDetailModel* detail = page->_measurementDetailControl->detailModel();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->rowCount(), 72);
    EXPECT_EQ(page->allPassed(), c.passes);
    // The hue and grey rows are judged on values, not left without.
    for (int slot : {11, 13, 14}) {
      const QString value = page->rowWidgets(slot).value->text();
      EXPECT_FALSE(value.isEmpty() || value.startsWith('-') || value == QStringLiteral("N/A")) << slot;
    }
  }

  // The quality report of the last comparison, its options accepted as the
  // dialog fills them.
  DataAnalysisView* page = qobject_cast<DataAnalysisView*>(frame->pages().qAReportView.data());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString xml = dir.filePath("press check.xml");
  OndranaSettings::instance()->remove(QStringLiteral("IDEAllianceXMLPath"));
  AnalysisFileDialog::setChooser([&](QWidget*, const QString&, const QString&, const QString&, QString*) { return xml; });
  {
    AcceptingRunner runner;
    page->on_btnIDEAlliance_clicked();
    EXPECT_EQ(runner.runs, 1);
  }
  AnalysisFileDialog::setChooser({});
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
  QFile file(xml);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(written.contains(QStringLiteral("QualityReport")));
  EXPECT_EQ(written.count(QStringLiteral("Id=\"Sample.")), 72);
  EXPECT_EQ(written.count(QStringLiteral(" Id=\"Reference.")), 72);
}
