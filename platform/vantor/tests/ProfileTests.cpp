// ICC profiles, transforms, the resource profiles and named-colour profiles.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "TestHelpers.h"
#include "TestSupport.h"
#include "profiles/BuiltinProfiles.h"
#include "profiles/Profile.h"
#include "science/ColorScience.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

using namespace vantor::test;

namespace {

// Runs the engine's C functions on real ICC files, moving data as integer handles: a path becomes
// a profile, profiles become a transform, and colours pass through it to come out as plain
// coordinates. The small helpers here hide the error argument and the result handle, while
// releasing profiles, transforms and input colours stays with the caller. Expected values come
// from round trips, from closed formulas, from the simulated press or from LittleCMS reading the
// same file. Tests of bad input set the error variable to a known value first, so that the code
// they compare belongs to the call just made.
std::string resource(const char* name) { return std::string(VANTOR_PROFILE_DIR) + "/" + name; }

// Opens without asserting anything, so the tests of damaged files can use it as well: a refusal
// comes back as handle 0 with the code in err. The code goes through a local variable that starts
// at 0, so err may be null, and after a success it reads 0 whatever it held before. The caller
// releases the profile.
KvHandle openProfile(const std::string& path, int64_t* err = nullptr) {
  int64_t e = 0;
  Str s(path);
  KvHandle p = KvProfileFromPathCreate(s.h, &e);
  if (err)
    *err = e;
  return p;
}

// Gives both profiles the same intent, one array entry per profile. A failure is recorded but does
// not stop the test and the handle is returned as it is, which is why several callers assert that
// it is above 0 before they use it.
KvHandle transform(KvHandle from, KvHandle to, int32_t intent = 0) {
  KvHandle chain[] = {from, to};
  int32_t intents[] = {intent, intent};
  int64_t err = 0;
  KvHandle t = KvTransformCreate(chain, 2, intents, &err);
  EXPECT_EQ(err, 0);
  return t;
}

// The result's coordinates are copied out before its handle is released, so the returned vector
// outlives it. The input colour c is not released here and may be converted again.
std::vector<double> convert(KvHandle t, KvHandle c) {
  int64_t err = 0;
  KvHandle out = KvTransformDoTransform(t, c, &err);
  EXPECT_EQ(err, 0);
  auto v = coordinates(out);
  KvColorRelease(out);
  return v;
}

} // namespace

TEST(Profiles, ResourceProfilesAreEngineMadeAndDescribed) {
  // The two spaces are the profile's own side and its connection side, which coincide for the
  // abstract profiles. The class is the four-letter ICC signature: mntr for a display, prtr for an
  // output device, abst for an abstract profile.
  struct Expect {
    const char* file;
    const char* description;
    int32_t space, pcs;
    const char* deviceClass;
  } expected[] = {
      {"sRGB-Profile.icc", "sRGB IEC61966-2.1", KV_CS_RGB, KV_CS_XYZ, "mntr"},
      {"Korvel Generic Lab Profile.icm", "Korvel Generic Lab Profile", KV_CS_LAB, KV_CS_LAB, "abst"},
      {"Lab-Profile.icm", "Lab Profile", KV_CS_LAB, KV_CS_LAB, "abst"},
      {"LabPreview.icc", "Lab Preview", KV_CS_LAB, KV_CS_LAB, "abst"},
      {"XYZ-Profile.icc", "XYZ Profile", KV_CS_XYZ, KV_CS_XYZ, "abst"},
      {"VDT Generic CMYK Profile.icc", "VDT Generic CMYK Profile", KV_CS_CMYK, KV_CS_LAB, "prtr"},
      {"CMYK-Profile.icc", "CMYK Profile", KV_CS_CMYK, KV_CS_LAB, "prtr"},
      {"FullInkPreviewProfile.icc", "Full Ink Preview Profile", KV_CS_CMYK, KV_CS_LAB, "prtr"},
  };
  for (const Expect& x : expected) {
    int64_t err = 0;
    KvHandle p = openProfile(resource(x.file), &err);
    ASSERT_EQ(err, 0) << x.file;
    EXPECT_EQ(take(KvProfileGetDescription(p, &err)), x.description);
    EXPECT_EQ(take(KvProfileGetCreator(p, &err)), "kvcm") << x.file;
    EXPECT_EQ(take(KvProfileGetDeviceClass(p, &err)), x.deviceClass) << x.file;
    EXPECT_EQ(take(KvProfileGetLocation(p, &err)), resource(x.file));
    EXPECT_EQ(KvProfileGetColorSpace(p, &err), x.space) << x.file;
    EXPECT_EQ(KvProfileGetConnectionSpace(p, &err), x.pcs) << x.file;
    // ICC keeps the major version in the top byte, so 0x02000000 is version 2.0 and anything from
    // there up passes.
    EXPECT_GE(KvProfileGetVersion(p, &err), 0x02000000);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(KvProfileRelease(p));
    // A second release must answer false: the handle is dead after the first, and releasing it
    // again has to be harmless.
    EXPECT_FALSE(KvProfileRelease(p));
  }
}

// Goes round a full circle: RGB to Lab, that Lab back to RGB, and that RGB to Lab again, then
// takes the colour difference of the two Labs. Starting from RGB guarantees that the Lab values
// can be shown on the display, so whatever difference remains is the transforms' own error and not
// clipping.
TEST(Profiles, RoundTripLabThroughSrgbWithinOneHundredth) {
  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  KvHandle srgb = openProfile(resource("sRGB-Profile.icc"));
  KvHandle toRgb = transform(lab, srgb), toLab = transform(srgb, lab), rgbToLab = transform(srgb, lab);
  ASSERT_GT(toRgb, 0);
  // In-gamut Lab colours: the Lab of an RGB grid, kept off the gamut's
  // surface where clipping would be legitimate.
  double worst = 0;
  // Each channel takes 10, 57, 104, 151, 198 and 245, which makes 216 colours, none closer than 10
  // steps to either end of 0..255.
  for (int r = 10; r <= 245; r += 47)
    for (int g = 10; g <= 245; g += 47)
      for (int b = 10; b <= 245; b += 47) {
        KvHandle rgb = color(KV_CS_RGB, {double(r), double(g), double(b)});
        auto l = convert(rgbToLab, rgb);
        KvHandle c = lab_(l);
        auto screen = convert(toRgb, c);
        // Only red is compared directly; an error in green or blue shows up in the colour
        // difference below.
        EXPECT_NEAR(screen[0], r, 0.01);
        KvHandle back = color(KV_CS_RGB, screen);
        auto l2 = convert(toLab, back);
        int64_t err = 0;
        KvHandle c2 = lab_(l2);
        worst = std::max(worst, KvCalculateDeltaE(c, c2, &err));
        // Four colours are made in each pass, so they are released inside the loop rather than
        // left to pile up over 216 passes.
        for (KvHandle h : {rgb, c, back, c2})
          KvColorRelease(h);
      }
  EXPECT_LT(worst, 0.01);
  // White, black and an LCh colour.
  auto white = convert(toRgb, vantor::test::lab(100, 0, 0));
  EXPECT_NEAR(white[0], 255, 0.01);
  EXPECT_NEAR(white[2], 255, 0.01);
  // Outside the gamut the display values are clipped, so the colour does not
  // come back unchanged.
  KvHandle vivid = vantor::test::lab(50, 100, -100);
  auto clipped = convert(toRgb, vivid);
  for (double v : clipped) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 255);
  }
  KvHandle clippedRgb = color(KV_CS_RGB, clipped);
  KvHandle back = lab_(convert(toLab, clippedRgb));
  int64_t derr = 0;
  // The lower bound proves that clipping really moved the colour. Without it the range check above
  // would also pass for a colour that had been inside the gamut from the start.
  EXPECT_GT(KvCalculateDeltaE2000(vivid, back, 1, 1, 1, &derr), 1.5);
  for (KvHandle h : {vivid, clippedRgb, back})
    KvColorRelease(h);
  // With a chroma of 0 the hue has no effect, so this LCh colour is a neutral and must give equal
  // display channels. It also shows that a Lab-source transform takes LCh without a conversion by
  // the caller.
  KvHandle lch = color(KV_CS_LCH, {50, 0, 0});
  auto grey = convert(toRgb, lch);
  EXPECT_NEAR(grey[0], grey[1], 0.01);
  KvColorRelease(lch);
  // A spectral colour goes in as its Lab (D50, 2°): a flat 18 % reflector is
  // neutral.
  KvHandle spectral = color(KV_CS_SPECTRAL, std::vector<double>(36, 0.18));
  auto neutral = convert(toRgb, spectral);
  EXPECT_NEAR(neutral[0], neutral[2], 0.01);
  KvColorRelease(spectral);
  for (KvHandle t : {toRgb, toLab, rgbToLab})
    KvTransformRelease(t);
  KvProfileRelease(lab);
  KvProfileRelease(srgb);
}

// Uses intent 1, relative colorimetric, in both directions, so paper maps to L* 100 and the trip
// to ink and back is not shifted by the paper's own colour.
TEST(Profiles, GenericCmykProfileInvertsItself) {
  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  KvHandle cmyk = openProfile(resource("VDT Generic CMYK Profile.icc"));
  KvHandle toCmyk = transform(lab, cmyk, 1), toLab = transform(cmyk, lab, 1);
  ASSERT_GT(toCmyk, 0);
  ASSERT_GT(toLab, 0);
  // Paper white is the lightest colour (the media white, relative to
  // itself), four inks the darkest.
  KvHandle white = color(KV_CS_CMYK, {0, 0, 0, 0}), solid = color(KV_CS_CMYK, {100, 100, 100, 100});
  auto paper = convert(toLab, white);
  EXPECT_NEAR(paper[0], 100, 0.3);
  EXPECT_NEAR(paper[1], 0, 0.3);
  EXPECT_NEAR(paper[2], 0, 0.3);
  auto black = convert(toLab, solid);
  EXPECT_LT(black[0], 15);
  KvColorRelease(white);
  KvColorRelease(solid);
  // In-gamut colours: the Lab of printable ink combinations.
  double worst = 0;
  // Three levels of three inks with two of black make 54 mixes. Beginning with inks and not with
  // Lab keeps the colours within what the profile can print.
  for (double cy : {10.0, 40.0, 70.0})
    for (double ma : {10.0, 40.0, 70.0})
      for (double ye : {10.0, 40.0, 70.0})
        for (double bk : {0.0, 30.0}) {
          KvHandle ink0 = color(KV_CS_CMYK, {cy, ma, ye, bk});
          KvHandle c = lab_(convert(toLab, ink0));
          // The inks that come back need not be those that went in, because four inks describe a
          // three-dimensional colour and many mixes share one Lab. The test therefore compares the
          // Lab of both mixes and asks of the inks only that there are four and that they lie
          // within 0..100.
          auto ink = convert(toCmyk, c);
          ASSERT_EQ(ink.size(), 4u);
          // The margin of 1e-9 admits floating-point rounding at the ends of the range, nothing
          // larger.
          for (double v : ink) {
            EXPECT_GE(v, -1e-9);
            EXPECT_LE(v, 100 + 1e-9);
          }
          KvHandle d = color(KV_CS_CMYK, ink);
          int64_t err = 0;
          KvHandle c2 = lab_(convert(toLab, d));
          worst = std::max(worst, KvCalculateDeltaE2000(c, c2, 1, 1, 1, &err));
          for (KvHandle h : {ink0, c, d, c2})
            KvColorRelease(h);
        }
  EXPECT_LT(worst, 1.0);
  KvTransformRelease(toCmyk);
  KvTransformRelease(toLab);
  KvProfileRelease(lab);
  KvProfileRelease(cmyk);
}

namespace {

// Absolute Lab (D50) of a CMYK patch (percent) printed on the simulated
// instruments' press and read under M1 without noise; the instrument
// framework is loaded by path, as the programs load it.
std::array<double, 3> pressLab(const std::array<double, 4>& cmyk) {
  // Being static, the library is loaded on the first call and kept for the later ones; the profile
  // test below asks for thousands of patches.
  static vdt::binder::Library korvel("", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so");
  // The press takes ink as a fraction, so 25 % goes in as 0.25, while the colour handles of the
  // engine use 0..100.
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::array<double, 3> lab{};
  korvel.call(VDT_FN(KvSimulatorPrintLab), dots, int64_t{1}, lab.data());
  return lab;
}

} // namespace

// The CMYK resource profiles are built from the simulated press: read with
// absolute colorimetry they give what the simulated instruments measure.
TEST(Profiles, CmykResourceProfilesPredictTheSimulatedPress) {
  using Cmyk = std::array<double, 4>;
  // Every combination of 0, 25, 50, 75 and 100 % of each ink, and random
  // ink values that no profiling target holds.
  std::vector<Cmyk> grid, heldOut;
  // Five levels of four inks give 625 patches.
  for (int c = 0; c <= 100; c += 25)
    for (int m = 0; m <= 100; m += 25)
      for (int y = 0; y <= 100; y += 25)
        for (int k = 0; k <= 100; k += 25)
          grid.push_back({double(c), double(m), double(y), double(k)});
  // The fixed seed makes the same patches come up on every run with a given standard library, so a
  // failure can be repeated.
  std::mt19937 rng(2027);
  std::uniform_real_distribution<double> ink(0, 100);
  for (int i = 0; i < 1000; ++i)
    heldOut.push_back({ink(rng), ink(rng), ink(rng), ink(rng)});
  // The sets refer to the two vectors and do not copy them, so both must stay alive and keep their
  // contents while the loops below run.
  const struct {
    const char* name;
    const std::vector<Cmyk>& values;
  } sets[] = {{"grid of quarters", grid}, {"random", heldOut}};

  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  for (const char* name : {"VDT Generic CMYK Profile.icc", "CMYK-Profile.icc", "FullInkPreviewProfile.icc"}) {
    SCOPED_TRACE(name);
    KvHandle cmyk = openProfile(resource(name));
    int64_t err = 0;
    // Shifting by 24 bits leaves the major version: 0x04400000 gives 4.
    EXPECT_EQ(KvProfileGetVersion(cmyk, &err) >> 24, 4);
    // Intent 3 is absolute colorimetric. It keeps the colour of the paper in the result, as
    // pressLab does; under a relative intent the paper would come out as L* 100 and could not be
    // compared with a reading.
    KvHandle toLab = transform(cmyk, lab, 3);
    ASSERT_GT(toLab, 0);
    // Captures toLab by reference, so this and deltaE, which calls it, may be used only until the
    // transform is released at the end of the loop body.
    auto predicted = [&](const Cmyk& c) {
      KvHandle h = color(KV_CS_CMYK, {c[0], c[1], c[2], c[3]});
      auto l = convert(toLab, h);
      KvColorRelease(h);
      return l;
    };
    // Compares the profile's prediction with the press's own value for the same inks. The three
    // ones are the usual CIEDE2000 weights for lightness, chroma and hue.
    auto deltaE = [&](const Cmyk& c) {
      const auto p = predicted(c);
      const auto m = pressLab(c);
      return vantor::science::deltaE2000({p[0], p[1], p[2]}, {m[0], m[1], m[2]}, 1, 1, 1);
    };
    for (const auto& set : sets) {
      double sum = 0, worst = 0;
      for (const Cmyk& c : set.values) {
        const double d = deltaE(c);
        sum += d;
        worst = std::max(worst, d);
      }
      // Both limits are needed. Among the 625 grid patches a single one that is off by 30 adds
      // less than 0.05 to the mean, and only the limit on the worst patch would catch it.
      EXPECT_LE(sum / set.values.size(), 1.0) << set.name;
      EXPECT_LE(worst, 3.0) << set.name;
    }
    // The solids, black and the four-colour black each within 1.
    for (const Cmyk& c : {Cmyk{100, 0, 0, 0}, Cmyk{0, 100, 0, 0}, Cmyk{0, 0, 100, 0}, Cmyk{0, 0, 0, 100},
                          Cmyk{100, 100, 100, 100}, Cmyk{0, 0, 0, 0}})
      EXPECT_LE(deltaE(c), 1.0) << c[0] << "/" << c[1] << "/" << c[2] << "/" << c[3];
    // Black alone is clearly lighter than all four inks: rich black shows.
    EXPECT_GT(predicted({0, 0, 0, 100})[0], predicted({100, 100, 100, 100})[0] + 5);
    KvTransformRelease(toLab);
    KvProfileRelease(cmyk);
  }
  KvProfileRelease(lab);
}

TEST(Profiles, XyzAndGreyThroughProfiles) {
  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  KvHandle xyz = openProfile(resource("XYZ-Profile.icc"));
  // XYZ on the Y = 100 scale, D50 white.
  KvHandle toXyz = transform(lab, xyz, 1);
  // L* 100 is the white itself, so the expected XYZ is that of D50 on the Y = 100 scale.
  auto white = convert(toXyz, vantor::test::lab(100, 0, 0));
  EXPECT_NEAR(white[0], 96.42, 0.01);
  EXPECT_NEAR(white[1], 100.0, 0.01);
  EXPECT_NEAR(white[2], 82.49, 0.01);
  KvHandle toLab = transform(xyz, lab, 1);
  auto back = convert(toLab, color(KV_CS_XYZ, {20, 25, 30}));
  // The expected Lab comes from the engine's own formula and not from a profile, so the two ways
  // of calculating check each other.
  const auto expected = vantor::science::xyzToLab({20, 25, 30});
  EXPECT_NEAR(back[0], expected.L, 0.01);
  EXPECT_NEAR(back[1], expected.a, 0.01);
  EXPECT_NEAR(back[2], expected.b, 0.01);
  // A grey display profile (gamma 2.2) made with LittleCMS: grey on 0..255.
  const QString dir = vdt::test::makeTempFolder();
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE g = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
  // The profile holds its own copy of the curve, so the curve can be freed before the profile is
  // saved.
  cmsFreeToneCurve(gamma);
  const std::string greyPath = (dir + "/grey.icc").toStdString();
  ASSERT_TRUE(cmsSaveProfileToFile(g, greyPath.c_str()));
  cmsCloseProfile(g);
  KvHandle grey = openProfile(greyPath);
  // A null error address is accepted here too.
  EXPECT_EQ(KvProfileGetColorSpace(grey, nullptr), KV_CS_GREY);
  KvHandle toGrey = transform(lab, grey, 1), fromGrey = transform(grey, lab, 1);
  auto level = convert(toGrey, vantor::test::lab(50, 0, 0));
  ASSERT_EQ(level.size(), 1u);
  // L* 50 is Y 0.1842; through gamma 2.2: 255 · 0.1842^(1/2.2).
  EXPECT_NEAR(level[0], 255 * std::pow(0.18419, 1 / 2.2), 0.05);
  // Feeds the level just computed, about 118 of 255, back through the opposite transform, so the
  // curve is tested in both directions.
  auto l = convert(fromGrey, color(KV_CS_GREY, level));
  EXPECT_NEAR(l[0], 50, 0.01);
  // A colour of the wrong space for the source is refused.
  int64_t err = 0;
  KvHandle rgb = color(KV_CS_RGB, {1, 2, 3});
  // The transform starts from grey, so an RGB colour is refused with a result of 0 and there is
  // nothing to release.
  EXPECT_EQ(KvTransformDoTransform(fromGrey, rgb, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  KvColorRelease(rgb);
  for (KvHandle t : {toXyz, toLab, toGrey, fromGrey})
    KvTransformRelease(t);
  for (KvHandle p : {lab, xyz, grey})
    KvProfileRelease(p);
}

// Separates three kinds of wrong handle: one that is 0 or already released is invalid, a live one
// of another type is a type mismatch, and a live colour in the wrong space is a colour space
// mismatch.
TEST(Profiles, TransformMisuse) {
  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  KvHandle srgb = openProfile(resource("sRGB-Profile.icc"));
  KvHandle t = transform(lab, srgb);
  int64_t err = 0;
  // Serves twice: as a colour the Lab transform cannot take, and further down as a live handle put
  // where a transform belongs.
  KvHandle cmykColour = color(KV_CS_CMYK, {1, 2, 3, 4});
  EXPECT_EQ(KvTransformDoTransform(t, cmykColour, &err), 0);
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  err = 0;
  EXPECT_EQ(KvTransformDoTransform(t, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  EXPECT_EQ(KvTransformDoTransform(cmykColour, cmykColour, &err), 0);
  EXPECT_EQ(err, KV_ERR_TYPE_MISMATCH);
  KvHandle chain[] = {lab, 0};
  int32_t intents[] = {0};
  err = 0;
  EXPECT_EQ(KvTransformCreate(chain, 2, intents, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  EXPECT_EQ(KvTransformCreate(chain, 0, intents, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  err = 0;
  KvHandle good[] = {lab, srgb};
  // ICC defines the intents 0 to 3, so 7 names none of them.
  int32_t badIntent[] = {7};
  EXPECT_EQ(KvTransformCreateFast(good, 2, badIntent, &err), 0);
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // One intent for two profiles is enough; the profiles may go before the
  // transform does.
  err = 0;
  KvHandle t2 = KvTransformCreateFast(good, 2, intents, &err);
  EXPECT_EQ(err, 0);
  KvProfileRelease(lab);
  KvProfileRelease(srgb);
  // Both profiles are gone by now, so this conversion succeeds only if the transform keeps what it
  // needs for itself.
  auto rgb = convert(t2, lab_({50, 0, 0}));
  EXPECT_EQ(rgb.size(), 3u);
  EXPECT_TRUE(KvTransformRelease(t));
  EXPECT_TRUE(KvTransformRelease(t2));
  EXPECT_FALSE(KvTransformRelease(t2));
  err = 0;
  // The colour is of the wrong space for this transform as well, but the released transform handle
  // is what gets reported.
  EXPECT_EQ(KvTransformDoTransform(t2, cmykColour, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  KvColorRelease(cmykColour);
}

// The expected result is computed once before the threads start, and 1800 conversions are then
// compared with it exactly. No tolerance is needed, since the same input through the same
// transform has to give the same numbers on any thread.
TEST(Profiles, OneTransformServesManyThreads) {
  KvHandle lab = openProfile(resource("Korvel Generic Lab Profile.icm"));
  KvHandle cmyk = openProfile(resource("VDT Generic CMYK Profile.icc"));
  KvHandle t = transform(lab, cmyk, 1);
  KvHandle c = vantor::test::lab(60, 10, -20);
  const auto expected = convert(t, c);
  // Atomic because six threads may count at the same moment.
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  // The lambda takes n by value because the loop goes on changing it, and everything else by
  // reference. The shared transform and colour must therefore stay alive until the joins below.
  for (int n = 0; n < 6; ++n)
    threads.emplace_back([&, n] {
      for (int i = 0; i < 300; ++i) {
        if (convert(t, c) != expected)
          ++mismatches;
        // One thread opens and releases 300 profiles during the others' conversions, so handles
        // are created and dropped while the transform is in use.
        if (n == 0) {  // meanwhile profiles come and go
          KvHandle p = openProfile(resource("sRGB-Profile.icc"));
          KvProfileRelease(p);
        }
      }
    });
  for (auto& th : threads)
    th.join();
  EXPECT_EQ(mismatches.load(), 0);
  KvColorRelease(c);
  KvTransformRelease(t);
  KvProfileRelease(lab);
  KvProfileRelease(cmyk);
}

// A profile whose tag table points outside the file is refused when it is
// opened, rather than opened with the lost tags answering "absent".
TEST(Profiles, TagsOutsideTheFileAreRefusedWhenOpened) {
  const QString dir = vdt::test::makeTempFolder();
  const QByteArray good = vdt::test::readFile(QString::fromStdString(resource("sRGB-Profile.icc")));
  ASSERT_GT(good.size(), 300);
  // ICC numbers are stored high byte first. Each byte goes through uint8_t before it is widened,
  // since char may be signed and a byte such as 0xf0 would otherwise spread ones over the higher
  // bits.
  const auto be32 = [](const QByteArray& b, int at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
  };
  // Takes the bytes by value and returns the changed copy, so good stays intact and two calls can
  // be nested to change two fields.
  const auto put32 = [](QByteArray b, int at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
      b[at + k] = char((v >> (24 - 8 * k)) & 0xff);
    return b;
  };
  // An ICC header has 128 bytes and the tag count follows it. The table starts at 132 with 12
  // bytes per tag: signature, offset and size, so the offset is found at +4 and the size at +8.
  const uint32_t count = be32(good, 128);
  ASSERT_GE(count, 2u);
  // Start of the last table entry; with 9 tags that is 132 + 12 x 8 = 228.
  const int last = 132 + 12 * int(count - 1);
  // The tag that ends last: cutting the file loses it.
  uint32_t end = 0;
  for (uint32_t i = 0; i < count; ++i)
    end = std::max(end, be32(good, 132 + 12 * int(i) + 4) + be32(good, 132 + 12 * int(i) + 8));
  ASSERT_LE(end, uint32_t(good.size()));
  // Each case breaks one bound. The wrapping one adds 0xfffffff0 and 0x20, which in 32 bits comes
  // to 0x10 and looks like an end inside the file, so the sum has to be checked without overflow.
  // In the last case 12 times a twelfth of the file size, plus the 132 bytes before the table,
  // always runs past the end.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"cut after the table", good.left(last + 12 + 8)},
      {"cut in the last tag", good.left(int(end) - 1)},
      {"header size shorter than the tags", put32(good, 0, end - 4)},
      {"offset past the end", put32(good, last + 4, uint32_t(good.size()))},
      {"size past the end", put32(good, last + 8, uint32_t(good.size()))},
      {"offset and size wrapping round", put32(put32(good, last + 4, 0xfffffff0u), last + 8, 0x20u)},
      {"table longer than the file", put32(good, 128, uint32_t(good.size() / 12))},
  };
  for (const auto& c : cases) {
    const QString path = dir + "/damaged.icc";
    vdt::test::writeFile(path, c.bytes);
    int64_t err = 0;
    EXPECT_EQ(openProfile(path.toStdString(), &err), 0) << c.name;
    EXPECT_EQ(err, KV_ERR_NOT_VALID_ICC) << c.name;
  }
  // The intact profile, and one with bytes after its last tag, still open.
  for (const QByteArray& bytes : {good, good + QByteArray(64, '\0')}) {
    // A file longer than its header says is accepted; only tags reaching outside are a reason to
    // refuse.
    const QString path = dir + "/intact.icc";
    vdt::test::writeFile(path, bytes);
    int64_t err = -1;
    const KvHandle p = openProfile(path.toStdString(), &err);
    EXPECT_GT(p, 0);
    EXPECT_EQ(err, KV_OK);
    KvProfileRelease(p);
  }
}

// Tells two failures apart: a path that cannot be read as an ordinary file gives an open error,
// while a file that was read but holds no profile gives a format error.
TEST(Profiles, BrokenFilesGiveErrors) {
  const QString dir = vdt::test::makeTempFolder();
  const QByteArray good = vdt::test::readFile(QString::fromStdString(resource("sRGB-Profile.icc")));
  ASSERT_GT(good.size(), 300);
  struct Case {
    const char* name;
    QByteArray bytes;
    int64_t error;
  } cases[] = {
      {"empty.icc", QByteArray(), KV_ERR_NOT_VALID_ICC},
      {"text.icc", QByteArray("this is no profile at all, only some text to read"), KV_ERR_NOT_VALID_ICC},
      {"header.icc", good.left(128), KV_ERR_NOT_VALID_ICC},
      {"zeros.icc", QByteArray(4096, '\0'), KV_ERR_NOT_VALID_ICC},
  };
  for (const Case& c : cases) {
    const QString path = dir + "/" + c.name;
    vdt::test::writeFile(path, c.bytes);
    int64_t err = 0;
    EXPECT_EQ(openProfile(path.toStdString(), &err), 0) << c.name;
    EXPECT_EQ(err, c.error) << c.name;
  }
  int64_t err = 0;
  EXPECT_EQ(openProfile((dir + "/missing.icc").toStdString(), &err), 0);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  err = 0;
  EXPECT_EQ(openProfile(dir.toStdString(), &err), 0);  // a folder
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  err = 0;
  const QString fifo = dir + "/fifo.icc";
  // Opening a pipe for reading normally waits for a writer, and none ever comes here. An engine
  // that simply opened the path would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(openProfile(fifo.toStdString(), &err), 0);  // returns at once
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  err = 0;
  EXPECT_EQ(KvProfileFromPathCreate(0, &err), 0);
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  // A truncated profile whose header still reads: opening may succeed, and
  // every query then answers without crashing.
  const QString cut = dir + "/cut.icc";
  vdt::test::writeFile(cut, good.left(good.size() / 2));
  err = 0;
  KvHandle p = openProfile(cut.toStdString(), &err);
  // Either outcome of the opening is accepted, and no result inside is checked. The transform may
  // even be 0 when it is released; what counts is that the calls return.
  if (p > 0) {
    KvUniStringRelease(KvProfileGetDescription(p, &err));
    KvProfileGetColorSpace(p, &err);
    KvHandle lab = openProfile(resource("Lab-Profile.icm"));
    KvHandle chain[] = {p, lab};
    KvHandle t = KvTransformCreate(chain, 2, nullptr, &err);
    KvTransformRelease(t);
    KvProfileRelease(lab);
    KvProfileRelease(p);
  }
}

// Damages three profiles in 450 rounds and passes the bytes to the reader in memory. A crash would
// end the test program, so getting through the loops is the main result; the fixed seed brings the
// same damage back on each run.
TEST(Profiles, FuzzedProfilesNeverCrashTheReader) {
  std::mt19937 rng(2026);
  int usable = 0;
  for (const char* name : {"sRGB-Profile.icc", "VDT Generic CMYK Profile.icc", "LabPreview.icc"}) {
    const QByteArray original = vdt::test::readFile(QString::fromStdString(resource(name)));
    for (int round = 0; round < 150; ++round) {
      // A fresh copy for each round keeps damage from adding up, so a failing round depends on its
      // own changes alone.
      std::vector<uint8_t> bytes(original.begin(), original.end());
      std::uniform_int_distribution<size_t> pos(0, bytes.size() - 1);
      switch (round % 4) {
        // Only rounds divisible by 4 come here, so the count is 1 or 5 bytes.
        case 0:  // a few bytes anywhere
          for (int i = 0; i < 1 + round % 8; ++i)
            bytes[pos(rng)] = static_cast<uint8_t>(rng());
          break;
        case 1:  // the header and tag table, where offsets and sizes live
          // Picks offsets from 128 to 327, held to the last byte in case the profile is shorter.
          for (int i = 0; i < 4; ++i)
            bytes[std::min<size_t>(bytes.size() - 1, 128 + rng() % 200)] = static_cast<uint8_t>(rng());
          break;
        case 2:  // cut short
          // The new length may be anything from 0 to one byte less than the original, so the
          // reader can be given an empty buffer.
          bytes.resize(pos(rng));
          break;
        default:  // a run of 0xff (huge counts and offsets)
          for (size_t i = pos(rng), n = 0; i < bytes.size() && n < 12; ++i, ++n)
            bytes[i] = 0xff;
      }
      // A return of 0 counts as a profile that could still be used. The sum guards against a
      // reader that passes the test by refusing everything.
      if (vantor::exerciseProfileBytes(bytes.data(), bytes.size()) == 0)
        ++usable;
    }
  }
  // Most single-byte mutations still leave a profile that reads.
  EXPECT_GT(usable, 0);
}

TEST(Profiles, DataTagAndCreationTime) {
  const QString dir = vdt::test::makeTempFolder();
  // A profile with a characterisation target, made with LittleCMS.
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  cmsMLU* text = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(text, "en", "US", "CGATS.17\nNUMBER_OF_FIELDS 1\n");
  ASSERT_TRUE(cmsWriteTag(h, cmsSigCharTargetTag, text));
  // Writing the tag stored a copy in the profile, so the text can be freed before the file is
  // saved.
  cmsMLUfree(text);
  const std::string withTarget = (dir + "/target.icc").toStdString();
  ASSERT_TRUE(cmsSaveProfileToFile(h, withTarget.c_str()));
  cmsCloseProfile(h);
  int64_t err = 0;
  Str a(withTarget), b(resource("sRGB-Profile.icc")), missing((dir + "/none.icc").toStdString());
  EXPECT_TRUE(KvProfileContainsDataTag(a.h, &err));
  EXPECT_FALSE(KvProfileContainsDataTag(b.h, &err));
  EXPECT_EQ(err, 0);
  // False alone does not say why: a profile without the tag leaves err at 0, a file that cannot be
  // opened sets it. A caller has to look at both.
  EXPECT_FALSE(KvProfileContainsDataTag(missing.h, &err));
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  // The engine's profiles carry the moment they were made (UTC).
  err = 0;
  KvDateTime t = KvProfileGetCreationTime(b.h, &err);
  EXPECT_EQ(err, 0);
  EXPECT_GE(t.year, 2024);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  t = KvProfileGetCreationTime(missing.h, &err);
  EXPECT_EQ(err, KV_ERR_FILE_OPEN);
  // On failure the time comes back with year 0, which no real creation time has.
  EXPECT_EQ(t.year, 0);
}

TEST(Profiles, Version) {
  EXPECT_STRNE(KvVantorQueryVersion(), "");
  int64_t major = -1, minor = -1, revision = -1, build = -1;
  KvHandle date = 0;
  KvVantorVersion(&major, &minor, &revision, &build, &date);
  EXPECT_EQ(major, 1);
  EXPECT_GT(date, 0);
  EXPECT_FALSE(take(date).empty());
  // Every output is optional, so a caller may ask for just the parts it wants.
  KvVantorVersion(nullptr, nullptr, nullptr, nullptr, nullptr);
}

namespace {
// The first three numbers become a Lab colour and the last four a CMYK colour in percent.
struct NamedColour {
  std::string name;
  double L, a, b;
  double c, m, y, k;
};
} // namespace

// Writes the same three colours as a version 2 and a version 4 profile, then reads each file
// twice: with LittleCMS, which knows nothing of the engine's writer, and with the engine's own
// reader. An error made alike in writing and reading would pass the second check but not the
// first.
TEST(NamedColourProfiles, WrittenAndReadBackWithLittleCms) {
  const std::vector<NamedColour> colours = {
      {"Warm Red", 52.5, 68.2, 48.1, 0, 90, 85, 0},
      {"Ocean – Blau", 38.0, -5.5, -42.25, 100, 45, 0, 10},
      {"Paper", 95.0, 0.5, -2.0, 0, 0, 0, 0},
  };
  const QString dir = vdt::test::makeTempFolder();
  for (int version : {2, 4}) {
    std::vector<KvHandle> labs, devices, names;
    for (const auto& c : colours) {
      labs.push_back(lab(c.L, c.a, c.b));
      devices.push_back(color(KV_CS_CMYK, {c.c, c.m, c.y, c.k}));
      names.push_back(KvUniStringCreateFromWide(std::wstring(c.name.begin(), c.name.end()).c_str()));
      KvUniStringRelease(names.back());
      // Made from the UTF-8 text, in which the dash of the second name takes three bytes; the
      // names read back below must match byte for byte.
      names.back() = KvUniStringCreate(c.name.c_str());
    }
    const std::string path = (dir + QString("/book%1.icc").arg(version)).toStdString();
    Str file(path);
    KvHandle company = KvUniStringCreateFromWide(L"Korvel Inks");
    KvHandle empty = KvUniStringCreateFromWide(L"");
    int64_t err = 0;
    EXPECT_TRUE(KvNamedColorProfileCreate(file.h, labs.data(), 0, devices.data(), 0, names.data(), 3, company, empty,
                                          version, &err));
    ASSERT_EQ(err, 0);
    cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(h), cmsSigNamedColorClass);
    EXPECT_EQ(cmsGetColorSpace(h), cmsSigCmykData);
    EXPECT_EQ(cmsGetPCS(h), cmsSigLabData);
    // LittleCMS gives the version as a decimal number such as 4.3, and the cast keeps the major
    // part.
    EXPECT_EQ(static_cast<int>(cmsGetProfileVersion(h)), version);
    EXPECT_EQ(vantor::signatureText(cmsGetHeaderCreator(h)), "kvcm");
    EXPECT_EQ(vantor::profileDescription(h), "Korvel Inks");
    auto* list = static_cast<cmsNAMEDCOLORLIST*>(cmsReadTag(h, cmsSigNamedColor2Tag));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(cmsNamedColorCount(list), 3u);
    for (cmsUInt32Number i = 0; i < 3; ++i) {
      char name[cmsMAX_PATH] = {};
      cmsUInt16Number pcs[3], device[cmsMAXCHANNELS];
      ASSERT_TRUE(cmsNamedColorInfo(list, i, name, nullptr, nullptr, pcs, device));
      EXPECT_EQ(std::string(name), colours[i].name);
      // The tag's legacy Lab encoding, in either version.
      cmsCIELab l;
      cmsLabEncoded2FloatV2(&l, pcs);
      // In this encoding a* and b* move in steps of 1/256, so rounding costs about 0.002 at most,
      // well inside the tolerance.
      EXPECT_NEAR(l.L, colours[i].L, 0.01);
      EXPECT_NEAR(l.a, colours[i].a, 0.01);
      EXPECT_NEAR(l.b, colours[i].b, 0.01);
      const double ink[4] = {colours[i].c, colours[i].m, colours[i].y, colours[i].k};
      // Ink is stored as 0..65535, so dividing by 655.35 gives percent: 90 % is stored as 58982
      // and reads as 90.0008. One step is about 0.0015 %, so correct rounding stays within 0.001
      // while an error of a whole step does not.
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(device[k] / 655.35, ink[k], 0.001);
    }
    cmsCloseProfile(h);
    // The engine opens it too.
    KvHandle p = openProfile(path, &err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(take(KvProfileGetDeviceClass(p, &err)), "nmcl");
    KvProfileRelease(p);
    // And reads its colours back as LittleCMS does, in order.
    ASSERT_EQ(KvNamedColorProfileCopyColors(file.h, nullptr, nullptr, nullptr, 0, &err), 3);
    // The call before this one passed no arrays and a capacity of 0 and got the count, which is
    // how a caller learns how much room to provide. The second call fills the arrays with new
    // handles.
    KvHandle readLabs[3] = {}, readDevices[3] = {}, readNames[3] = {};
    ASSERT_EQ(KvNamedColorProfileCopyColors(file.h, readLabs, readDevices, readNames, 3, &err), 3);
    ASSERT_EQ(err, 0);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(take(readNames[i]), colours[i].name);
      double l[3] = {}, ink[4] = {};
      EXPECT_EQ(KvColorGetColorSpace(readLabs[i], &err), KV_CS_LAB);
      EXPECT_EQ(KvColorGetColorSpace(readDevices[i], &err), KV_CS_CMYK);
      ASSERT_TRUE(KvColorGetCoordinates(readLabs[i], l, &err));
      ASSERT_TRUE(KvColorGetCoordinates(readDevices[i], ink, &err));
      EXPECT_NEAR(l[0], colours[i].L, 0.01);
      EXPECT_NEAR(l[1], colours[i].a, 0.01);
      EXPECT_NEAR(l[2], colours[i].b, 0.01);
      const double want[4] = {colours[i].c, colours[i].m, colours[i].y, colours[i].k};
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(ink[k], want[k], 0.001);
      KvColorRelease(readLabs[i]);
      KvColorRelease(readDevices[i]);
    }
    // The input handles still belong to the test after the profile is written. They are made anew
    // for each version and so released within the loop.
    for (size_t i = 0; i < 3; ++i) {
      KvColorRelease(labs[i]);
      KvColorRelease(devices[i]);
      KvUniStringRelease(names[i]);
    }
    KvUniStringRelease(company);
    KvUniStringRelease(empty);
  }
}

TEST(NamedColourProfiles, BadArgumentsWriteNothing) {
  const QString dir = vdt::test::makeTempFolder();
  const std::string path = (dir + "/bad.icc").toStdString();
  Str file(path);
  KvHandle l = lab(50, 0, 0), d = color(KV_CS_CMYK, {0, 0, 0, 50}), n = KvUniStringCreate("Grey");
  KvHandle rgb = color(KV_CS_RGB, {1, 2, 3});
  // The second device colour is RGB on purpose. A count of 2 reaches it and is refused; the later
  // calls with a count of 1 see only the valid CMYK colour, so their errors come from the argument
  // under test.
  KvHandle labs[] = {l, l}, devices[] = {d, rgb}, names[] = {n, n};
  int64_t err = 0;
  // The RGB colour is within reach here too, yet the unsupported version 3 is what gets reported.
  EXPECT_FALSE(KvNamedColorProfileCreate(file.h, labs, 0, devices, 0, names, 2, 0, 0, 3, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_VERSION);
  err = 0;
  EXPECT_FALSE(KvNamedColorProfileCreate(file.h, labs, 0, devices, 0, names, 2, 0, 0, 4, &err));
  EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
  // A handle that was valid once and has been released, as opposed to one that never existed.
  KvHandle released = lab(1, 1, 1);
  KvColorRelease(released);
  KvHandle badLabs[] = {released};
  err = 0;
  EXPECT_FALSE(KvNamedColorProfileCreate(file.h, badLabs, 0, devices, 0, names, 1, 0, 0, 4, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_HANDLE);
  err = 0;
  EXPECT_FALSE(KvNamedColorProfileCreate(file.h, nullptr, 0, devices, 0, names, 1, 0, 0, 4, &err));
  EXPECT_EQ(err, KV_ERR_INVALID_PTR);
  err = 0;
  EXPECT_FALSE(KvNamedColorProfileCreate(file.h, labs, 0, devices, 0, names, -1, 0, 0, 4, &err));
  EXPECT_EQ(err, KV_ERR_BAD_PARAMETER);
  // Checked after the whole run of refusals, so none of them may leave even a partial file behind.
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  // No colours: an empty but valid profile.
  err = 0;
  // Null arrays are allowed when the count is 0; with a count of 1 the same null was refused
  // above.
  EXPECT_TRUE(KvNamedColorProfileCreate(file.h, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0, 4, &err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
  // A folder that does not exist.
  Str nowhere((dir + "/no/such/folder/x.icc").toStdString());
  err = 0;
  // The arguments are valid this time, so the missing folder is the only reason to fail.
  EXPECT_FALSE(KvNamedColorProfileCreate(nowhere.h, labs, 0, devices, 0, names, 1, 0, 0, 4, &err));
  EXPECT_EQ(err, KV_ERR_FILE_CREATE);
  // Only a named-colour profile has colours to read back.
  vdt::test::writeFile(dir + "/text.icc", "no profile");
  Str text((dir + "/text.icc").toStdString());
  err = 0;
  // A count of 0 could also mean a profile without colours, so err has to tell the two apart.
  EXPECT_EQ(KvNamedColorProfileCopyColors(text.h, nullptr, nullptr, nullptr, 0, &err), 0);
  EXPECT_EQ(err, KV_ERR_NOT_VALID_ICC);
  for (KvHandle h : {l, d, rgb})
    KvColorRelease(h);
  KvUniStringRelease(n);
}
