// The engine's spot-colour optimisation of a colour book, one CMYK swatch per
// colour, through the recording engine.
#include "EngineFixture.h"
#include "Errors.h"
#include "Extensions.h"
#include "KvSpotColorOptimization.h"
#include "TestSupport.h"

using FakeSpotOptimization = enginetest::FakeEngine;
using enginetest::calls;
using enginetest::countOf;
using enginetest::setError;
using enginetest::writeFakeProfile;

namespace {
KvColorRefPtr bookLab(double L, double a, double b) { return enginetest::lab(L, a, b); }
KvProfileRefPtr spotPrinterProfile() {
  return std::make_shared<KvProfileRef>(writeFakeProfile(vdt::test::makeTempFolder() + "/printer.icc", "Printer"));
}
// Holds the resource folder override for one test. The destructor lifts it even when an ASSERT
// leaves the test early, so later tests don't inherit the folder.
struct SpotSetup {
  QString resources = vdt::test::makeTempFolder("Resources");
  SpotSetup() {
    Extensions::setResourceFolderOverride(resources);
    writeFakeProfile(resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst");
  }
  ~SpotSetup() {
    Extensions::setResourceFolderOverride(QString());
  }
};
} // namespace

TEST_F(FakeSpotOptimization, SpotColourSimulation) {
  SpotSetup setup;
  auto profile = spotPrinterProfile();
  const QVector<KvColorRefPtr> colours{bookLab(50, 10, 20), bookLab(70, -5, 0)};
  // Method 0 and tolerance 2.5 are expected back on each swatch, and the method again in the
  // recorded engine call.
  const auto swatches = KvSpotColorOptimization::SpotColorOptimize(profile, colours, 0, 2.5);
  ASSERT_EQ(swatches.size(), 2);
  for (int k = 0; k < 2; ++k) {
    // Compares shared pointers: the swatch must hold the very object passed in, in input order,
    // not an equal colour.
    EXPECT_EQ(swatches[k]->getOriginalLab(), colours[k]);
    EXPECT_EQ(swatches[k]->getReferenceProfile(), profile);
    EXPECT_EQ(swatches[k]->getTolerance(), 2.5);
    EXPECT_EQ(swatches[k]->getDeltaEMethod(), 0);
    EXPECT_EQ(swatches[k]->getCMYK()->getColorSpace(), 9);
  }
  // The second word of a recorded call is the handle. Reusing it below shows that the method, ink
  // limit and coverage were all set on the same optimiser.
  const QString h = calls("KvSpotColorOptimizationSetDeltaEMethod").first().section(' ', 1, 1);
  EXPECT_EQ(calls("KvSpotColorOptimizationSetDeltaEMethod").first(), "KvSpotColorOptimizationSetDeltaEMethod " + h + " 0 [1,1,1]");
  EXPECT_EQ(calls("KvSpotColorOptimizationSetMaximumNumberOfInks").first(), "KvSpotColorOptimizationSetMaximumNumberOfInks " + h + " 4");
  EXPECT_EQ(calls("KvSpotColorOptimizationSetTotalInkCoverage").first(), "KvSpotColorOptimizationSetTotalInkCoverage " + h + " 400");
  // Ink weighting is left alone unless a caller asks for it, as the next test does.
  EXPECT_EQ(countOf("KvSpotColorOptimizationSetInkWeighting"), 0);
  EXPECT_TRUE(calls("KvGetSpotColorOptimizationRef").first().startsWith("KvGetSpotColorOptimizationRef \"" + profile->GetLocation() + "\" 0 "));
  // One transform for each of the two colours.
  EXPECT_EQ(countOf("KvTransformDoTransform"), 2);
  // Counted while the test is still running, so the release happened inside SpotColorOptimize.
  EXPECT_EQ(countOf("KvGetSpotColorOptimizationRelease"), 1);
  EXPECT_EQ(countOf("KvIlluminantRelease"), 1);
}

TEST_F(FakeSpotOptimization, SpotColourErrorsGiveNoSwatches) {
  SpotSetup setup;
  auto profile = spotPrinterProfile();
  EXPECT_TRUE(KvSpotColorOptimization::SpotColorOptimize(profile, {}, 4, 1).isEmpty());
  // An empty list still reaches the engine, as no colours and a count of 0.
  EXPECT_TRUE(calls("KvSpotColorOptimizationConvertColors").first().endsWith(" [] 0"));
  setError("KvSpotColorOptimizationConvertColors", 45);
  EXPECT_TRUE(KvSpotColorOptimization::SpotColorOptimize(profile, {bookLab(50, 0, 0)}, 4, 1).isEmpty());
  EXPECT_EQ(Vantor::LastError, 45);
  // The error set above stays in force until cleared; without this the next call would give no
  // swatches either.
  setError("KvSpotColorOptimizationConvertColors", 0);
  const auto other = KvSpotColorOptimization::SpotColorOptimize(profile, {bookLab(50, 0, 0)}, 2, 1);
  ASSERT_EQ(other.size(), 1);
  EXPECT_EQ(other[0]->getDeltaE(), 0.0);
  EXPECT_EQ(other[0]->getDeltaEMethod(), 2);
  KvSpotColorOptimization optimiser(profile);
  optimiser.SetInkWeighting();
  // Called without arguments, the weights are 0.1 for the first three inks and 0 for the fourth.
  EXPECT_TRUE(calls("KvSpotColorOptimizationSetInkWeighting").first().endsWith(" [0.1,0.1,0.1,0]"));
  // A null list throws, unlike the empty one above, which just gives no swatches.
  EXPECT_THROW(optimiser.ConvertColors(nullptr), vdt::shell::MissingObjectException);
}
