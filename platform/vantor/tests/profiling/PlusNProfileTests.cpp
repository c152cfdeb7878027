// CMYK+n profiles from paper and solids: both directions, the ink model and
// bad input.

#include "ProfilingFixtures.h"
#include "profiles/PlusNProfile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vantor::test;
using vantor::science::Lab;

namespace {

// Turns a paper colour and one Lab value per ink into a CMYK+n profile on disk, then checks the
// result through Little CMS, the library's own profile calls and the ink model behind it. Index 0
// of a colour list is the paper and ink i sits at i + 1, an order the helpers, the profile call
// and the comparisons share. Transforms take ink in percent, while the ink model takes fractions
// from 0 to 1. The remaining tests cover rejected input, which must leave an existing file
// untouched, and the release of device profile handles.
double distance(const Lab& a, const Lab& b) { return vantor::science::deltaE76(a, b); }

// paper, C, M, Y, K and the extras as the profiling program passes them.
std::vector<Lab> programColours(int extras) {
  // Extras are taken from the front of the second list, so programColours(1) has six entries and
  // ends with {70, 40, 70}. Valid for 0 to 4 extras.
  std::vector<Lab> c = {{95, 0, 0}, {60, -57, -36}, {53, 72, -52}, {94, 4, 79}, {5, 0, 1}};
  const Lab more[] = {{70, 40, 70}, {60, -65, 20}, {35, 40, -60}, {60, 0, 0}};
  c.insert(c.end(), more, more + extras);
  return c;
}

// The colour handles live only for this call and are released on success and failure alike, so
// callers have nothing to free. The error code is passed on through err.
bool create(const std::vector<Lab>& colours, const std::string& path, int64_t& err) {
  std::vector<KvHandle> h;
  for (const Lab& l : colours)
    h.push_back(lab(l.L, l.a, l.b));
  Str p(path);
  const bool ok = KvProfileCmykPlusNCreate(h.data(), static_cast<int32_t>(h.size()), p.h, &err) != 0;
  KvReleaseChart(h.data(), static_cast<int32_t>(h.size()));
  return ok;
}

cmsColorSpaceSignature spaceOf(int inks) {
  // Valid for 5 to 8 inks; 5 picks the first entry.
  const cmsColorSpaceSignature s[] = {cmsSig5colorData, cmsSig6colorData, cmsSig7colorData, cmsSig8colorData};
  return s[inks - 5];
}

} // namespace

// The parameter is the number of extra inks: 1 to 4 gives 5 to 8 inks and 6 to 9 colours.
class PlusNProfile : public ::testing::TestWithParam<int> {};

TEST_P(PlusNProfile, ForwardGivesThePaperAndSolidsAndTheInverseRoundTrips) {
  const int extras = GetParam(), inks = 4 + extras;
  const std::string dir = tempFolder("plusn");
  const std::string path = dir + "/CMYK_" + std::to_string(extras) + "-Profile.icc";
  writeBytes(path, {'o', 'l', 'd'});  // the file is rewritten
  const std::vector<Lab> colours = programColours(extras);
  // Starts at -1 so that the later check for 0 shows the call really wrote it.
  int64_t err = -1;
  ASSERT_TRUE(create(colours, path, err));
  ASSERT_EQ(err, 0);

  OpenProfile p(path);
  ASSERT_EQ(p.error, 0);
  EXPECT_EQ(KvProfileGetColorSpace(p.h, &err), KV_CS_5COLOR + extras - 1);
  EXPECT_EQ(take(KvProfileGetDeviceClass(p.h, &err)), "prtr");

  cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(cmsGetColorSpace(h), spaceOf(inks));
  EXPECT_EQ(cmsGetPCS(h), cmsSigLabData);
  EXPECT_TRUE(cmsIsTag(h, cmsSigAToB0Tag));
  EXPECT_TRUE(cmsIsTag(h, cmsSigBToA0Tag));
  cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
  // Little CMS marks doubles as float with a byte size of 0, because 8 does not fit the size
  // field. With 3 extras this gives PT_MCH7 and 7 channels.
  const cmsUInt32Number format = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH5 + extras - 1) | CHANNELS_SH(inks) | BYTES_SH(0);
  // Absolute intent keeps the paper's own colour. A relative one would map the paper to L 100 and
  // miss the expected 95.
  cmsHTRANSFORM forward = cmsCreateTransform(h, format, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC,
                                             cmsFLAGS_NOOPTIMIZE);
  cmsHTRANSFORM inverse = cmsCreateTransform(labProfile, TYPE_Lab_DBL, h, format, INTENT_ABSOLUTE_COLORIMETRIC,
                                             cmsFLAGS_NOOPTIMIZE);
  ASSERT_NE(forward, nullptr);
  ASSERT_NE(inverse, nullptr);
  auto through = [&](std::vector<double> inkPercent) {
    cmsCIELab l;
    cmsDoTransform(forward, inkPercent.data(), &l, 1);
    return Lab{l.L, l.a, l.b};
  };
  // Grid corners: the paper and every solid as given.
  EXPECT_LT(distance(through(std::vector<double>(static_cast<size_t>(inks), 0.0)), colours[0]), 0.5);
  for (int i = 0; i < inks; ++i) {
    std::vector<double> d(static_cast<size_t>(inks), 0.0);
    d[static_cast<size_t>(i)] = 100;
    EXPECT_LT(distance(through(d), colours[static_cast<size_t>(i + 1)]), 1.0) << "ink " << i;
  }
  // Colours the inks print come back near themselves through B2A then A2B.
  const std::vector<std::vector<double>> mixes = {{20, 10, 10, 0}, {50, 40, 40, 10}, {0, 60, 80, 0}, {70, 0, 40, 0},
                                                  {30, 30, 30, 30}, {5, 5, 40, 0}};
  for (const auto& m : mixes) {
    std::vector<double> d(m);
    d.resize(static_cast<size_t>(inks), 0.0);
    // The target comes from the forward transform, so it is a colour the profile can print.
    // Colours are compared rather than ink amounts, since different mixes can give the same Lab.
    const Lab target = through(d);
    const cmsCIELab in{target.L, target.a, target.b};
    std::vector<double> separated(static_cast<size_t>(inks));
    cmsDoTransform(inverse, &in, separated.data(), 1);
    EXPECT_LT(distance(through(separated), target), 2.5) << m[0] << " " << m[1] << " " << m[2] << " " << m[3];
  }
  cmsDeleteTransform(forward);
  cmsDeleteTransform(inverse);
  cmsCloseProfile(labProfile);
  cmsCloseProfile(h);
}

INSTANTIATE_TEST_SUITE_P(ExtraInks, PlusNProfile, ::testing::Values(1, 2, 3, 4));

TEST(PlusNProfileInput, BadInputLeavesTheFile) {
  const std::string dir = tempFolder("plusn");
  const std::string path = dir + "/keep.icc";
  const std::vector<uint8_t> old = {'k', 'e', 'e', 'p'};
  writeBytes(path, old);
  int64_t err = -1;
  // Counts outside 6..9.
  const std::vector<Lab> five = programColours(0);
  for (int n : {0, 4}) {
    EXPECT_FALSE(create(std::vector<Lab>(five.begin(), five.begin() + n), path, err));
    EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  }
  // Paper plus CMYK makes five colours, one short of the minimum.
  EXPECT_FALSE(create(programColours(0), path, err));
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  std::vector<Lab> ten = programColours(4);
  ten.push_back({50, 0, 0});
  EXPECT_FALSE(create(ten, path, err));
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // A black paper, and a colour that is no colour.
  std::vector<Lab> black = programColours(1);
  // Six colours is a valid count, so this is rejected for its value.
  black[0] = {0, 0, 0};
  EXPECT_FALSE(create(black, path, err));
  EXPECT_EQ(err, KV_ERR_BAD_VALUE);
  std::vector<KvHandle> h;
  for (const Lab& l : programColours(1))
    h.push_back(lab(l.L, l.a, l.b));
  // Slot 3 keeps its old handle value after the release, so the count and pointer are fine and
  // only the handle lookup can fail.
  KvColorRelease(h[3]);
  Str p(path);
  EXPECT_EQ(KvProfileCmykPlusNCreate(h.data(), 6, p.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  EXPECT_EQ(KvProfileCmykPlusNCreate(nullptr, 6, p.h, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  KvReleaseChart(h.data(), 6);
  // Every failed call above used this path, so one comparison covers them all.
  EXPECT_EQ(fileBytes(path), old);
}

TEST(PlusNInkModel, SeparationReachesPrintableColoursAndUsesExtrasOnlyBeyondCmyk) {
  const std::vector<Lab> colours = programColours(4);
  const vantor::plusn::InkModel model(colours[0], std::vector<Lab>(colours.begin() + 1, colours.end()));
  // The model gets a bare pointer, so short mixes are padded with zeros to all eight inks.
  auto relativeOf = [&](std::vector<double> d) {
    d.resize(8, 0.0);
    return model.relative(d.data());
  };
  // A CMYK mix: reached, with (almost) no extra ink.
  const Lab mix = relativeOf({0.4, 0.3, 0.5, 0.1});
  const std::vector<double> s = vantor::plusn::separate(model, mix);
  ASSERT_EQ(s.size(), 8u);
  EXPECT_LT(distance(model.relative(s.data()), mix), 0.5);
  for (int i = 4; i < 8; ++i)
    EXPECT_LT(s[static_cast<size_t>(i)], 0.05) << i;
  // The orange solid lies beyond what CMYK prints: the orange ink is used.
  const Lab orange = relativeOf({0, 0, 0, 0, 1});
  const std::vector<double> o = vantor::plusn::separate(model, orange);
  // Index 4 is the first extra, after C, M, Y and K at 0 to 3.
  EXPECT_GT(o[4], 0.5);
  EXPECT_LT(distance(model.relative(o.data()), orange), 1.0) << o[0] << " " << o[1] << " " << o[2] << " " << o[3] << " " << o[4] << " " << o[5] << " " << o[6] << " " << o[7];
  // More ink is darker.
  EXPECT_LT(relativeOf({0, 0, 0, 0.8}).L, relativeOf({0, 0, 0, 0.4}).L);
}

TEST(DeviceProfiles, ReleaseTakesOnlyDeviceProfiles) {
  const KvHandle h = vantor::makeHandle<vantor::DeviceProfile>("/tmp/x.icc");
  const KvHandle other = lab(50, 0, 0);
  // The refused colour handle must stay alive, which the last release returning 1 confirms.
  EXPECT_EQ(KvDeviceProfileRelease(other), 0);
  EXPECT_EQ(KvDeviceProfileRelease(h), 1);
  EXPECT_EQ(KvDeviceProfileRelease(h), 0);
  EXPECT_EQ(KvColorRelease(other), 1);
}
