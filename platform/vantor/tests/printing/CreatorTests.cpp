// Printer profiles from a simulated press: accuracy of both directions, ink
// limit, black generation, the callback protocol, cancelling and bad input.

#include "CreatorFixture.h"
#include "TestSupport.h"
#include "science/ColorScience.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <deque>
#include <random>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;
using vantor::science::deltaE2000;

namespace {

std::string tempPath(const char* name) {
  return (vdt::test::makeTempFolder("profiles") + "/" + name).toStdString();
}

std::vector<Cmyk> randomInLimit(int n, double tac, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<Cmyk> out;
  while (static_cast<int>(out.size()) < n) {
    Cmyk c{u(rng), u(rng), u(rng), u(rng)};
    if (c[0] + c[1] + c[2] + c[3] <= tac)
      out.push_back(c);
  }
  return out;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

int folderEntries(const std::string& file) {
  QDir dir(QString::fromStdString(file.substr(0, file.find_last_of('/'))));
  return static_cast<int>(dir.entryList(QDir::Files | QDir::Hidden).size());
}

} // namespace

TEST(ProfileCreator, ReproducesTheSimulatedPress) {
  const Press press;
  const double tac = 320;
  Patches patches = pressPatches(vantor::generateTarget(8, tac, 1379), press);
  const std::string path = tempPath("press.icc");
  Reports reports;
  Separation s;
  s.totalInk = static_cast<int>(tac);
  ASSERT_EQ(build(patches, path, s, reports), 0);
  EXPECT_EQ(reports.begins, 1);
  EXPECT_EQ(reports.ends, 1);
  EXPECT_TRUE(reports.ordered);
  ASSERT_FALSE(reports.progress.empty());
  EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
  EXPECT_DOUBLE_EQ(reports.progress.back(), 1.0);

  ProfileCheck check(path);
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(cmsGetDeviceClass(check.profile()), cmsSigOutputClass);
  EXPECT_EQ(cmsGetColorSpace(check.profile()), cmsSigCmykData);
  EXPECT_EQ(cmsGetEncodedICCversion(check.profile()) >> 24, 4u);
  const QByteArray bytes = vdt::test::readFile(QString::fromStdString(path));
  EXPECT_EQ(bytes.mid(80, 4), QByteArray("kvcm"));
  for (cmsTagSignature t : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                            cmsSigBToA2Tag, cmsSigMediaWhitePointTag, cmsSigProfileDescriptionTag})
    EXPECT_TRUE(cmsIsTag(check.profile(), t));
  // wtpt is the measured paper.
  auto* wtpt = static_cast<cmsCIEXYZ*>(cmsReadTag(check.profile(), cmsSigMediaWhitePointTag));
  ASSERT_NE(wtpt, nullptr);
  const Lab paper = press({0, 0, 0, 0});
  const vantor::science::Xyz w = vantor::science::labToXyz(paper);
  EXPECT_NEAR(wtpt->Y * 100, w.Y, 0.05);

  // Device to PCS on held-out colours.
  std::vector<double> forward;
  for (const Cmyk& c : randomInLimit(1000, tac, 11))
    forward.push_back(deltaE2000(check.lab(c), press(c), 1, 1, 1));
  double mean = 0;
  for (double d : forward)
    mean += d;
  mean /= forward.size();
  EXPECT_LE(mean, 0.5);
  EXPECT_LE(percentile(forward, 0.95), 1.5);
  RecordProperty("A2B1MeanDE00", std::to_string(mean));
  RecordProperty("A2B1P95DE00", std::to_string(percentile(forward, 0.95)));

  // PCS to device to press, for colours the press can print.
  std::vector<double> round;
  double worstInk = 0;
  for (const Cmyk& c : randomInLimit(1000, tac, 12)) {
    const Lab target = press(c);
    const Cmyk sep = check.cmyk(target);
    worstInk = std::max(worstInk, sep[0] + sep[1] + sep[2] + sep[3]);
    round.push_back(deltaE2000(press(sep), target, 1, 1, 1));
  }
  double roundMean = 0;
  for (double d : round)
    roundMean += d;
  roundMean /= round.size();
  EXPECT_LE(roundMean, 1.0);
  RecordProperty("RoundTripMeanDE00", std::to_string(roundMean));
  RecordProperty("WorstInk", std::to_string(worstInk));
  EXPECT_LE(worstInk, tac + 0.5);
  // Perceptual output keeps the limit as well.
  ProfileCheck perceptual(path, INTENT_PERCEPTUAL);
  for (const Lab& l : {Lab{50, 90, 90}, Lab{5, 0, 0}, Lab{30, -80, -60}, Lab{0, 0, 0}}) {
    const Cmyk sep = perceptual.cmyk(l);
    EXPECT_LE(sep[0] + sep[1] + sep[2] + sep[3], tac + 0.5);
  }
}
