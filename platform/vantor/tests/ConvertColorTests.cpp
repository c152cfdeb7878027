// Colorimetric changes of coordinates (XYZ, Yxy, L*a*b*, LCh) and transforms
// between two profile files, device spaces of up to eight inks included.

#include "TestHelpers.h"
#include "TestSupport.h"
#include "colors/Color.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace vantor::test;

namespace {

// Returns the converted coordinates, or an empty vector when the conversion fails, so a caller
// that passes the result on to expectCoordinatesNear gets a size mismatch instead of an
// out-of-range read. The error starts at -1, so a call that leaves it untouched also counts as
// failed. The converted colour is released here; the source handle stays with the caller.
std::vector<double> convertedTo(KvHandle c, int32_t space, int64_t* errorOut = nullptr) {
  int64_t err = -1;
  KvHandle out = KvConvertColor(c, space, &err);
  if (errorOut)
    *errorOut = err;
  if (err != 0 || out <= 0)
    return {};
  // The conversion's own error has already been copied out, so reusing err for this query cannot
  // change what the caller sees.
  EXPECT_EQ(KvColorGetColorSpace(out, &err), space);
  std::vector<double> v = coordinates(out);
  KvColorRelease(out);
  return v;
}

// The size check ends only this helper, not the calling test. It has to come first because the
// loop indexes got by the length of want.
void expectCoordinatesNear(const std::vector<double>& got, const std::vector<double>& want, double tolerance,
                const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], tolerance) << what << " [" << i << "]";
}

} // namespace

TEST(ConvertColor, ChromaticityFiguresOfTheToolkit) {
  // XYZ (95, 100, 108.9), the default display white, has u' 0.1977 and
  // v' 0.4683 by its chromaticity.
  KvHandle white = color(KV_CS_XYZ, {95, 100, 108.9});
  // The three values add up to 95 + 100 + 108.9 = 303.9, which gives x = 0.3126 and y = 0.3291,
  // while Y is carried over unchanged as the first coordinate.
  const std::vector<double> yxy = convertedTo(white, KV_CS_YXY);
  expectCoordinatesNear(yxy, {100, 95 / 303.9, 100 / 303.9}, 1e-12, "Yxy of the display white");
  const double x = yxy[1], y = yxy[2];
  // With x = 0.31260 and y = 0.32906 the denominator is 6.3235, so u' = 1.2504 / 6.3235 = 0.1977
  // and v' = 2.9615 / 6.3235 = 0.4683. The tolerance is half a unit of the last quoted decimal.
  EXPECT_NEAR(4 * x / (-2 * x + 12 * y + 3), 0.1977, 5e-5);
  EXPECT_NEAR(9 * y / (-2 * x + 12 * y + 3), 0.4683, 5e-5);
  KvColorRelease(white);

  // The tolerance belongs to the row because some expected values are rounded and others exact.
  // For Yxy (10, 0.2, 0.1), X = 0.2 · 10 / 0.1 = 20 and Z = 0.7 · 10 / 0.1 = 70 hold to 1e-12,
  // while 20 · 0.3127 / 0.3290 = 19.0091 is listed as 19.009.
  struct Case {
    std::vector<double> yxy, xyz;
    double tolerance;
  } cases[] = {
      {{20, 0.3127, 0.3290}, {19.009, 20, 21.781}, 5e-4},
      {{10, 0.2, 0.1}, {20, 10, 70}, 1e-12},
      // D65's chromaticity (u' 0.1978, v' 0.4683) at Y = 100.
      {{100, 0.3127, 0.3290}, {95.0456, 100, 108.9058}, 5e-4},
  };
  for (const Case& c : cases) {
    KvHandle h = color(KV_CS_YXY, c.yxy);
    expectCoordinatesNear(convertedTo(h, KV_CS_XYZ), c.xyz, c.tolerance, "Yxy to XYZ");
    KvColorRelease(h);
  }
}

// Fixed points that can be worked out by hand. Lab (60, -3, -4) has chroma 5 and lies in the third
// quadrant, so its hue is 180 + 53.13 = 233.13 degrees; an arctangent that ignored the signs would
// give 53.13. L* 50 gives Y = 100 · (66 / 116)³ = 18.42. A y of zero is accepted in the last two
// rows because Y is zero too; RefusedConversions holds the case where it is not.
TEST(ConvertColor, LabLchAndTheD50White) {
  struct Case {
    int32_t from;
    std::vector<double> in;
    int32_t to;
    std::vector<double> out;
  } cases[] = {
      {KV_CS_LCH, {50, 10, 90}, KV_CS_LAB, {50, 0, 10}},
      {KV_CS_LCH, {50, 10, 180}, KV_CS_LAB, {50, -10, 0}},
      {KV_CS_LAB, {60, -3, -4}, KV_CS_LCH, {60, 5, 233.13010235415598}},
      {KV_CS_XYZ, {96.42, 100, 82.49}, KV_CS_LAB, {100, 0, 0}},
      {KV_CS_LAB, {100, 0, 0}, KV_CS_XYZ, {96.42, 100, 82.49}},
      {KV_CS_LAB, {50, 0, 0}, KV_CS_YXY, {18.418651851244416, 96.42 / 278.91, 100 / 278.91}},
      // Black keeps the white's chromaticity, on the grey axis.
      {KV_CS_XYZ, {0, 0, 0}, KV_CS_YXY, {0, 96.42 / 278.91, 100 / 278.91}},
      {KV_CS_YXY, {0, 0.3, 0}, KV_CS_XYZ, {0, 0, 0}},
      {KV_CS_YXY, {0, 0.3, 0}, KV_CS_LAB, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    KvHandle h = color(c.from, c.in);
    // The tolerance is needed even for the round figures, since the cosine of 90 degrees in
    // radians does not come out as exactly zero in floating point. The label shows the two numeric
    // space codes.
    expectCoordinatesNear(convertedTo(h, c.to), c.out, 1e-9, std::to_string(c.from) + " to " + std::to_string(c.to));
    KvColorRelease(h);
  }
}

// Runs 4 colours through 4 start spaces and 4 intermediate spaces, 64 round trips, with a space
// converted to itself among them. The result is compared with the colour as first expressed in
// space a, not with the Lab source, so a failure points at the pair named in the label.
TEST(ConvertColor, EveryPairOfSpacesRoundTrips) {
  const int32_t spaces[] = {KV_CS_XYZ, KV_CS_YXY, KV_CS_LAB, KV_CS_LCH};
  // These samples have chroma well above zero, which keeps the LCh hue defined and comparable. The
  // third is the extreme one: f(y) = 21 / 116 = 0.181 falls in the linear part of the CIELAB
  // curve, below 6 / 29 = 0.207, and f(z) = 0.181 - 60 / 200 = -0.119 makes Z negative. A
  // conversion that clipped negative coordinates would fail on it.
  const std::vector<double> labs[] = {{50, 20, -30}, {95, -2, 3}, {5, 40, 60}, {72.5, -60, 10}};
  for (const auto& l : labs) {
    KvHandle source = lab_(l);
    for (int32_t a : spaces) {
      KvHandle inA = KvConvertColor(source, a, nullptr);
      const std::vector<double> first = coordinates(inA);
      for (int32_t b : spaces) {
        KvHandle inB = KvConvertColor(inA, b, nullptr);
        KvHandle back = KvConvertColor(inB, a, nullptr);
        expectCoordinatesNear(coordinates(back), first, 1e-9, std::to_string(a) + " via " + std::to_string(b));
        KvColorRelease(inB);
        KvColorRelease(back);
      }
      KvColorRelease(inA);
    }
    KvColorRelease(source);
  }
}

// Sets the emissive flag, white point, locations and a user map on an XYZ colour, then looks for
// them on the converted one. The conversion has to carry these over itself, because it returns a
// new handle and leaves the source as it was.
TEST(ConvertColor, WhatTravelsWithTheColourGoesAlong) {
  KvHandle c = color(KV_CS_XYZ, {40, 42, 30});
  int64_t err = 0;
  KvColorSetEmmisive(c, 1, &err);
  KvColorSetWhitePoint(c, 95, 100, 108.9, &err);
  const double where[] = {2, 9};
  KvColorSetColorLocations(c, 2, where, &err);
  Str key("Location"), name("Row"), value("2");
  KvHandle m = KvNameValueMapCreate(&err);
  KvNameValueMapAddValue(m, name.h, value.h, &err);
  KvColorAddUserMap(c, key.h, m, &err);
  // The test gives up its map handle before converting, so the map found later under the same key
  // is held by the colours and not kept alive by this handle.
  KvNameValueMapRelease(m);

  KvHandle yxy = KvConvertColor(c, KV_CS_YXY, &err);
  ASSERT_EQ(err, 0);
  EXPECT_EQ(KvColorGetEmmisive(yxy, &err), 1);
  // The lambda returns the whole Color by value, so the checks below work on a copy and do not
  // depend on the handle table. Exact comparison is right for these fields: they are carried over,
  // not computed.
  const vantor::Color x = vantor::handles().visit<vantor::Color>(yxy, [](const vantor::Color& o) { return o; });
  EXPECT_TRUE(x.hasWhitePoint);
  EXPECT_EQ(x.whitePoint[2], 108.9);
  EXPECT_EQ(x.locations, (std::vector<double>{2, 9}));
  // Only the error code is checked, which shows that the key is known to the converted colour. The
  // map comes back as a handle of its own and is released separately from the colour.
  KvHandle back = KvColorGetUserMap(yxy, key.h, &err);
  EXPECT_EQ(err, 0);
  KvNameValueMapRelease(back);
  // The source is unchanged.
  EXPECT_EQ(coordinates(c), (std::vector<double>{40, 42, 30}));
  KvColorRelease(yxy);
  KvColorRelease(c);
}

// Device and spectral spaces are refused in both directions, as are codes that name no space.
// Wrong handles are told apart: a live handle of another kind is a type mismatch, while 0 is an
// invalid handle.
TEST(ConvertColor, RefusedConversions) {
  KvHandle xyz = color(KV_CS_XYZ, {40, 42, 30});
  KvHandle rgb = color(KV_CS_RGB, {10, 20, 30});
  KvHandle spectrum = color(KV_CS_SPECTRAL, std::vector<double>(36, 0.5));
  // With Y = 20 and y = 0, X = x · Y / y would divide by zero. This differs from the black row of
  // LabLchAndTheD50White, where Y is zero as well.
  KvHandle noLight = color(KV_CS_YXY, {20, 0.3, 0});
  // L* enters XYZ through a cube, and (1e300 / 116)³ is far beyond the largest double, so the
  // result would be infinite.
  KvHandle huge = color(KV_CS_LAB, {1e300, 0, 0});
  KvHandle text = KvUniStringCreate("Lab");
  struct Case {
    KvHandle color;
    int32_t space;
    int64_t error;
  } cases[] = {
      {xyz, KV_CS_RGB, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {xyz, KV_CS_SPECTRAL, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {xyz, 99, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {xyz, -1, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {rgb, KV_CS_LAB, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {spectrum, KV_CS_LAB, KV_ERR_COLORSPACE_NOT_SUPPORTED},
      {noLight, KV_CS_XYZ, KV_ERR_BAD_VALUE},
      {huge, KV_CS_XYZ, KV_ERR_BAD_VALUE},
      {text, KV_CS_LAB, KV_ERR_TYPE_MISMATCH},
      {0, KV_CS_LAB, KV_ERR_INVALID_HANDLE},
  };
  // Counted after the inputs exist, so the equal count after the loop shows that no refused
  // conversion left a colour in the handle table.
  const size_t colours = vantor::handles().count(vantor::Kind::Color);
  for (const Case& c : cases) {
    // Starts at the success value, so the expected code can only come from the call itself.
    int64_t err = 0;
    EXPECT_EQ(KvConvertColor(c.color, c.space, &err), 0);
    EXPECT_EQ(err, c.error) << c.space;
  }
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Color), colours);
  for (KvHandle h : {xyz, rgb, spectrum, noLight, huge})
    KvColorRelease(h);
  KvUniStringRelease(text);
}

namespace {

// An output profile of `inks` inks (5..8) on a white paper: each ink darkens
// and tints the paper by its own amount, the tables sampled from that model
// (AToB0, ink → Lab) and from a simple separation (BToA0, Lab → ink:
// the first ink carries the darkness, the others the chroma in their hue).
double inkHue(int i) { return 360.0 * i / 7.0; }

// Sampler for the ink to Lab table; cargo points to the number of inks. It starts from the bare
// paper at L* 100 and lets the inks add up linearly. The first at full takes 80 off L*, another
// takes 10 and adds 30 of chroma in its hue: the second ink alone gives (90, 18.70, 23.45) at
// 51.43 degrees. Full coverage of five inks would reach L* -20, which the 16-bit Lab encoding
// clips to 0.
int inkToLab(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const int inks = *static_cast<int*>(cargo);
  cmsCIELab lab{100, 0, 0};
  for (int i = 0; i < inks; ++i) {
    const double c = in[i] / 65535.0;
    lab.L -= (i == 0 ? 80.0 : 10.0) * c;
    if (i > 0) {
      lab.a += 30.0 * c * std::cos(inkHue(i) * M_PI / 180.0);
      lab.b += 30.0 * c * std::sin(inkHue(i) * M_PI / 180.0);
    }
  }
  cmsFloat2LabEncoded(out, &lab);
  return 1;
}

// Sampler for the way back. It projects a* and b* on the hue direction of an ink, so colours on
// the opposite side give a negative figure that is clipped to 0. This is not the inverse of
// inkToLab: Lab (90, 18.70, 23.45) comes back as 10 % of the first ink and 30 % of the second,
// with some of its neighbours. The tests therefore check the two directions separately.
int labToInk(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
  const int inks = *static_cast<int*>(cargo);
  cmsCIELab lab;
  cmsLabEncoded2Float(&lab, in);
  // The clamp must come before the cast, because a negative percentage or one above 100 would wrap
  // around in 16 bits and turn no ink into a heavy one.
  auto encode = [](double percent) {
    return static_cast<cmsUInt16Number>(std::lround(std::clamp(percent, 0.0, 100.0) / 100.0 * 65535.0));
  };
  out[0] = encode(100.0 - lab.L);
  for (int i = 1; i < inks; ++i) {
    const double along =
        lab.a * std::cos(inkHue(i) * M_PI / 180.0) + lab.b * std::sin(inkHue(i) * M_PI / 180.0);
    out[i] = encode(along);
  }
  return 1;
}

// An identity curve per channel: the table types of the profile format
// carry curves around their tables.
cmsStage* identityCurves(int channels) {
  // The vector repeats one pointer per channel. The stage makes its own duplicates of the curves,
  // so the single original is freed once afterwards; freeing it per entry would be a double free.
  std::vector<cmsToneCurve*> curves(static_cast<size_t>(channels), cmsBuildGamma(nullptr, 1.0));
  cmsStage* stage = cmsStageAllocToneCurves(nullptr, static_cast<cmsUInt32Number>(channels), curves.data());
  cmsFreeToneCurve(curves[0]);
  return stage;
}

// `paper` is the media white (D50 for a neutral paper at full reflectance).
std::string writeInkProfile(int inks, const QString& folder, const cmsCIEXYZ& paper = *cmsD50_XYZ()) {
  // Indexed by inks - 5, so the caller must keep inks within 5 to 8.
  static const cmsColorSpaceSignature signatures[] = {cmsSigMCH5Data, cmsSigMCH6Data, cmsSigMCH7Data,
                                                       cmsSigMCH8Data};
  cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
  // A version 4 profile matches the Lab encoding that the two samplers use, in which L* 100 is
  // 65535.
  cmsSetProfileVersion(p, 4.3);
  cmsSetDeviceClass(p, cmsSigOutputClass);
  cmsSetColorSpace(p, signatures[inks - 5]);
  cmsSetPCS(p, cmsSigLabData);
  int cargo = inks;
  const auto n = static_cast<cmsUInt32Number>(inks);
  cmsPipeline* a2b = cmsPipelineAlloc(nullptr, n, 3);
  // Two nodes per ink are enough because inkToLab is linear in each ink until L* is clipped, and
  // they keep the table small: 2⁸ = 256 nodes for eight inks. The opposite direction has only
  // three inputs and can afford 17 nodes, 4913 in total.
  cmsStage* forward = cmsStageAllocCLut16bit(nullptr, 2, n, 3, nullptr);
  cmsStageSampleCLut16bit(forward, inkToLab, &cargo, 0);
  // The order is curves, table, curves, with channel counts that match at the joints: ink channels
  // before the table and three after it. The pipeline takes over the inserted stages, so only the
  // pipelines are freed at the end.
  cmsPipelineInsertStage(a2b, cmsAT_END, identityCurves(inks));
  cmsPipelineInsertStage(a2b, cmsAT_END, forward);
  cmsPipelineInsertStage(a2b, cmsAT_END, identityCurves(3));
  cmsPipeline* b2a = cmsPipelineAlloc(nullptr, 3, n);
  cmsStage* back = cmsStageAllocCLut16bit(nullptr, 17, 3, n, nullptr);
  cmsStageSampleCLut16bit(back, labToInk, &cargo, 0);
  cmsPipelineInsertStage(b2a, cmsAT_END, identityCurves(3));
  cmsPipelineInsertStage(b2a, cmsAT_END, back);
  cmsPipelineInsertStage(b2a, cmsAT_END, identityCurves(inks));
  // Both tags get the same table, so the perceptual and the colorimetric intents read the same
  // model. Writing a tag stores a duplicate, which allows the pipeline to be written twice and
  // freed later.
  for (cmsTagSignature tag : {cmsSigAToB0Tag, cmsSigAToB1Tag})
    EXPECT_TRUE(cmsWriteTag(p, tag, a2b));
  for (cmsTagSignature tag : {cmsSigBToA0Tag, cmsSigBToA1Tag})
    EXPECT_TRUE(cmsWriteTag(p, tag, b2a));
  cmsWriteTag(p, cmsSigMediaWhitePointTag, &paper);
  // The name holds the ink count and the paper's Y, so a neutral and a grey paper with the same
  // inks do not overwrite each other in one folder.
  const std::string path = (folder + QString("/ink%1-%2.icc").arg(inks).arg(paper.Y)).toStdString();
  EXPECT_TRUE(cmsSaveProfileToFile(p, path.c_str()));
  cmsPipelineFree(a2b);
  cmsPipelineFree(b2a);
  cmsCloseProfile(p);
  return path;
}

// Lives as long as the test program, so the c_str() pointers that the case tables keep stay valid.
const std::string kLabProfilePath = VANTOR_PROFILE_DIR "/Lab-Profile.icm";

} // namespace

TEST(TwoProfileTransforms, FiveToEightInksBothWays) {
  const QString folder = vdt::test::makeTempFolder();
  for (int inks = 5; inks <= 8; ++inks) {
    const std::string inkProfile = writeInkProfile(inks, folder);
    // Relies on the codes for five to eight inks being consecutive, so seven inks are KV_CS_5COLOR
    // + 2.
    const int32_t space = KV_CS_5COLOR + inks - 5;
    int64_t err = -1;
    // Intent 3 is absolute colorimetric. The profile is written with the default D50 paper here,
    // so absolute and relative results agree and bare paper is L* 100.
    KvHandle toLab = KvTransformCreateHandleFromTwoProfiles(inkProfile.c_str(), kLabProfilePath.c_str(), 3, &err);
    ASSERT_EQ(err, 0) << inks;
    KvHandle toInks = KvTransformCreateHandleFromTwoProfiles(kLabProfilePath.c_str(), inkProfile.c_str(), 3, &err);
    ASSERT_EQ(err, 0) << inks;

    // Paper, the first ink alone, and the second ink alone: corners of the
    // table, so the model's own values.
    std::vector<double> paper(static_cast<size_t>(inks), 0.0), first = paper, second = paper;
    first[0] = 100;
    second[1] = 100;
    const double h = inkHue(1) * M_PI / 180.0;
    struct Case {
      std::vector<double> ink, lab;
    } cases[] = {{paper, {100, 0, 0}}, {first, {20, 0, 0}}, {second, {90, 30 * std::cos(h), 30 * std::sin(h)}}};
    for (const Case& c : cases) {
      KvHandle in = color(space, c.ink);
      ASSERT_GT(in, 0);
      KvHandle out = KvTransformDoTransform(toLab, in, &err);
      ASSERT_EQ(err, 0);
      EXPECT_EQ(KvColorGetColorSpace(out, &err), KV_CS_LAB);
      expectCoordinatesNear(coordinates(out), c.lab, 0.02, std::to_string(inks) + " inks to Lab");
      KvColorRelease(out);
      KvColorRelease(in);
    }

    // Lab to the inks: a grey of L* 40 is 60 % of the first ink only.
    KvHandle grey = lab(40, 0, 0);
    KvHandle sep = KvTransformDoTransform(toInks, grey, &err);
    ASSERT_EQ(err, 0);
    EXPECT_EQ(KvColorGetColorSpace(sep, &err), space);
    const std::vector<double> v = coordinates(sep);
    ASSERT_EQ(v.size(), static_cast<size_t>(inks));
    // L* 40 falls between two nodes, at 40 / 6.25 = 6.4 steps of the 17-node table. The separation
    // is linear in L* there, so interpolation still gives 60 up to the rounding in 16 bits.
    EXPECT_NEAR(v[0], 60, 0.2);
    // The chroma inks start at the grey axis, which lies between two nodes
    // of the table: near 0, not exactly.
    for (int i = 1; i < inks; ++i)
      EXPECT_NEAR(v[static_cast<size_t>(i)], 0, 1.0) << i;
    // An ink colour given to the Lab side is refused.
    KvHandle wrong = KvTransformDoTransform(toInks, sep, &err);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(err, KV_ERR_COLORSPACE_MISMATCH);
    KvColorRelease(sep);
    KvColorRelease(grey);
    KvTransformRelease(toLab);
    KvTransformRelease(toInks);
  }
}

TEST(TwoProfileTransforms, AbsoluteColorimetricKeepsThePapersWhite) {
  // A paper of 90 % reflectance: absolutely colorimetric its white is
  // L* 96.0 (116 · ∛0.9 − 16), relatively the white of the Lab space.
  const QString folder = vdt::test::makeTempFolder();
  // All three values of D50 are scaled by the same 0.9, so the paper is darker but stays neutral,
  // and a* and b* are expected to be 0 under both intents. The table itself still says L* 100 for
  // no ink; the 0.9 is known only from the media white tag.
  const cmsCIEXYZ paper{0.9 * 0.9642, 0.9, 0.9 * 0.8249};
  const std::string inkProfile = writeInkProfile(6, folder, paper);
  struct Case {
    int32_t intent;
    double L;
  } cases[] = {{3, 116 * std::cbrt(0.9) - 16}, {1, 100}};
  for (const Case& c : cases) {
    int64_t err = -1;
    KvHandle t = KvTransformCreateHandleFromTwoProfiles(inkProfile.c_str(), kLabProfilePath.c_str(), c.intent, &err);
    ASSERT_EQ(err, 0);
    KvHandle white = color(KV_CS_6COLOR, {0, 0, 0, 0, 0, 0});
    KvHandle out = KvTransformDoTransform(t, white, &err);
    ASSERT_EQ(err, 0);
    expectCoordinatesNear(coordinates(out), {c.L, 0, 0}, 0.05, "intent " + std::to_string(c.intent));
    KvColorRelease(white);
    KvColorRelease(out);
    KvTransformRelease(t);
  }
}

namespace {
// The paper's L* through an absolute colorimetric transform of `profile`.
double paperLightness(const std::string& profile) {
  // Builds a new transform from the path on each call, so the answer depends on what the library
  // takes the file to contain at that moment.
  int64_t err = -1;
  KvHandle t = KvTransformCreateHandleFromTwoProfiles(profile.c_str(), kLabProfilePath.c_str(), 3, &err);
  EXPECT_EQ(err, 0);
  KvHandle white = color(KV_CS_6COLOR, {0, 0, 0, 0, 0, 0});
  KvHandle out = KvTransformDoTransform(t, white, &err);
  EXPECT_EQ(err, 0);
  const std::vector<double> lab = coordinates(out);
  KvColorRelease(white);
  KvColorRelease(out);
  KvTransformRelease(t);
  // -1 is no valid L*, so a failed transform cannot pass for one of the expected values.
  return lab.empty() ? -1 : lab[0];
}
} // namespace

TEST(TwoProfileTransforms, AProfileRewrittenInPlaceIsReadAgain) {
  // Two profiles of one size that differ in their paper, written over one
  // path the way a rebuilt profile is saved: in place, at once, so the file
  // may keep its inode, size and (coarse) times.
  const QString folder = vdt::test::makeTempFolder();
  const QByteArray white = vdt::test::readFile(QString::fromStdString(writeInkProfile(6, folder)));
  const QByteArray grey = vdt::test::readFile(
      QString::fromStdString(writeInkProfile(6, folder, cmsCIEXYZ{0.9 * 0.9642, 0.9, 0.9 * 0.8249})));
  // Equal sizes are a precondition of the test: the shorter of two profiles would leave a tail of
  // the longer one behind when written over it, and a changed size would give the rewrite away.
  ASSERT_EQ(white.size(), grey.size());
  const QString path = folder + "/rebuilt.icc";
  const double greyL = 116 * std::cbrt(0.9) - 16;
  // The steps include rewrites with the same bytes and changes in both directions. A stale
  // transform would answer 100 where 95.997 is expected, or the reverse, far outside the 0.05
  // allowed.
  struct Step {
    const QByteArray* bytes;
    double L;
  } steps[] = {{&white, 100}, {&white, 100}, {&grey, greyL}, {&white, 100}, {&grey, greyL}, {&grey, greyL}};
  for (const Step& s : steps) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));  // in place: no truncation, the same inode
    ASSERT_EQ(f.write(*s.bytes), s.bytes->size());
    // Closing flushes what QFile still buffers, so the library, which opens the path by itself,
    // sees the complete profile.
    f.close();
    EXPECT_NEAR(paperLightness(path.toStdString()), s.L, 0.05);
  }
}

// Separates the ways a path can fail: null is a pointer error, an empty or missing path an open
// error, and a readable file that is no profile a format error. The valid intents are 0 to 3, so 4
// and -1 are tried just outside the range, with good profiles on both sides.
TEST(TwoProfileTransforms, BadPathsAndIntents) {
  const QString folder = vdt::test::makeTempFolder();
  const std::string notAProfile = (folder + "/text.icc").toStdString();
  vdt::test::writeFile(QString::fromStdString(notAProfile), "not a profile at all");
  const std::string missing = (folder + "/missing.icc").toStdString();
  struct Case {
    const char* source;
    const char* destination;
    int32_t intent;
    int64_t error;
  } cases[] = {
      {nullptr, kLabProfilePath.c_str(), 3, KV_ERR_INVALID_PTR},
      {kLabProfilePath.c_str(), nullptr, 3, KV_ERR_INVALID_PTR},
      {"", kLabProfilePath.c_str(), 3, KV_ERR_FILE_OPEN},
      {missing.c_str(), kLabProfilePath.c_str(), 3, KV_ERR_FILE_OPEN},
      {kLabProfilePath.c_str(), notAProfile.c_str(), 3, KV_ERR_NOT_VALID_ICC},
      {kLabProfilePath.c_str(), kLabProfilePath.c_str(), 4, KV_ERR_BAD_PARAMETER},
      {kLabProfilePath.c_str(), kLabProfilePath.c_str(), -1, KV_ERR_BAD_PARAMETER},
  };
  // Taken before the calls because some cases fail only after a first, valid source profile has
  // been given; the count must return to this value.
  const size_t profiles = vantor::handles().count(vantor::Kind::Profile);
  for (const Case& c : cases) {
    int64_t err = 0;
    EXPECT_EQ(KvTransformCreateHandleFromTwoProfiles(c.source, c.destination, c.intent, &err), 0);
    // A null source must not be streamed as a C string, so the message substitutes a word for it.
    EXPECT_EQ(err, c.error) << (c.source ? c.source : "null") << " " << c.intent;
  }
  // Nothing of the profiles read on the way is left behind.
  EXPECT_EQ(vantor::handles().count(vantor::Kind::Profile), profiles);
}
