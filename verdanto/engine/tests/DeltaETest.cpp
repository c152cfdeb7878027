// Colour differences: the engine's four formulas against the reference pairs,
// the program's own chroma and hue differences, and spectra to Lab.
#include "EngineFixture.h"
#include "Errors.h"
#include "KvDeltaE.h"
#include "TestSupport.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

using namespace enginetest;

using RealDeltaE = RealEngine;
using FakeDeltaE = FakeEngine;

TEST_F(RealDeltaE, Ciede2000AgainstTheReferencePairs) {
  QFile f(vdt::test::sharedDataPath("colorimetry/ciede2000_sharma2005.csv"));
  if (!f.open(QIODevice::ReadOnly))
    FAIL() << "no reference pairs";
  QTextStream in(&f);
  int checked = 0;
  while (!in.atEnd()) {
    const QStringList p = in.readLine().split(',');
    bool ok = false;
    if (p.size() < 7 || (p[0].toDouble(&ok), !ok))
      continue;
    const double expected = p.last().toDouble();
    const double d = KvDeltaE::DeltaE2000(lab(p[0].toDouble(), p[1].toDouble(), p[2].toDouble()),
                                          lab(p[3].toDouble(), p[4].toDouble(), p[5].toDouble()), 1, 1, 1);
    EXPECT_NEAR(d, expected, 1e-4);
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(RealDeltaE, FormulasAndProgramDifferences) {
  auto a = lab(50, 3, 4);
  auto b = lab(70, 0, 0);
  EXPECT_NEAR(KvDeltaE::DeltaE(a, b), std::sqrt(400.0 + 25.0), 1e-9);
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_GT(KvDeltaE::DeltaE94(a, b, 1, 1, 1), 0);
  EXPECT_GT(KvDeltaE::DeltaECMC(a, b, 2, 0.5), 0);
  EXPECT_DOUBLE_EQ(KvDeltaE::Chroma(a), 5);
  EXPECT_DOUBLE_EQ(KvDeltaE::DeltaCh(a, b), 5);
  EXPECT_DOUBLE_EQ(KvDeltaE::DeltaCh(a, lab(10, 0, 0)), 5);
  EXPECT_EQ(KvDeltaE::DeltaH(a, a), 0);
  // Equal chroma and lightness: the whole difference is hue.
  auto c = lab(50, 4, 3);
  EXPECT_NEAR(KvDeltaE::DeltaH(a, c), KvDeltaE::DeltaE(a, c), 1e-9);
}

TEST_F(RealDeltaE, MissingAndShortColoursRaise) {
  auto a = lab(50, 3, 4);
  EXPECT_THROW(KvDeltaE::DeltaE(a, nullptr), vdt::shell::MissingObjectException);
  EXPECT_THROW(KvDeltaE::DeltaE2000(nullptr, a, 1, 1, 1), vdt::shell::MissingObjectException);
  auto grey = std::make_shared<KvColorRef>(QVector<double>{128}, Vantor::kvColorSpaceGrey);
  EXPECT_THROW(KvDeltaE::Chroma(grey), vdt::shell::OutOfRangeException);
  EXPECT_THROW(KvDeltaE::DeltaH(a, grey), vdt::shell::OutOfRangeException);
  auto invalid = std::make_shared<KvColorRef>(int64_t(0));
  EXPECT_THROW(KvDeltaE::DeltaCh(a, invalid), vdt::shell::OutOfRangeException);
}

TEST_F(FakeDeltaE, HueDifferenceOfANegativeRadicandIsReal) {
  auto a = lab(50, 3, 4);
  auto b = lab(50, 3, 4.000001);
  setDouble("KvCalculateDeltaE", 0);  // rounding: ΔE² − ΔL² − ΔC² slightly negative
  const double h = KvDeltaE::DeltaH(a, b);
  EXPECT_FALSE(std::isnan(h));
  EXPECT_GE(h, 0);
}

TEST_F(FakeDeltaE, WeightsAreHandedOnInOrder) {
  auto a = lab(1, 2, 3);
  auto b = lab(4, 5, 6);
  setError("KvCalculateDeltaECMC", 19);
  setDouble("KvCalculateDeltaECMC", 7.5);
  EXPECT_EQ(KvDeltaE::DeltaECMC(a, b, 2, 0.5), 7.5);
  EXPECT_EQ(Vantor::LastError, 19);
  KvDeltaE::DeltaE94(a, b, 1, 2, 3);
  EXPECT_EQ(Vantor::LastError, 0);
  EXPECT_EQ(calls("KvCalculateDeltaECMC").first(),
            QString("KvCalculateDeltaECMC %1 %2 2 0.5").arg(a->getHandle()).arg(b->getHandle()));
  EXPECT_EQ(calls("KvCalculateDeltaE94WithLch").first(),
            QString("KvCalculateDeltaE94WithLch %1 %2 1 2 3").arg(a->getHandle()).arg(b->getHandle()));
}

TEST_F(RealDeltaE, PerfectReflectorIsWhite) {
  const QVector<double> white(36, 1.0);
  auto c = KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(&white, "D50", 2);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->getColorSpace(), 1);
  const auto v = c->getCoordinates();
  EXPECT_NEAR(v[0], 100, 0.01);
  EXPECT_NEAR(v[1], 0, 0.01);
  EXPECT_NEAR(v[2], 0, 0.01);
}

TEST_F(FakeDeltaE, SpectralConversionArgumentsAndRefusals) {
  const QVector<double> s(36, 0.25);
  auto c = KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(&s, "D50", 2);
  ASSERT_TRUE(c);
  EXPECT_TRUE(calls("KvConvertSpectralToLabWithIlluminant").first().endsWith(" D50 2 380 730 10"));
  setInt("KvConvertSpectralToLabWithIlluminant", 0);
  EXPECT_EQ(KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(&s, "D50", 2), nullptr);
  EXPECT_THROW(KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(nullptr, "D50", 2),
               vdt::shell::MissingObjectException);
  const QVector<double> shortSpectrum(31, 0.5);
  EXPECT_THROW(KvNonDeviceTransform::ConvertSpectralToLabWithIlluminant(&shortSpectrum, "D50", 2),
               vdt::shell::OutOfRangeException);
}
