// Spot colours on a printer profile built from the simulated press.

#include "CreatorFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;

namespace {

// Builds a printer profile from a simulated press and uses it to check the spot colour optimiser:
// how close its CMYK answers come, whether its ink rules hold, and which code each bad input
// gives. pressProfile writes the profile into a temporary folder, and convert turns Lab values
// into colour handles and the returned handles back into numbers. Accuracy is judged by sending
// the answers forward through the same profile with ProfileCheck, so no stored reference values
// are needed. An optimiser gets its settings before the conversion and is released by the test
// that made it.
std::string pressProfile() {
  const Press press;
  Patches patches = pressPatches(vantor::generateTarget(6, 320, 530), press);
  const std::string path = (vdt::test::makeTempFolder("spot") + "/press.icc").toStdString();
  Separation s;
  s.tableSize = 0;
  Reports reports;
  // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns void. A
  // failed build is recorded and the path still goes back to the caller.
  EXPECT_EQ(build(patches, path, s, reports), 0);
  return path;
}

// Results keep the order of the inputs, so callers compare by index. The input handles are
// released whether or not the call succeeds. err is read here and so must not be null.
std::vector<Cmyk> convert(KvHandle opt, const std::vector<Lab>& labs, int64_t* err) {
  std::vector<KvHandle> in;
  for (const Lab& l : labs)
    in.push_back(lab(l.L, l.a, l.b));
  const KvHandle* out = KvSpotColorOptimizationConvertColors(opt, in.data(), static_cast<int32_t>(in.size()), err);
  std::vector<Cmyk> result;
  // After an error the returned array is not touched and the result stays empty.
  if (*err == 0)
    for (size_t i = 0; i < in.size(); ++i) {
      const auto c = coordinates(out[i]);
      EXPECT_EQ(KvColorGetColorSpace(out[i], err), KV_CS_CMYK);
      result.push_back({c[0], c[1], c[2], c[3]});
      KvColorRelease(out[i]);
    }
  for (KvHandle h : in)
    KvColorRelease(h);
  return result;
}

} // namespace

TEST(SpotColours, InGamutColoursLandWithinHalfAUnitAndRulesHold) {
  const std::string path = pressProfile();
  int64_t err = 0;
  Str p(path);
  KvHandle illuminant = KvIlluminantCreateForStandard(1, &err);
  KvHandle opt = KvGetSpotColorOptimizationRef(p.h, 0, illuminant, &err);
  ASSERT_EQ(err, 0);
  // Released before any conversion, so the optimiser has to hold what it needs of the illuminant
  // by itself.
  KvIlluminantRelease(illuminant);
  const double weights[3] = {1, 1, 1};
  KvSpotColorOptimizationSetDeltaEMethod(opt, 4, weights, &err);
  KvSpotColorOptimizationSetMaximumNumberOfInks(opt, 4, &err);
  KvSpotColorOptimizationSetTotalInkCoverage(opt, 400, &err);
  ASSERT_EQ(err, 0);

  ProfileCheck check(path);
  // The fixed seed gives the same targets on each run with a given standard library.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 100);
  std::vector<Lab> targets;
  while (targets.size() < 40) {
    // Targets start as ink amounts, so each is a colour this profile can print and a close answer
    // exists. Black stays below 60, and sums above 300 are drawn again: {90, 90, 90, 40} makes 310
    // and is dropped.
    Cmyk c{u(rng), u(rng), u(rng), u(rng) * 0.6};
    if (c[0] + c[1] + c[2] + c[3] <= 300)
      targets.push_back(check.lab(c));
  }
  const auto cmyk = convert(opt, targets, &err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(cmyk.size(), targets.size());
  // Different ink mixes can give one colour, so the comparison is made in Lab, not ink by ink.
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_LE(vantor::science::deltaE2000(targets[i], check.lab(cmyk[i]), 1, 1, 1), 0.5) << i;

  // Fewer inks and less coverage are kept; out-of-gamut colours still get an answer.
  KvSpotColorOptimizationSetMaximumNumberOfInks(opt, 2, &err);
  KvSpotColorOptimizationSetTotalInkCoverage(opt, 150, &err);
  const auto limited = convert(opt, {Lab{50, 60, 40}, Lab{40, -30, -40}, Lab{20, 0, 0}, Lab{60, 120, 0}}, &err);
  ASSERT_EQ(limited.size(), 4u);
  for (const Cmyk& c : limited) {
    // Amounts up to 1e-9 count as no ink, so a remainder of the arithmetic does not use up one of
    // the two inks. The coverage check allows for rounding in the same way.
    int used = 0;
    for (double v : c)
      used += v > 1e-9;
    EXPECT_LE(used, 2);
    EXPECT_LE(c[0] + c[1] + c[2] + c[3], 150 + 1e-6);
  }
  // An empty list is no error.
  EXPECT_TRUE(convert(opt, {}, &err).empty());
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(KvGetSpotColorOptimizationRelease(opt));
}

TEST(SpotColours, BadArgumentsGiveErrors) {
  int64_t err = 0;
  Str missing("/nonexistent/profile.icc");
  EXPECT_EQ(KvGetSpotColorOptimizationRef(missing.h, 0, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_OPEN_PROFILE);
  const std::string path = pressProfile();
  Str p(path);
  KvHandle notIlluminant = lab(1, 2, 3);
  EXPECT_EQ(KvGetSpotColorOptimizationRef(p.h, 0, notIlluminant, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  // An illuminant of 0 is accepted, unlike the handle of another kind above.
  KvHandle opt = KvGetSpotColorOptimizationRef(p.h, 0, 0, &err);
  ASSERT_GT(opt, 0);
  KvSpotColorOptimizationSetDeltaEMethod(opt, 2, nullptr, &err);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  KvSpotColorOptimizationSetMaximumNumberOfInks(opt, 5, &err);
  EXPECT_EQ(err, KV_ERR_OUT_OF_RANGE);
  KvSpotColorOptimizationSetTotalInkCoverage(opt, NAN, &err);
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  KvHandle cmyk = color(KV_CS_CMYK, {1, 2, 3, 4});
  // The Lab entry is of a kind that converts in the test above, so it is the CMYK entry that gets
  // the list refused. The whole call then returns null, with no partial result.
  KvHandle list[] = {notIlluminant, cmyk};
  EXPECT_EQ(KvSpotColorOptimizationConvertColors(opt, list, 2, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  KvSpotColorOptimizationConvertColors(0, list, 1, &err);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  KvColorRelease(cmyk);
  KvColorRelease(notIlluminant);
  KvGetSpotColorOptimizationRelease(opt);
}

// A refused profile must release everything the engine opened for it; the
// leak checker at exit fails this test otherwise. Repeated so a leak of a
// single refusal cannot hide in a one-time allocation.
TEST(SpotColours, RefusedProfilesLeaveNothingOpen) {
  const std::string dir = vdt::test::makeTempFolder("spot-refused").toStdString();
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmsSaveProfileToFile(srgb, (dir + "/srgb.icc").c_str()));
  cmsCloseProfile(srgb);
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  ASSERT_TRUE(cmsSaveProfileToFile(lab, (dir + "/lab.icc").c_str()));
  cmsCloseProfile(lab);
  FILE* junk = std::fopen((dir + "/junk.icc").c_str(), "wb");
  ASSERT_NE(junk, nullptr);
  std::fputs("not a profile at all", junk);
  std::fclose(junk);
  // The sRGB and Lab files open as profiles and are refused for their colour space, while the junk
  // and missing files already fail at opening, so the refusals happen at different depths of the
  // call.
  const struct {
    const char* file;
    int64_t error;
  } cases[] = {
      {"/srgb.icc", KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {"/lab.icc", KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {"/junk.icc", KV_ERR_OPEN_PROFILE},
      {"/missing.icc", KV_ERR_OPEN_PROFILE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Str path(dir + c.file);
    for (int round = 0; round < 3; ++round) {
      int64_t err = 0;
      EXPECT_EQ(KvGetSpotColorOptimizationRef(path.h, 0, 0, &err), 0);
      EXPECT_EQ(err, c.error);
    }
  }
}
