// The resource profiles the build makes open in LittleCMS with the colour
// spaces and classes the programs expect.

#include "ProfilingFixtures.h"

#include <gtest/gtest.h>

using namespace vantor::test;

// Checks the resource profiles themselves, mostly through LittleCMS and without the engine's
// queries. A table of expectations drives one parameterised test, which opens each profile in
// LittleCMS and then in the engine and compares colour space and class. The remaining tests look
// at single properties: equal preview files, straight curves, and the white point with its
// adaptation.
struct ResourceExpectation {
  const char* name;
  cmsColorSpaceSignature space;
  cmsProfileClassSignature deviceClass;
  int32_t engineSpace;
};

class ResourceProfile : public ::testing::TestWithParam<ResourceExpectation> {};

TEST_P(ResourceProfile, OpensWithItsColourSpace) {
  const ResourceExpectation e = GetParam();
  const std::string path = resourceProfile(e.name);
  cmsHPROFILE h = cmsOpenProfileFromFile(path.c_str(), "r");
  ASSERT_NE(h, nullptr) << path;
  EXPECT_EQ(cmsGetColorSpace(h), e.space);
  EXPECT_EQ(cmsGetDeviceClass(h), e.deviceClass);
  // A device profile converts both ways.
  if (e.deviceClass != cmsSigAbstractClass) {
    // Used as input means device to PCS, used as output the way back. The abstract profile has no
    // device side, so it is left out.
    EXPECT_TRUE(cmsIsIntentSupported(h, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_INPUT));
    EXPECT_TRUE(cmsIsIntentSupported(h, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT));
  }
  cmsCloseProfile(h);
  // LittleCMS's handle is closed by now; the engine opens the same file on its own and must name
  // the space with its own constant.
  OpenProfile p(path);
  ASSERT_EQ(p.error, 0);
  int64_t err = -1;
  EXPECT_EQ(KvProfileGetColorSpace(p.h, &err), e.engineSpace);
}

INSTANTIATE_TEST_SUITE_P(
    Seven, ResourceProfile,
    ::testing::Values(ResourceExpectation{"CMYK_1-Profile.icc", cmsSig5colorData, cmsSigOutputClass, KV_CS_5COLOR},
                      ResourceExpectation{"CMYK_2-Profile.icc", cmsSig6colorData, cmsSigOutputClass, KV_CS_6COLOR},
                      ResourceExpectation{"CMYK_3-Profile.icc", cmsSig7colorData, cmsSigOutputClass, KV_CS_7COLOR},
                      ResourceExpectation{"CMYK_4-Profile.icc", cmsSig8colorData, cmsSigOutputClass, KV_CS_8COLOR},
                      ResourceExpectation{"labpreview.icc", cmsSigLabData, cmsSigAbstractClass, KV_CS_LAB},
                      ResourceExpectation{"cmykPreview.icc", cmsSigCmykData, cmsSigOutputClass, KV_CS_CMYK},
                      ResourceExpectation{"Korvel_LinearProfile.icc", cmsSigRgbData, cmsSigDisplayClass, KV_CS_RGB}));

TEST(ResourceProfiles, PreviewProfilesAreTheMainProgramsOnes) {
  // Compares whole files, so even a differing creation date in the header would fail.
  EXPECT_EQ(fileBytes(resourceProfile("labpreview.icc")), fileBytes(resourceProfile("LabPreview.icc")));
  EXPECT_EQ(fileBytes(resourceProfile("cmykPreview.icc")), fileBytes(resourceProfile("FullInkPreviewProfile.icc")));
}

TEST(ResourceProfiles, LinearProfileHasStraightCurvesAndSrgbPrimaries) {
  cmsHPROFILE h = cmsOpenProfileFromFile(resourceProfile("Korvel_LinearProfile.icc").c_str(), "r");
  ASSERT_NE(h, nullptr);
  for (cmsTagSignature t : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
    // The curve belongs to the profile, so it is not freed here and is valid only until h is
    // closed.
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(h, t));
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(cmsIsToneCurveLinear(curve));
  }
  // Half the device value is half the light (Y of white 1).
  cmsHPROFILE xyz = cmsCreateXYZProfile();
  cmsHTRANSFORM t = cmsCreateTransform(h, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
  // TYPE_RGB_DBL takes 0 to 1. Grey at 0.5 tests the curves, full red the primaries.
  const double half[3] = {0.5, 0.5, 0.5}, red[3] = {1, 0, 0};
  cmsCIEXYZ out;
  cmsDoTransform(t, half, &out, 1);
  EXPECT_NEAR(out.Y, 0.5, 2e-3);
  cmsDoTransform(t, red, &out, 1);
  EXPECT_NEAR(out.Y, 0.2225, 2e-3);  // sRGB red's share of white, adapted to D50
  cmsDeleteTransform(t);
  cmsCloseProfile(xyz);
  cmsCloseProfile(h);
}

// The display profiles the engine ships are version 4: the PCS white in
// 'wtpt', the adaptation from their D65 white in 'chad'.
TEST(ResourceProfiles, DisplayProfilesHoldThePcsWhiteAndAdaptTheirOwn) {
  const double d50[3] = {0.9642, 1.0, 0.8249};
  const double d65[3] = {0.95045, 1.0, 1.08905};
  for (const char* name : {"sRGB-Profile.icc", "Korvel_LinearProfile.icc"}) {
    SCOPED_TRACE(name);
    cmsHPROFILE h = cmsOpenProfileFromFile(resourceProfile(name).c_str(), "r");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetDeviceClass(h), cmsSigDisplayClass);
    // The encoded version keeps the major number in its top byte, so 0x04400000 >> 24 gives 4.
    EXPECT_EQ(cmsGetEncodedICCversion(h) >> 24, 4u);
    const auto* wtpt = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
    const auto* chad = static_cast<const double*>(cmsReadTag(h, cmsSigChromaticAdaptationTag));
    ASSERT_TRUE(wtpt && chad);
    const double media[3] = {wtpt->X, wtpt->Y, wtpt->Z};
    // Each row of 'chad' times D65 must give that component of D50, which ties the matrix to the
    // white stored in 'wtpt'. Both pointers lead into the profile's memory, so it is closed only
    // after the loop.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(media[i], d50[i], 1e-4) << i;
      EXPECT_NEAR(chad[3 * i] * d65[0] + chad[3 * i + 1] * d65[1] + chad[3 * i + 2] * d65[2], d50[i], 1e-3) << i;
    }
    cmsCloseProfile(h);
  }
}
