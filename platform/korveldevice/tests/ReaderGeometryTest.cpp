// The chart reader told the chart's geometry, or reading it from the
// chart's barcode, and the error carried back through it.
#include <string>
#include <vector>

#include "KvTestSupport.h"

using namespace kvtest;

namespace {

const char* const kGeometryKeys =
    "ChartType,IlluminationMode,NumberOfRows,NumberOfColumns,ChartWidth,LargeBarWidth,LargeBarHeight,"
    "DistanceToLargeBar,DistanceToFirstLineY,MarkerDistance,PatchWidth,PatchHeight,DistanceToFirstField";

class ReaderGeometry : public KvTest {
 protected:
  void SetUp() override {
    KvTest::SetUp();
    clearVirtualPress();
    KvSimulatorSetNoise(0);
    // Two rows of four patches, cyan tints.
    std::vector<double> page;
    for (int i = 0; i < 8; ++i) page.insert(page.end(), {0.125 * i, 0, 0, 0});
    KvSimulatorAddPage(2, 4, page.data());
  }
  void TearDown() override {
    rec.stop("Qe Sorta");
    KvTest::TearDown();
  }
  void attach(const char* model) {
    ASSERT_NE(KvSimulatorAttach(model), 0);
    rec.listen("Qe Sorta");
    run();
  }
  std::string attr(const char* key) {
    Str k(key);
    return text(KvDeviceGetAttributeForKeyAsString(device("Qe Sorta"), k));
  }
  int64_t send(const char* name, std::vector<std::string> args = {}) {
    size_t before = rec.to(name).size();
    command("Qe Sorta", name, std::move(args));
    run();
    auto all = rec.to(name);
    return all.size() > before ? all.back().code : -100;
  }
  int64_t geometry(const std::string& keys, const std::string& values) {
    return send("SetAttributes", {"keys", keys, "values", values});
  }
  Recorder rec;
};

TEST_F(ReaderGeometry, ANativeChartIsReadWithTheGeometrySentAndABarcodeChartReportsItsOwn) {
  attach("Qe Sorta 2");
  EXPECT_EQ(attr("IsXL"), "NO");
  EXPECT_EQ(attr("ChartInDevice"), "NO");
  EXPECT_EQ(attr("ChartType"), "BarcodeChartInfo");
  KvSimulatorInsertChart(0);
  run();
  EXPECT_EQ(attr("ChartInDevice"), "YES");

  // A native chart: the program's geometry, kept through the prescan.
  ASSERT_EQ(geometry(kGeometryKeys, "Native,1,2,4,210.5,3,6,4,12,1.5,6.35,6.35,10"), 0);
  EXPECT_EQ(attr("ChartType"), "Native");
  EXPECT_EQ(attr("ChartWidth"), "210.5");
  EXPECT_EQ(attr("IlluminationMode"), "1");
  ASSERT_EQ(send("Prescan"), 0);
  EXPECT_EQ(attr("NumberOfColumns"), "4");
  EXPECT_EQ(attr("ChartWidth"), "210.5");

  // A barcode chart: the prescan reads the geometry off the chart.
  ASSERT_EQ(geometry("ChartType,IlluminationMode", "BarcodeChartInfo,0"), 0);
  ASSERT_EQ(geometry("NumberOfRows,NumberOfColumns,ChartWidth", "9,9,100"), 0);
  ASSERT_EQ(send("Prescan"), 0);
  EXPECT_EQ(attr("NumberOfRows"), "2");
  EXPECT_EQ(attr("NumberOfColumns"), "4");
  EXPECT_EQ(attr("PatchWidth"), "6.35");
  EXPECT_EQ(attr("PatchHeight"), "6.35");
  EXPECT_EQ(attr("ChartWidth"), "45.4");  // two margins of 10 mm and four patches
  EXPECT_EQ(attr("BarcodeText"), "1 1");

  ASSERT_EQ(send("Measure"), 0);
  Answer a = rec.to("Measure").back();
  ASSERT_EQ(a.patches.size(), 8u);
  EXPECT_EQ(a.patches[7].colours.back().row, "1");
  EXPECT_EQ(attr("ChartInDevice"), "NO");  // ejected

  // A page under way is cancelled.
  KvSimulatorInsertChart(0);
  command("Qe Sorta", "Measure");
  command("Qe Sorta", "CancelMeasure");
  run();
  EXPECT_EQ(rec.to("CancelMeasure").back().code, 0);
  EXPECT_EQ(rec.to("Measure").back().code, KV_RESULT_CANCELLED);
  EXPECT_FALSE(rec.to("Measure").back().hasSet);

  // An error routed through the reader comes back on the confirmed setting.
  ASSERT_EQ(send("SetAttribute", {"key", "ChartType", "value", "BarcodeChartInfo", "ErrorCode", "-1.000000"}), 0);
  EXPECT_EQ(rec.to("SetAttribute").back().errorCode, "-1.000000");
  EXPECT_EQ(attr("ChartType"), "BarcodeChartInfo");
}

TEST_F(ReaderGeometry, BadGeometryIsRefusedAndChangesNothing) {
  attach("Qe Sorta XL");
  EXPECT_EQ(attr("IsXL"), "YES");
  ASSERT_EQ(geometry("NumberOfRows,NumberOfColumns", "2,4"), 0);
  const struct {
    const char* keys;
    const char* values;
  } bad[] = {
      {kGeometryKeys, "Native,1,2,4"},                      // fewer values than keys
      {"NumberOfRows", "3,5"},                              // more values than keys
      {"NumberOfRows,NumberOfColumns,", "3,5"},             // a trailing comma is one more key
      {"", ""},                                             // nothing at all
      {"NumberOfRows,NumberOfColumns", "3,-5"},             // a negative count
      {"NumberOfRows,ChartWidth", "3,wide"},                // no number
      {"NumberOfRows,PaperColour", "3,white"},              // a key the reader does not know
      {"ChartType,NumberOfRows", "Barcode,3"},              // a chart type it does not know
  };
  for (const auto& b : bad) {
    EXPECT_EQ(geometry(b.keys, b.values), KV_RESULT_BAD_ARGUMENT) << b.keys << " / " << b.values;
    EXPECT_EQ(attr("NumberOfRows"), "2");
    EXPECT_EQ(attr("NumberOfColumns"), "4");
  }
  EXPECT_EQ(send("SetAttributes", {"keys", "NumberOfRows"}), KV_RESULT_BAD_ARGUMENT);
  // Without a chart there is nothing to prescan or read.
  EXPECT_EQ(send("Prescan"), KV_RESULT_NO_CHART);
  EXPECT_EQ(send("Measure"), KV_RESULT_NO_CHART);
}

} // namespace
