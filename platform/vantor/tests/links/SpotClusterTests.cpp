// Spot clusters: a spot's device values through a printer profile and its
// neighbours in steps of 2.5 % ink.

#include "TestHelpers.h"
#include "VantorProfiling.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vantor::test;

namespace {

// Sends spots through KvSpotClusterCreateSpecifiedCount and checks the flat list of CMYK colours
// that comes back: for each spot its centre, then its neighbours. The valid clusters start from
// known ink mixes turned into L*a*b* through the same printer profile, so the colours are
// reachable and a returned centre can be sent back through that profile and compared. A helper
// wraps the library call, copies the results into plain vectors and releases the chart, which
// leaves the tests owning just the handles they create themselves.
std::string resourceProfile(const char* name) { return std::string(VANTOR_PROFILE_DIR) + "/" + name; }

// L*a*b* of CMYK through the resource profile, relative colorimetric.
vantor::science::Lab cmykLab(const std::vector<double>& cmyk) {
  cmsHPROFILE p = cmsOpenProfileFromFile(resourceProfile("CMYK-Profile.icc").c_str(), "r");
  cmsHPROFILE l = cmsCreateLab4Profile(nullptr);
  // TYPE_CMYK_DBL counts ink from 0 to 100, and the transform reads four doubles without knowing
  // the vector's length, so cmyk must hold four values.
  cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, l, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  cmsCIELab out{};
  cmsDoTransform(t, cmyk.data(), &out, 1);
  cmsDeleteTransform(t);
  cmsCloseProfile(l);
  cmsCloseProfile(p);
  return {out.L, out.a, out.b};
}

struct Cluster {
  std::vector<std::vector<double>> colors;
  // Starts at -1 so that a 0 seen by a test must have been written by the call.
  int64_t err = -1;
};

Cluster cluster(const std::vector<KvHandle>& spots, int32_t mode, const std::string& profile = "CMYK-Profile.icc",
                const std::string& labProfile = "Lab-Profile.icm") {
  Str p(resourceProfile(profile.c_str())), l(resourceProfile(labProfile.c_str()));
  Cluster c;
  int32_t n = -1;
  const KvHandle* out = KvSpotClusterCreateSpecifiedCount(p.h, l.h, spots.data(), static_cast<int32_t>(spots.size()),
                                                          &n, mode, &c.err);
  if (out) {
    int64_t e = 0;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(KvColorGetColorSpace(out[i], &e), KV_CS_CMYK);
      c.colors.push_back(coordinates(out[i]));
    }
    // The coordinates are already copied, so the result outlives the chart's handles.
    KvReleaseChart(out, n);
  }
  return c;
}

} // namespace

TEST(SpotCluster, EachSpotWithItsNeighboursByMode) {
  const vantor::science::Lab orange = cmykLab({0, 45, 80, 5}), blue = cmykLab({70, 40, 0, 10});
  const std::vector<KvHandle> spots = {lab(orange.L, orange.a, orange.b), lab(blue.L, blue.a, blue.b)};
  // Neighbours per spot, indexed by mode.
  const int sizes[] = {4, 8, 16, 24};
  for (int mode = 0; mode < 4; ++mode) {
    const Cluster c = cluster(spots, mode);
    ASSERT_EQ(c.err, 0) << mode;
    // The centre comes first, so mode 1 gives 9 colours per spot, 18 in all, with the second
    // spot's centre at index 9.
    const size_t per = 1 + sizes[mode];
    ASSERT_EQ(c.colors.size(), 2 * per) << mode;
    for (size_t s = 0; s < 2; ++s) {
      const std::vector<double>& centre = c.colors[s * per];
      // The spot's own separation prints the spot.
      const auto printed = cmykLab(centre);
      const auto& want = s == 0 ? orange : blue;
      EXPECT_LT(vantor::science::deltaE2000(printed, want, 1, 1, 1), 1.0) << mode;
      // Each neighbour moves one ink by a whole number of 2.5 % steps.
      for (size_t i = 1; i < per; ++i) {
        const std::vector<double>& d = c.colors[s * per + i];
        int moved = 0;
        for (int k = 0; k < 4; ++k) {
          const double delta = d[k] - centre[k];
          if (std::fabs(delta) > 1e-9) {
            ++moved;
            // The added 1e-9 lifts a step that rounding left just under a multiple: 2.4999999999
            // would leave a remainder near 2.5 and fail, while lifted it leaves almost 0.
            EXPECT_NEAR(std::fmod(std::fabs(delta) + 1e-9, 2.5), 0, 1e-6) << mode << " " << i;
          }
        }
        // Zero moves would be a copy of the centre, two a diagonal step.
        EXPECT_EQ(moved, 1) << "mode " << mode << " neighbour " << i;
        for (double v : d)
          EXPECT_TRUE(v >= 0 && v <= 100);
        for (size_t j = 1; j < i; ++j)
          EXPECT_NE(c.colors[s * per + j], d) << "neighbours are distinct";
      }
    }
  }
  // Eight neighbours of a colour with room on every ink: every ink once up
  // and once down by one step.
  const vantor::science::Lab brown = cmykLab({40, 45, 50, 20});
  const KvHandle roomy = lab(brown.L, brown.a, brown.b);
  // Mode 1 asks for eight neighbours, which is four inks times two directions.
  const Cluster eight = cluster({roomy}, 1);
  KvColorRelease(roomy);
  ASSERT_EQ(eight.colors.size(), 9u);
  for (int k = 0; k < 4; ++k) {
    int up = 0, down = 0;
    for (size_t i = 1; i < 9; ++i) {
      // Steps are measured from the returned centre, as the separation need not equal the mix that
      // gave the L*a*b*.
      const double delta = eight.colors[i][k] - eight.colors[0][k];
      up += std::fabs(delta - 2.5) < 1e-9;
      down += std::fabs(delta + 2.5) < 1e-9;
    }
    EXPECT_EQ(up, 1) << k;
    EXPECT_EQ(down, 1) << k;
  }
  for (KvHandle h : spots)
    KvColorRelease(h);
}

TEST(SpotCluster, BadInputIsRefused) {
  const std::vector<KvHandle> spots = {lab(60, 20, 30)};
  // Each row spoils one argument; modes -1 and 4 lie just outside the valid 0 to 3.
  const struct {
    const char* what;
    int32_t mode;
    const char* profile;
    const char* labProfile;
    int64_t code;
  } cases[] = {
      {"mode -1", -1, "CMYK-Profile.icc", "Lab-Profile.icm", KV_ERR_OUT_OF_RANGE},
      {"mode 4", 4, "CMYK-Profile.icc", "Lab-Profile.icm", KV_ERR_OUT_OF_RANGE},
      {"no profile", 0, "missing.icc", "Lab-Profile.icm", KV_ERR_OPEN_PROFILE},
      {"no Lab profile", 0, "CMYK-Profile.icc", "CMYK_1-Profile.icc", KV_ERR_COLORSPACE_MISMATCH},
      {"Lab as printer", 0, "Lab-Profile.icm", "Lab-Profile.icm", KV_ERR_COLORSPACE_NOT_SUPPORTED},
  };
  for (const auto& c : cases) {
    const Cluster got = cluster(spots, c.mode, c.profile, c.labProfile);
    EXPECT_EQ(got.err, c.code) << c.what;
    EXPECT_TRUE(got.colors.empty()) << c.what;
  }
  Str p(resourceProfile("CMYK-Profile.icc")), l(resourceProfile("Lab-Profile.icm"));
  // A nonzero start shows that the refused call itself sets the count to 0.
  int32_t n = 7;
  int64_t err = 0;
  EXPECT_EQ(KvSpotClusterCreateSpecifiedCount(p.h, l.h, spots.data(), 0, &n, 0, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(KvSpotClusterCreateSpecifiedCount(p.h, l.h, nullptr, 1, &n, 0, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  // A live handle, so the refusal is about its colour space.
  const KvHandle grey = color(KV_CS_GREY, {100});
  EXPECT_EQ(KvSpotClusterCreateSpecifiedCount(p.h, l.h, &grey, 1, &n, 0, &err), nullptr);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_NOT_SUPPORTED);
  KvColorRelease(grey);
  for (KvHandle h : spots)
    KvColorRelease(h);
}
