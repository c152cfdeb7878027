/*
 * Takes the controller of a chart reader through its step sequence against a simulated instrument
 * and checks what its listener hears. A page normally runs 1, 301 (no chart yet), 302 (geometry),
 * 300 (prescan), 303 (mode), 4 (measure) and 305 (finished); errors lead to 6 and a cancel to 304.
 * Requests to the reader are followed by pump() before their outcome is checked, except where a
 * test needs the moment in between. Tests that start in the middle of the sequence jump there with
 * setStep().
 */
#include "instruments/tests/ConversationSupport.h"
#include "ExportedFunctions.h"
#include "instruments/QeSortaDeviceController.h"

using namespace convtest;
using KorvelDevice::QeSortaDeviceController;

namespace {

class ReaderRecorder : public Recorder<KorvelDevice::SortaDeviceControllerListener> {
 public:
  void deviceControllerDidPrescan(DeviceController*) override { ++prescans; }
  int prescans = 0;
};

// A native chart of the simulated print's first page.
SortaChartGeometry nativeChart(int rows, int columns) {
  SortaChartGeometry g;
  g.rowCount = rows;
  g.columnCount = columns;
  g.chartWidth = 210.5f;
  g.largeBarWidth = 3;
  g.largeBarHeight = 6.35f;
  g.distanceToLargeBar = 4;
  g.distanceToFirstLineY = 12;
  g.markerDistance = 1.5f;
  g.patchWidth = 6.35f;
  g.patchHeight = 6.35f;
  g.distanceToFirstField = 10;
  return g;
}

using ReaderConversation = SimulatedInstruments;

} // namespace

TEST(ReaderNumbers, WrittenAsADefaultTextStreamWritesThem) {
  EXPECT_EQ(KorvelDevice::streamNumberText(100.0f), "100");
  EXPECT_EQ(KorvelDevice::streamNumberText(210.5f), "210.5");
  // 6.35f is stored as about 6.3499999; rounded to six significant digits it is written as 6.35
  // again.
  EXPECT_EQ(KorvelDevice::streamNumberText(6.35f), "6.35");
  // Seven digits are one more than a default stream keeps, so 1234567 is rounded to 1.23457 and
  // takes an exponent.
  EXPECT_EQ(KorvelDevice::streamNumberText(1234567.0f), "1.23457e+06");
  EXPECT_EQ(KorvelDevice::streamNumberText(0), "0");
}

TEST_F(ReaderConversation, ChartInGeometryPrescanModeRowsFinished) {
  instrtest::attach("Qe Sorta");
  auto c = make<QeSortaDeviceController>();
  ReaderRecorder page;
  c->addListener(&page);
  ASSERT_EQ(page.lastStep(), 1u);
  c->proceed();
  ASSERT_EQ(page.lastStep(), 301u);  // waiting for the chart
  instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), 0);
  pump();
  ASSERT_EQ(page.lastStep(), 302u);

  // The simulated print's page: rows and columns as the reader reads them.
  SortaChartGeometry geometry = nativeChart(1, 1);
  {
    // A barcode chart reads its geometry back: use it to learn the page.
    SortaChartGeometry barcode;
    barcode.barcodeChart = true;
    c->setChartGeometry(barcode);
    pump();
    ASSERT_EQ(page.lastStep(), 300u);
    c->prescan();
    pump();
    ASSERT_EQ(page.prescans, 1);
    // The prescan found the page's real size, which replaces the 1 x 1 above, so the row check
    // below and the native chart sent later both use it.
    geometry.rowCount = c->rowCount();
    geometry.columnCount = c->chartGeometry().columnCount;
    ASSERT_GT(geometry.rowCount, 1);
    EXPECT_FLOAT_EQ(c->chartGeometry().patchWidth, 6.35f);
  }
  c->proceed();
  ASSERT_EQ(page.lastStep(), 303u);
  c->setMode(c->modes().front());
  pump();
  EXPECT_FALSE(page.modes.empty());
  c->proceed();
  ASSERT_EQ(page.lastStep(), 4u);
  EXPECT_EQ(c->currentRow(), 0);
  c->measure();
  pump();
  ASSERT_EQ(page.readings.size(), 1u);
  // One measure reads the whole page as one set, and rows count from 0, so the last row is one
  // less than the row count.
  EXPECT_EQ(page.lastRow, geometry.rowCount - 1);
  EXPECT_EQ(page.lastStep(), 305u);
  EXPECT_TRUE(page.errors.empty());
  c->proceed();
  EXPECT_EQ(page.lastStep(), 1u);

  // A native chart is sent with its numbers as a text stream writes them.
  instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), 0);
  pump();
  // The chart is already inside, so step 1 goes straight to 302; the first time round, with no
  // chart, it stopped at 301.
  c->proceed();
  ASSERT_EQ(page.lastStep(), 302u);
  c->setChartGeometry(geometry);
  pump();
  EXPECT_EQ(page.lastStep(), 300u);
  EXPECT_EQ(c->device()->stringAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeChartWidth()), "210.5");
  EXPECT_TRUE(page.errors.empty());
  // page is declared after c and so destroyed before it; the controller must let go of the pointer
  // first.
  c->removeListener(&page);
}

TEST_F(ReaderConversation, ADualScanEndsAfterTwoPassesWithoutM1AndThreeWithIt) {
  struct Case {
    const char* model;
    bool m1;
    int passes;
  };
  for (const Case& k : {Case{"Qe Sorta", false, 2}, Case{"Qe Sorta 2", true, 3}}) {
    SCOPED_TRACE(k.model);
    instrtest::attach(k.model);
    auto c = make<QeSortaDeviceController>();
    ReaderRecorder page;
    c->addListener(&page);
    EXPECT_EQ(c->hasIllumination(), k.m1);
    SortaChartGeometry barcode;
    barcode.barcodeChart = true;
    barcode.dualScan = true;
    // With two passes, pass 1 falls back to step 4 and pass 2 ends at 305; with three, passes 1
    // and 2 fall back and pass 3 ends.
    for (int pass = 1; pass <= k.passes; ++pass) {
      SCOPED_TRACE(pass);
      instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), 0);
      pump();
      c->setStep(302, false);
      c->setChartGeometry(barcode);
      pump();
      c->prescan();
      pump();
      c->setStep(303, false);
      c->proceed();
      c->measure();
      pump();
      EXPECT_EQ(page.lastStep(), pass < k.passes ? 4u : 305u);
    }
    // The count starts again once the last pass is done; a leftover would cut the next dual scan
    // short.
    EXPECT_EQ(c->passCount(), 0);
    EXPECT_TRUE(page.errors.empty());
    c->removeListener(&page);
    c.reset();
    instrtest::detachAndSettle();
  }
}

TEST_F(ReaderConversation, ErrorsTravelThroughTheReader) {
  instrtest::attach("Qe Sorta");
  auto c = make<QeSortaDeviceController>();
  ReaderRecorder page;
  c->addListener(&page);
  // No chart inside: the prescan fails with 19, reported once the reader has
  // taken the reset.
  c->setStep(300, false);
  c->prescan();
  pump();
  EXPECT_EQ(page.errors, std::vector<int>{19});
  EXPECT_EQ(page.lastStep(), 6u);
  EXPECT_EQ(c->device()->stringAttributeForKey(KorvelDevice::kKvDeviceQeSortaAttributeChartType()),
            KorvelDevice::kKvDeviceQeSortaChartTypeBarcodeChartInfo());
  // A chart without rows.
  c->measure();
  // No pump() comes before this check: measure() reports -1 itself, without a round trip through
  // the reader.
  EXPECT_EQ(page.errors.back(), -1);
  // The carried code of -1 in "%f" text.
  c->reportErrorThroughDevice(-1);
  pump();
  EXPECT_EQ(page.errors.back(), -1);
  // Code 0 carries nothing.
  const size_t before = page.errors.size();
  c->reportErrorThroughDevice(0);
  pump();
  EXPECT_EQ(page.errors.size(), before);
  // A failed reading.
  instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), 0);
  pump();
  SortaChartGeometry g = nativeChart(3, 4);
  c->setStep(302, false);
  c->setChartGeometry(g);
  pump();
  // The scripted 41 has to reach the listener unchanged; the chart has rows now, so measure() gets
  // past its own -1 check.
  instrtest::kvCall(VDT_FN(KvSimulatorScriptNextReading), "Qe Sorta", 3, 41);
  c->setStep(4, false);
  c->measure();
  pump();
  EXPECT_EQ(page.errors.back(), 41);
  EXPECT_EQ(page.lastStep(), 6u);
  c->removeListener(&page);
}

// A pass cancelled while the reader still reads the page: the cancel ends
// the pass, and the reader's later answer to the measure it gave up is no
// error of the pass.
TEST_F(ReaderConversation, AMeasureCancelledUnderWayEndsThePassWithoutAnError) {
  instrtest::attach("Qe Sorta");
  auto c = make<QeSortaDeviceController>();
  ReaderRecorder page;
  c->addListener(&page);
  instrtest::kvCall(VDT_FN(KvSimulatorInsertChart), 0);
  pump();
  c->setStep(302, false);
  c->setChartGeometry(nativeChart(3, 4));
  pump();
  c->setStep(4, false);
  c->measure();
  // No pump() between the two calls: the cancel has to go out before the measure is answered, or
  // the pass would end normally.
  c->cancelMeasurement();
  pump();
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(page.errors.empty()) << page.errors.front();
  EXPECT_EQ(page.lastStep(), 304u);
  EXPECT_TRUE(page.readings.empty());
  c->removeListener(&page);
}

TEST_F(ReaderConversation, StepTable) {
  instrtest::attach("Qe Sorta");
  auto c = make<QeSortaDeviceController>();
  // {1, 301} holds because no chart is inside, and {4, 305} because no dual scan is under way.
  const std::pair<DeviceControllerStep, DeviceControllerStep> cases[] = {
      {1, 301}, {301, 302}, {302, 300}, {300, 303}, {303, 4}, {4, 305}, {5, 304}, {6, 1}, {304, 1}, {305, 1}};
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(from);
    c->setStep(from, false);
    c->proceed();
    EXPECT_EQ(c->currentStep(), to);
  }
  for (DeviceControllerStep from : {0u, 2u, 3u, 306u}) {
    c->setStep(from, false);
    EXPECT_THROW(c->proceed(), KorvelDevice::DeviceException);
  }
  // In 301 only the exact "YES" moves on.
  c->setStep(301, false);
  instrtest::setAttribute("Qe Sorta", "ChartInDevice", "yes");
  pump();
  EXPECT_EQ(c->currentStep(), 301u);
  instrtest::setAttribute("Qe Sorta", "ChartInDevice", "YES");
  pump();
  // The attribute change alone moved the step on; proceed() was not called.
  EXPECT_EQ(c->currentStep(), 302u);
  EXPECT_TRUE(c->isChartInDevice());
}
