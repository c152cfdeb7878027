// A scanning-table run on the canvas: every row of the page commanded in
// turn from the taught corners, the next page left to the user, a cancel
// that lands, a cancel left over from an earlier run, and missing corners.
#include "CanvasFixture.h"

#include "NavigationBar.h"
#include "TarvoCoordinate.h"

using namespace canvastest;
namespace H = KvDeviceHelper;

namespace {

class ScanningTableTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    TarvoCoordinate::ClearPositions();
    printed = makeChart(8, 2, 3, 4, 0);
    printPages(printed);
    ASSERT_NE(KvSimulatorAttach("Qe Tarvo"), 0);
    KvSimulatorSetTablePage(0);
    auto table = H::getQeTarvo();
    ASSERT_NE(table, nullptr);
    table->doCalibrate();
    H::setTarvoMeasurementMode(QStringLiteral("ScanningReflectance"), QStringLiteral("Measuring"));
    settle();
    listener.watchCommands(QStringLiteral("Qe Tarvo"));
  }
  void TearDown() override {
    TarvoCoordinate::ClearPositions();
    CanvasTest::TearDown();
  }
  // The corners as the set-up takes them from the table: its own texts.
  void teachCorners() {
    const int64_t corners[3][2] = {{0, 0}, {printed.rows - 1, 0}, {printed.rows - 1, printed.columns - 1}};
    for (int64_t k = 0; k < 3; ++k) {
      double x = 0, y = 0;
      KvSimulatorTablePatchPosition(corners[k][0], corners[k][1], &x, &y);
      TarvoCoordinate::make(QString::number(x), QString::number(y), k);
    }
  }
  void openWithTableEvents() {
    openCanvas();
    canvas->tarvoMeasuring = [this](bool b) { tableMeasuring.push_back(b); };
    show(printed);
  }
  PrintedChart printed;
  instest::Listener listener;
  std::vector<bool> tableMeasuring;
};

TEST_F(ScanningTableTest, ARunMeasuresEveryRowOfThePageAndStopsAtItsEnd) {
  teachCorners();
  openWithTableEvents();
  NavigationBar::locked = true;
  canvas->measureQeTarvoChart();
  settle();
  ASSERT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(listener.sent(QStringLiteral("Measure")).size(), 3u);
  EXPECT_EQ(measuredOnPage(0), 12);
  EXPECT_LT(worstOnPage(printed, 0, 0), 0.5);
  EXPECT_EQ(pagesCompleted, 1);
  EXPECT_FALSE(NavigationBar::locked);
  // The next page waits for the user to place it.
  EXPECT_EQ(canvas->getCurrentPageIndex(), 1);
  // The table stopped with the page: nothing is left for Cancel to stop.
  EXPECT_EQ(tableMeasuring, (std::vector<bool>{true, true, true, false}));
  const auto conditions = printed.chart->getPageAtIndex(0)->getProperties();
  EXPECT_EQ(conditions.value(QStringLiteral("Device")).toString(), QStringLiteral("QeTarvo"));

  KvSimulatorSetTablePage(1);
  canvas->measureQeTarvoChart();
  settle();
  EXPECT_TRUE(messages.empty());
  EXPECT_LT(worstOnPage(printed, 1, 0), 0.5);
  EXPECT_TRUE(canvas->measurementComplete());
  // So does the whole chart.
  ASSERT_FALSE(tableMeasuring.empty());
  EXPECT_FALSE(tableMeasuring.back());
}

TEST_F(ScanningTableTest, ACancelThatLandsSendsTheTableHomeAndClearsThePage) {
  teachCorners();
  openWithTableEvents();
  canvas->measureQeTarvoChart();
  // The user cancels while the first row is under way.
  canvas->setCancelled(true);
  settle();
  EXPECT_EQ(listener.sent(QStringLiteral("Measure")).size(), 1u);
  ASSERT_EQ(listener.sent(QStringLiteral("GoHome")).size(), 1u);
  EXPECT_TRUE(listener.sent(QStringLiteral("GoHome"))[0].arguments.contains(QStringLiteral("note=SetToHomePosition")));
  EXPECT_EQ(measuredOnPage(0), 0);
  EXPECT_EQ(canvas->getSelectedRow(), 1);
  EXPECT_FALSE(canvas->userDidCancel());
  EXPECT_EQ(tableMeasuring.back(), false);
}

TEST_F(ScanningTableTest, ACancelLeftFromAnEarlierRunDoesNotStopTheNextOne) {
  teachCorners();
  openWithTableEvents();
  canvas->setCancelled(true);  // never reached a stored row
  canvas->measureQeTarvoChart();
  settle();
  EXPECT_EQ(measuredOnPage(0), 12);
  EXPECT_TRUE(listener.sent(QStringLiteral("GoHome")).empty());
  EXPECT_EQ(pagesCompleted, 1);
}

TEST_F(ScanningTableTest, WithoutAllThreeCornersNothingIsSentAndTheUserIsSentToSetUp) {
  for (int64_t taught = 0; taught < 3; ++taught) {
    SCOPED_TRACE(taught);
    TarvoCoordinate::ClearPositions();
    for (int64_t k = 0; k < taught; ++k)
      TarvoCoordinate::make(QStringLiteral("10"), QStringLiteral("20"), k);
    openWithTableEvents();
    listener.clear();
    messages.clear();
    canvas->measureQeTarvoChart();
    settle();
    EXPECT_TRUE(listener.sent(QStringLiteral("Measure")).empty());
    EXPECT_EQ(messages, std::vector<int64_t>{H::kvTableNeedsSetup});
    EXPECT_TRUE(tableMeasuring.empty());
    canvas->Event_Close();
    canvas.reset();
  }
}

} // namespace
