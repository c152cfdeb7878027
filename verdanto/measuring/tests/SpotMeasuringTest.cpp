// The handheld in a spot mode: one reading fills the selected patch, the
// selection walks the page row by row, and the page's last patch starts the
// next averaging pass on the first page.
#include "CanvasFixture.h"

#include "KvDeviceRef.h"

using namespace canvastest;

namespace {

class SpotMeasuringTest : public CanvasTest {};

TEST_F(SpotMeasuringTest, EachReadingFillsTheSelectedPatchAndTheLastStartsTheNextPass) {
  const auto printed = makeChart(4, 1, 2, 2, 0);
  printPages(printed);
  auto dav = handheld("Za Dav 2", "SingleReflectance");
  ASSERT_NE(dav, nullptr);
  openCanvas();
  show(printed, 2);
  canvas->ZaDav2Updated();
  settle();
  EXPECT_EQ(canvas->qeMeasurementPass(), 0);
  const auto page = printed.chart->getPageAtIndex(0);

  // Row by row across the page.
  const int64_t cells[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(testing::Message() << cell[0] << "," << cell[1]);
    EXPECT_EQ(canvas->selectedPatch(), page->getPatchAtGridPosition(cell[0], cell[1])->getIndex());
    KvSimulatorSetHandheldPosition(0, cell[0], cell[1]);
    KvSimulatorTriggerReading("Za Dav");
    settle();
    ASSERT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(attribute(dav, "IndicatorLedKey"), QStringLiteral("IndicatorLedSucceeded"));
  }
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(canvas->getAveragingIndex(), 1);
  EXPECT_EQ(canvas->selectedPatch(), page->getPatchAtGridPosition(0, 0)->getIndex());
  canvas->setAveragingIndex(0);
  EXPECT_LT(worstOnPage(printed, 0, 0), 0.5);
  // The single-reading path ends no page.
  EXPECT_EQ(pagesCompleted, 0);
}

} // namespace
