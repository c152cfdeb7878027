// The printing half of the real engine, where it is there: the contracts the
// program relies on (settings read back as set, copies that carry what was
// set, page counts large enough for the patches).
#include "EngineFixture.h"
#include "KvProfilePrinterParams.h"
#include "KvTestChartGeneratorRef.h"

using namespace enginetest;

using RealPrinting = RealEngine;

TEST_F(RealPrinting, PrinterParametersCarryTheirSettings) {
  ASSERT_TRUE(engineHas("KvProfilePrinterParamsCreate")) << "the engine lacks KvProfilePrinterParamsCreate";
  ASSERT_TRUE(engineHas("KvBlackGenerationCreate")) << "the engine lacks KvBlackGenerationCreate";
  // Curve type 3 goes in here and is the value the black generation copy must report at the end.
  auto black = std::make_shared<KvBlackGenerationRef>(true, 0.5, 3, 10.0, 90.0);
  ASSERT_TRUE(black->isValid());
  QByteArray k, l;
  black->getPrecomputedPreseetCurve(k, l);
  EXPECT_GT(k.size(), 0);
  // Both output arrays are filled by one call and must come back equally long.
  EXPECT_EQ(k.size(), l.size());
  auto ink = std::make_shared<KvInkLimitRef>(9, 320);
  auto params = std::make_shared<KvProfilePrinterParams>();
  ASSERT_TRUE(params->isValid());
  params->SetColorSpace(9);
  params->SetBlackGeneration(black);
  params->SetInkLimit(ink);
  // The test gives up its own references before going on, so the copies read back below must come
  // from what the parameters object itself keeps.
  black.reset();
  ink.reset();
  params->SetMeasurementType(1);
  params->SetTableSizeAToB(2, 9);
  params->SetTableSizeBToA(2);
  params->SetProfileVersion(4);
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_TRUE(params->HasInkLimit());
  auto inkCopy = params->InkLimitCopy();
  ASSERT_TRUE(inkCopy);
  EXPECT_EQ(inkCopy->GetInkValue(), 320);
  auto blackCopy = params->BlackGenerationCopy();
  ASSERT_TRUE(blackCopy);
  EXPECT_EQ(blackCopy->GetCurveType(), 3);
}

TEST_F(RealPrinting, ChartGeneratorReadsBackItsSettings) {
  ASSERT_TRUE(engineHas("KvTestChartGeneratorCreate")) << "the engine lacks KvTestChartGeneratorCreate";
  QVector<KvColorRefPtr> patches;
  // The first channel runs from 0 to 99, which makes the 100 patches distinct.
  for (int i = 0; i < 100; ++i)
    patches << std::make_shared<KvColorRef>(QVector<double>{double(i), 0, 0, 0}, 9);
  KvTestChartGeneratorRef chart(&patches);
  ASSERT_TRUE(chart.isValid());
  chart.SetInstrumentLayoutType(4);
  chart.SetDimensionsUnit(0);
  chart.SetPaperFormat(2);
  chart.SetPaperOrientation(0);
  // Four different margins, in the order top, left, bottom, right, so that two swapped sides would
  // show on reading back.
  chart.SetPrintMargins(0.5, 0.25, 0.75, 1.0);
  double top = 0, left = 0, bottom = 0, right = 0;
  chart.GetPrintMargins(top, left, bottom, right);
  EXPECT_DOUBLE_EQ(top, 0.5);
  EXPECT_DOUBLE_EQ(left, 0.25);
  EXPECT_DOUBLE_EQ(bottom, 0.75);
  EXPECT_DOUBLE_EQ(right, 1.0);
  EXPECT_EQ(chart.GetPaperFormat(), 2);
  EXPECT_EQ(chart.GetPatches().size(), 100);
  const int64_t perPage = chart.GetNumberPatchRows() * chart.GetNumberPatchColumns();
  // A page that holds no patches would make the capacity check below meaningless.
  ASSERT_GT(perPage, 0);
  // The page count has to be rounded up: with 30 patches per page, 3 pages hold only 90, so 4 are
  // needed.
  EXPECT_GE(chart.GetNumberOfPages() * perPage, 100);
}
