// The measuring step end to end on the simulated instruments: a chart
// printed on the virtual press, measured through the step host with the
// handheld instruments, checked against the press, and carried through a
// CxF3 file and back.
#include "HostFixture.h"

#include "App.h"
#include "Extensions.h"
#include "KvColorRef.h"
#include "KvDeltaE.h"
#include "KvDeviceRef.h"
#include "Localize.h"
#include "MeasurementChart.h"
#include "MeasurementViewer.h"
#include "MeasurementWidget.h"
#include "PreferenceFile.h"
#include "Preferences.h"
#include "TarvoConfiguration.h"
#include "TarvoConfiguration.h"
#include "TheDeviceSelection.h"
#include "ZaDav2Status.h"
#include "kvPushButton.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <cstdlib>

using namespace hosttest;
using canvastest::makeChart;
using canvastest::pressLab;
using canvastest::printPages;
using canvastest::PrintedChart;

namespace {

class HostEndToEndTest : public HostTest {
 protected:
  // The program's own resources and skin, as the step runs in the program.
  void SetUp() override {
    HostTest::SetUp();
    Extensions::setResourceFolderOverride(QStringLiteral(VDT_BUNDLE_RESOURCES));
    ASSERT_FALSE(Extensions::GetResourceFolder().isEmpty());
    app = std::make_unique<App>();
  }
  void TearDown() override {
    HostTest::TearDown();
    app.reset();
  }
  // The largest CIEDE2000 between the averaged measurement of a patch and
  // the press under the condition; -1 when a patch has none.
  static double worstAgainstPress(const PrintedChart& printed, int64_t condition) {
    double worst = 0;
    for (int64_t i = 0; i < printed.chart->getPatchCount(); ++i) {
      const auto patch = printed.chart->getOriginalPatch(i);
      const auto measured = patch->getAveragedColour();
      if (!measured)
        return -1;
      const auto l = pressLab(printed.cmyk.at(size_t(patch->getIndex() - 1)), condition);
      const auto expected = std::make_shared<KvColorRef>(QVector<double>{l[0], l[1], l[2]}, Vantor::kvColorSpaceLab);
      worst = std::max(worst, KvDeltaE::DeltaE2000(measured, expected, 1, 1, 1));
    }
    return worst;
  }
  static std::vector<QVector<double>> averaged(const std::shared_ptr<kvChartMeasurementGrid>& chart) {
    std::vector<QVector<double>> out;
    for (int64_t i = 0; i < chart->getPatchCount(); ++i) {
      const auto m = chart->getOriginalPatch(i)->getMeasuredValue();
      out.push_back(m ? m->getCoordinates() : QVector<double>());
    }
    return out;
  }
  void screenshot(const char* name) {
    const char* dir = std::getenv("VDT_SCREENSHOT_DIR");
    if (!dir)
      return;
    page->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name))));
  }
  std::unique_ptr<App> app;
};

TEST_F(HostEndToEndTest, ASecondGenerationHandheldMeasuresAnM1ChartInTwoAveragingPasses) {
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
  TheDeviceSelection::CurrentMMode = 0;
  auto printed = makeChart(4, 2, 3, 4, 1);
  printed.chart->setTestChartName(QStringLiteral("Press proof (M1)"));
  printPages(printed);
  auto dav = handheld("Za Dav 2", "ScanningReflectanceDual");
  ASSERT_NE(dav, nullptr);
  openHost();
  settle();  // the panel's first mode report reaches the instrument
  host->setTarget(printed.chart);
  settle();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);
  ASSERT_EQ(printed.chart->getNumberOfAveragingPasses(), 2);
  ASSERT_EQ(dav->mode()->toText(), QStringLiteral("ScanningReflectanceDual"));
  ASSERT_EQ(viewer()->MeasureDisplay()->qeMeasurementPass(), 2);

  for (int64_t pass = 0; pass < 2; ++pass)
    for (int64_t p = 0; p < 2; ++p)
      for (int64_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(testing::Message() << "pass " << pass << " page " << p << " row " << row);
        ASSERT_EQ(viewer()->MeasureDisplay()->getCurrentPageIndex(), p);
        EXPECT_FALSE(host->MeasurementComplete());
        // Two scans of the row: the first is tested, the second stored.
        scan(QStringLiteral("Za Dav"), p, row);
        scan(QStringLiteral("Za Dav"), p, row);
        ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
      }
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(host->MeasurementComplete());
  // Every row is measured: the line asks for none.
  EXPECT_TRUE(viewer()->ZaDav2Status1()->theStatus()->text().isEmpty())
      << viewer()->ZaDav2Status1()->theStatus()->text().toStdString();
  EXPECT_EQ(host->getTarget(), printed.chart);
  EXPECT_TRUE(viewer()->SaveCxFButton()->isEnabled());
  EXPECT_EQ(viewer()->PassNumber()->text(), QStringLiteral("Pass: 2"));
  const double worst = worstAgainstPress(printed, 1);
  EXPECT_GE(worst, 0);
  EXPECT_LT(worst, 0.5);
  screenshot("measuring-viewer.png");

  // Saved, cleared and loaded again: the same values of the pass on display.
  const auto before = averaged(printed.chart);
  saveAnswer = QDir(Extensions::getDocumentsFolder()).filePath(QStringLiteral("ProfileMeasurements/proof"));
  viewer()->SaveCxFButton_Action();
  ASSERT_TRUE(QFileInfo::exists(saveAnswer + QStringLiteral(".cxf")));
  confirmAnswers = {true};
  ASSERT_TRUE(viewer()->_InstrumentClearAllMeasurements_Action());
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  openAnswer = saveAnswer + QStringLiteral(".cxf");
  viewer()->LoadCxFButton_Action();
  EXPECT_TRUE(reader.messages.isEmpty()) << reader.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(viewer()->MeasureDisplay()->wasImported);
  EXPECT_EQ(averaged(printed.chart), before);
}

TEST_F(HostEndToEndTest, AThirdGenerationHandheldRefusesAWrongRowWithAMessageAndMeasuresTheChart) {
  TheDeviceSelection::CurrentMMode = 0;
  auto printed = makeChart(6, 2, 3, 4, 1);
  printed.chart->setTestChartName(QStringLiteral("Proof (M1)"));
  printPages(printed);
  auto dav = handheld("Za Dav 3", "ScanningReflectance");
  ASSERT_NE(dav, nullptr);
  openHost();
  host->setTarget(printed.chart);
  settle();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);

  KvSimulatorScriptNextReading("Za Dav 3", KV_SIM_READ_WRONG_ROW, 0);
  scan(QStringLiteral("Za Dav 3"), 0, 0);
  EXPECT_EQ(shownMessages, QStringList{Localize::klWrongRowMeasured()});
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  EXPECT_EQ(viewer()->MeasureDisplay()->getSelectedRow(), 1);

  shownMessages.clear();
  for (int64_t p = 0; p < 2; ++p)
    for (int64_t row = 0; row < 3; ++row) {
      SCOPED_TRACE(testing::Message() << "page " << p << " row " << row);
      scan(QStringLiteral("Za Dav 3"), p, row);
      ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
    }
  EXPECT_TRUE(host->MeasurementComplete());
  const double worst = worstAgainstPress(printed, 1);
  EXPECT_GE(worst, 0);
  EXPECT_LT(worst, 0.5);
}

TEST_F(HostEndToEndTest, TheScanningTableIsSetUpThroughTheWizardPageAndMeasuresEveryPage) {
  auto printed = makeChart(8, 2, 3, 4, 0);
  printed.chart->setTestChartName(QStringLiteral("Table proof"));
  printPages(printed);
  KvSimulatorSetTablePage(0);
  ASSERT_NE(attachTable(), nullptr);
  openHost();
  settle();
  // A handheld chart measured before left its pass on the line; the table
  // scans by itself and asks the user for no row.
  ZaDav2Status::SetStatus(2);
  host->setTarget(printed.chart);
  settle();
  EXPECT_TRUE(viewer()->ZaDav2Status1()->theStatus()->text().isEmpty())
      << viewer()->ZaDav2Status1()->theStatus()->text().toStdString();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 0);
  auto* setup = host->tarvoConfig();
  for (int64_t p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    KvSimulatorSetTablePage(p);
    at(double(p) * 100);
    // The panel's set-up button: the wizard's page, started over.
    emit viewer()->DevControl()->tarvoSetupCalled();
    ASSERT_EQ(host->MeasurementStep()->currentIndex(), 2);
    settle();
    click(setup->calibrateButton());
    settle();
    ASSERT_EQ(setup->page(), TarvoConfiguration::kTopLeft);
    pressAtPatch(0, 0);
    pressAtPatch(printed.rows - 1, 0);
    pressAtPatch(printed.rows - 1, printed.columns - 1);
    ASSERT_EQ(setup->page(), TarvoConfiguration::kReady);
    click(setup->measureButton());
    settle();
    // Back on the viewer, the table scans the page row after row.
    EXPECT_EQ(host->MeasurementStep()->currentIndex(), 0);
    ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
    int64_t measured = 0;
    for (const auto& patch : printed.chart->getPageAtIndex(p)->placedPatches())
      measured += patch->getMeasuredValue() ? 1 : 0;
    EXPECT_EQ(measured, printed.rows * printed.columns);
  }
  EXPECT_TRUE(host->MeasurementComplete());
  const double worst = worstAgainstPress(printed, 0);
  EXPECT_GE(worst, 0);
  EXPECT_LT(worst, 0.5);
}

TEST_F(HostEndToEndTest, TheChartReaderMeasuresBothPagesInTwoPassesAndRefusesAnotherChart) {
  Preferences::userPrefs->IntegerValue(QStringLiteral("NoAveragingMeasurements"), 1);
  auto printed = makeChart(13, 2, 3, 4, 1);
  printed.chart->setTestChartName(QStringLiteral("Reader proof (M1)"));
  printPages(printed);
  std::vector<double> other(4 * 5 * 4, 0.3);
  KvSimulatorAddPage(4, 5, other.data());
  ASSERT_NE(KvSimulatorAttach("Qe Sorta 2"), 0);
  settle();
  openHost();
  settle();
  host->setTarget(printed.chart);
  settle();
  ASSERT_EQ(TheDeviceSelection::GetCurrentMMode(), 1);

  // A page of another chart: its message, the reader freed, nothing stored.
  KvSimulatorInsertChart(2);
  settle();
  EXPECT_EQ(shownMessages, QStringList{Localize::klIncorrectTargetSelected()});
  EXPECT_FALSE(KvDeviceHelper::SortaBusy);
  EXPECT_EQ(printed.chart->getMeasurementCount(), 0);
  KvSimulatorRemoveChart();
  settle();

  shownMessages.clear();
  for (const int64_t p : {1, 0, 1, 0}) {
    SCOPED_TRACE(p);
    KvSimulatorInsertChart(p);
    settle();
    ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
    KvSimulatorRemoveChart();
    settle();
  }
  EXPECT_TRUE(host->MeasurementComplete());
  const double worst = worstAgainstPress(printed, 1);
  EXPECT_GE(worst, 0);
  EXPECT_LT(worst, 0.5);
}

// The reader tells of a page only when one goes in: a page it drew in
// before the step opened is read when the step opens. The instruction line
// says what the reader is doing and what the user is to do next.
TEST_F(HostEndToEndTest, APageAlreadyInTheReaderIsReadWhenTheStepOpens) {
  auto printed = makeChart(14, 2, 3, 4, 1);
  printPages(printed);
  ASSERT_NE(KvSimulatorAttach("Qe Sorta 2 XL"), 0);
  settle();
  KvSimulatorInsertChart(0);
  settle();
  ASSERT_TRUE(KvDeviceHelper::isChartInSorta());
  openHost();
  settle();
  const QLabel* line = viewer()->ZaDav2Status1()->theStatus();
  host->setTarget(printed.chart);
  EXPECT_EQ(line->text(), QStringLiteral("The chart reader is reading the page's layout..."));
  settle();
  ASSERT_TRUE(shownMessages.isEmpty()) << shownMessages.front().toStdString();
  EXPECT_EQ(printed.chart->getMeasurementCount(), 12);
  EXPECT_FALSE(KvDeviceHelper::SortaBusy);
  EXPECT_EQ(line->text(), QStringLiteral("Insert page 2 of the chart into the chart reader."));
  EXPECT_FALSE(viewer()->DevControl()->cancelSortabutton()->isEnabled());
  screenshot("reader-next-page.png");

  KvSimulatorInsertChart(1);
  settle();
  EXPECT_TRUE(host->MeasurementComplete());
  EXPECT_TRUE(line->text().isEmpty()) << line->text().toStdString();
}

TEST_F(HostEndToEndTest, WithoutAReaderTheLineAsksForOne) {
  auto printed = makeChart(13, 1, 3, 4, 1);
  openHost();
  settle();
  host->setTarget(printed.chart);
  EXPECT_EQ(viewer()->ZaDav2Status1()->theStatus()->text(),
            QStringLiteral("Connect the chart reader to measure this chart."));
  ASSERT_NE(KvSimulatorAttach("Qe Sorta 2"), 0);
  settle();
  EXPECT_EQ(viewer()->ZaDav2Status1()->theStatus()->text(), QStringLiteral("Insert the chart into the chart reader."));
}

} // namespace
