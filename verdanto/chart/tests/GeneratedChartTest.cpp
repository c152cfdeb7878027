// The chart laid out by the engine's test-chart generator and its page
// images; built with the generator's bindings, run where the engine has it.
#include "ChartFixture.h"

#ifdef VDT_CHART_HAS_GENERATOR

#include "Errors.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <algorithm>

using namespace charttest;

namespace {
bool engineHasGenerator() {
  try {
    vdt::binder::vantor().symbol("KvTestChartGeneratorCreate");
    return true;
  } catch (const vdt::binder::FunctionNotFoundException&) {
    return false;
  }
}

// A small CMYK output profile: ink darkens L* and pulls a*, b* apart.
int sampler(const cmsUInt16Number in[], cmsUInt16Number out[], void*) {
  const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
  const double L = 95 * (1 - 0.35 * c - 0.4 * m - 0.1 * y) * (1 - 0.9 * k);
  const double a = -40 * c + 60 * m - 5 * y;
  const double b = -45 * c - 5 * m + 80 * y;
  out[0] = cmsUInt16Number(std::clamp(L, 0.0, 100.0) * 655.35);
  out[1] = cmsUInt16Number(std::clamp(a + 128, 0.0, 255.0) * 257);
  out[2] = cmsUInt16Number(std::clamp(b + 128, 0.0, 255.0) * 257);
  return 1;
}

void writeCmykProfile(const QString& file) {
  cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(h, 4.3);
  cmsSetDeviceClass(h, cmsSigOutputClass);
  cmsSetColorSpace(h, cmsSigCmykData);
  cmsSetPCS(h, cmsSigLabData);
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", "Test CMYK");
  cmsWriteTag(h, cmsSigProfileDescriptionTag, text);
  cmsMLUfree(text);
  cmsPipeline* pipe = cmsPipelineAlloc(nullptr, 4, 3);
  cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 5, 4, 3, nullptr);
  cmsStageSampleCLut16bit(clut, sampler, nullptr, 0);
  cmsPipelineInsertStage(pipe, cmsAT_BEGIN, clut);
  cmsWriteTag(h, cmsSigAToB0Tag, pipe);
  cmsPipelineFree(pipe);
  cmsSaveProfileToFile(h, QFile::encodeName(file).constData());
  cmsCloseProfile(h);
}

class GeneratedChartTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    if (!engineHasGenerator())
      GTEST_SKIP() << "the engine has no test-chart generator";
    writeCmykProfile(resources + "/profiles/VDT Generic CMYK Profile.icc");
  }
  KvTestChartGeneratorRefPtr generator(int n) {
    colours.clear();
    for (int i = 0; i < n; ++i)
      colours << cmyk(i * 10 % 100, i * 30 % 100, i * 50 % 100, 0);
    return std::make_shared<KvTestChartGeneratorRef>(&colours);
  }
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
  ASSERT_EQ(chart.getPatchCount(), generated.size());
  for (int i = 0; i < generated.size(); ++i) {
    const auto p = chart.getOriginalPatch(i);
    EXPECT_EQ(p->getIndex(), i);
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
  const Case cases[] = {{"a.TIF", "a.TIF"}, {"b", "b.tif"}, {"c.jpg", "c.jpg.tif"}};
  for (const Case& c : cases) {
    const int64_t n = chart.saveChart(folder + "/" + c.given);
    if (n == 1) {
      EXPECT_TRUE(QFileInfo::exists(folder + "/" + c.written)) << c.given;
    } else if (n > 1) {
      EXPECT_TRUE(QFileInfo::exists(folder + "/" + QString(c.written).chopped(4) + QStringLiteral("_1_%1.tif").arg(n)))
          << c.given;
    }
  }
}

TEST_F(GeneratedChartTest, ChartsWithoutGeneratorWriteNoImages) {
  auto gen = generator(4);
  kvChartMeasurementGrid chart(gen, Vantor::kvColorSpaceCMYK);
  const auto copy = chart.Copy();
  EXPECT_EQ(copy->chartBuilder, nullptr);
  const QString folder = vdt::test::makeTempFolder("images");
  EXPECT_EQ(copy->saveChart(folder + "/x.tif"), 0);
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

#endif
