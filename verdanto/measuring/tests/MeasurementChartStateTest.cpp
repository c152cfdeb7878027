// The canvas's own state: registrations, the chart and its pages, the row,
// the averaging pass and clearing, as the host drives them.
#include "CanvasFixture.h"

#include "KvDeviceCenter.h"
#include "OculaModule.h"

using namespace canvastest;

namespace {

// Drives a MeasurementChart canvas by direct calls and checks both its state and what it announces
// to its host. Each test opens the canvas and, where it needs a chart, builds one with makeChart
// and hands it over with show or setMeasurementGrid. The announcements collect in the vectors
// averaging, pagesShown and rowsSelected, which a test empties just before the step it wants to
// observe. Pages and passes are indexed from 0, while rows and the announced page numbers count
// from 1.
class CanvasStateTest : public CanvasTest {};

// Every patch of the chart measured as its reference, in the current pass.
void fill(const PrintedChart& printed) {
  for (const auto& patch : printed.chart->getMeasuredPatches(true))
    patch->setMeasuredValue(patch->getReferenceValue(), QColor(1, 2, 3), nullptr);
}

// Goes through the observers, as the key is not known here. The cast matters: the canvas has
// several base classes, and the pointer to one of them can differ from the pointer to the whole
// object.
bool registeredForResponses(MeasurementChart* c) {
  for (const auto& [key, observer] : KvDeviceCenter::commandResponseObserverMap())
    if (observer == static_cast<KvDeviceCommandResponseObserver*>(c))
      return true;
  return false;
}
bool registeredForChanges(MeasurementChart* c) {
  for (const auto& [key, observer] : KvDeviceCenter::deviceObserverMap())
    if (observer == static_cast<KvDeviceObserver*>(c))
      return true;
  return false;
}

TEST_F(CanvasStateTest, OpenListensToTheInstrumentsAndTheSerialInstrumentAndCloseStopsIt) {
  openCanvas();
  EXPECT_EQ(canvas->background(), QColor(0, 0, 0));
  // Opening announces pass 0 once, before there is a chart; the layout is -1 until one is set.
  EXPECT_EQ(averaging, std::vector<int64_t>{0});
  EXPECT_EQ(canvas->layoutType(), -1);
  EXPECT_TRUE(registeredForResponses(canvas.get()));
  EXPECT_TRUE(registeredForChanges(canvas.get()));
  EXPECT_EQ(OculaModule::Receivers().count(static_cast<OculaMeasurementReceiver*>(canvas.get())), 1);

  // Closing ends all three registrations while the canvas object itself lives on.
  canvas->Event_Close();
  EXPECT_FALSE(registeredForResponses(canvas.get()));
  EXPECT_FALSE(registeredForChanges(canvas.get()));
  EXPECT_EQ(OculaModule::Receivers().count(static_cast<OculaMeasurementReceiver*>(canvas.get())), 0);
}

TEST_F(CanvasStateTest, AChartShowsItsFirstPageWithRowOneAndManualRowsOnlyForTheHandheld) {
  const struct {
    int32_t layout;
    bool manual;
  } cases[] = {{3, true}, {4, true}, {5, true}, {6, true}, {8, false}, {13, false}, {14, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    openCanvas();
    // Emptied after opening, so that only what showing the chart announces is compared.
    pagesShown.clear();
    rowsSelected.clear();
    const auto printed = makeChart(c.layout, 3, 2, 4, 0);
    show(printed);
    EXPECT_EQ(canvas->layoutType(), c.layout);
    EXPECT_EQ(canvas->getCanManuallySelectRow(), c.manual);
    EXPECT_EQ(canvas->getCurrentPageIndex(), 0);
    EXPECT_EQ(canvas->getSelectedRow(), 1);
    // The first page, index 0, is announced as page 1 of 3.
    EXPECT_EQ(pagesShown, (std::vector<std::pair<int64_t, int64_t>>{{1, 3}}));
    ASSERT_FALSE(rowsSelected.empty());
    EXPECT_EQ(rowsSelected.back(), 1);
    // A chart without patch sizes is drawn with the default cell.
    EXPECT_EQ(canvas->absolutePatchHeight(), 10);
    EXPECT_EQ(canvas->absolutePatchWidth(), 12);
    canvas->Event_Close();
  }
}

TEST_F(CanvasStateTest, PagesMoveWithTheirChartWideRowNumbersAndAnIndexOutsideShowsNoPage) {
  openCanvas();
  const auto printed = makeChart(4, 3, 2, 4, 0);
  canvas->setMeasurementGrid(printed.chart, 2);
  EXPECT_EQ(canvas->getCurrentPageIndex(), 2);
  EXPECT_EQ(rowsSelected.back(), 5);  // the third page's first row on the chart

  // The row is given within the page and announced across the chart. With two rows to a page, row
  // 2 of page index 2 is 2 * 2 + 2 = 6.
  canvas->setSelectedRow(2);
  EXPECT_EQ(rowsSelected.back(), 6);
  rowsSelected.clear();
  pagesShown.clear();
  // Leaving page index 2 resets its row, announced as 2 * 2 + 1 = 5; page index 1 then begins at 1
  // * 2 + 1 = 3.
  canvas->setPageIndex(1);
  // The old page's row 1 first, then the new page and its first row.
  EXPECT_EQ(rowsSelected, (std::vector<int64_t>{5, 3}));
  EXPECT_EQ(pagesShown, (std::vector<std::pair<int64_t, int64_t>>{{2, 3}}));

  // One index below zero and one just past the last, which is 2. Neither is clamped to a valid
  // page: the host hears 0 of 0 and page() is null.
  for (int64_t outside : {int64_t(-5), int64_t(3)}) {
    pagesShown.clear();
    canvas->setPageIndex(outside);
    EXPECT_EQ(pagesShown, (std::vector<std::pair<int64_t, int64_t>>{{0, 0}}));
    EXPECT_EQ(canvas->page(), nullptr);
  }

  pagesShown.clear();
  rowsSelected.clear();
  averaging.clear();
  // Taking the chart away announces pass 0 but no page and no row.
  canvas->setMeasurementGrid(nullptr, -1);
  EXPECT_EQ(canvas->getTarget(), nullptr);
  EXPECT_EQ(averaging, std::vector<int64_t>{0});
  EXPECT_TRUE(pagesShown.empty());
  EXPECT_TRUE(rowsSelected.empty());
  // Without a chart a page index is ignored silently, unlike an index outside an existing chart,
  // which announces 0 of 0.
  canvas->setPageIndex(0);
  EXPECT_TRUE(pagesShown.empty());
  EXPECT_EQ(canvas->getPageCount(), 0);
  // No chart does not count as a completed one.
  EXPECT_FALSE(canvas->measurementComplete());
}

TEST_F(CanvasStateTest, ClearingThePageKeepsThePassAndClearingAllReturnsToTheFirst) {
  openCanvas();
  const auto printed = makeChart(4, 1, 2, 2, 0);
  show(printed, 2);
  // Set before fill, which writes into the pass that is current.
  canvas->setAveragingIndex(1);
  fill(printed);
  ASSERT_EQ(measuredOnPage(0), 4);
  // Row 2 and the import mark differ from what clearing leaves, so the checks below can tell that
  // both were reset.
  canvas->setSelectedRow(2);
  canvas->wasImported = true;

  canvas->clearPageMeasurements();
  EXPECT_EQ(canvas->getAveragingIndex(), 1);
  EXPECT_EQ(canvas->getSelectedRow(), 1);
  EXPECT_FALSE(canvas->wasImported);
  EXPECT_EQ(measuredOnPage(0), 0);

  canvas->setAveragingIndex(0);
  fill(printed);
  ASSERT_EQ(measuredOnPage(0), 4);
  canvas->setSelectedRow(2);
  canvas->wasImported = true;
  // The pass is 0 already, so the 0 announced after this is the sign that clearing all sets the
  // pass itself.
  averaging.clear();
  canvas->clearAllMeasurements();
  EXPECT_EQ(canvas->getAveragingIndex(), 0);
  EXPECT_EQ(averaging, std::vector<int64_t>{0});
  EXPECT_EQ(canvas->getSelectedRow(), 1);
  EXPECT_FALSE(canvas->wasImported);
  EXPECT_EQ(measuredOnPage(0), 0);
}

// The chart's first row is on its first page: clearing every measurement
// while a later page is shown starts there again.
TEST_F(CanvasStateTest, ClearingAllShowsTheFirstPageAgain) {
  openCanvas();
  const auto printed = makeChart(4, 3, 2, 2, 0);
  show(printed, 1);
  // Moves off the first page and its first row, so that clearing has both to bring back.
  canvas->setPageIndex(2);
  canvas->setSelectedRow(2);
  pagesShown.clear();
  canvas->clearAllMeasurements();
  EXPECT_EQ(canvas->getCurrentPageIndex(), 0);
  EXPECT_EQ(canvas->getSelectedRow(), 1);
  EXPECT_FALSE(pagesShown.empty());
  // On the first page already, the page stays as it is.
  pagesShown.clear();
  // Clearing again on page index 0 announces no page, so the host is not told of a change that did
  // not happen.
  canvas->clearAllMeasurements();
  EXPECT_EQ(canvas->getCurrentPageIndex(), 0);
  EXPECT_TRUE(pagesShown.empty());
}

TEST_F(CanvasStateTest, TheAveragingIndexIsAnnouncedEveryTimeAndHandedToTheChart) {
  openCanvas();
  const auto printed = makeChart(6, 1, 2, 2, 0);
  show(printed, 3);
  EXPECT_EQ(printed.chart->getNumberOfAveragingPasses(), 3);
  averaging.clear();
  canvas->setAveragingIndex(1);
  // The same index a second time is announced again; a host must not take an announcement for a
  // change.
  canvas->setAveragingIndex(1);
  EXPECT_EQ(averaging, (std::vector<int64_t>{1, 1}));
  EXPECT_EQ(printed.chart->getAveragingIndex(), 1);
  // Back to 0 so that the increment has a known result, 0 + 1 = 1. The announcement of this step
  // is dropped before the increment.
  canvas->setAveragingIndex(0);
  averaging.clear();
  canvas->incrementAveragingIndex();
  EXPECT_EQ(averaging, std::vector<int64_t>{1});
  EXPECT_EQ(printed.chart->getAveragingIndex(), 1);
}

} // namespace
