// CMYK simulation of colour books: one optimiser run per book and profile,
// ΔE by method, tolerance changes without the optimiser, print-safe colours,
// results that do not fit, and the real engine's numbers on a test press.
#include "CMYKSwatch.h"
#include "EngineFixture.h"
#include "Fandeck.h"
#include "SoftProofHelper.h"
#include "SpotFixture.h"

#include "Extensions.h"
#include "KvDeltaE.h"
#include "KvSpotColorOptimization.h"
#include "TestSupport.h"

#include <lcms2.h>

#include <QFile>

namespace {

QVector<spottest::DeckColour> threeColours() {
  return {{"R 1", "Marlune", 50, 10, 20}, {"R 2", "Marlune", 70, -5, 0}, {"R 3", "Marlune", 30, 40, -30}};
}

class FakeSimulation : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useFakeEngine();
    spottest::useMarluneColor();
    resources = vdt::test::makeTempFolder("Resources");
    Extensions::setResourceFolderOverride(resources);
    enginetest::writeFakeProfile(resources + "/profiles/Korvel Generic Lab Profile.icm", "Lab", 1, "abst");
    const QString folder = vdt::test::makeTempFolder("decks");
    profile = std::make_shared<KvProfileRef>(enginetest::writeFakeProfile(folder + "/printer.icc", "Printer"));
    book = std::make_shared<Fandeck>(spottest::writeDeck(folder + "/Three.deck", "Three", threeColours()), false);
  }
  void TearDown() override {
    Extensions::setResourceFolderOverride(QString());
  }
  QString resources;
  KvProfileRefPtr profile;
  FandeckPtr book;
};

}  // namespace

TEST_F(FakeSimulation, SimulatesEveryColourInOneOptimiserRun) {
  book->setReferenceProfile(profile, Vantor::kvDeltaE2000, 2.0);
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 1);
  ASSERT_TRUE(book->getHasDigitalBridge());
  EXPECT_EQ(book->getReferenceProfile(), profile);
  EXPECT_EQ(book->getDeltaEMethod(), Vantor::kvDeltaE2000);
  EXPECT_EQ(book->getDeltaETolerance(), 2.0);
  const auto swatches = book->getSwatches();
  ASSERT_EQ(swatches.size(), 3);
  const auto colours = threeColours();
  for (int k = 0; k < 3; ++k) {
    const CMYKSwatchPtr bridge = swatches[k]->getDigitalBridge();
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->getOriginalLab()->getCoordinates(), (QVector<double>{colours[k].L, colours[k].a, colours[k].b}));
    // The stand-in optimiser gives (L, a, b, 0) as CMYK.
    EXPECT_EQ(bridge->getCMYK()->getCoordinates(), (QVector<double>{colours[k].L, colours[k].a, colours[k].b, 0}));
    EXPECT_EQ(bridge->getReferenceProfile(), profile);
    EXPECT_EQ(bridge->getDeltaEMethod(), Vantor::kvDeltaE2000);
    EXPECT_EQ(bridge->getTolerance(), 2.0);
  }
  const QStringList deltas = enginetest::calls("KvCalculateDeltaE2000");
  ASSERT_EQ(deltas.size(), 3);
  for (const QString& call : deltas)
    EXPECT_TRUE(call.endsWith(" 1 1 1")) << call.toStdString();
}

TEST_F(FakeSimulation, ANewToleranceRecomputesOnlyTheColourDifferences) {
  book->setReferenceProfile(profile, Vantor::kvDeltaE2000, 2.0);
  const auto swatches = book->getSwatches();
  QVector<KvColorRefPtr> cmyk, device;
  for (const auto& s : swatches) {
    cmyk << s->getDigitalBridge()->getCMYK();
    device << s->getDigitalBridge()->getDeviceLab();
  }
  book->SetDeltaETolerance(1.0, book->getDeltaEMethod());
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 1);
  EXPECT_EQ(enginetest::countOf("KvGetSpotColorOptimizationRef"), 1);
  EXPECT_EQ(enginetest::countOf("KvCalculateDeltaE2000"), 6);
  EXPECT_EQ(book->getDeltaETolerance(), 1.0);
  for (int k = 0; k < swatches.size(); ++k) {
    EXPECT_EQ(swatches[k]->getDigitalBridge()->getCMYK(), cmyk[k]);
    EXPECT_EQ(swatches[k]->getDigitalBridge()->getDeviceLab(), device[k]);
    EXPECT_EQ(swatches[k]->getDigitalBridge()->getTolerance(), 1.0);
  }
  // Another method (or profile) runs the optimiser again.
  book->setReferenceProfile(profile, Vantor::kvDeltaECMC, 1.0);
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 2);
}

TEST_F(FakeSimulation, EachMethodUsesItsFormulaAndWeights) {
  struct Case {
    Vantor::KvDeltaEType method;
    const char* function;
    QString weights;
  };
  const QVector<Case> cases{{0, "KvCalculateDeltaE", ""},
                            {1, "KvCalculateDeltaECMC", " 2 0.5"},
                            {3, "KvCalculateDeltaE94WithLch", " 1 1 1"},
                            {4, "KvCalculateDeltaE2000", " 1 1 1"},
                            {7, nullptr, ""},
                            {2, nullptr, ""}};
  const QStringList functions{"KvCalculateDeltaE", "KvCalculateDeltaECMC", "KvCalculateDeltaE94WithLch",
                              "KvCalculateDeltaE2000"};
  for (const Case& c : cases) {
    enginetest::useFakeEngine();
    for (const QString& f : functions)
      enginetest::setDouble(f.toUtf8().constData(), 1.25);
    book->setReferenceProfile(profile, c.method, 2.0);
    for (const QString& f : functions) {
      const int expected = (c.function && f == c.function) ? 3 : 0;
      EXPECT_EQ(enginetest::countOf(f), expected) << f.toStdString() << " for method " << c.method;
    }
    if (c.function) {
      for (const QString& call : enginetest::calls(c.function))
        EXPECT_TRUE(call.endsWith(c.weights)) << call.toStdString();
    }
    ASSERT_TRUE(book->getHasDigitalBridge());
    for (const auto& s : book->getSwatches())
      EXPECT_EQ(s->getDigitalBridge()->getDeltaE(), c.function ? 1.25 : 0.0) << "method " << c.method;
  }
}

TEST_F(FakeSimulation, AResultThatDoesNotFitLeavesNoSimulation) {
  book->setReferenceProfile(profile, Vantor::kvDeltaE2000, 2.0);
  ASSERT_TRUE(book->getHasDigitalBridge());
  enginetest::setError("KvSpotColorOptimizationConvertColors", 45);
  book->setReferenceProfile(profile, Vantor::kvDeltaE1994, 3.0);
  EXPECT_FALSE(book->getHasDigitalBridge());
  for (const auto& s : book->getSwatches())
    EXPECT_FALSE(s->hasDigitalBridge());
  EXPECT_EQ(book->getReferenceProfile(), profile);
  EXPECT_EQ(book->getDeltaEMethod(), Vantor::kvDeltaE1994);
  EXPECT_EQ(book->getDeltaETolerance(), 3.0);
  EXPECT_TRUE(book->getPrintSafeSwatches(false).isEmpty());
  EXPECT_TRUE(book->getPrintSafeSwatches(true).isEmpty());
}

TEST_F(FakeSimulation, WithoutAProfileNothingIsSimulatedButTheSettingsStay) {
  book->setReferenceProfile(nullptr, Vantor::kvDeltaE1994, 2.0);
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 0);
  EXPECT_EQ(book->getSwatches().size(), 3);
  EXPECT_FALSE(book->getHasDigitalBridge());
  EXPECT_EQ(book->getDeltaEMethod(), Vantor::kvDeltaE1994);
  EXPECT_EQ(book->getDeltaETolerance(), 2.0);
  EXPECT_TRUE(book->getPrintSafeSwatches(false).isEmpty());
  EXPECT_TRUE(book->getPrintSafeSwatches(true).isEmpty());
}

TEST_F(FakeSimulation, ClearingForgetsProfileMethodToleranceAndEveryColour) {
  book->setReferenceProfile(profile, Vantor::kvDeltaE2000, 2.0);
  book->clearDigitalBridge();
  EXPECT_EQ(book->getDeltaEMethod(), 7);
  EXPECT_EQ(book->getDeltaETolerance(), -1.0);
  EXPECT_EQ(book->getReferenceProfile(), nullptr);
  for (const auto& s : book->getSwatches())
    EXPECT_FALSE(s->hasDigitalBridge());
}

TEST_F(FakeSimulation, PrintSafeMeansWithinToleranceInclusive) {
  book->setReferenceProfile(profile, Vantor::kvDeltaE1994, 2.0);
  const auto swatches = book->getSwatches();
  const double deltas[3] = {2.0, 2.01, 0.5};
  for (int k = 0; k < 3; ++k)
    swatches[k]->getDigitalBridge()->setDeltaE(deltas[k], Vantor::kvDeltaE1994, -1.0);
  EXPECT_EQ(book->getPrintSafeSwatches(true), (QVector<SwatchPtr>{swatches[0], swatches[2]}));
  EXPECT_EQ(book->getPrintSafeSwatches(false), swatches);
  EXPECT_FALSE(swatches[0]->getDigitalBridge()->GetCmykOUtOfGamut());
  EXPECT_TRUE(swatches[1]->getDigitalBridge()->GetCmykOUtOfGamut());
  // No tolerance: nothing is print-safe.
  book->SetDeltaETolerance(-1.0, Vantor::kvDeltaE1994);
  EXPECT_TRUE(book->getPrintSafeSwatches(true).isEmpty());
  EXPECT_EQ(book->getPrintSafeSwatches(false).size(), 3);
}

TEST_F(FakeSimulation, ABookWithoutColoursSimulatesToNothingWithoutTheEngine) {
  const QString file = vdt::test::makeTempFolder("broken") + "/Broken.deck";
  vdt::test::writeFile(file, "no database here");
  Fandeck broken(file, true);
  broken.setReferenceProfile(profile, Vantor::kvDeltaE2000, 2.0);
  EXPECT_FALSE(broken.getHasDigitalBridge());
  EXPECT_EQ(enginetest::countOf("KvSpotColorOptimizationConvertColors"), 0);
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(FakeSimulation, CMYKTextsAreRoundedWholeNumbers) {
  const auto cmyk = std::make_shared<KvColorRef>(QVector<double>{12.4, 99.6, 50, 7.5}, Vantor::kvColorSpaceCMYK);
  CMYKSwatch swatch(cmyk, enginetest::lab(50, 0, 0), enginetest::lab(51, 0, 0), profile);
  EXPECT_EQ(swatch.GetCMYKStringAsArray(), (QStringList{"12", "100", "50", "8"}));
  EXPECT_EQ(swatch.getCMYKAsString(" "), "12 100 50 8");
  EXPECT_EQ(swatch.getDeltaE(), 0.0);
  swatch.setDeltaE(1.5, Vantor::kvDeltaE1994, 2.5);
  swatch.setDeltaE(3.0, Vantor::kvDeltaE2000, -1.0);
  EXPECT_EQ(swatch.getDeltaE(), 3.0);
  EXPECT_EQ(swatch.getDeltaEMethod(), Vantor::kvDeltaE2000);
  EXPECT_EQ(swatch.getTolerance(), 2.5);
  EXPECT_TRUE(swatch.GetCmykOUtOfGamut());
  EXPECT_FALSE(swatch.getHasDisplayColor());
}

namespace {

class RealSimulation : public spottest::SpotTest {
 protected:
  void SetUp() override {
    SpotTest::SetUp();
    spottest::useMarluneColor();
    folder = vdt::test::makeTempFolder("press");
    press = spottest::writeTestProfile(folder, "Test Press", spottest::TestProfile::Cmyk);
  }
  void TearDown() override {
    SpotTest::TearDown();
  }
  QString folder, press;
};

}  // namespace

TEST_F(RealSimulation, DeviceLabIsWhatTheCMYKPrintsToAndDeltaEIsCIEDE2000) {
  const QVector<spottest::DeckColour> colours{{"Mid", "Marlune", 55, 20, 10},   {"Pale", "Marlune", 85, -5, 15},
                                              {"Dark", "Marlune", 25, 5, -10},  {"Leaf", "Marlune", 50, -30, 35},
                                              {"Violet", "Marlune", 45, 80, -95}, {"Paper", "Marlune", 95, 2, -4}};
  Fandeck book(spottest::writeDeck(folder + "/Real.deck", "Real", colours), false);
  book.setReferenceProfile(std::make_shared<KvProfileRef>(press), Vantor::kvDeltaE2000, 3.0);
  ASSERT_TRUE(book.getHasDigitalBridge());
  const auto swatches = book.getSwatches();
  ASSERT_EQ(swatches.size(), colours.size());

  cmsHPROFILE in = cmsOpenProfileFromFile(QFile::encodeName(press).constData(), "r");
  cmsHPROFILE out =
      cmsOpenProfileFromFile(QFile::encodeName(resources + "/profiles/Korvel Generic Lab Profile.icm").constData(), "r");
  cmsHTRANSFORM toLab = cmsCreateTransform(in, TYPE_CMYK_DBL, out, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  ASSERT_TRUE(toLab);
  QVector<SwatchPtr> safe;
  for (const SwatchPtr& s : swatches) {
    const CMYKSwatchPtr bridge = s->getDigitalBridge();
    ASSERT_TRUE(bridge);
    const QVector<double> cmyk = bridge->getCMYK()->getCoordinates();
    ASSERT_EQ(cmyk.size(), 4);
    double sum = 0;
    for (double v : cmyk) {
      EXPECT_GE(v, -0.001);
      EXPECT_LE(v, 100.001);
      sum += v;
    }
    EXPECT_LE(sum, 400.001);
    cmsCIELab printed{};
    cmsDoTransform(toLab, cmyk.constData(), &printed, 1);
    const QVector<double> device = bridge->getDeviceLab()->getCoordinates();
    EXPECT_NEAR(device[0], printed.L, 1.0) << s->GetName().toStdString();
    EXPECT_NEAR(device[1], printed.a, 1.0) << s->GetName().toStdString();
    EXPECT_NEAR(device[2], printed.b, 1.0) << s->GetName().toStdString();
    EXPECT_DOUBLE_EQ(bridge->getDeltaE(), KvDeltaE::DeltaE2000(bridge->getOriginalLab(), bridge->getDeviceLab(), 1, 1, 1));
    if (bridge->getDeltaE() <= 3.0)
      safe << s;
  }
  cmsDeleteTransform(toLab);
  cmsCloseProfile(in);
  cmsCloseProfile(out);
  EXPECT_EQ(book.getPrintSafeSwatches(true), safe);
  // A colour the press can print is reached; a violet far outside is not.
  EXPECT_LT(swatches[0]->getDigitalBridge()->getDeltaE(), 3.0);
  EXPECT_GT(swatches[4]->getDigitalBridge()->getDeltaE(), 3.0);
}

TEST_F(RealSimulation, DisplayColoursAreReusedOnlyForTheirOwnDisplay) {
  const KvColorRefPtr colour = spottest::lab(60, 20, -10);
  const auto made = SoftProofHelper::validateSwatchColour(nullptr, 0, colour);
  ASSERT_TRUE(made);
  EXPECT_EQ(SoftProofHelper::validateSwatchColour(made, 0, colour), made);
  const auto other = SoftProofHelper::validateSwatchColour(made, 1, colour);
  ASSERT_TRUE(other);
  EXPECT_NE(other, made);
  EXPECT_EQ(other->getDisplayIndex(), 1);
}
