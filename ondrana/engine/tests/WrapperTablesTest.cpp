/*
 * Fixes what the SDK wrapper gives back: names for codes, colour temperatures and differences,
 * metadata written to an engine map, properties read from ICC profiles, and screen colours for
 * L*a*b* values. The tests share one wrapper instance. Those that need the engine call
 * useBuiltEngine first; the profile tests then write a file with writeProfile and hand its path to
 * the wrapper. Two of them also check the main log, so what a query logs is part of its expected
 * result.
 */
#include "engine/tests/EngineTestSupport.h"
#include "ExportedFunctions.h"
#include "engine/VantorSDKWrapper.h"
#include "engine/VantorUtilities.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {
VantorSDKWrapper* wrapper() { return VantorSDKWrapper::instance(); }

// The caller owns the handle and must pass it to KvNameValueMapRelease. The error code is not
// handed on, so callers check the handle against 0.
int64_t newEngineMap() {
  int64_t error = 0;
  return vdt::binder::vantor().call(VDT_FN(KvNameValueMapCreate), &error);
}
QMap<QString, QString> readEngineMap(int64_t map) { return VantorUtilities::fromNameValueMap(map); }
} // namespace

TEST(WrapperTables, ColorSpaceNames) {
  // Code 11 lies among the named codes but has no name of its own; 29, 42 and -1 lie outside the
  // named codes 0 to 17 listed here.
  const std::pair<int, const char*> table[] = {
      {0, "XYZ"},       {1, "L*a*b*"},  {2, "Luv"},     {3, "Ycb"},       {4, "Yxy"},      {5, "RGB"},
      {6, "Grayscale"}, {7, "HSV"},     {8, "HLS"},     {9, "CMYK"},      {10, "CMY"},     {11, "-Unknown-"},
      {12, "Spectral"}, {13, "CMYK+1"}, {14, "CMYK+2"}, {15, "CMYK+3"},   {16, "CMYK+4"},  {17, "LCH"},
      {29, "-Unknown-"}, {42, "-Unknown-"}, {-1, "-Unknown-"},
  };
  for (const auto& [code, name] : table)
    EXPECT_EQ(wrapper()->colorSpaceNameForCode(code), QString::fromLatin1(name)) << code;
}

TEST(WrapperTables, ResultCodeNames) {
  // 14 is a gap between two named codes and 126 follows the last one tested, so both must fall
  // back to the general text.
  const std::pair<int, const char*> table[] = {
      {0, "PR_SUCCESS"},         {1, "PR_FAILURE"},           {13, "PR_INVALID_TARGET_TYPE"},
      {14, "Unknown Error"},     {15, "PR_WRONG_ILLUMINANT"}, {27, "PR_BAD_PARAMETER"},
      {52, "PR_ABORTED"},        {53, "PR_NOT_TIFF_FILE"},    {55, "PR_CMYK_TABEL_NOT_LOADED"},
      {104, "PR_CLONE_MODE_ERROR"}, {105, "PR_ERROR_GET_TAG"}, {125, "PR_UNSUPPORTED_PLATFORM"},
      {126, "Unknown Error"},    {-1, "Unknown Error"},
  };
  for (const auto& [code, name] : table)
    EXPECT_EQ(VantorSDKWrapper::errorCodeName(code), QString::fromLatin1(name)) << code;
}

TEST(WrapperTables, CorrelatedColorTemperature) {
  // Daylight and Planckian points; the result is cut to a multiple of 5 K.
  const struct {
    double x, y;
    // Both ends are inclusive. In steps of 5, the range 6500 to 6505 admits two results and 2850
    // to 2860 three.
    int low, high;
  } table[] = {
      {0.3127, 0.3290, 6500, 6505}, {0.3457, 0.3585, 5000, 5005}, {0.4476, 0.4074, 2850, 2860},
      {0.2990, 0.3149, 7500, 7510},
  };
  for (const auto& row : table) {
    const int cct = VantorSDKWrapper::correlatedColorTemperature(row.x, row.y);
    EXPECT_GE(cct, row.low) << row.x;
    EXPECT_LE(cct, row.high) << row.x;
    EXPECT_EQ(cct % 5, 0);
  }
  // Beyond the last isotemperature line (below about 1667 K).
  EXPECT_EQ(VantorSDKWrapper::correlatedColorTemperature(0.60, 0.39), 0);
}

TEST(WrapperTables, ColorDifferences) {
  enginetest::useBuiltEngine();
  const QVector<double> a{50.0, 0.0, 0.0};
  const QVector<double> b{50.0, 3.0, 4.0};
  // No colour difference is negative, so an output left unwritten fails the first check.
  double value = -1.0;
  // The colours differ by 3 in a* and 4 in b*, so the plain distance is sqrt(9 + 16) = 5.
  ASSERT_TRUE(wrapper()->deltaE(a, b, value));
  EXPECT_NEAR(value, 5.0, 1e-9);
  ASSERT_TRUE(wrapper()->deltaE2000(a, a, value, 1, 1, 1));
  EXPECT_NEAR(value, 0.0, 1e-9);
  // A Sharma test pair of CIEDE2000.
  ASSERT_TRUE(wrapper()->deltaE2000({50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, value, 1, 1, 1));
  EXPECT_NEAR(value, 2.0425, 1e-4);
  // CIE94 divides the chroma and hue parts by weights of at least 1, so it cannot exceed the plain
  // distance of 5. It reaches 5 when the neutral colour is the reference, as chroma 0 gives
  // weights of 1.
  ASSERT_TRUE(wrapper()->deltaE94(a, b, value, 1, 1, 1));
  EXPECT_GT(value, 0.0);
  EXPECT_LE(value, 5.0);
  ASSERT_TRUE(wrapper()->deltaECMC(a, b, value, 2, 1));
  EXPECT_GT(value, 0.0);
  // A triple too short leaves the output as it was.
  value = -7.0;
  EXPECT_FALSE(wrapper()->deltaE({50.0, 0.0}, b, value));
  EXPECT_EQ(value, -7.0);
}

TEST(WrapperTables, CreatorMetadataPairs) {
  enginetest::useBuiltEngine();
  // Neither 0 nor 1, and set again before each call, so the checks show that every call with a
  // null map writes its own error.
  int err = -5;
  wrapper()->addCreatorApp(0, &err);
  EXPECT_EQ(err, 1);
  err = -5;
  wrapper()->addREZCreatorType(0, &err);
  EXPECT_EQ(err, 1);
  err = -5;
  wrapper()->addDeviceLinkProfileNames(0, "a", "b", &err);
  EXPECT_EQ(err, 1);

  const int64_t map = newEngineMap();
  ASSERT_NE(map, 0);
  // addCreatorApp is not called on this map; the CreatorApp entry expected below has to come from
  // these two calls.
  wrapper()->addREZCreatorType(map, &err);
  EXPECT_EQ(err, 0);
  // The u-umlaut checks that text beyond ASCII survives the way into the engine and back.
  wrapper()->addDeviceLinkProfileNames(map, QStringLiteral("Source.icc"), QStringLiteral("Ziel \u00FC.icc"), &err);
  EXPECT_EQ(err, 0);
  const QMap<QString, QString> expected{{"CreatorApp", "Ondrana"},
                                        {"CreatorType", "REZPrinter"},
                                        {"DeviceLinkSourceProfileName", "Source.icc"},
                                        {"DeviceLinkDestinationProfileName", QStringLiteral("Ziel \u00FC.icc")}};
  EXPECT_EQ(readEngineMap(map), expected);
  vdt::binder::vantor().call(VDT_FN(KvNameValueMapRelease), map);
}

TEST(WrapperProfiles, DeviceClassFlags) {
  enginetest::useBuiltEngine();
  const struct {
    cmsProfileClassSignature deviceClass;
    cmsColorSpaceSignature space;
    // For output profiles with n channels the expected flag is 2^(n-1): RGB 4, CMYK 8, eight
    // channels 128. CMY also has three channels but gives 0, as do the other pairs without a kind.
    int kind;
  } table[] = {
      {cmsSigOutputClass, cmsSigCmykData, 8},     {cmsSigOutputClass, cmsSigRgbData, 4},
      {cmsSigOutputClass, cmsSigMCH5Data, 16},    {cmsSigOutputClass, cmsSigMCH6Data, 32},
      {cmsSigOutputClass, cmsSigMCH7Data, 64},    {cmsSigOutputClass, cmsSigMCH8Data, 128},
      {cmsSigOutputClass, cmsSigCmyData, 0},      {cmsSigDisplayClass, cmsSigRgbData, 1},
      {cmsSigLinkClass, cmsSigCmykData, 256},     {cmsSigInputClass, cmsSigRgbData, 0},
      {cmsSigColorSpaceClass, cmsSigLabData, 0},
  };
  for (const auto& row : table)
    EXPECT_EQ(wrapper()->profileDeviceClass(enginetest::writeProfile(row.deviceClass, row.space)), row.kind)
        << row.deviceClass << " " << row.space;
  // A result of 0 is a valid answer for a readable profile and must not be logged as a failure.
  EXPECT_TRUE(enginetest::mainLog().isEmpty());
}

TEST(WrapperProfiles, MissingProfile) {
  enginetest::useBuiltEngine();
  const QString missing = vdt::test::makeTempFolder() + QStringLiteral("/missing.icc");
  EXPECT_EQ(wrapper()->profileVersion(missing), QStringLiteral("0x0"));
  QStringList log = enginetest::mainLog();
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].startsWith(QLatin1String("ERROR  VantorSDKWrapper.cpp:"))) << log[0].toStdString();
  EXPECT_TRUE(log[0].contains(QStringLiteral(" : Failed to open profile: %1; error: ").arg(missing)))
      << log[0].toStdString();
  // The message must end in the actual error number, not in a zero that says nothing.
  EXPECT_FALSE(log[0].endsWith(QLatin1String("error: 0")));
  // Adds the second of the two log lines counted at the end; the first came from profileVersion.
  EXPECT_EQ(wrapper()->profileDeviceClass(missing), 0);
  EXPECT_FALSE(wrapper()->isOptimizableProfile(missing));
  EXPECT_FALSE(wrapper()->isREZProfile(missing));
  EXPECT_FALSE(wrapper()->isTransparencyProfile(missing));
  QMap<QString, QString> metaData{{"kept", "yes"}};
  wrapper()->profileMetaData(missing, metaData);
  EXPECT_EQ(metaData.size(), 1);
  EXPECT_EQ(enginetest::mainLog().size(), 2);  // only the class query logs
}

TEST(WrapperProfiles, VersionAndCreationTime) {
  enginetest::useBuiltEngine();
  const QString path = enginetest::writeProfile(cmsSigDisplayClass, cmsSigRgbData);
  // The ICC header keeps the major version in the top byte and the minor in the next four bits:
  // 0x04300000 is 4.3, printed without its leading zero.
  EXPECT_EQ(wrapper()->profileVersion(path), QStringLiteral("0x4300000"));
  const QDateTime created = wrapper()->profileCreationTime(path);
  ASSERT_TRUE(created.isValid());
  // A day either way is more than any time zone offset, so the check holds whichever zone the
  // stored time is read in.
  EXPECT_LE(std::abs(created.secsTo(QDateTime::currentDateTimeUtc().toLocalTime())), 24 * 3600);
  EXPECT_EQ(wrapper()->profileVersionNumber(path), 2.7);
}

TEST(WrapperProfiles, OwnProfilesByTheirMetadata) {
  enginetest::useBuiltEngine();
  const QString own = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData,
                                               {{"CreatorApp", "Ondrana"}, {"Other", "x"}});
  const QString rez = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData,
                                               {{"CreatorApp", "Ondrana"}, {"CreatorType", "REZPrinter"}});
  const QString foreign = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {{"CreatorApp", "ondrana"}});
  const QString bare = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  EXPECT_TRUE(wrapper()->isOptimizableProfile(own));
  EXPECT_FALSE(wrapper()->isREZProfile(own));
  EXPECT_TRUE(wrapper()->isOptimizableProfile(rez));
  EXPECT_TRUE(wrapper()->isREZProfile(rez));
  EXPECT_FALSE(wrapper()->isOptimizableProfile(foreign));  // case matters
  EXPECT_FALSE(wrapper()->isOptimizableProfile(bare));
  // The profile's entries are merged into the caller's map: "Other" is overwritten, "kept" stays
  // and "CreatorApp" is added.
  QMap<QString, QString> metaData{{"Other", "old"}, {"kept", "yes"}};
  wrapper()->profileMetaData(own, metaData);
  EXPECT_EQ(metaData, (QMap<QString, QString>{{"CreatorApp", "Ondrana"}, {"Other", "x"}, {"kept", "yes"}}));
}

TEST(WrapperProfiles, TransparencyIsAttributeBitZero) {
  enginetest::useBuiltEngine();
  EXPECT_TRUE(wrapper()->isTransparencyProfile(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {}, 1)));
  EXPECT_FALSE(wrapper()->isTransparencyProfile(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {}, 2)));
  // 3 has bits 0 and 1 set, so the bit must be masked out; comparing the whole value with 1 would
  // fail here.
  EXPECT_TRUE(wrapper()->isTransparencyProfile(enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData, {}, 3)));
}

TEST(WrapperColors, LabToScreenColor) {
  enginetest::useBuiltEngine();
  const QColor white = wrapper()->convertLabWithDefaultProfile(100.0, 0.0, 0.0);
  ASSERT_TRUE(white.isValid());
  // An 8-bit channel v is widened to 16 bits as v * 257, so 255 becomes 65535. White may be one
  // step short of full, and the remainder of 0 below shows that the channel holds a widened 8-bit
  // value.
  EXPECT_GE(white.rgba64().red(), 254 * 257);
  EXPECT_EQ(white.rgba64().red() % 257, 0);
  EXPECT_EQ(white.rgba64().alpha(), 65535);
  const QColor grey = wrapper()->convertLabWithDefaultProfile(50.0, 0.0, 0.0);
  ASSERT_TRUE(grey.isValid());
  EXPECT_NEAR(grey.rgba64().green() / 257, 119, 3);
  // The engine's sRGB transform clips: a green far outside the gamut still
  // lands inside 0..255.
  const QColor green = wrapper()->convertLabWithDefaultProfile(90.0, -120.0, 120.0);
  ASSERT_TRUE(green.isValid());
  EXPECT_EQ(green.rgba64().red(), 0);
}

TEST(WrapperState, ProfileErrorDialogFlag) {
  EXPECT_TRUE(wrapper()->profileErrorDialogsEnabled());
  // Enabling a flag that is already on must leave it on, not toggle it.
  wrapper()->onEnableProfileErrorDialogs();
  EXPECT_TRUE(wrapper()->profileErrorDialogsEnabled());
}
