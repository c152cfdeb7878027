// The engine display-profile parameters built from the display options, read
// back through the engine, and the builds a failing step ends.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/BundledEngine.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "settings/OptionLists.h"
#include "TestSupport.h"
#include "engine/VantorUtilities.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Gives the getters below the binder's shared library object, which they call by function name.
vdt::binder::Library& paramsEngine() { return vdt::binder::vantor(); }

// Fixture that runs the builds against the bundled engine and checks them by reading the finished
// record back through its getters, not by watching the calls. A test either uses build() and
// leaves the release to TearDown(), or calls the builder directly and releases the record itself.
class DisplayProfileParams : public ::testing::Test {
 protected:
  void SetUp() override { useBundledEngine(); }
  // Runs after a failed ASSERT too, so a record from build() is released even when the test stops
  // early.
  void TearDown() override {
    if (params_)
      paramsEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params_);
  }
  // Use it once in a test: a second build would overwrite the handle of the first, and TearDown()
  // releases only the one in params_.
  int64_t build(DisplayProfileOptionsInfo& options, int workflowType = 1) {
    params_ = DisplayEngineParams::createProfileParams(options, toWorkflowKind(workflowType));
    return params_;
  }
  // Stays 0 when build() wasn't called or failed, and TearDown() then has nothing to release.
  int64_t params_ = 0;
};

// Reads one integer property by the getter's name. The error starts at -1, so a getter that never
// writes it fails the check as well as one that reports an error. The value is returned either
// way, as EXPECT doesn't stop the test.
int32_t intOf(const char* getter, int64_t params) {
  int64_t err = -1;
  const int32_t v = paramsEngine().call<int32_t(int64_t, int64_t*)>(getter, params, &err);
  EXPECT_EQ(err, 0) << getter;
  return v;
}

double doubleOf(const char* getter, int64_t params) {
  int64_t err = -1;
  const double v = paramsEngine().call<double(int64_t, int64_t*)>(getter, params, &err);
  EXPECT_EQ(err, 0) << getter;
  return v;
}

// The flag is read as a single byte and any nonzero value counts as true.
bool flagOf(const char* getter, int64_t params) {
  int64_t err = -1;
  const uint8_t v = paramsEngine().call<uint8_t(int64_t, int64_t*)>(getter, params, &err);
  EXPECT_EQ(err, 0) << getter;
  return v != 0;
}

// The getter hands over a map handle that has to be released here. The pairs are copied into a
// QMap first, because the handle can't be read after the release.
QMap<QString, QString> mapOf(const char* getter, int64_t params) {
  int64_t err = -1;
  const int64_t map = paramsEngine().call<int64_t(int64_t, int64_t*)>(getter, params, &err);
  EXPECT_EQ(err, 0) << getter;
  const QMap<QString, QString> pairs = VantorUtilities::fromNameValueMap(map);
  paramsEngine().call(VDT_FN(KvNameValueMapRelease), map);
  return pairs;
}

// Returns luminance first and then the chromaticity, the order in which
// DisplayProfileOptionsInfo::whiteYxy is filled, so the two can be compared directly.
std::vector<double> whiteYxyOf(int64_t params) {
  double Y = 0, x = 0, y = 0;
  int64_t err = -1;
  paramsEngine().call(VDT_FN(KvProfileDisplayParamsGetWhiteYxy),
                      params, &Y, &x, &y, &err);
  EXPECT_EQ(err, 0);
  return {Y, x, y};
}

// Options away from every default that the parameters carry.
DisplayProfileOptionsInfo filledOptions() {
  DisplayProfileOptionsInfo o;
  o.contrastKind = DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint;
  o.contrastRatio = 900;
  o.measuredBlackLuminance = 0.21;
  // Chart type 2 reads back as 7 grid points and 27 initial patches.
  o.standardChartType = 2;
  // These four are option numbers, not engine codes, and the build translates them: profile
  // version 0 reads back as 2, embedded version 2 as 5, chromatic adaptation 1 as 5 and profile
  // type 0 as 0.
  o.profileVersion = 0;
  o.embeddedProfileVersion = 2;
  o.chromaticAdaptation = 1;
  o.profileType = 0;
  o.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
  o.gammaValue = 2.4;
  o.luminanceKind = DisplayProfileOptionsInfo::LuminanceMeasured;
  o.luminance = 140.0;
  // Differs from whiteMeasurementSource below, so that a mix-up of the two sources would show in
  // the attributes.
  o.luminanceMeasurementSource = 2;
  o.ambientLux = 55.5;
  o.hitTargetLuminance = false;
  o.lumisense = true;
  o.veilguard = true;
  o.whitePointKind = DisplayProfileOptionsInfo::Measured;
  o.whiteYxy = {1.0, 0.3457, 0.3585};
  o.whiteMeasurementSource = 1;
  o.extractedImageFilePath = QStringLiteral("/pictures/beach.tif");
  // The components have exact binary forms, so their text in the attributes is short and
  // predictable, such as "95.5|100|108.25".
  o.measuredWhite = KvCT::XYZColorValue(95.5, 100.0, 108.25);
  o.measuredBlack = KvCT::XYZColorValue(0.25, 0.5, 0.125);
  return o;
}

}  // namespace

TEST_F(DisplayProfileParams, FilledOptionsReadBack) {
  DisplayProfileOptionsInfo options = filledOptions();
  const int64_t p = build(options);
  // Everything below reads from the record, so the test stops here if there is none.
  ASSERT_NE(p, 0);
  struct Expected {
    const char* getter;
    double value;
  };
  // The values pass through the engine without arithmetic, which is why they are compared exactly
  // and not within a tolerance.
  const Expected numbers[] = {
      {"KvProfileDisplayParamsGetContrastRatio", 900.0},
      {"KvProfileDisplayParamsGetBlackLuminance", 0.21},
      {"KvProfileDisplayParamsGetGamma", 2.4},
      {"KvProfileDisplayParamsGetTargetLuminosity", 140.0},
      {"KvProfileDisplayParamsGetAmbient", 55.5},
  };
  for (const Expected& e : numbers)
    EXPECT_EQ(doubleOf(e.getter, p), e.value) << e.getter;
  // The codes share the struct with the numbers above and are held as doubles; the cast back to
  // int loses nothing for such small whole values.
  const Expected codes[] = {
      {"KvProfileDisplayParamsGetNumIterativeGridPoints", 7},
      {"KvProfileDisplayParamsGetNumInitialPatchSet", 27},
      {"KvProfileDisplayParamsGetProfileVersion", 2},
      {"KvProfileDisplayParamsGetEmbeddedProfileVersion", 5},
      {"KvProfileDisplayParamsGetChromaticAdaptation", 5},
      {"KvProfileDisplayParamsGetProfileType", 0},
      {"KvProfileDisplayParamsGetDisplayType", 1},
      {"KvProfileDisplayParamsGetGammaType", 1},
      {"KvProfileDisplayParamsGetLuminanceType", 5},
      {"KvProfileDisplayParamsGetWhitePointType", 7},
  };
  for (const Expected& e : codes)
    EXPECT_EQ(intOf(e.getter, p), int(e.value)) << e.getter;
  EXPECT_FALSE(flagOf("KvProfileDisplayParamsGetHitTargetLuminosity", p));
  EXPECT_TRUE(flagOf("KvProfileDisplayParamsGetUseCIECAM02", p));
  EXPECT_FALSE(flagOf("KvProfileDisplayParamsGetHasInternalLUTs", p));
  EXPECT_FALSE(flagOf("KvProfileDisplayParamsGetApplyLinearVideoLuts", p));
  EXPECT_TRUE(flagOf("KvProfileDisplayParamsGetWrite_mmod_Tag", p));
  EXPECT_EQ(whiteYxyOf(p), (std::vector<double>{1.0, 0.3457, 0.3585}));

  const QMap<QString, QString> attributes = mapOf("KvProfileDisplayParamsGetCustomAttributes", p);
  // The expected texts come from the same option list the user interface numbers refer to, so
  // rewording a choice doesn't break the test.
  const QMap<int, QString> sources = OptionLists::measureSourceChoices(false);
  EXPECT_EQ(attributes.value("ExtractedImageFilePath"), "/pictures/beach.tif");
  // The three components are joined with a bar, and a whole number is written without decimals:
  // 100.0 becomes "100".
  EXPECT_EQ(attributes.value("MeasuredWhiteResult"), "95.5|100|108.25");
  EXPECT_EQ(attributes.value("MeasuredBlackResult"), "0.25|0.5|0.125");
  EXPECT_EQ(attributes.value("StandardChartType"), "2");
  EXPECT_EQ(attributes.value("ContrastRatioType"), "MeasuredBlackPoint");
  EXPECT_EQ(attributes.value("Veilguard"), "True");
  EXPECT_EQ(attributes.value("Luminance_Measurement_Mode"), sources.value(2));
  EXPECT_EQ(attributes.value("Whitepoint_Measurement_Mode"), sources.value(1));
  // A fresh record aims at AdobeRGB.
  EXPECT_EQ(attributes.value("RGBPrimaries"), "0");

  // The dictionary is a separate map from the custom attributes. It takes the ambient light as
  // text, 55.5 here, and the projector mark that follows from the workflow.
  const QMap<QString, QString> dict = mapOf("KvProfileDisplayParamsGetDictTagMap", p);
  EXPECT_EQ(dict.value("CreatorApp"), "Ondrana");
  EXPECT_EQ(dict.value("MeasuredAmbient"), "55.5");
  EXPECT_EQ(dict.value("ProjectorProfile"), "False");
}

TEST_F(DisplayProfileParams, TargetsByKind) {
  // A case changes a fresh set of options through set and examines the finished record through
  // check; what names it in a failure message.
  struct Case {
    const char* what;
    int workflowType;
    std::function<void(DisplayProfileOptionsInfo&)> set;
    std::function<void(int64_t)> check;
  };
  // What set leaves alone keeps its default, so a check can also cover defaults: the first case
  // expects gamma 2.2 with type 0 though it only changes the contrast ratio.
  const Case cases[] = {
      {"native contrast sends 0 first, then the ratio; unset gamma is plain", 1,
       [](DisplayProfileOptionsInfo& o) { o.contrastRatio = -1; },
       [](int64_t p) {
         // The ratio of -1 is accepted under the default contrast kind and reads back unchanged.
         // With the custom kind, a negative ratio such as -5 ends the build, as the failure test
         // shows.
         EXPECT_EQ(doubleOf("KvProfileDisplayParamsGetContrastRatio", p), -1.0);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetGammaType", p), 0);
         EXPECT_EQ(doubleOf("KvProfileDisplayParamsGetGamma", p), 2.2);
         EXPECT_EQ(doubleOf("KvProfileDisplayParamsGetBlackLuminance", p), 0.0);
         EXPECT_EQ(mapOf("KvProfileDisplayParamsGetCustomAttributes", p).value("ContrastRatioType"), "Native");
       }},
      {"projector", 4, [](DisplayProfileOptionsInfo&) {},
       [](int64_t p) {
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetDisplayType", p), 0);
         EXPECT_EQ(mapOf("KvProfileDisplayParamsGetDictTagMap", p).value("ProjectorProfile"), "True");
       }},
      {"native luminance drops the hit-target switch", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
         // Switched on so that the false read back below can only come from the build ignoring it
         // for native luminance.
         o.hitTargetLuminance = true;
       },
       [](int64_t p) {
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetLuminanceType", p), 2);
         EXPECT_FALSE(flagOf("KvProfileDisplayParamsGetHitTargetLuminosity", p));
       }},
      {"u'v' white", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::CustomUpVp;
         // The engine takes Yxy, so the build converts. The shared denominator is 6 * 0.2 - 16 *
         // 0.47 + 12 = 5.68, which gives x = 1.8 / 5.68, about 0.3169, and y = 1.88 / 5.68, about
         // 0.3310.
         o.whiteUpVp = {0.2, 0.47};
       },
       [](int64_t p) {
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetWhitePointType", p), 4);
         const std::vector<double> w = whiteYxyOf(p);
         EXPECT_EQ(w[0], 1.0);
         // x, y of u' 0.2, v' 0.47.
         EXPECT_NEAR(w[1], 9 * 0.2 / (6 * 0.2 - 16 * 0.47 + 12), 1e-12);
         EXPECT_NEAR(w[2], 4 * 0.47 / (6 * 0.2 - 16 * 0.47 + 12), 1e-12);
       }},
      {"daylight white, sRGB curve, unknown chart size", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
         o.colorTemperature = 5500;
         o.gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
         // Type 3 has no entry for the patch set or the grid points. The build doesn't fail on it
         // but sends 0 for both.
         o.standardChartType = 3;
       },
       [](int64_t p) {
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetWhitePointType", p), 5);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetWhitePointDaylightTemp", p), 5500);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetGammaType", p), 2);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetNumInitialPatchSet", p), 0);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetNumIterativeGridPoints", p), 0);
       }},
      {"luminance and white from a measurement file", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.luminanceKind = DisplayProfileOptionsInfo::LuminanceFromFile;
         o.measuredLuminanceName = QStringLiteral("lum.mxf");
         o.whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
         o.measuredWhiteName = QStringLiteral("white.mxf");
         // Fills 36 values, 0.40 up to 0.75 in steps of 0.01. The count matters: with 35 the build
         // fails, as the last test shows.
         for (int i = 0; i < 36; ++i)
           o.measuredWhiteValues << 0.4 + 0.01 * i;
         o.gammaKind = DisplayProfileOptionsInfo::GammaBt1886;
       },
       [](int64_t p) {
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetLuminanceType", p), 3);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetWhitePointType", p), 6);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetGammaType", p), 5);
       }},
      {"monitor calibrated in hardware", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.hardwareCalibrated = true;
         // The one target that still gets through in hardware calibration: 160 reads back, while
         // the white point, gamma and luminance types take fixed codes whatever the options say.
         o.luminance = 160.0;
       },
       [](int64_t p) {
         EXPECT_TRUE(flagOf("KvProfileDisplayParamsGetHasInternalLUTs", p));
         EXPECT_TRUE(flagOf("KvProfileDisplayParamsGetApplyLinearVideoLuts", p));
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetWhitePointType", p), 1);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetGammaType", p), 3);
         EXPECT_EQ(intOf("KvProfileDisplayParamsGetLuminanceType", p), 0);
         EXPECT_EQ(doubleOf("KvProfileDisplayParamsGetTargetLuminosity", p), 160.0);
         EXPECT_FALSE(mapOf("KvProfileDisplayParamsGetCustomAttributes", p).contains("Veilguard"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew in each round, so that no case sees the changes of the one before.
    DisplayProfileOptionsInfo options;
    c.set(options);
    // Called directly and not through build(), since the loop makes a record per case and releases
    // it at the end of the round; params_ stays 0 and TearDown() leaves these records alone.
    const int64_t p = DisplayEngineParams::createProfileParams(options, toWorkflowKind(c.workflowType));
    ASSERT_NE(p, 0);
    c.check(p);
    paramsEngine().call(VDT_FN(KvProfileDisplayParamsRelease), p);
  }
}

TEST_F(DisplayProfileParams, AFailingStepEndsTheBuildWithNoParameters) {
  struct Case {
    std::function<void(DisplayProfileOptionsInfo&)> set;
    QString logged;
  };
  // Some failures come from the engine and carry its status, such as 27 for a contrast ratio of -5
  // or 74 for display index 99. Others are found by the builder before an engine call, such as the
  // unknown luminance kind 9, and are logged with a text of their own.
  const Case cases[] = {
      {[](DisplayProfileOptionsInfo& o) {
         o.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
         o.contrastRatio = -5;
       },
       QStringLiteral("KvProfileDisplayParamsSetContrastRatio() failed, status = 27.")},
      {[](DisplayProfileOptionsInfo& o) { o.displayIndex = 99; },
       QStringLiteral("KvGet_mmod_TagInfo() failed, status = 74.")},
      {[](DisplayProfileOptionsInfo& o) { o.profileVersion = 7; },
       QStringLiteral("KvProfileDisplayParamsSetProfileVersion() failed, status = 27.")},
      {[](DisplayProfileOptionsInfo& o) {
         // One value short of the 36 that the measurement-file case above builds with.
         o.whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
         for (int i = 0; i < 35; ++i)
           o.measuredWhiteValues << 0.5;
       },
       QStringLiteral("Unhandled number of cordinates for ambient measurements : 35")},
      {[](DisplayProfileOptionsInfo& o) { o.illuminantIndex = 5; },
       QStringLiteral("Error calling KvProfileDisplayParamsSetWhitePointCIEIlluminant()")},
      {[](DisplayProfileOptionsInfo& o) { o.luminanceKind = 9; }, QStringLiteral("Unknown luminance source type")},
      {[](DisplayProfileOptionsInfo& o) { o.gammaValue = 0.0; },
       QStringLiteral("Error setting gamma. Error code: 27")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged.toStdString());
    DisplayProfileOptionsInfo options;
    c.set(options);
    // No release follows, because a failed build returns 0 and leaves the caller nothing to own.
    EXPECT_EQ(DisplayEngineParams::createProfileParams(options, WorkflowKind::DisplayProfile), 0);
    EXPECT_TRUE(displayLogHas(c.logged));
  }
  // The white-point failure is also reported by the target step.
  EXPECT_TRUE(displayLogHas(
      QStringLiteral("Failed to set white point to the profile params. setWhitePoint() returned error code: 27")));
}
