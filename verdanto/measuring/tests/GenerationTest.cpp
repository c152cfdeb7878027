// The chart built for the selected row: the calls to the engine's chart
// generator in their order (recording engine), and the charts the real
// engine lays out.
#include "ChartsFixture.h"

#include "ConfigurationUtilities.h"
#include "KvDeviceHelper.h"
#include "kvCheckButton.h"
#include "kvPopupMenu.h"

#include <QLabel>

#include <algorithm>
#include <cstring>

using namespace chartstest;

namespace {

// Replaces the engine by one that records its calls, so the tests can compare their order and
// arguments without a real layout.
class GenerationOrder : public ChartsTest {
 protected:
  void SetUp() override {
    ChartsTest::SetUp();
    // The fake engine has to be in place before colours are made and handed to it. The four
    // colours are why the expected calls below begin with "Create 4".
    useFakeEngineWithProfiles();
    std::vector<int64_t> colours;
    for (int i = 0; i < 4; ++i)
      colours.push_back(enginetest::makeColour(9, {double(i * 10), 20, 30, 0}));
    enginetest::setHandles("KvChartCreateAdv", colours);
  }
  // The generator's calls of the last chart, from its creation to the margins,
  // without the handle: "SetPaperFormat 3".
  static QStringList generatorCalls() {
    const QStringList all = enginetest::calls();
    // The last creation wins, since earlier selections on the same page may have made charts too.
    // With no creation at all the list comes back empty.
    int start = -1;
    for (int i = 0; i < all.size(); ++i)
      if (all[i].startsWith("KvTestChartGeneratorCreate "))
        start = i;
    QStringList out;
    if (start < 0)
      return out;
    for (int i = start; i < all.size(); ++i) {
      const QString& c = all[i];
      if (!c.startsWith("KvTestChartGeneratorSet") && !c.startsWith("KvTestChartGeneratorCreate "))
        continue;
      // A call such as "KvTestChartGeneratorSetPaperFormat 17 3" loses its prefix and the handle
      // 17 and becomes "SetPaperFormat 3". The creation call keeps just its last argument, the
      // number of colours.
      QStringList parts = c.split(' ');
      const QString name = parts.takeFirst().mid(int(strlen("KvTestChartGenerator")));
      if (name != "Create" && !parts.isEmpty())
        parts.removeFirst();
      out << (name + (name == "Create" ? QString(" %1").arg(parts.last()) : parts.isEmpty() ? "" : " " + parts.join(' ')));
      // The margins close the sequence under test, so later setters are left out.
      if (name == "SetPrintMargins")
        break;
    }
    return out;
  }
};

// One selection on the page and the calls it must lead to. The two device numbers are the
// generations put into KvDeviceHelper, and patchCalls holds just the calls that set the patch
// size.
struct OrderCase {
  const char* title;
  int family;
  qint64 zaDav, qeSorta;
  bool legacy;
  int patchRow;
  QStringList patchCalls;
  int layout;
  int barcode;
};

} // namespace

TEST_F(GenerationOrder, CallsInOrderForEveryLayout) {
  // These calls are the same in every case. The unit goes back to 0 before the margins, which
  // matters in the first case, where it was switched to 1 for the patch size.
  const QStringList tail = {"SetTestChartName \"Profile 917 Patches\"", "SetDimensionsUnit 0", "SetPaperFormat 2",
                            "SetPaperOrientation 1", "SetPrintMargins 0.5 0.5 0.5 0.5"};
  // Patch rows 0, 1 and 2 give 0, 25 and 50 percent. The exception is the smallest size on a third
  // generation outside legacy mode, which gives 75 in unit 1. Legacy mode also changes that
  // handheld's layout from 6 to 4, and both readers switch the barcode on.
  const OrderCase cases[] = {
      {"third generation, minimum", 0, 3, 0, false, 0,
       {"SetDimensionsUnit 1", "SetPatchWidthPercent 75", "SetPatchHeightPercent 75"}, 6, 0},
      {"third generation, legacy", 0, 3, 0, true, 0, {"SetPatchWidthPercent 0", "SetPatchHeightPercent 0"}, 4, 0},
      {"third generation, medium", 0, 3, 0, false, 1, {"SetPatchWidthPercent 25", "SetPatchHeightPercent 25"}, 6, 0},
      {"first generation", 0, 1, 0, true, 0, {"SetPatchWidthPercent 0", "SetPatchHeightPercent 0"}, 3, 0},
      {"scanning table, large", 1, 0, 0, false, 2, {"SetPatchWidthPercent 50", "SetPatchHeightPercent 50"}, 8, 0},
      {"reader XL", 2, 0, 4, false, 0, {"SetPatchWidthPercent 0", "SetPatchHeightPercent 0"}, 14, 1},
      {"reader", 2, 0, 3, false, 1, {"SetPatchWidthPercent 25", "SetPatchHeightPercent 25"}, 13, 1},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Set before the page is made, so that it starts out with this case's instrument.
    KvDeviceHelper::LastUsedZaDav = c.zaDav;
    KvDeviceHelper::LastUsedQeSorta = c.qeSorta;
    auto& p = makePage(0, c.family);
    p.PageSize[0]->setListIndex(1);     // A4
    p.orientation[0]->setListIndex(1);  // Landscape
    if (c.legacy)
      p.CB_LegacyMode[0]->setValue(true);
    p.TargetList[0]->selectRow(1);      // Profile 917 Patches
    // The patch size is chosen last, so the last chart generated has all the settings of the case.
    p.PatchSize[0]->setListIndex(c.patchRow);
    QStringList expected = {"Create 4", QString("SetInstrumentLayoutType %1").arg(c.layout)};
    expected << c.patchCalls << QString("SetDSCABarcode %1").arg(c.barcode) << tail;
    // The copyright line comes right after the name.
    QStringList got = generatorCalls();
    ASSERT_GE(got.size(), 6);
    const int copyright = got.indexOf(QRegExp("SetCopyrightString .*"));
    ASSERT_EQ(copyright, got.indexOf(QRegExp("SetTestChartName .*")) + 1);
    got.removeAt(copyright);
    EXPECT_EQ(got, expected);
    ASSERT_TRUE(p.getHasTargetSelection());
  }
}

TEST_F(GenerationOrder, ChartColoursComeFromTheEngineWithAnInkLimitOf400) {
  auto& p = makePage(0, 1);
  ASSERT_TRUE(p.getHasTargetSelection());
  const QStringList limits = enginetest::calls("KvInkLimitCreate");
  ASSERT_FALSE(limits.isEmpty());
  // With four inks, a limit of 400 lets each of them reach 100 percent.
  EXPECT_EQ(limits.last(), "KvInkLimitCreate 9 400");
  const QStringList created = enginetest::calls("KvChartCreateAdv");
  ASSERT_FALSE(created.isEmpty());
  EXPECT_TRUE(created.last().startsWith("KvChartCreateAdv 10 ")) << created.last().toStdString();
  EXPECT_TRUE(created.last().endsWith(" 3 0 1000000")) << created.last().toStdString();
}

TEST_F(GenerationOrder, NoColoursNoFormatOrNoFamilyClear) {
  // An engine that makes no colours.
  enginetest::setHandles("KvChartCreateAdv", {});
  // The page is made after the engine's colours are taken away, so its very first selection
  // already fails to give a chart.
  auto& p = makePage(0, 1);
  EXPECT_FALSE(p.getHasTargetSelection());
  EXPECT_EQ(description(), "No target selected");
  EXPECT_FALSE(p.saveTestChart[0]->isEnabled());
  EXPECT_FALSE(p.printTestChart[0]->isEnabled());
  // Listeners must be told once per updateSelection, even when there was no chart before and there
  // is none after.
  const int before = targetSelectedCount;
  p.updateSelection();
  EXPECT_EQ(targetSelectedCount, before + 1);
}

TEST_F(GenerationOrder, UnknownRegionMeansNoFormatsAndNoChart) {
  ConfigurationUtilities::currentRegion = "XX";
  auto& p = makePage(0, 1);
  EXPECT_EQ(p.PageSize[0]->ListCount(), 0);
  EXPECT_EQ(p.PageSize[0]->ListIndex(), -1);
  // The targets are listed all the same; it is the empty list of paper formats that keeps the
  // generator from being called.
  EXPECT_EQ(p.TargetList[0]->rowCount(), 4);
  EXPECT_FALSE(p.getHasTargetSelection());
  EXPECT_EQ(enginetest::countOf("KvTestChartGeneratorCreate"), 0);
}

TEST_F(GenerationOrder, OptimisationWithoutAProfileNeverMakesAChart) {
  using vdt::measuring::OptimizationSource;
  auto book = std::make_shared<OptimizationSource>();
  book->title = "Book";
  // Counts how often the book's colours are asked for. Without a profile they can't be converted,
  // so the book must not even be read.
  int loads = 0;
  book->labColours = [&loads] { ++loads; return QVector<QVector<double>>{{50, 0, 0}}; };
  vdt::measuring::optimizationSources = [=] { return QVector<vdt::measuring::OptimizationSourcePtr>{book}; };
  auto& p = makePage(1, 1);
  EXPECT_FALSE(p.getHasTargetSelection());
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(p.selectionInfo[1]->text(), "No target selected");
  // Each target type has its own label, so the text for the profiling type must be untouched.
  EXPECT_EQ(p.selectionInfo[0]->text(), "No Selection");
}

// ---- The real engine

namespace {
// Here the real engine lays out the charts, so page counts, patch counts and barcodes are results
// and not recorded arguments.
class Generation : public ChartsTest {
 protected:
  void SetUp() override {
    ChartsTest::SetUp();
    useRealEngineWithProfiles();
  }
};
} // namespace

TEST_F(Generation, Profile917OnA4LandscapeCountsPagesAndPatches) {
  KvDeviceHelper::LastUsedZaDav = 3;
  auto& p = makePage(0, 0);
  p.PageSize[0]->setListIndex(1);
  p.orientation[0]->setListIndex(1);
  p.TargetList[0]->selectRow(1);
  const auto chart = p.getSelectedTarget();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->getTestChartName(), "Profile 917 Patches");
  EXPECT_EQ(chart->getMeasuredPatches(true).size(), 917);
  EXPECT_EQ(chart->getInstrumentLayoutType(), 6);
  ASSERT_TRUE(chart->chartBuilder);
  // Row 1 of the paper list, A4, is format 2 for the engine, while row 1 of the orientation list
  // stays 1.
  EXPECT_EQ(chart->chartBuilder->GetPaperFormat(), 2);
  EXPECT_EQ(chart->chartBuilder->GetPaperOrientation(), 1);
  EXPECT_GE(chart->getPageCount(), 1);
  EXPECT_EQ(description(), QString("%1 pages %2 patches").arg(chart->getPageCount()).arg(chart->getPatchCount()));
  EXPECT_TRUE(p.saveTestChart[0]->isEnabled());
  EXPECT_TRUE(p.printTestChart[0]->isEnabled());
  // Compares pointers: the page must hand out the selected chart itself and not a second one.
  EXPECT_EQ(p.getMeasurementGrid(), chart);
}

TEST_F(Generation, ReaderXLChartCarriesTheBarcode) {
  KvDeviceHelper::LastUsedQeSorta = 4;
  auto& p = makePage(0, 2);
  EXPECT_EQ(p.deviceType, "QeSorta 2 XL");
  p.TargetList[0]->selectRow(3);
  const auto chart = p.getSelectedTarget();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->getTestChartName(), "Profile 2989 Patches");
  EXPECT_EQ(chart->getInstrumentLayoutType(), 14);
  EXPECT_TRUE(chart->chartBuilder->IsDSCABarcodeEnabled());
  EXPECT_EQ(chart->getMeasuredPatches(true).size(), 2989);
}

TEST_F(Generation, ColourBookBecomesAChartOfItsSwatchesInTheProfile) {
  using vdt::measuring::OptimizationSource;
  auto book = std::make_shared<OptimizationSource>();
  book->title = "Three";
  book->labColours = [] { return QVector<QVector<double>>{{80, 0, 0}, {50, 40, 20}, {30, -10, -30}}; };
  vdt::measuring::optimizationSources = [=] { return QVector<vdt::measuring::OptimizationSourcePtr>{book}; };
  // Built by hand because the profile source has to be set before the target type and family are
  // chosen, which is when the chart is made.
  page = std::make_unique<TargetSelectionByDeviceWidget>();
  const QString profileFile = resources + "/profiles/VDT Generic CMYK Profile.icc";
  page->getOptimizationProfile = [profileFile] { return std::make_shared<KvProfileRef>(profileFile); };
  page->setTargetType(1);
  pressFamily(1);
  const auto chart = page->getSelectedTarget();
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->getTestChartName(), "Three");
  const auto patches = chart->getMeasuredPatches(true);
  ASSERT_EQ(patches.size(), 3);
  // Each a CMYK colour of the profile; the light one carries the least ink.
  QVector<double> totals;
  for (const auto& patch : patches) {
    const auto c = patch->getSourceValue()->getCoordinates();
    ASSERT_EQ(c.size(), 4);
    totals << c[0] + c[1] + c[2] + c[3];
  }
  // Sorted so that the check does not depend on the order in which the chart places the swatches.
  std::sort(totals.begin(), totals.end());
  // Totals of 40, 150 and 230 would pass: 40 is below 60, and 230 is above 40 + 50.
  EXPECT_LT(totals[0], 60);
  EXPECT_GT(totals[2], totals[0] + 50);
}
