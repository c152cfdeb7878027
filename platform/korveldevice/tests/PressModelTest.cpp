// The virtual press and the colorimetry behind every reading.
#include <QFile>
#include <QTextStream>

#include <cmath>

#include "../src/Colorimetry.h"
#include "KvTestSupport.h"
#include "TestSupport.h"

using namespace kvtest;

namespace {

// Inks are fractions from 0 to 1; condition 0, 1 or 2 selects M0, M1 or M2.
kv::cie::Lab lab(double c, double m, double y, double k, int condition) {
  double cmyk[4] = {c, m, y, k}, v[3];
  KvSimulatorPrintLab(cmyk, condition, v);
  return {v[0], v[1], v[2]};
}

TEST(PressModel, PaperWhiteIsATypicalCoatedPaperWithABrightener) {
  kv::cie::Lab m0 = lab(0, 0, 0, 0, 0), m1 = lab(0, 0, 0, 0, 1), m2 = lab(0, 0, 0, 0, 2);
  EXPECT_NEAR(m1.L, 95.0, 1.5);
  EXPECT_NEAR(m1.a, 0.0, 1.0);
  EXPECT_NEAR(m1.b, -2.0, 1.0);
  // The brightener shows under UV: M1 bluest, M0 bluer than M2.
  EXPECT_LT(m0.b, m2.b - 1.0);
  // With the line above this orders all three: M1 below M0, and M0 more than 1 below M2.
  EXPECT_LT(m1.b, m0.b);
  EXPECT_GT(m2.b, 0.0);
}

TEST(PressModel, SolidsAndOverprintsLieInAPlausibleRange) {
  struct Case {
    const char* name;
    double c, m, y, k, L, a, b, tolerance;
  } cases[] = {
      // Typical offset on coated paper, M1.
      {"cyan", 1, 0, 0, 0, 55, -37, -50, 10},    {"magenta", 0, 1, 0, 0, 48, 74, -3, 10},
      {"yellow", 0, 0, 1, 0, 89, -5, 93, 10},    {"black", 0, 0, 0, 1, 16, 0, 0, 6},
      {"red", 0, 1, 1, 0, 47, 68, 48, 14},       {"green", 1, 0, 1, 0, 50, -65, 27, 14},
      {"blue", 1, 1, 0, 0, 24, 22, -46, 14},
  };
  // The tolerance is a CIEDE2000 distance from the expected Lab value, tighter for black (6) than
  // for the overprints (14).
  for (const Case& c : cases) {
    kv::cie::Lab v = lab(c.c, c.m, c.y, c.k, 1);
    EXPECT_LT(kv::cie::deltaE2000(v, {c.L, c.a, c.b}), c.tolerance)
        << c.name << " " << v.L << " " << v.a << " " << v.b;
  }
  // Four-colour black is darker than black alone and nearly neutral.
  kv::cie::Lab rich = lab(1, 1, 1, 1, 1);
  EXPECT_LT(rich.L, lab(0, 0, 0, 1, 1).L);
  // The hypotenuse of a and b is the chroma, the distance from the neutral axis.
  EXPECT_LT(std::hypot(rich.a, rich.b), 5.0);
}

TEST(PressModel, TintsDarkenSteadilyAndSpectraStayInRange) {
  // Starts above 100, the L of a perfect white, so that bare paper at i = 0 passes the first
  // comparison.
  double last = 101;
  for (int i = 0; i <= 10; ++i) {
    double t = i / 10.0, cmyk[4] = {0, 0, 0, t}, r[36];
    kv::cie::Lab v = lab(0, 0, 0, t, 2);
    EXPECT_LT(v.L, last) << t;
    last = v.L;
    KvSimulatorPrintSpectrum(cmyk, 2, r);
    for (double x : r) {
      EXPECT_GE(x, 0.0);
      EXPECT_LE(x, 1.0);
    }
  }
  // A 50 % tint prints darker than half-way: the press gains dots.
  kv::cie::Lab half = lab(0, 0, 0, 0.5, 2), paper = lab(0, 0, 0, 0, 2), solid = lab(0, 0, 0, 1, 2);
  // With paper at L 95 and the solid at 16, for example, the half tint must come out below 55.5.
  EXPECT_LT(half.L, (paper.L + solid.L) / 2);
}

TEST(PressModel, Ciede2000AgreesWithTheReferencePairs) {
  QFile f(vdt::test::sharedDataPath("colorimetry/ciede2000_sharma2005.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QTextStream in(&f);
  in.readLine();
  int pairs = 0;
  while (!in.atEnd()) {
    QStringList v = in.readLine().split(',');
    // Lines without exactly seven fields are skipped; the count after the loop catches any pair
    // lost that way.
    if (v.size() != 7) continue;
    kv::cie::Lab a{v[0].toDouble(), v[1].toDouble(), v[2].toDouble()};
    kv::cie::Lab b{v[3].toDouble(), v[4].toDouble(), v[5].toDouble()};
    EXPECT_NEAR(kv::cie::deltaE2000(a, b), v[6].toDouble(), 1e-4);
    // The formula is symmetric, so swapping the two colours must give the same difference.
    EXPECT_NEAR(kv::cie::deltaE2000(b, a), v[6].toDouble(), 1e-4);
    ++pairs;
  }
  EXPECT_EQ(pairs, 34);
}

TEST(PressModel, ThePerfectWhiteIsL100AndTheTablesAreCompiledIn) {
  kv::cie::Spectrum white;
  white.fill(1.0);
  kv::cie::Lab v = kv::cie::labD50(white);
  // A reflectance of 1 at every wavelength is the reference white itself, so L is 100 and a and b
  // are 0 up to rounding. That holds only if the white point is summed from the same tables as the
  // sample.
  EXPECT_NEAR(v.L, 100.0, 1e-9);
  EXPECT_NEAR(v.a, 0.0, 1e-9);
  EXPECT_NEAR(v.b, 0.0, 1e-9);
  // The compiled tables match the reference files.
  QFile f(vdt::test::sharedDataPath("colorimetry/illuminants_5nm.csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QTextStream in(&f);
  in.readLine();
  for (int i = 0; i < kv::cie::kTableCount; ++i) {
    QStringList v2 = in.readLine().split(',');
    // Guards the indexing below and also catches a file that is too short, because a line read
    // past the end splits into a single field.
    ASSERT_EQ(v2.size(), 7);
    EXPECT_DOUBLE_EQ(kv::cie::kD50[i], v2[2].toDouble());
    EXPECT_DOUBLE_EQ(kv::cie::kIllA[i], v2[1].toDouble());
  }
}

using Repeatability = KvTest;

TEST_F(Repeatability, ReadingsOfOnePatchScatterByAboutATenthOfADeltaE) {
  const double page[4] = {0.4, 0.2, 0.1, 0};
  KvSimulatorAddPage(1, 1, page);
  KvSimulatorAttach("Za Dav 3");
  // Sets the calibrated state directly, so no calibration answer is needed before the first
  // reading.
  KvSimulatorSetCalibrated("Za Dav 3", true);
  Recorder rec;
  rec.listen("Za Dav 3");
  Str mode("SingleReflectance");
  KvDeviceSendSetModeCommand(device("Za Dav 3"), mode);
  run();
  std::vector<kv::cie::Lab> readings;
  for (int i = 0; i < 40; ++i) {
    // The same spot is set before each reading, which leaves the noise as the only thing that
    // varies.
    KvSimulatorSetHandheldPosition(0, 0, 0);
    KvSimulatorTriggerReading("Za Dav 3");
    run();
    // Takes the newest answer, as the recorder keeps those of all earlier rounds.
    auto v = rec.to("Measure").back().patches.at(0).lab("M1");
    ASSERT_EQ(v.size(), 3u);
    readings.push_back({v[0], v[1], v[2]});
  }
  kv::cie::Lab mean{0, 0, 0};
  for (auto& r : readings) {
    // Dividing each term by the count makes the running sum end as the mean.
    mean.L += r.L / readings.size();
    mean.a += r.a / readings.size();
    mean.b += r.b / readings.size();
  }
  double sum = 0;
  for (auto& r : readings) sum += kv::cie::deltaE2000(r, mean);
  double meanDe = sum / readings.size();
  // The lower bound proves that there is noise at all, the upper one that it stays small. Over 40
  // readings the distances must sum to between 1.6 and 8.
  EXPECT_GT(meanDe, 0.04);
  EXPECT_LT(meanDe, 0.2);
  // Without noise every reading is the model's value.
  KvSimulatorSetNoise(0);
  KvSimulatorSetHandheldPosition(0, 0, 0);
  KvSimulatorTriggerReading("Za Dav 3");
  run();
  auto exact = rec.to("Measure").back().patches.at(0).lab("M1");
  double ref[3];
  // Condition 1 is M1, matching the values picked from the answer above.
  KvSimulatorPrintLab(page, 1, ref);
  EXPECT_NEAR(exact[0], ref[0], 1e-9);
  EXPECT_NEAR(exact[2], ref[2], 1e-9);
  // The recorder is a local of this body and is destroyed before TearDown, so its address must be
  // unregistered here.
  rec.stop("Za Dav 3");
}

} // namespace
