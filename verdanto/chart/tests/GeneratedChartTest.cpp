// The chart laid out by the engine's test-chart generator and its page
// images; built with the generator's bindings, run where the engine has it.
#include "ChartFixture.h"

#ifdef VDT_CHART_HAS_GENERATOR

#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


using namespace charttest;

namespace {
// Each test builds on the shipped generic CMYK profile, which SetUp installs after the base
// fixture has prepared its folders. The fixture keeps the colour list itself because a generator
// is given its address.
class GeneratedChartTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to a generator
    // call that the engine can't serve.
    ASSERT_TRUE(engineHasGenerator()) << "the engine lacks KvTestChartGeneratorCreate";
    // The generic CMYK profile that the program ships.
    ASSERT_TRUE(useShippedGenericCmykProfile());
  }
  KvTestChartGeneratorRefPtr generator(int n) {
    // The list is emptied first, so a test that asks for a second generator gets n colours again
    // and not the sum of both calls.
    colours.clear();
    for (int i = 0; i < n; ++i)
      colours << cmyk(i * 10 % 100, i * 30 % 100, i * 50 % 100, 0);
    return std::make_shared<KvTestChartGeneratorRef>(&colours);
  }
  // A member and not a local of generator(), since the pointer passed to the generator has to stay
  // valid after that method returns.
  QVector<KvColorRefPtr> colours;
};
} // namespace

TEST_F(GeneratedChartTest, ModelOfTheGeneratedChart) {
  auto gen = generator(10);
  ASSERT_TRUE(gen->isValid());
  gen->SetTestChartName("Ten");
  kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
  EXPECT_EQ(chart.chartBuilder, gen);
  EXPECT_EQ(chart.getTestChartName(), gen->getTestChartName());
  EXPECT_EQ(chart.getTestChartFormat(), chart.getTestChartName());
  EXPECT_EQ(chart.getPageCount(), gen->GetNumberOfPages());
  EXPECT_EQ(chart.getNumberPatchRows(), gen->GetNumberPatchRows());
  EXPECT_EQ(chart.getNumberPatchColumns(), gen->GetNumberPatchColumns());
  const QVector<KvColorRefPtr> generated = gen->GetPatches();
  // Fatal, because the loop below uses the generator's size to index the chart's patches.
  ASSERT_EQ(chart.getPatchCount(), generated.size());
  for (int i = 0; i < generated.size(); ++i) {
    const auto p = chart.getOriginalPatch(i);
    EXPECT_EQ(p->getIndex(), i);
    // Indexes count from 0 and ids from 1. A null entry in the generator's list stands for a
    // blank, which has no reference to look at.
    EXPECT_EQ(p->OriginalPatchID, i + 1);
    EXPECT_EQ(p->getIsBlank(), generated[i] == nullptr);
    EXPECT_FALSE(p->getHasAim());
    if (!p->getIsBlank()) {
      ASSERT_TRUE(p->getReferenceValue());
      EXPECT_EQ(p->getReferenceValue()->getColorSpace(), Vantor::kvColorSpaceLab);
      EXPECT_EQ(coords(p->getReferenceValue()).size(), 3);
    }
  }
}

TEST_F(GeneratedChartTest, SecondGenerationHandheldGetsNarrowerPatches) {
  for (int32_t layout : {4, 3}) {
    auto gen = generator(8);
    gen->SetInstrumentLayoutType(layout);
    gen->SetPatchWidth(0.8);
    // Read before the chart is built, because the chart's constructor may change the width on the
    // generator itself.
    const double before = gen->GetPatchWidthAbsolute();
    kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
    EXPECT_EQ(chart.getInstrumentLayoutType(), layout);
    EXPECT_DOUBLE_EQ(chart.getPatchWidthAbsolute(), gen->GetPatchWidthAbsolute());
    // Layout 4 is narrowed only above this limit; layout 3 keeps its width whatever it is.
    if (layout == 4 && before > 0.59055)
      EXPECT_LT(chart.getPatchWidthAbsolute(), before);
    else
      EXPECT_DOUBLE_EQ(chart.getPatchWidthAbsolute(), before);
  }
}

TEST_F(GeneratedChartTest, MissingCmykProfileIsReported) {
  QFile::remove(resources + "/profiles/VDT Generic CMYK Profile.icc");
  auto gen = generator(4);
  EXPECT_THROW((kvChartMeasurementGrid(gen, Vantor::kvColorSpaceCMYK)), vdt::shell::MissingObjectException);
}

TEST_F(GeneratedChartTest, PageImagesByExtension) {
  auto gen = generator(6);
  kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
  const QString folder = vdt::test::makeTempFolder("images");
  struct Case { const char* given; const char* written; };
  // An extension of tif in any case is kept as given; another one stays in the name and gets .tif
  // appended.
  const Case cases[] = {{"a.TIF", "a.TIF"}, {"b", "b.tif"}, {"c.jpg", "c.jpg.tif"}};
  for (const Case& c : cases) {
    const int64_t n = chart.saveChart(folder + "/" + c.given);
    EXPECT_GE(n, 1) << c.given;
    if (n == 1) {
      EXPECT_TRUE(QFileInfo::exists(folder + "/" + c.written)) << c.given;
    } else if (n > 1) {
      // With several pages the four characters of the extension give way to a suffix with the page
      // count: b.tif with 3 pages is looked up as b_1_3.tif.
      EXPECT_TRUE(QFileInfo::exists(folder + "/" + QString(c.written).chopped(4) + QStringLiteral("_1_%1.tif").arg(n)))
          << c.given;
    }
  }
}

TEST_F(GeneratedChartTest, ChartsWithoutGeneratorWriteNoImages) {
  auto gen = generator(4);
  kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
  // The copy drops the generator, and without one saveChart returns 0 and creates no file.
  const auto copy = chart.Copy();
  EXPECT_EQ(copy->chartBuilder, nullptr);
  const QString folder = vdt::test::makeTempFolder("images");
  EXPECT_EQ(copy->saveChart(folder + "/x.tif"), 0);
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

#endif
