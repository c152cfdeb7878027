// Generated charts measured completely on the simulated instruments: the
// scanning table after its set-up through the wizard, and the second
// generation chart reader, each in two averaging passes; the chart pages are
// written by the engine and laid on the instruments' press as printed.
#include "WizardFixture.h"

#include "KvColorRef.h"
#include "KvDeltaE.h"
#include "KvTestChartGeneratorRef.h"
#include "NavigationBar.h"
#include "TarvoCoordinate.h"
#include "TestSupport.h"
#include "TheDeviceSelection.h"
#include "kvPushButton.h"

#include <QFile>

using namespace wizardtest;
using namespace canvastest;

namespace {

class MeasuringEndToEndTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // The references come from the generic CMYK profile the program ships,
    // which the canvas fixture lays in the resources.
    ASSERT_TRUE(QFile::exists(skin->root() + QStringLiteral("/profiles/VDT Generic CMYK Profile.icc")));
  }
  // A chart of n colours generated for the layout on the paper (A4 unless
  // told), portrait, as the chart selection generates it, its pages written
  // as TIFF files and laid on the press.
  PrintedChart generate(int32_t layout, int n, double patchPercent = 0, int32_t paperFormat = 2) {
    QVector<KvColorRefPtr> colours;
    PrintedChart printed;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1;  // 0 would be paper white
      const Cmyk c{j % 5 * 0.25, j / 5 % 5 * 0.25, j / 25 % 5 * 0.25, (j % 3 == 2) ? 0.4 : 0.0};
      printed.cmyk.push_back(c);
      colours << std::make_shared<KvColorRef>(QVector<double>{c[0] * 100, c[1] * 100, c[2] * 100, c[3] * 100},
                                              Vantor::kvColorSpaceCMYK);
    }
    auto generator = std::make_shared<KvTestChartGeneratorRef>(&colours);
    generator->SetInstrumentLayoutType(layout);
    generator->SetPatchWidthPercent(patchPercent);
    generator->SetPatchHeightPercent(patchPercent);
    generator->SetDSCABarcode(layout == 13 || layout == 14);
    generator->SetTestChartName(QStringLiteral("Chart %1").arg(n));
    generator->SetCopyrightString(QStringLiteral("Verdanto test chart"));
    generator->SetDimensionsUnit(0);
    generator->SetPaperFormat(paperFormat);
    generator->SetPaperOrientation(0);
    generator->SetPrintMargins(0.5, 0.5, 0.5, 0.5);
    printed.chart = std::make_shared<kvChartMeasurementGrid>(generator, Vantor::kvColorSpaceCMYK);
    const QString folder = vdt::test::makeTempFolder("pages");
    const int64_t pages = printed.chart->saveChart(folder + QStringLiteral("/page.tif"));
    EXPECT_EQ(pages, printed.chart->getPageCount());
    KvSimulatorClearPages();
    for (int64_t p = 1; p <= pages; ++p) {
      const QString path = pages == 1 ? folder + QStringLiteral("/page.tif")
                                      : folder + QStringLiteral("/page_%1_%2.tif").arg(p).arg(pages);
      EXPECT_EQ(KvSimulatorAddTIFFPage(QFile::encodeName(path).constData(), 0, 0, 0, 0, 0, 0), p - 1);
    }
    return printed;
  }
  // The largest CIEDE2000 between the page's readings of the current pass and
  // the press's own Lab of each patch's CMYK; -1 when a patch has no reading.
  static double worstAgainstPress(const PrintedChart& printed, int64_t pageIndex, int64_t condition) {
    double worst = 0;
    for (const auto& patch : printed.chart->getPageAtIndex(pageIndex)->placedPatches()) {
      const auto measured = patch->getMeasuredValue();
      if (!measured)
        return -1;
      const QVector<double> source = patch->getSourceValue()->getCoordinates();
      const auto l = pressLab({source[0] / 100, source[1] / 100, source[2] / 100, source[3] / 100}, condition);
      const auto expected = std::make_shared<KvColorRef>(QVector<double>{l[0], l[1], l[2]}, Vantor::kvColorSpaceLab);
      worst = std::max(worst, KvDeltaE::DeltaE2000(measured, expected, 1, 1, 1));
    }
    return worst;
  }
  // Every patch of the chart read in each pass, within 0.5 of the press.
  void expectEveryPatchInEveryPass(const PrintedChart& printed, int64_t condition) {
    for (int64_t pass = 0; pass < 2; ++pass) {
      printed.chart->setAveragingIndex(pass);
      for (int64_t p = 0; p < printed.chart->getPageCount(); ++p) {
        const double worst = worstAgainstPress(printed, p, condition);
        EXPECT_GE(worst, 0) << "pass " << pass << " page " << p << " has patches without a reading";
        EXPECT_LT(worst, 0.5) << "pass " << pass << " page " << p;
        RecordProperty(QStringLiteral("WorstDE00Pass%1Page%2").arg(pass).arg(p).toStdString(), std::to_string(worst));
      }
    }
    int64_t placed = 0;
    for (const auto& patch : printed.chart->getMeasuredPatches(true)) {
      EXPECT_EQ(patch->getAveragingCount(), 2) << patch->getIndex();
      ++placed;
    }
    EXPECT_EQ(placed, int64_t(printed.cmyk.size()));
  }
};

TEST_F(MeasuringEndToEndTest, TheScanningTableMeasuresAGeneratedChartInTwoPassesAfterItsSetUp) {
  const auto printed = generate(8, 60);
  ASSERT_EQ(printed.chart->getPageCount(), 1);
  const auto page = printed.chart->getPageAtIndex(0);
  KvSimulatorSetTablePage(0);
  ASSERT_NE(attachTable(), nullptr);

  // The set-up: the host shows the wizard, the table calibrates, the user
  // teaches the page's corners and asks for the scan.
  auto& w = openWizard();
  w.Started();
  settle();
  click(w.calibrateButton());
  settle();
  ASSERT_EQ(w.page(), TarvoConfiguration::kTopLeft);
  pressAtPatch(0, 0);
  pressAtPatch(page->getRowCount() - 1, 0);
  pressAtPatch(page->getRowCount() - 1, page->getColumnCount() - 1);
  ASSERT_EQ(w.page(), TarvoConfiguration::kReady);
  click(w.measureButton());
  settle();
  ASSERT_EQ(ready, 1);

  // The host shows its viewer, whose canvas scans; the wizard is no longer
  // the shown page.
  hostActive = false;
  openCanvas();
  show(printed, 2);
  // One page: the scan goes on into the second pass where the page lies, and
  // stops at the end of the last one.
  canvas->measureQeTarvoChart();
  settle();
  ASSERT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(pagesCompleted, 2);
  EXPECT_EQ(canvas->getAveragingIndex(), 1);
  EXPECT_FALSE(NavigationBar::locked);  // the end of the scan releases the workflows
  EXPECT_TRUE(canvas->measurementComplete());
  EXPECT_EQ(printed.chart->getMeasurementCount(), 60);
  expectEveryPatchInEveryPass(printed, 0);
  EXPECT_EQ(w.page(), TarvoConfiguration::kPlacePage);
}

TEST_F(MeasuringEndToEndTest, TheSecondGenerationReaderMeasuresAGeneratedChartInTwoPasses) {
  TheDeviceSelection::CurrentMMode = 1;
  // The largest patches on A5: two pages of a chart small enough to read quickly.
  const auto printed = generate(13, 120, 100, 1);
  const int64_t pages = printed.chart->getPageCount();
  ASSERT_EQ(pages, 2);
  ASSERT_NE(KvSimulatorAttach("Qe Sorta 2"), 0);
  settle();
  openCanvas();
  show(printed, 2);
  for (int64_t pass = 0; pass < 2; ++pass) {
    for (int64_t page = 0; page < pages; ++page) {
      SCOPED_TRACE(testing::Message() << "pass " << pass << " page " << page);
      KvSimulatorInsertChart(page);
      settle();
      ASSERT_TRUE(messages.empty()) << messages.front();
      EXPECT_FALSE(KvDeviceHelper::SortaBusy);
    }
  }
  EXPECT_EQ(pagesCompleted, 2 * pages);
  EXPECT_TRUE(canvas->measurementComplete());
  expectEveryPatchInEveryPass(printed, 1);
}

} // namespace
