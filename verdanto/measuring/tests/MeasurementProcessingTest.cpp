// Readings of the simulated instruments becoming patches of the chart: the
// handheld row by row (one pass and two), the chart reader page by page,
// the serial instrument patch by patch; averaging passes, wrong rows, short
// rows, wrong charts, and answers that must change nothing.
#include "CanvasFixture.h"

#include "KvColorRef.h"
#include "KvDeviceRef.h"
#include "NavigationBar.h"
#include "OculaModule.h"
#include "TheDeviceSelection.h"

using namespace canvastest;
namespace H = KvDeviceHelper;

namespace {

class CanvasProcessingTest : public CanvasTest {
 protected:
  // The printed chart on the canvas, the handheld of that model in that mode
  // attached (into `device` where given) and asked for the first row.
  void measureWithHandheld(const PrintedChart& printed, const char* model, const char* mode,
                           std::shared_ptr<KvDeviceRef>* device = nullptr) {
    printPages(printed);
    const auto attached = handheld(model, mode);
    ASSERT_NE(attached, nullptr);
    if (device)
      *device = attached;
    openCanvas();
    show(printed);
    canvas->ZaDav2Updated();
    settle();
  }
};

TEST_F(CanvasProcessingTest, AThirdGenerationHandheldMeasuresEveryRowOfEveryPageInBothAveragingPasses) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(6, 2, 3, 4, 1);
  printPages(printed);
  auto dav = handheld("Za Dav 3", "ScanningReflectance");
  ASSERT_NE(dav, nullptr);
  openCanvas();
  show(printed, 2);
  canvas->ZaDav2Updated();  // as on the instrument's mode report
  settle();
  EXPECT_EQ(attribute(dav, "PatchesPerLine"), QStringLiteral("4"));
  EXPECT_EQ(canvas->qeMeasurementPass(), 1);

  for (int64_t pass = 0; pass < 2; ++pass) {
    for (int64_t page = 0; page < 2; ++page) {
      for (int64_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(testing::Message() << "pass " << pass << " page " << page << " row " << row);
        ASSERT_EQ(canvas->getCurrentPageIndex(), page);
        ASSERT_EQ(canvas->getSelectedRow(), row + 1);
        NavigationBar::locked = true;
        scan(QStringLiteral("Za Dav 3"), page, row);
        ASSERT_TRUE(messages.empty()) << messages.front();
      }
      EXPECT_EQ(pagesCompleted, pass * 2 + page + 1);
      // The end of a page releases the workflows.
      EXPECT_FALSE(NavigationBar::locked);
      if (pass == 0) {
        EXPECT_LT(worstOnPage(printed, page, 1), 0.5);
      }
    }
    if (pass == 0) {
      EXPECT_EQ(canvas->getAveragingIndex(), 1);
    }
  }
  EXPECT_LT(worstOnPage(printed, 0, 1), 0.5);
  EXPECT_LT(worstOnPage(printed, 1, 1), 0.5);
  EXPECT_TRUE(canvas->measurementComplete());
  // The last row of the last pass stays where it is.
  EXPECT_EQ(canvas->getCurrentPageIndex(), 1);
  EXPECT_EQ(canvas->getSelectedRow(), 3);
  const auto conditions = printed.chart->getPageAtIndex(0)->getProperties();
  EXPECT_EQ(conditions.value(QStringLiteral("Device")).toString(), QStringLiteral("ZaDav 3"));
  EXPECT_EQ(conditions.value(QStringLiteral("MMode")).toString(), QStringLiteral("1"));
  EXPECT_EQ(conditions.value(QStringLiteral("Illumination")).toString(), QStringLiteral("M1"));
}

TEST_F(CanvasProcessingTest, ASecondGenerationHandheldInM1TestsTheRowOnTheFirstPassAndStoresItOnTheSecond) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 2, 4, 1);
  std::shared_ptr<KvDeviceRef> dav;
  ASSERT_NO_FATAL_FAILURE(measureWithHandheld(printed, "Za Dav 2", "ScanningReflectanceDual", &dav));
  EXPECT_EQ(canvas->qeMeasurementPass(), 2);
  EXPECT_EQ(attribute(dav, "ScanDirectionKey"), QStringLiteral("1"));

  for (int64_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    scan(QStringLiteral("Za Dav"), 0, row);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(canvas->qeMeasurementPass(), 3);
    EXPECT_EQ(canvas->getSelectedRow(), row + 1);
    EXPECT_EQ(measuredOnPage(0), row * 4);  // the first pass stores nothing
    EXPECT_EQ(attribute(dav, "ScanDirectionKey"), QStringLiteral("2"));
    // The answer to the direction asks for the scan from the right.
    EXPECT_EQ(attribute(dav, "IndicatorLedKey"), QStringLiteral("IndicatorLedWait4RightScan"));

    scan(QStringLiteral("Za Dav"), 0, row);
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(measuredOnPage(0), (row + 1) * 4);
    EXPECT_EQ(canvas->qeMeasurementPass(), 2);
    EXPECT_EQ(attribute(dav, "ScanDirectionKey"), QStringLiteral("1"));
  }
  EXPECT_EQ(pagesCompleted, 1);
  EXPECT_LT(worstOnPage(printed, 0, 1), 0.5);
  EXPECT_TRUE(canvas->measurementComplete());
}

// The first pass of a row is a row check: its readings are not stored, so
// the page keeps naming the condition of the readings it holds, as the saved
// file does.
TEST_F(CanvasProcessingTest, ARowCheckOfTheSecondGenerationLeavesThePageUnderTheConditionItHolds) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(4, 1, 2, 4, 1);
  ASSERT_NO_FATAL_FAILURE(measureWithHandheld(printed, "Za Dav 2", "ScanningReflectanceDual"));
  const auto illumination = [&] {
    return printed.chart->getPageAtIndex(0)->getProperties().value(QStringLiteral("Illumination")).toString();
  };
  scan(QStringLiteral("Za Dav"), 0, 0);
  scan(QStringLiteral("Za Dav"), 0, 0);
  ASSERT_EQ(measuredOnPage(0), 4);
  EXPECT_EQ(illumination(), QStringLiteral("M1"));
  // The next row's check only, as where the user saves between the passes.
  scan(QStringLiteral("Za Dav"), 0, 1);
  ASSERT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(canvas->qeMeasurementPass(), 3);
  ASSERT_EQ(measuredOnPage(0), 4);
  EXPECT_EQ(illumination(), QStringLiteral("M1"));
  EXPECT_EQ(printed.chart->getMeasuredCondition(), 1);
}

// A chart never mixes conditions: with its first row read under M0, a row
// scanned once the panel says M1 (another workflow set it) is refused with
// the wrong-condition message, stores nothing and leaves the page's
// condition; under M0 again the same row is taken.
TEST_F(CanvasProcessingTest, AReadingUnderAnotherConditionThanTheChartsIsRefused) {
  TheDeviceSelection::CurrentMMode = 0;
  const auto printed = makeChart(6, 1, 3, 4, 0);
  ASSERT_NO_FATAL_FAILURE(measureWithHandheld(printed, "Za Dav 3", "ScanningReflectance"));
  scan(QStringLiteral("Za Dav 3"), 0, 0);
  ASSERT_EQ(measuredOnPage(0), 4);
  ASSERT_EQ(printed.chart->getMeasuredCondition(), 0);
  messages.clear();
  TheDeviceSelection::CurrentMMode = 1;
  scan(QStringLiteral("Za Dav 3"), 0, 1);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), H::kvWrongCondition);
  EXPECT_EQ(measuredOnPage(0), 4);
  EXPECT_EQ(canvas->getSelectedRow(), 2);
  EXPECT_EQ(printed.chart->getMeasuredCondition(), 0);
  messages.clear();
  TheDeviceSelection::CurrentMMode = 0;
  scan(QStringLiteral("Za Dav 3"), 0, 1);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(measuredOnPage(0), 8);
}

TEST_F(CanvasProcessingTest, AWrongOrShortRowStoresNothingAndKeepsTheRow) {
  const struct {
    int behaviour;
    int64_t message;
  } cases[] = {{KV_SIM_READ_WRONG_ROW, H::kvWrongRowMeasured}, {KV_SIM_READ_SHORT, H::kvWrongPatchCount}};
  const auto printed = makeChart(6, 1, 3, 4, 0);
  ASSERT_NO_FATAL_FAILURE(measureWithHandheld(printed, "Za Dav 3", "ScanningReflectance"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    messages.clear();
    NavigationBar::locked = true;
    KvSimulatorScriptNextReading("Za Dav 3", c.behaviour, 0);
    scan(QStringLiteral("Za Dav 3"), 0, 1 - 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), c.message);
    EXPECT_EQ(measuredOnPage(0), 0);
    EXPECT_EQ(canvas->getSelectedRow(), 1);
    EXPECT_FALSE(NavigationBar::locked);
    EXPECT_EQ(pagesCompleted, 0);
  }
  // The same row scanned properly afterwards is taken.
  messages.clear();
  scan(QStringLiteral("Za Dav 3"), 0, 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(measuredOnPage(0), 4);
  EXPECT_EQ(canvas->getSelectedRow(), 2);
}

TEST_F(CanvasProcessingTest, AnswersAreIgnoredUnlessMeasuringIsOnTheHostIsActiveAndTheLayoutFits) {
  const auto handheldChart = makeChart(6, 1, 2, 4, 0);
  const auto readerChart = makeChart(13, 1, 2, 4, 0);
  printPages(handheldChart);
  auto dav = handheld("Za Dav 3", "ScanningReflectance");
  ASSERT_NE(dav, nullptr);
  openCanvas();

  const struct {
    const char* what;
    bool measuring, hostActive;
    bool hostAnswers;
    const PrintedChart* chart;
  } cases[] = {
      {"measuring off", false, true, true, &handheldChart},
      {"host not active", true, false, true, &handheldChart},
      {"host does not answer", true, true, false, &handheldChart},
      {"reader chart", true, true, true, &readerChart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    show(*c.chart);
    canvas->setMeasurementActive(c.measuring);
    active = c.hostActive;
    if (!c.hostAnswers)
      canvas->isActive = nullptr;
    canvas->ZaDav2Updated();
    settle();
    messages.clear();
    scan(QStringLiteral("Za Dav 3"), 0, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(measuredOnPage(0), 0);
    EXPECT_EQ(canvas->getSelectedRow(), 1);
    canvas->isActive = [this] { return active; };
  }
}

TEST_F(CanvasProcessingTest, AnUncalibratedHandheldAsksForCalibrationAndStoresNothing) {
  const auto printed = makeChart(6, 1, 2, 4, 0);
  ASSERT_NO_FATAL_FAILURE(measureWithHandheld(printed, "Za Dav 3", "ScanningReflectance"));
  KvSimulatorSetCalibrated("Za Dav 3", false);
  settle();
  messages.clear();
  scan(QStringLiteral("Za Dav 3"), 0, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), H::kvNeedsCalibration);
  EXPECT_EQ(measuredOnPage(0), 0);
}

TEST_F(CanvasProcessingTest, TheChartReaderMeasuresThePageWhoseBarcodeItReadsInTheSelectedCondition) {
  TheDeviceSelection::CurrentMMode = 1;
  const auto printed = makeChart(13, 2, 3, 4, 1);
  printPages(printed);
  // The second generation reads all three conditions at once.
  ASSERT_NE(KvSimulatorAttach("Qe Sorta 2"), 0);
  settle();
  openCanvas();
  show(printed, 2);

  // The second page first: the canvas turns to it.
  for (const int64_t page : {1, 0, 1, 0}) {
    SCOPED_TRACE(page);
    KvSimulatorInsertChart(page);
    settle();
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(H::SortaBusy);
  }
  EXPECT_EQ(pagesCompleted, 4);
  EXPECT_EQ(readerActivity, (std::vector<bool>{true, false, true, false, true, false, true, false}));
  EXPECT_LT(worstOnPage(printed, 0, 1), 0.5);
  EXPECT_LT(worstOnPage(printed, 1, 1), 0.5);
  EXPECT_TRUE(canvas->measurementComplete());
  const auto conditions = printed.chart->getPageAtIndex(1)->getProperties();
  EXPECT_EQ(conditions.value(QStringLiteral("Device")).toString(), QStringLiteral("QeSorta 2"));
  EXPECT_EQ(conditions.value(QStringLiteral("UVMode")).toString(), QStringLiteral("0"));
  EXPECT_FALSE(NavigationBar::locked);
}

TEST_F(CanvasProcessingTest, AnotherChartInTheReaderIsCancelledAndStoresNothing) {
  const auto printed = makeChart(13, 2, 3, 4, 0);
  printPages(printed);
  // A page of another size, and a page of the same size that the chart does
  // not have (its barcode says page 4).
  std::vector<double> other(4 * 5 * 4, 0.3), third(3 * 4 * 4, 0.5);
  KvSimulatorAddPage(4, 5, other.data());
  KvSimulatorAddPage(3, 4, third.data());
  ASSERT_NE(KvSimulatorAttach("Qe Sorta"), 0);
  settle();
  openCanvas();
  show(printed);
  for (const int64_t page : {2, 3}) {
    SCOPED_TRACE(page);
    messages.clear();
    KvSimulatorInsertChart(page);
    settle();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), H::kvWrongTarget);
    EXPECT_EQ(measuredOnPage(0), 0);
    EXPECT_EQ(measuredOnPage(1), 0);
    EXPECT_FALSE(H::SortaBusy);  // the cancel was answered
    EXPECT_EQ(pagesCompleted, 0);
    KvSimulatorRemoveChart();
    settle();
  }
}

TEST_F(CanvasProcessingTest, ACancelOfAnEarlierRunDoesNotSilenceTheNextReaderRun) {
  const auto printed = makeChart(13, 1, 3, 4, 0);
  printPages(printed);
  ASSERT_NE(KvSimulatorAttach("Qe Sorta"), 0);
  settle();
  openCanvas();
  show(printed);
  canvas->setCancelled(true);  // a cancel that never reached a run
  KvSimulatorScriptCommandFailure("Qe Sorta", "Measure", KV_RESULT_FAILED);
  KvSimulatorInsertChart(0);
  settle();
  EXPECT_FALSE(canvas->userDidCancel());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), H::kvScanFailed);
  EXPECT_EQ(measuredOnPage(0), 0);
}

TEST_F(CanvasProcessingTest, SerialReadingsFillThePagePatchByPatchAndANewPassStartsAtThePagesFirstPatch) {
  // Two pages of one row and two columns: the second page holds patches 2 and 4.
  const auto printed = makeChart(4, 2, 1, 2, 0);
  openCanvas();
  show(printed, 2);
  canvas->setPageIndex(1);
  EXPECT_EQ(canvas->selectedPatch(), 2);
  const auto page = printed.chart->getPageAtIndex(1);
  const auto reading = [](double L) {
    return std::make_shared<KvColorRef>(QVector<double>{L, 1, 2}, Vantor::kvColorSpaceLab);
  };
  OculaModule::sendMeasurement(reading(40));
  EXPECT_EQ(canvas->selectedPatch(), 4);
  OculaModule::sendMeasurement(reading(60));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(canvas->getAveragingIndex(), 1);
  EXPECT_EQ(canvas->getCurrentPageIndex(), 1);
  EXPECT_EQ(canvas->selectedPatch(), 2);
  canvas->setAveragingIndex(0);
  EXPECT_NEAR(page->getPatchAtGridPosition(0, 0)->getMeasuredValue()->getCoordinates().value(0), 40, 1e-9);
  EXPECT_NEAR(page->getPatchAtGridPosition(0, 1)->getMeasuredValue()->getCoordinates().value(0), 60, 1e-9);
  EXPECT_EQ(beeps, 2);

  // Switched off: nothing reaches the chart.
  canvas->setMeasurementActive(false);
  canvas->setAveragingIndex(1);
  OculaModule::sendMeasurement(reading(50));
  EXPECT_EQ(page->getPatchAtGridPosition(0, 0)->getMeasuredValue(), nullptr);
}

} // namespace
