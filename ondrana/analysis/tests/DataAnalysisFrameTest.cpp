// The data-compare workflow in the real main frame, its pages made by the
// program's own registration, against the simulated "Za Dav 3": a print is
// read twice, the second time drifted, both readings saved as measurement
// files, dropped on the steps of data sets A and B and compared on the
// analysis step.
#include "../../app/tests/MainFrameTestPages.h"
#include "../../engine/tests/EngineTestSupport.h"
#include "AnnotationData.h"
#include "CalibrationStandardNames.h"
#include "CriteriaWidgets.h"
#include "Cxf3MeasurementFile.h"
#include "DataAnalysisModel.h"
#include "DataAnalysisView.h"
#include "MeasurementDetailModel.h"
#include "MessagePresenter.h"
#include "PrinterListUtil.h"
#include "SimulatedPageScan.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QDir>

#include <QTemporaryDir>
#include <QTest>

#include <lcms2.h>

#include <algorithm>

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

// The print on the simulator and the handheld that reads it. The readings
// are taken before the frame is made, so that the simulated framework ends
// with exactly what it began with.
class PrintReader : public simscan::SimulatedPage {
 public:
  PrintReader() : SimulatedPage(kRows, kColumns) { inks_ = distinctInks(); }
  void TestBody() override {}
  void start() {
    SetUp();
    instrtest::kvCall<void(double)>("KvSimulatorSetNoise", 0.0);
  }
  void stop() { TearDown(); }
  const simscan::Inks& inks() const { return inks_; }

  // One pass of the handheld over the page, the drifted press when asked.
  QList<KvCT::Patch> read(bool drift) {
    convtest::PlainRecorder recorder;
    auto controller = startHandheld(recorder);
    if (drift) {
      for (int row = 0; row < kRows; ++row) {
        std::vector<double> line;
        for (int column = 0; column < kColumns; ++column) {
          const auto ink = drifted(inks_[size_t(row * kColumns + column)]);
          line.insert(line.end(), ink.begin(), ink.end());
        }
        instrtest::kvCall<void(const char*, int64_t, const double*)>("KvSimulatorScriptNextPatches", "Za Dav 3",
                                                                     int64_t(kColumns), line.data());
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
    WorkflowModel::setWorkflowType(0, -1);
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
    chart.setCalibrationStandard(kCalibrationStandardKvGA, 15);
    std::unique_ptr<Cxf3MeasurementFile> writer(Cxf3MeasurementFile::create(path, true, 3));
    EXPECT_TRUE(writer && writer->saveChart(chart));
    return path;
  }
  DataAnalysisView* comparePage() const {
    return qobject_cast<DataAnalysisView*>(frame->page(QStringLiteral("gDataCompareView")));
  }
  void drop(const char* button, const char* signal, const QString& path) {
    QObject* target = frame->wiringObject(QString::fromLatin1(button));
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
      reader.start();
      if (HasFatalFailure()) return;
      const QList<KvCT::Patch> first = reader.read(false);
      const QList<KvCT::Patch> second = reader.read(true);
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
  frame->startWorkflow(15, 1);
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
  ASSERT_TRUE(QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Q_ARG(int, 38)));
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

  // The readings hold L*a*b* without spectra: the selector offers no other
  // illuminant or observer, and one chosen all the same clears the results
  // and compares the measured L*a*b* again.
  auto* selector = qobject_cast<CriteriaSelectorWidget*>(page->criteriaWidget());
  ASSERT_TRUE(selector);
  auto* illuminants = selector->findChild<QWidget*>(QStringLiteral("_illuminantComboBox"));
  ASSERT_TRUE(illuminants);
  EXPECT_FALSE(illuminants->isEnabled());
  emit selector->sgSetIlluminant(2);
  emit selector->sgSetObserverAngle(10);
  EXPECT_FALSE(page->resultsShown());
  EXPECT_TRUE(page->_deltaELine2Frame->isHidden());
  page->on__AnalyzeButton_clicked();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->resultsShown(); }, 5000));
  detail = page->_measurementDetailControl->detailModel();
  ASSERT_EQ(detail->rowCount(), kPatches);
  for (const auto& [value, row] : ranked) EXPECT_NEAR(detail->index(row, 2).data().toDouble(), value, 1e-9) << row;
  EXPECT_FALSE(page->_deltaELine2Frame->isHidden());
}

TEST_F(DataCompareInFrame, TheProgramMakesBothAnalysisPagesOverTheFramesModels) {
  auto* qa = qobject_cast<DataAnalysisView*>(frame->page(QStringLiteral("gQAReportView")));
  DataAnalysisView* compare = comparePage();
  ASSERT_TRUE(qa);
  ASSERT_TRUE(compare);
  EXPECT_EQ(qa->model(), frame->page(QStringLiteral("gQAReportModel")));
  EXPECT_EQ(compare->model(), frame->page(QStringLiteral("gDataCompareModel")));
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
  frame->startWorkflow(13, 1);
  EXPECT_EQ(qa->gridMode(), 1);
  EXPECT_EQ(qa->gridCount(), 0);
  EXPECT_EQ(qa->_pageTitleLbl->text(), QStringLiteral("Printer QA Tool"));
  frame->startWorkflow(10, -1);
  EXPECT_EQ(qa->currentCriteria(), qa->standards().displayQuality());
  EXPECT_EQ(qa->_pageTitleLbl->text(), QStringLiteral("Display QA Tool"));
  for (const QString& line : enginetest::mainLog()) {
    EXPECT_FALSE(line.contains("has no operation") &&
                 (line.contains("gQAReportView") || line.contains("gDataCompareView") ||
                  line.contains("gQAReportModel") || line.contains("gDataCompareModel")))
        << line.toStdString();
  }
}
