// What the printer-profile parameters of the profiling program do to a
// build: smoothing, median smoothing, grey neutralisation, table bit depth,
// chromatic adaptation under a viewing illuminant, maximum black, and
// parameters that do not fit the measurements.

#include "CreatorFixture.h"
#include "TestSupport.h"
#include "VantorProfiling.h"
#include "colors/Color.h"
#include "creator/ProfileBuilder.h"
#include "science/Adaptation.h"
#include "science/ColorScience.h"
#include "science/Spectral.h"
#include "targets/TargetGeneration.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <cstring>
#include <random>

using namespace vantor::test;
using vantor::Cmyk;
using vantor::science::Lab;

namespace {

// Builds printer profiles from one small chart printed on a simulated press, changing a parameter
// or two each time, and compares what the finished ICC files do. Readings are made in chart order
// and paired with the patches by index in buildFrom, which passes the test's callback on to set
// parameters for that build. ProfileCheck then turns CMYK into Lab, or Lab into CMYK, through the
// file. Most tests compare two builds from the same readings, so the parameter is the one thing
// that differs.
std::string buildPath(const char* name) {
  return (vdt::test::makeTempFolder("settings") + "/" + name).toStdString();
}

// Plain Euclidean distance in L*a*b*, not CIEDE2000, so tolerances here cannot be compared with
// those of a deltaE2000 check.
double distance(const Lab& a, const Lab& b) { return std::hypot(a.L - b.L, a.a - b.a, a.b - b.b); }

Separation smallSeparation() {
  Separation s;
  s.totalInk = 300;
  s.tableSize = 0;
  return s;
}

// Generated once and shared. Readings made by one call and patches added by another agree just
// because both walk this same list.
const std::vector<Cmyk>& smallChart() {
  static const std::vector<Cmyk> chart = vantor::generateTarget(6, 300, 530);
  return chart;
}

// Builds from the readings with the extra parameters; the profile's path.
std::string buildFrom(const std::vector<Lab>& readings, const char* name,
                      const std::function<void(KvHandle)>& adjust, const Separation& s = smallSeparation()) {
  // Indexes the readings by the chart, so they must hold at least one entry for each patch, in the
  // same order.
  Patches patches;
  for (size_t i = 0; i < smallChart().size(); ++i)
    addPatch(patches, smallChart()[i], readings[i]);
  const std::string path = buildPath(name);
  Reports reports;
  // Does not stop on failure: the path is returned all the same, and the error message names the
  // build.
  EXPECT_EQ(build(patches, path, s, reports, adjust), 0) << name;
  return path;
}

// One simulated reading per patch, in chart order as buildFrom needs them.
std::vector<Lab> pressReadings(const Press& press) {
  std::vector<Lab> out;
  for (const Cmyk& c : smallChart())
    out.push_back(press(c));
  return out;
}

// The tag's type signature and the precision byte of its colour table
// (1 or 2; 0 when the type has none of its own).
std::pair<std::string, int> tableKind(const std::string& path, cmsTagSignature tag) {
  cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
  if (!h)
    return {"", 0};
  // Reading with a null buffer returns the tag's size. The second call then fills a buffer of that
  // size.
  std::vector<uint8_t> raw(cmsReadRawTag(h, tag, nullptr, 0));
  cmsReadRawTag(h, tag, raw.data(), static_cast<cmsUInt32Number>(raw.size()));
  cmsCloseProfile(h);
  // The header of an mAB or mBA tag takes 32 bytes, so a shorter tag cannot be examined and counts
  // as having no type.
  if (raw.size() < 32)
    return {"", 0};
  const std::string type(reinterpret_cast<const char*>(raw.data()), 4);
  // The older table types fix the precision by their signature: mft1 holds 8-bit entries and mft2
  // holds 16-bit ones.
  if (type == "mft1")
    return {type, 1};
  if (type == "mft2")
    return {type, 2};
  // Bytes 24 to 27 hold the offset of the colour table, highest byte first: 00 00 01 20 gives 288.
  // The table opens with 16 bytes of grid sizes and the precision byte follows, here at 304. An
  // offset past the end of the tag gives 0 instead of reading outside the buffer.
  const size_t clut = size_t(raw[24]) << 24 | size_t(raw[25]) << 16 | size_t(raw[26]) << 8 | raw[27];
  return {type, clut + 16 < raw.size() ? raw[clut + 16] : 0};
}

} // namespace

TEST(BuildSettings, SmoothnessWeightsTheFitAgainstTheReadings) {
  std::vector<Lab> readings = pressReadings(Press());
  // The noise is drawn once with a fixed seed and both builds get the same noisy readings, so the
  // difference in residual comes from the smoothness.
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(0, 1.2);
  for (Lab& l : readings)
    l = {l.L + noise(rng), l.a + noise(rng), l.b + noise(rng)};
  // Mean distance between the profile and the noisy readings, not the true press. A close fit
  // follows the noise and scores low, while a smooth one leaves it out and scores higher.
  auto residual = [&](const std::string& path) {
    ProfileCheck check(path);
    double sum = 0;
    for (size_t i = 0; i < smallChart().size(); ++i)
      sum += distance(check.lab(smallChart()[i]), readings[i]);
    return sum / static_cast<double>(smallChart().size());
  };
  const std::string close = buildFrom(readings, "close.icc", [](KvHandle p) {
    int64_t err = -1;
    KvProfilePrinterParamsSetSmoothness(p, 0, &err);
    EXPECT_EQ(err, 0);
  });
  const std::string smooth = buildFrom(readings, "smooth.icc", [](KvHandle p) {
    int64_t err = -1;
    KvProfilePrinterParamsSetSmoothness(p, 100, &err);
    EXPECT_EQ(err, 0);
  });
  EXPECT_LT(residual(close), residual(smooth) - 0.05);
}

TEST(BuildSettings, MedianSmoothingKeepsStrayReadingsOutOfTheProfile) {
  const Press press;
  std::vector<Lab> readings = pressReadings(press);
  std::vector<size_t> strays;
  // Every 61st patch from index 37 on is a candidate: 37, 98, 159 and so on. This spreads the
  // strays over the chart instead of spoiling neighbours together.
  for (size_t i = 37; i < readings.size(); i += 61) {
    const Cmyk& c = smallChart()[i];
    // Patches with practically no ink keep their reading, so the paper white is not spoilt.
    if (c[0] + c[1] + c[2] + c[3] < 0.5)
      continue;
    readings[i].L += 14;
    strays.push_back(i);
  }
  ASSERT_GE(strays.size(), 6u);
  // Measured against the press itself, not the spoilt reading, so a low value means that the stray
  // was ignored.
  auto strayError = [&](const std::string& path) {
    ProfileCheck check(path);
    double sum = 0;
    for (size_t i : strays)
      sum += distance(check.lab(smallChart()[i]), press(smallChart()[i]));
    return sum / static_cast<double>(strays.size());
  };
  const std::string plain = buildFrom(readings, "plain.icc", [](KvHandle p) {
    int64_t err = -1;
    KvProfilePrinterParamsSetMedianOverallSmoothing(p, 100, &err);  // not switched on: no effect
    EXPECT_EQ(err, 0);
  });
  const std::string median = buildFrom(readings, "median.icc", [](KvHandle p) {
    int64_t err = -1;
    KvProfilePrinterParamsSetUseMedianSmoothing(p, 1, &err);
    KvProfilePrinterParamsSetMedianOverallSmoothing(p, 100, &err);
    EXPECT_EQ(err, 0);
  });
  const double withoutMedian = strayError(plain), withMedian = strayError(median);
  // Shows first that the strays do bend a profile built without the median. Otherwise the
  // comparison below could pass with nothing to correct.
  EXPECT_GT(withoutMedian, 3.0);
  EXPECT_LT(withMedian, 0.5 * withoutMedian);
}

TEST(BuildSettings, GreyNeutralisationPullsNeutralsToTheAxis) {
  const Press press;
  const std::vector<Lab> readings = pressReadings(press);
  const vantor::science::Xyz paper = press.paper();
  std::vector<Cmyk> neutrals;
  for (size_t i = 0; i < readings.size(); ++i) {
    // Taken relative to the paper, so that the paper's own tint does not count as a cast.
    const Lab rel = vantor::creator::toMediaRelative(readings[i], paper);
    const double chroma = std::hypot(rel.a, rel.b);
    // Picks patches that are nearly grey but have a visible cast, with a chroma between 1 and 6.
    // Those at L* 90 and above are left out as too close to the paper.
    if (chroma > 1.0 && chroma < 6 && rel.L < 90)
      neutrals.push_back(smallChart()[i]);
  }
  ASSERT_GE(neutrals.size(), 5u);
  auto meanChroma = [&](const std::string& path) {
    ProfileCheck check(path, INTENT_RELATIVE_COLORIMETRIC);
    double sum = 0;
    for (const Cmyk& c : neutrals) {
      const Lab l = check.lab(c);
      sum += std::hypot(l.a, l.b);
    }
    return sum / static_cast<double>(neutrals.size());
  };
  // An empty callback adds no parameters, which makes this the reference build.
  const std::string asMeasured = buildFrom(readings, "cast.icc", {});
  const std::string neutral = buildFrom(readings, "neutral.icc", [](KvHandle p) {
    int64_t err = -1;
    KvProfilePrinterParamsSetNeutralizeGray(p, 100, &err);
    EXPECT_EQ(err, 0);
  });
  // At full strength the mean chroma of the chosen patches must drop by more than 40 per cent.
  EXPECT_LT(meanChroma(neutral), 0.6 * meanChroma(asMeasured));
}

// In version 2 the bit depth changes the type of the tag. In version 4 the type stays mAB and the
// precision byte inside the table changes. The expected byte is bits / 8, so 8 gives 1 and 16
// gives 2.
TEST(BuildSettings, BitDepthPicksTheTablesPrecision) {
  const Press press;
  const std::vector<Lab> readings = pressReadings(press);
  struct Case {
    int version, bits;
    const char* name;
    std::string aToBType;
  } cases[] = {
      {2, 8, "v2-8.icc", "mft1"}, {2, 16, "v2-16.icc", "mft2"}, {4, 8, "v4-8.icc", "mAB "}, {4, 16, "v4-16.icc", "mAB "}};
  std::vector<std::string> paths;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Separation s = smallSeparation();
    s.version = c.version;
    paths.push_back(buildFrom(readings, c.name, [&](KvHandle p) {
      int64_t err = -1;
      KvProfilePrinterParamsSetTableBitDepth(p, c.bits, &err);
      EXPECT_EQ(err, 0);
    }, s));
    const auto [type, precision] = tableKind(paths.back(), cmsSigAToB0Tag);
    EXPECT_EQ(type, c.aToBType);
    EXPECT_EQ(precision, c.bits / 8);
    EXPECT_EQ(tableKind(paths.back(), cmsSigBToA1Tag).second, c.bits / 8);
    // Both directions still reproduce the press.
    ProfileCheck check(paths.back());
    ASSERT_TRUE(check.ok());
    double forward = 0, back = 0;
    for (size_t i = 0; i < smallChart().size(); i += 5) {
      forward += distance(check.lab(smallChart()[i]), readings[i]);
      // The round trip goes from a reading to CMYK through the profile, and from there to Lab
      // through the press, so it tests the inverse table without relying on the forward one.
      back += distance(press(check.cmyk(readings[i])), readings[i]);
    }
    // Rounds up to match a loop that starts at 0 and takes every fifth patch: 530 patches would
    // give 534 / 5 = 106, for indexes 0 to 525.
    const double n = static_cast<double>((smallChart().size() + 4) / 5);
    EXPECT_LT(forward / n, 1.5);
    EXPECT_LT(back / n, 2.0);
  }
}

TEST(BuildSettings, SpectralReadingsAreAdaptedFromTheViewingIlluminant) {
  Patches patches;
  std::vector<std::vector<double>> spectra;
  for (const Cmyk& c : smallChart()) {
    spectra.push_back(spectralPress(c));
    patches.targets.push_back(color(KV_CS_CMYK, {c[0], c[1], c[2], c[3]}));
    patches.measurements.push_back(color(KV_CS_SPECTRAL, spectra.back()));
  }
  int64_t err = -1;
  // The same illuminant number, 7, is used again below for the expected colours. The two have to
  // stay equal.
  KvHandle a = KvIlluminantCreateForStandard(7, &err);
  KvHandle env = KvViewingEnvironmentCreateWithIlluminant(a, &err);
  ASSERT_GT(env, 0);
  // Both builds use the same patches and viewing environment and differ just in the adaptation
  // number, so a difference between the profiles comes from that.
  auto buildUnder = [&](const char* name, int32_t adaptation) {
    const std::string path = buildPath(name);
    Reports reports;
    EXPECT_EQ(build(patches, path, smallSeparation(), reports, [&](KvHandle p) {
      int64_t e = -1;
      KvProfilePrinterParamsSetViewIlluminant(p, env, &e);
      KvProfilePrinterParamsSetChromaticAdaptation(p, adaptation, &e);
      EXPECT_EQ(e, 0);
    }), 0);
    return path;
  };
  const std::string bradford = buildUnder("bradford.icc", 2), cat02 = buildUnder("cat02.icc", 5);
  // The callbacks pass this handle on during the builds, so it is released after both have run.
  KvViewingEnvironmentRelease(env);

  using namespace vantor::science;
  const Spd lightA = *standardIlluminant(7);
  // Works out a reading independently of the build: XYZ under the viewing illuminant, adapted from
  // that light's own white to D50, then turned into Lab.
  auto expected = [&](const std::vector<double>& spectrum, Adaptation method) {
    Xyz xyz{}, white{};
    spectrumToXyz(spectrum.data(), SpectralRange{380, 10, 36}, lightA, Observer::Cie1931TwoDegree, xyz, white);
    return xyzToLab(adapt(xyz, white, kD50White, method));
  };
  ProfileCheck b(bradford), c(cat02);
  // Three sums over the same patches: the distance to the colour expected under the viewing light,
  // the distance to the reading as labOf gives it, and the distance between the two profiles.
  double own = 0, underD50 = 0, between = 0;
  for (size_t i = 0; i < spectra.size(); i += 3) {
    const Lab l = b.lab(smallChart()[i]);
    own += distance(l, expected(spectra[i], Adaptation::Bradford));
    underD50 += distance(l, vantor::labOf(patches.measurements[i]));
    between += distance(l, c.lab(smallChart()[i]));
  }
  // Rounds up for a step of 3: 530 spectra would give 532 / 3 = 177, for indexes 0 to 528.
  const double n = static_cast<double>((spectra.size() + 2) / 3);
  EXPECT_LT(own / n, 1.0);
  EXPECT_GT(underD50 / n, 2 * own / n);  // the readings were not taken under D50
  EXPECT_GT(between / n, 0.05);          // the adaptation changes the profile
  KvIlluminantRelease(a);
}

TEST(BuildSettings, MaximumBlackGivesTheDarkestNeutralFullBlack) {
  const std::vector<Lab> readings = pressReadings(Press());
  auto withBlack = [&](const char* name, int32_t maximum) {
    const double* k = nullptr;
    const double* l = nullptr;
    int32_t n = 0;
    // The preset stops at 60 per cent black. Without the maximum black flag the darkest neutral
    // must therefore stay near 60, and with the flag it must pass 90 in spite of the curve.
    EXPECT_EQ(KvBlackGenerationGetPresetBlackCurve(3, &k, &l, &n, 10, 60), 0);
    // Copied out of the call's own arrays, so the callback works on data that this function owns.
    const std::vector<double> ks(k, k + n), ls(l, l + n);
    return buildFrom(readings, name, [&](KvHandle p) {
      int64_t err = -1;
      KvHandle bg = KvBlackGenerationCreate(maximum, 1, ks.data(), ls.data(), n, 3, 50, &err);
      KvProfilePrinterParamsSetBlackGeneration(p, bg, &err);
      EXPECT_EQ(err, 0);
      // Released as soon as the parameters have it, before the build goes on.
      KvBlackGenerationRelease(bg);
    });
  };
  const std::string limited = withBlack("limited.icc", 0), full = withBlack("full.icc", 1);
  ProfileCheck a(limited, INTENT_RELATIVE_COLORIMETRIC), b(full, INTENT_RELATIVE_COLORIMETRIC);
  EXPECT_LT(a.cmyk({0, 0, 0})[3], 65);
  EXPECT_GT(b.cmyk({0, 0, 0})[3], 90);
}

// The patches are CMYK in each case and the parameters describe something else. The build must
// report the mismatch and leave no file behind.
TEST(BuildSettings, ParametersOfAnotherPrinterEndTheBuildWithAMismatch) {
  Patches patches = pressPatches(smallChart(), Press());
  struct Case {
    const char* name;
    std::function<void(KvHandle)> adjust;
  } cases[] = {
      {"rgb", [](KvHandle p) {
         int64_t err = -1;
         KvProfilePrinterParamsSetColorSpace(p, KV_CS_RGB, &err);
         EXPECT_EQ(err, 0);
       }},
      {"cmyk+2", [](KvHandle p) {
         int64_t err = -1;
         KvProfilePrinterParamsSetColorSpace(p, KV_CS_6COLOR, &err);
       }},
      {"rgb limit", [](KvHandle p) {
         // The colour space is cleared first, so that the mismatch has to come from the RGB ink
         // limit and not from the space itself.
         int64_t err = -1;
         KvProfilePrinterParamsSetColorSpace(p, KV_CS_NONE, &err);
         KvHandle limit = KvInkLimitCreate(KV_CS_RGB, 250, &err);
         KvProfilePrinterParamsSetInkLimit(p, limit, &err);
         EXPECT_EQ(err, 0);
         KvInkLimitRelease(limit);
       }},
  };
  for (const Case& c : cases) {
    const std::string path = buildPath(c.name);
    Reports reports;
    EXPECT_EQ(build(patches, path, smallSeparation(), reports, c.adjust), KV_ERR_COLORSPACE_MISMATCH) << c.name;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << c.name;
  }
}

// The profiling program keeps saturation and contrast as settings 0..100
// with 50 neutral and hands them to the parameters as they are: 50 builds
// what the defaults build, 100 more chroma and 0 less in the perceptual
// table, and the parameters give the settings back unchanged.
TEST(BuildSettings, SaturationAndContrastTakeTheSettingsScale) {
  const Press press;
  const std::vector<Lab> readings = pressReadings(press);
  // Returns a callback that sets both values and reads them back at once. It captures by value
  // because it runs after this function has returned.
  auto settings = [](double saturation, double contrast) {
    return [=](KvHandle p) {
      int64_t err = -1;
      KvProfilePrinterParamsSetSaturation(p, saturation, &err);
      EXPECT_EQ(err, 0) << saturation;
      KvProfilePrinterParamsSetContrast(p, contrast, &err);
      EXPECT_EQ(err, 0) << contrast;
      EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetSaturation(p, &err), saturation);
      EXPECT_DOUBLE_EQ(KvProfilePrinterParamsGetContrast(p, &err), contrast);
    };
  };
  const std::string plain = buildFrom(readings, "plain.icc", {});
  const std::string neutral = buildFrom(readings, "neutral.icc", settings(50, 50));
  const std::string vivid = buildFrom(readings, "vivid.icc", settings(100, 50));
  const std::string dull = buildFrom(readings, "dull.icc", settings(0, 50));
  const std::string flat = buildFrom(readings, "flat.icc", settings(50, 0));
  // Perceptual Lab -> CMYK, then what the press prints of that CMYK.
  auto printed = [](const std::string& path, const Lab& lab) {
    // One file is read in two ways: the perceptual table turns Lab into CMYK, and the colorimetric
    // one tells which colour that CMYK gives. Changes to the perceptual table show up as changes
    // in the colour.
    ProfileCheck perceptual(path, INTENT_PERCEPTUAL);
    ProfileCheck colorimetric(path, INTENT_RELATIVE_COLORIMETRIC);
    EXPECT_TRUE(perceptual.ok() && colorimetric.ok()) << path;
    return colorimetric.lab(perceptual.cmyk(lab));
  };
  auto chroma = [](const Lab& l) { return std::hypot(l.a, l.b); };
  for (const Lab& aim : {Lab{60, 20, -20}, Lab{50, -15, 10}, Lab{70, 10, 25}}) {
    SCOPED_TRACE(testing::Message() << aim.L << " " << aim.a << " " << aim.b);
    const Lab base = printed(plain, aim);
    // Explicit settings of 50 must give practically the same result as no settings, which pins 50
    // as the neutral point.
    EXPECT_LT(distance(printed(neutral, aim), base), 1e-6);
    EXPECT_GT(chroma(printed(vivid, aim)), chroma(base) + 3);
    EXPECT_LT(chroma(printed(dull, aim)), chroma(base) - 3);
  }
  // Half the contrast: dark and light tones move towards L* 50.
  const double darkFlat = printed(flat, Lab{25, 0, 0}).L, darkBase = printed(plain, Lab{25, 0, 0}).L;
  // With contrast at 0 the tone aimed at L* 25 must come out more than 5 lighter than in the plain
  // build, and the one aimed at 85 more than 5 darker.
  const double lightFlat = printed(flat, Lab{85, 0, 0}).L, lightBase = printed(plain, Lab{85, 0, 0}).L;
  EXPECT_GT(darkFlat, darkBase + 5);
  EXPECT_LT(lightFlat, lightBase - 5);
}
