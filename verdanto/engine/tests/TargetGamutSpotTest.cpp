// Target generation, gamut boundaries and spot-colour optimisation.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvColorsInGamut.h"
#include "KvDeltaE.h"
#include "KvSpotColorOptimization.h"
#include "KvTargetGeneration.h"
#include "TestSupport.h"

#include <QDir>

using namespace enginetest;

// The spot-colour subsystem's swatch, as far as these tests need it.
class CMYKSwatch {
 public:
  KvColorRefPtr CMYKData, LabData, LabDataOrigional;
  KvProfileRefPtr ReferenceProfile;
  double DeltaE = 0.0;
  Vantor::KvDeltaEType deltaEMethod = 0;
  double tolerance = 0;
};

using FakeTargets = FakeEngine;

TEST_F(FakeTargets, PatchCountsByTargetType) {
  KvTargetGeneration generation;
  const struct { int type; int count; } cases[] = {{5, 328}, {6, 530}, {7, 917}, {8, 1379}, {9, 2989}, {10, 1000000}, {0, 2000000}, {4, 2000000}};
  auto ink = std::make_shared<KvInkLimitRef>(9, 400);
  for (const auto& c : cases) {
    generation.KvChartCreate(c.type, ink);
    EXPECT_EQ(calls("KvChartCreateAdv").last(),
              QString("KvChartCreateAdv %1 %2 null 0 3 0 %3").arg(c.type).arg(ink->getHandle()).arg(c.count));
  }
  generation.KvChartCreate(7, nullptr);
  EXPECT_EQ(calls("KvChartCreateAdv").last(), "KvChartCreateAdv 7 0 null 0 3 0 917");
}

TEST_F(FakeTargets, ColoursAdoptTheEngineHandles) {
  KvTargetGeneration generation;
  EXPECT_TRUE(generation.KvChartCreate(7, nullptr).isEmpty());
  const int64_t a = makeColour(9, {0, 0, 0, 0});
  const int64_t b = makeColour(9, {100, 0, 0, 0});
  setHandles("KvChartCreate", {a, b});
  setError("KvChartCreate", 27);  // the count decides, not the error
  const auto colours = generation.Create(10, nullptr);
  ASSERT_EQ(colours.size(), 2);
  EXPECT_EQ(colours[0]->getHandle(), a);
  EXPECT_EQ(colours[1]->getHandle(), b);
  EXPECT_EQ(Vantor::LastError, 27);  // adopting the handles calls nothing
  EXPECT_EQ(calls("KvChartCreate").first(), "KvChartCreate 10 0");
}

namespace {
KvProfileRefPtr printerProfile() {
  return std::make_shared<KvProfileRef>(writeFakeProfile(vdt::test::makeTempFolder() + "/printer.icc", "Printer"));
}
} // namespace

TEST_F(FakeTargets, GamutBoundary) {
  auto profile = printerProfile();
  {
    KvColorsInGamut gamut(profile, 1);
    ASSERT_TRUE(gamut.isValid());
    EXPECT_EQ(calls("KvExtractGamutBoundary3DFromProfile").first(),
              "KvExtractGamutBoundary3DFromProfile \"" + profile->GetLocation() + "\" 1 null");
    EXPECT_EQ(gamut.GetNumberOfGamutBoundaryFaces(), 12);
    EXPECT_EQ(gamut.GetGamutBoundaryFaceIDs(4), (QVector<int64_t>{4, 5, 6}));
    setInt("KvGetGamutBoundaryFaceIDs", 0);
    EXPECT_TRUE(gamut.GetGamutBoundaryFaceIDs(4).isEmpty());
    EXPECT_EQ(gamut.GetGamutBoundaryVertex(7), (QVector<double>{7, 1, 2}));
    setInt("vertexHandle", 0);
    EXPECT_TRUE(gamut.GetGamutBoundaryVertex(7).isEmpty());
    auto c = lab(50, 0, 0);
    EXPECT_EQ(gamut.ColorInGamutGetDistance(c), 3.5);
    setInt("KvColorInGamutGetDistance", 1);
    EXPECT_EQ(gamut.ColorInGamutGetDistance(c), 0.0);
    EXPECT_TRUE(gamut.ColorInGamut(c));
    EXPECT_THROW(gamut.ColorInGamut(nullptr), vdt::shell::MissingObjectException);
    setInt("KvGetGamutBoundarySliceForL.count", 5);
    EXPECT_EQ(gamut.GetGamutBoundarySliceForL(50).size(), 5);
    EXPECT_EQ(calls("KvGetGamutBoundarySliceForL").first(),
              QString("KvGetGamutBoundarySliceForL %1 50 18").arg(gamut.getHandle()));
    setError("KvGetGamutBoundarySliceForL", 1);
    EXPECT_TRUE(gamut.GetGamutBoundarySliceForL(50).isEmpty());
    EXPECT_FALSE(gamut.GetGamutBoundaryEdgeIDs(0).has_value());
  }
  EXPECT_EQ(countOf("KvGamutBoundary3DRelease"), 1);
  setError("KvExtractGamutBoundary3DFromProfile", 31);
  {
    KvColorsInGamut failed(profile, 0);
    EXPECT_FALSE(failed.isValid());
  }
  EXPECT_EQ(countOf("KvGamutBoundary3DRelease"), 1);
  EXPECT_THROW(KvColorsInGamut(nullptr, 0), vdt::shell::MissingObjectException);
  EXPECT_THROW(KvColorsInGamut(std::make_shared<KvProfileRef>(int64_t(0)), 0), vdt::shell::MissingObjectException);
}

namespace {
struct SpotSetup {
  QString resources = vdt::test::makeTempFolder("Resources");
  SpotSetup() {
    Extensions::setResourceFolderOverride(resources);
    writeFakeProfile(resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst");
    KvSpotColorOptimization::swatchMaker = [](const KvColorRefPtr& cmyk, const KvColorRefPtr& deviceLab,
                                              const KvColorRefPtr& original, const KvProfileRefPtr& profile,
                                              Vantor::KvDeltaEType method, double tolerance) {
      auto s = std::make_shared<CMYKSwatch>();
      s->CMYKData = cmyk;
      s->LabData = deviceLab;
      s->LabDataOrigional = original;
      s->ReferenceProfile = profile;
      s->deltaEMethod = method;
      s->tolerance = tolerance;
      if (method == 0)
        s->DeltaE = KvDeltaE::DeltaE(original, deviceLab);
      return s;
    };
  }
  ~SpotSetup() {
    Extensions::setResourceFolderOverride(QString());
    KvSpotColorOptimization::swatchMaker = nullptr;
  }
};
} // namespace

TEST_F(FakeTargets, SpotColourSimulation) {
  SpotSetup setup;
  auto profile = printerProfile();
  const QVector<KvColorRefPtr> colours{lab(50, 10, 20), lab(70, -5, 0)};
  const auto swatches = KvSpotColorOptimization::SpotColorOptimize(profile, colours, 0, 2.5);
  ASSERT_EQ(swatches.size(), 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(swatches[k]->LabDataOrigional, colours[k]);
    EXPECT_EQ(swatches[k]->ReferenceProfile, profile);
    EXPECT_EQ(swatches[k]->tolerance, 2.5);
    EXPECT_EQ(swatches[k]->CMYKData->getColorSpace(), 9);
  }
  const QString h = calls("KvSpotColorOptimizationSetDeltaEMethod").first().section(' ', 1, 1);
  EXPECT_EQ(calls("KvSpotColorOptimizationSetDeltaEMethod").first(), "KvSpotColorOptimizationSetDeltaEMethod " + h + " 0 [1,1,1]");
  EXPECT_EQ(calls("KvSpotColorOptimizationSetMaximumNumberOfInks").first(), "KvSpotColorOptimizationSetMaximumNumberOfInks " + h + " 4");
  EXPECT_EQ(calls("KvSpotColorOptimizationSetTotalInkCoverage").first(), "KvSpotColorOptimizationSetTotalInkCoverage " + h + " 400");
  EXPECT_EQ(countOf("KvSpotColorOptimizationSetInkWeighting"), 0);
  EXPECT_TRUE(calls("KvGetSpotColorOptimizationRef").first().startsWith("KvGetSpotColorOptimizationRef \"" + profile->GetLocation() + "\" 0 "));
  EXPECT_EQ(countOf("KvTransformDoTransform"), 2);
  EXPECT_EQ(countOf("KvGetSpotColorOptimizationRelease"), 1);
  EXPECT_EQ(countOf("KvIlluminantRelease"), 1);
}

TEST_F(FakeTargets, SpotColourErrorsGiveNoSwatches) {
  SpotSetup setup;
  auto profile = printerProfile();
  EXPECT_TRUE(KvSpotColorOptimization::SpotColorOptimize(profile, {}, 4, 1).isEmpty());
  EXPECT_TRUE(calls("KvSpotColorOptimizationConvertColors").first().endsWith(" [] 0"));
  setError("KvSpotColorOptimizationConvertColors", 45);
  EXPECT_TRUE(KvSpotColorOptimization::SpotColorOptimize(profile, {lab(50, 0, 0)}, 4, 1).isEmpty());
  EXPECT_EQ(Vantor::LastError, 45);
  setError("KvSpotColorOptimizationConvertColors", 0);
  const auto other = KvSpotColorOptimization::SpotColorOptimize(profile, {lab(50, 0, 0)}, 2, 1);
  ASSERT_EQ(other.size(), 1);
  EXPECT_EQ(other[0]->DeltaE, 0.0);
  EXPECT_EQ(other[0]->deltaEMethod, 2);
  KvSpotColorOptimization optimiser(profile);
  optimiser.SetInkWeighting();
  EXPECT_TRUE(calls("KvSpotColorOptimizationSetInkWeighting").first().endsWith(" [0.1,0.1,0.1,0]"));
  EXPECT_THROW(optimiser.ConvertColors(nullptr), vdt::shell::MissingObjectException);
}
