// Colour values, colour differences and spectra.

#include "TestHelpers.h"
#include "TestSupport.h"
#include "science/ColorScience.h"
#include "science/Spectral.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QFile>
#include <QStringList>
#include <cmath>
#include <random>

using namespace vantor::test;

TEST(Colors, CreateAndReadBack) {
  int64_t err = 0;
  const double v[] = {12.5, 40, 60.25, 3};
  KvHandle c = KvColorCreate(v, 4, KV_CS_CMYK, 0, &err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(c, 0);
  EXPECT_EQ(KvColorGetColorSpace(c, &err), KV_CS_CMYK);
  EXPECT_EQ(KvColorGetNumberOfCoordinates(c, &err), 4);
  EXPECT_EQ(coordinates(c), std::vector<double>(v, v + 4));
  KvHandle copy = KvColorCopy(c, &err);
  EXPECT_EQ(err, 0);
  EXPECT_NE(copy, c);
  EXPECT_TRUE(KvColorCompare(c, copy, &err));
  // Differs from c by 0.0001 in the last coordinate only, which is enough for the comparison to
  // call them different.
  KvHandle other = color(KV_CS_CMYK, {12.5, 40, 60.25, 3.0001});
  EXPECT_FALSE(KvColorCompare(c, other, &err));
  // Unequal colours are an ordinary answer, so err stays 0 next to the false result.
  EXPECT_EQ(err, 0);
  KvColorRelease(c);
  KvColorRelease(copy);
  KvColorRelease(other);
}

TEST(Colors, BadInputGivesErrorCodes) {
  const double v[] = {1, 2, 3, 4};
  const double nan[] = {50, std::nan(""), 0};
  // A negative count is a bad parameter, while a count that does not suit the space is a mismatch,
  // and so is a spectrum of 0 values. Codes 11, 99 and -1 are refused as spaces although three
  // good values come with them.
  struct Case {
    const double* values;
    int32_t count;
    int32_t space;
    int64_t error;
  } cases[] = {
      {v, 3, 11, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {v, 3, 99, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {v, 3, -1, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {v, 4, KV_CS_LAB, KV_ERR_NUM_COORDS_MISMATCH},
      {v, 3, KV_CS_CMYK, KV_ERR_NUM_COORDS_MISMATCH},
      {v, -3, KV_CS_LAB, KV_ERR_BAD_PARAMETER},
      {nullptr, 3, KV_CS_LAB, KV_ERR_INVALID_PTR},
      {v, 0, KV_CS_SPECTRAL, KV_ERR_NUM_COORDS_MISMATCH},
      {nan, 3, KV_CS_LAB, KV_ERR_BAD_VALUE},
  };
  for (const Case& c : cases) {
    int64_t err = 0;
    EXPECT_EQ(KvColorCreate(c.values, c.count, c.space, 0, &err), 0);
    EXPECT_EQ(err, c.error) << "space " << c.space << " count " << c.count;
  }
}

TEST(Colors, SpectralParameters) {
  std::vector<double> s(36, 0.5);
  KvHandle c = color(KV_CS_SPECTRAL, s);
  double start = 0, end = 0, interval = 0;
  int64_t err = 0;
  EXPECT_TRUE(KvColorGetSpectralParams(c, &start, &end, &interval, &err));
  // These values are read before the test sets any. The end is derived from the number of values:
  // 380 + 35 * 10 = 730.
  EXPECT_EQ(start, 380);
  EXPECT_EQ(end, 730);
  EXPECT_EQ(interval, 10);
  EXPECT_TRUE(KvColorSetSpectralParams(c, 400, 5, &err));
  KvColorGetSpectralParams(c, &start, &end, &interval, &err);
  // Setting takes only a start and an interval, and the end follows from the 36 values: 400 + 35 *
  // 5 = 575.
  EXPECT_EQ(end, 400 + 35 * 5);
  KvHandle l = lab(50, 0, 0);
  start = -7;
  EXPECT_FALSE(KvColorGetSpectralParams(l, &start, &end, &interval, &err));
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  EXPECT_EQ(start, -7);  // nothing written
  KvColorRelease(c);
  KvColorRelease(l);
}

namespace {
// Each row holds two Lab colours and then the expected difference, seven numbers that the test
// below reads by position. A file that cannot be opened gives no rows, which the row count in that
// test catches.
std::vector<std::vector<double>> sharmaPairs() {
  QFile f(vdt::test::sharedDataPath(QStringLiteral("colorimetry/ciede2000_sharma2005.csv")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  std::vector<std::vector<double>> rows;
  bool header = true;
  for (const QByteArray& line : f.readAll().split('\n')) {
    // The first line is passed over as the header whatever it contains. Blank lines are skipped
    // too, such as the one that split leaves after a final line break.
    if (header || line.trimmed().isEmpty()) {
      header = false;
      continue;
    }
    std::vector<double> row;
    for (const QByteArray& field : line.split(','))
      row.push_back(field.toDouble());
    rows.push_back(row);
  }
  return rows;
}
} // namespace

TEST(DeltaE, Ciede2000ReproducesSharmaTable) {
  const auto rows = sharmaPairs();
  ASSERT_EQ(rows.size(), 34u);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    KvHandle a = lab(r[0], r[1], r[2]), b = lab(r[3], r[4], r[5]);
    int64_t err = 0;
    const double d = KvCalculateDeltaE2000(a, b, 1, 1, 1, &err);
    EXPECT_EQ(err, 0);
    // The table gives four decimals, so 0.5e-4 is half a unit in its last place: the result has to
    // round to the printed value.
    EXPECT_NEAR(d, r[6], 0.5e-4) << "pair " << i + 1;
    // The formula is symmetric: swapped samples give the same difference.
    EXPECT_NEAR(KvCalculateDeltaE2000(b, a, 1, 1, 1, &err), r[6], 0.5e-4) << "pair " << i + 1 << " swapped";
    KvColorRelease(a);
    KvColorRelease(b);
  }
  // Pair 14: hues exactly opposite, on the edge of the mean-hue rule.
  EXPECT_NEAR(vantor::science::deltaE2000({50, -0.001, 2.49}, {50, 0.001, -2.49}, 1, 1, 1), 4.8045, 0.5e-4);
}

TEST(DeltaE, AgreesWithIndependentImplementations) {
  // LittleCMS carries its own CIE 1976, CMC and CIEDE2000 (its CIE 1994 uses
  // the textile constants, so it is checked against a worked example below).
  std::mt19937 rng(7);
  // Lightness covers 0 to 100 and both a and b run from -100 to 100, so the pairs fall in all four
  // hue quadrants. The differences are mostly large, which the Sharma table does not cover.
  std::uniform_real_distribution<double> L(0, 100), ab(-100, 100);
  for (int i = 0; i < 500; ++i) {
    cmsCIELab p{L(rng), ab(rng), ab(rng)}, q{L(rng), ab(rng), ab(rng)};
    KvHandle a = lab(p.L, p.a, p.b), b = lab(q.L, q.a, q.b);
    int64_t err = 0;
    EXPECT_NEAR(KvCalculateDeltaE(a, b, &err), cmsDeltaE(&p, &q), 1e-9);
    // The 2 and 1 are the lightness and chroma weights and must be the same on both sides, as CMC
    // results depend on them.
    EXPECT_NEAR(KvCalculateDeltaECMC(a, b, 2, 1, &err), cmsCMCdeltaE(&p, &q, 2, 1), 1e-6);
    EXPECT_NEAR(KvCalculateDeltaE2000(a, b, 1, 1, 1, &err), cmsCIE2000DeltaE(&p, &q, 1, 1, 1), 1e-6);
    EXPECT_EQ(err, 0);
    KvColorRelease(a);
    KvColorRelease(b);
  }
}

TEST(DeltaE, Cie1994GraphicArtsExample) {
  // First Sharma pair: C1 = 79.8200, ΔC = −2.9285, ΔH² = 7.4324,
  // SC = 4.5919, SH = 2.1973.
  KvHandle a = lab(50, 2.6772, -79.7751), b = lab(50, 0, -82.7485);
  int64_t err = 0;
  EXPECT_NEAR(KvCalculateDeltaE94WithLch(a, b, 1, 1, 1, &err), 1.3950, 1e-4);
  EXPECT_NEAR(KvCalculateDeltaE(a, b, &err), 4.0011, 1e-4);
  EXPECT_EQ(err, 0);
  KvColorRelease(a);
  KvColorRelease(b);
}

TEST(DeltaE, FastArcTangentIsExactEnough) {
  double worst = 0;
  for (int i = 0; i < 100000; ++i) {
    // Goes round the circle from -π in 100000 equal steps and stops one step short of π.
    const double angle = -3.14159265358979 + i * (2 * 3.14159265358979 / 100000);
    // The radius of 3.7 shows that the arguments need not have length 1, despite the function's
    // name.
    const double y = std::sin(angle) * 3.7, x = std::cos(angle) * 3.7;
    worst = std::max(worst, std::abs(vantor::science::unitAtan2(y, x) - std::atan2(y, x)));
  }
  EXPECT_LT(worst, 1e-8);
  EXPECT_EQ(vantor::science::unitAtan2(0, 0), 0);
  // On the negative x axis the result is +π and not -π, as with std::atan2 for a positive zero.
  EXPECT_NEAR(vantor::science::unitAtan2(0, -1), 3.14159265358979, 1e-12);
}

TEST(DeltaE, WeightsAndColourSpaces) {
  // Only L differs, by 10. A lightness weight of 2 turns that into 10 / 2 = 5 in the 1994 formula,
  // while the plain distance stays 10.
  KvHandle a = lab(50, 10, 10), b = lab(60, 10, 10);
  int64_t err = 0;
  // Lightness only: each formula divides ΔL by its weight.
  EXPECT_NEAR(KvCalculateDeltaE94WithLch(a, b, 2, 1, 1, &err), 5.0, 1e-12);
  EXPECT_NEAR(KvCalculateDeltaE(a, b, &err), 10.0, 1e-12);
  // The same colour as LCh and as XYZ: no difference.
  double C = std::hypot(10, 10), h = 45;
  // The hue is in degrees: a = b = 10 is a chroma of about 14.142 at 45.
  KvHandle lch = color(KV_CS_LCH, {50, C, h});
  auto xyz = vantor::science::labToXyz({50, 10, 10});
  KvHandle x = color(KV_CS_XYZ, {xyz.X, xyz.Y, xyz.Z});
  EXPECT_NEAR(KvCalculateDeltaE2000(a, lch, 1, 1, 1, &err), 0, 1e-9);
  EXPECT_NEAR(KvCalculateDeltaE2000(a, x, 1, 1, 1, &err), 0, 1e-9);
  EXPECT_EQ(err, 0);
  KvHandle rgb = color(KV_CS_RGB, {10, 20, 30});
  // A failed difference is NaN and not 0, since 0 is a valid result that means equal colours.
  EXPECT_TRUE(std::isnan(KvCalculateDeltaE(a, rgb, &err)));
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  err = 0;
  // A lightness weight of 0 would be a division by zero in the formula, so it is refused as a
  // parameter.
  EXPECT_TRUE(std::isnan(KvCalculateDeltaECMC(a, b, 0, 1, &err)));
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  for (KvHandle hd : {a, b, lch, x, rgb})
    KvColorRelease(hd);
}

TEST(Spectral, PerfectWhiteIsLabWhite) {
  // A reflectance of 1 in every band returns the illuminant unchanged. Its XYZ is then the white
  // itself, and Lab is 100, 0, 0 for every illuminant and observer in the loops.
  const std::vector<double> white(36, 1.0);
  for (const char* ill : {"D50", "D65", "A", "F11", "D55"}) {
    for (int observer : {2, 10}) {
      int64_t err = 0;
      KvHandle c = KvConvertSpectralToLabWithIlluminant(white.data(), ill, observer, 380, 730, 10, &err);
      ASSERT_EQ(err, 0);
      auto v = coordinates(c);
      ASSERT_EQ(v.size(), 3u);
      EXPECT_NEAR(v[0], 100, 0.01) << ill;
      EXPECT_NEAR(v[1], 0, 0.01) << ill;
      EXPECT_NEAR(v[2], 0, 0.01) << ill;
      KvColorRelease(c);
    }
  }
}

TEST(Spectral, WhitePointsMatchTheCieTables) {
  using namespace vantor::science;
  const std::vector<double> one(81, 1.0);
  // 81 samples of 5 nm run from 380 to 380 + 80 * 5 = 780.
  const SpectralRange full{380, 5, 81};
  Xyz sample, white;
  // The sample and the white are both outputs. The checks use the white, which changes with the
  // illuminant and the observer.
  spectrumToXyz(one.data(), full, *standardIlluminant(1), Observer::Cie1931TwoDegree, sample, white);
  EXPECT_NEAR(white.X, 96.4197, 1e-4);
  EXPECT_NEAR(white.Z, 82.5123, 1e-4);
  spectrumToXyz(one.data(), full, *standardIlluminant(3), Observer::Cie1931TwoDegree, sample, white);
  EXPECT_NEAR(white.X, 95.0430, 1e-4);
  EXPECT_NEAR(white.Z, 108.8801, 1e-4);
  spectrumToXyz(one.data(), full, *standardIlluminant(3), Observer::Cie1964TenDegree, sample, white);
  EXPECT_NEAR(white.X, 94.8118, 1e-4);
  // Daylight of 6100 K from the basis functions.
  spectrumToXyz(one.data(), full, *vantor::science::daylight(6100, true), Observer::Cie1931TwoDegree,
                sample, white);
  // The margin is 5e-3 here against 1e-4 for the tabulated illuminants above, as this spectrum is
  // computed from the colour temperature.
  EXPECT_NEAR(white.X, 95.2003, 5e-3);
  EXPECT_NEAR(white.Z, 102.5758, 5e-3);
  // The basis reproduces the tabulated D50 with the CIE's rounding.
  const Spd d50 = *vantor::science::daylight(5000, true), table = *standardIlluminant(1);
  for (int i = 0; i < kCieSamples; ++i)
    EXPECT_NEAR(d50[i], table[i], 0.001);
}

TEST(Spectral, GreyAndBadInput) {
  // A flat 0.18 scales X, Y and Z alike, so a and b stay 0 and L is 116 * 0.5646 - 16, about 49.5.
  const std::vector<double> grey(36, 0.18);
  int64_t err = 0;
  // The illuminant's name is in lower case here and in upper case elsewhere; both are accepted.
  KvHandle c = KvConvertSpectralToLabWithIlluminant(grey.data(), "d50", 2, 380, 730, 10, &err);
  ASSERT_EQ(err, 0);
  auto v = coordinates(c);
  EXPECT_NEAR(v[0], 116 * std::cbrt(0.18) - 16, 1e-9);
  EXPECT_NEAR(v[1], 0, 1e-9);
  KvColorRelease(c);
  // The range has to start and end on the grid: 381 to 731 is off it, 370 starts too early, and
  // 735 is not reached from 380 in steps of 10. An interval of 0 is refused with the same error. A
  // bad observer is a parameter error of its own.
  struct Case {
    const char* illuminant;
    int observer, start, end, interval;
    int64_t error;
  } cases[] = {
      {"D51x", 2, 380, 730, 10, KV_ERR_WRONG_ILLUMINANT}, {"", 2, 380, 730, 10, KV_ERR_WRONG_ILLUMINANT},
      {"D50", 5, 380, 730, 10, KV_ERR_BAD_PARAMETER},     {"D50", 2, 370, 720, 10, KV_ERR_SPECTRAL_PARAMS_MISMATCH},
      {"D50", 2, 380, 730, 0, KV_ERR_SPECTRAL_PARAMS_MISMATCH}, {"D50", 2, 381, 731, 10, KV_ERR_SPECTRAL_PARAMS_MISMATCH},
      {"D50", 2, 380, 735, 10, KV_ERR_SPECTRAL_PARAMS_MISMATCH},
  };
  for (const Case& k : cases) {
    err = 0;
    EXPECT_EQ(KvConvertSpectralToLabWithIlluminant(grey.data(), k.illuminant, k.observer, k.start, k.end,
                                                   k.interval, &err),
              0);
    EXPECT_EQ(err, k.error) << k.illuminant << " " << k.start;
  }
  err = 0;
  EXPECT_EQ(KvConvertSpectralToLabWithIlluminant(nullptr, "D50", 2, 380, 730, 10, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
}

TEST(Spectral, SpectralColoursTakePartInDifferences) {
  std::vector<double> s(36, 0.18);
  KvHandle spectral = color(KV_CS_SPECTRAL, s);
  // About 49.5. A flat spectrum has this L with a = b = 0 under any illuminant measured against
  // its own white, so the expected value does not depend on which illuminant the conversion takes.
  const double L = 116 * std::cbrt(0.18) - 16;
  KvHandle l = lab(L, 0, 0);
  int64_t err = 0;
  EXPECT_NEAR(KvCalculateDeltaE(spectral, l, &err), 0, 1e-9);
  EXPECT_EQ(err, 0);
  KvColorRelease(spectral);
  KvColorRelease(l);
}

TEST(Illuminants, StandardAndDaylight) {
  int64_t err = 0;
  for (int code : {1, 2, 3, 4, 6, 7, 9, 11, 16, 20}) {
    KvHandle h = KvIlluminantCreateForStandard(code, &err);
    EXPECT_EQ(err, 0) << code;
    EXPECT_GT(h, 0);
    EXPECT_TRUE(KvIlluminantRelease(h));
  }
  // Includes numbers that lie between the accepted codes, so a plain range check would not be
  // enough.
  for (int code : {0, 5, 8, 10, 12, 99, -1}) {
    err = 0;
    EXPECT_EQ(KvIlluminantCreateForStandard(code, &err), 0);
    EXPECT_EQ(err, KV_ERR_WRONG_ILLUMINANT) << code;
  }
  err = 0;
  KvHandle d = KvIlluminantCreateForDaylight(6100.0, &err);
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvIlluminantRelease(d));
  // The second release of the same handle returns false: the first one already ended it.
  EXPECT_FALSE(KvIlluminantRelease(d));
  // 3999 and 25001 are one kelvin outside 4000 to 25000, the range for which the CIE defines
  // daylight. NaN is refused with the same error.
  for (double k : {3999.0, 25001.0, std::nan("")}) {
    err = 0;
    EXPECT_EQ(KvIlluminantCreateForDaylight(k, &err), 0);
    EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  }
}

TEST(InkLimits, CreateCopyAndLimits) {
  int64_t err = 0;
  KvHandle l = KvInkLimitCreate(KV_CS_CMYK, 300, &err);
  ASSERT_EQ(err, 0);
  KvHandle c = KvInkLimitCopy(l, &err);
  KvInkLimitRelease(l);
  // The original is released before this, so the values read here have to be the copy's own.
  EXPECT_EQ(KvInkLimitGetColorSpace(c, &err), KV_CS_CMYK);
  EXPECT_EQ(KvInkLimitGetInkValue(c, &err), 300);
  EXPECT_EQ(err, 0);
  KvInkLimitRelease(c);
  // The limits are sums over the inks at 100 each, so 401 is one too many for the four of CMYK and
  // 601 for six colours. A Lab space has no inks and is refused for its space, although 100 would
  // be a fair limit.
  struct Case {
    int space, limit;
    int64_t error;
  } cases[] = {{KV_CS_CMYK, 401, KV_ERR_OUT_OF_RANGE},
               {KV_CS_CMYK, -1, KV_ERR_OUT_OF_RANGE},
               {KV_CS_LAB, 100, KV_ERR_COLORSPACE_NOT_SUPPORTED},
               {KV_CS_RGB, 301, KV_ERR_OUT_OF_RANGE},
               {KV_CS_NONE, 801, KV_ERR_OUT_OF_RANGE},
               {KV_CS_6COLOR, 601, KV_ERR_OUT_OF_RANGE}};
  for (const Case& k : cases) {
    err = 0;
    EXPECT_EQ(KvInkLimitCreate(k.space, k.limit, &err), 0);
    EXPECT_EQ(err, k.error);
  }
  err = 0;
  EXPECT_EQ(KvInkLimitCreate(KV_CS_6COLOR, 600, &err) > 0, true);
  // Printer profiles limit RGB printers and builds whose space the data decide.
  for (const auto& [space, limit] : {std::pair{KV_CS_RGB, 300}, std::pair{KV_CS_NONE, 800}}) {
    // 300 and 800 are the highest limits for these two spaces, each one below a value refused
    // above.
    KvHandle h = KvInkLimitCreate(space, limit, &err);
    ASSERT_GT(h, 0) << space;
    EXPECT_EQ(KvInkLimitGetColorSpace(h, &err), space);
    EXPECT_EQ(KvInkLimitGetInkValue(h, &err), limit);
    KvInkLimitRelease(h);
  }
}
