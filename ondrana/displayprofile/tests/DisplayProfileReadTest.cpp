// Display options written into engine display-profile parameters and read
// back into other options, through the bundled engine.

#include "Binder.h"
#include "ExportedFunctions.h"
#include "displayprofile/tests/BundledEngine.h"
#include "formats/cxf3/CxfWrapper.h"
#include "core/DisplayColorSpace.h"
#include "displayprofile/tests/DisplayLogLines.h"
#include "core/DisplayProfileOptionsInfo.h"
#include "engine/DisplayEngineParams.h"
#include "settings/OptionLists.h"
#include "engine/VantorUtilities.h"
#include "core/WorkflowSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

// Handles made by DisplayEngineParams and CxfWrapper are passed to this library as well, so both
// sides must work on the same loaded engine; a handle means nothing outside it.
vdt::binder::Library& readEngine() { return vdt::binder::vantor(); }

class DisplayProfileRead : public BundledEngineTest {};

// Parameters released at the end of a case.
struct Params {
  // Zero means that no parameters exist: the destructor then releases nothing, and tests that
  // depend on a valid handle assert against zero before reading.
  int64_t handle = 0;
  // The handle belongs to this object alone, so a Params is made as a local and not copied; two
  // copies would release one handle twice. The number is turned into a WorkflowKind here, which
  // lets the case tables hold plain integers.
  explicit Params(DisplayProfileOptionsInfo& options, int workflowType = 1)
      : handle(DisplayEngineParams::createProfileParams(options, toWorkflowKind(workflowType))) {}
  ~Params() {
    if (handle)
      readEngine().call(VDT_FN(KvProfileDisplayParamsRelease), handle);
  }
  // Replaces (or, with a null value, removes) custom attributes.
  void setAttributes(const QMap<QString, QString>& changes) const {
    int64_t err = 0;
    // The whole attribute map is read, edited as a QMap and set back, so the map handed over holds
    // the untouched pairs as well as the changed ones.
    int64_t map = readEngine().call(VDT_FN(KvProfileDisplayParamsGetCustomAttributes), handle,
                                    &err);
    QMap<QString, QString> pairs = VantorUtilities::fromNameValueMap(map);
    // The pairs are now in the QMap, so the engine's map can go. The variable is used again below
    // for a second map, which needs a release of its own.
    readEngine().call(VDT_FN(KvNameValueMapRelease), map);
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
      // The test is for null, not for empty: QString() takes the key out, while an empty but
      // non-null string would be stored as the value.
      if (it.value().isNull())
        pairs.remove(it.key());
      else
        pairs.insert(it.key(), it.value());
    }
    map = readEngine().call(VDT_FN(KvNameValueMapCreate), &err);
    VantorUtilities::toNameValueMap(map, pairs);
    readEngine().call(VDT_FN(KvProfileDisplayParamsSetCustomAttributes), handle, map,
                      &err);
    readEngine().call(VDT_FN(KvNameValueMapRelease), map);
  }
};

}  // namespace

// Each case fills new options, turns them into engine parameters and reads those into a second new
// object, so a value set in one case can't satisfy the check of another.
TEST_F(DisplayProfileRead, TargetsComeBackByKind) {
  // The check runs as a function of its own, so an ASSERT_ that fails in it leaves only that check
  // and the loop goes on; an ASSERT_ in the loop body ends the whole test.
  struct Case {
    const char* what;
    int workflowType;
    std::function<void(DisplayProfileOptionsInfo&)> set;
    std::function<void(const DisplayProfileOptionsInfo&)> check;
  };
  const Case cases[] = {
      {"measured white and luminance, custom gamma, measured black", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::Measured;
         o.whiteYxy = {1.0, 0.3457, 0.3585};
         // White gets source 1 and luminance source 2, so a read that swapped the two would fail.
         o.whiteMeasurementSource = 1;
         o.luminanceKind = DisplayProfileOptionsInfo::LuminanceMeasured;
         o.luminance = 140.0;
         o.luminanceMeasurementSource = 2;
         o.ambientLux = 55.5;
         o.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
         o.gammaValue = 2.4;
         o.contrastKind = DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint;
         o.contrastRatio = 900;
         o.measuredBlackLuminance = 0.21;
         o.lumisense = true;
         o.veilguard = true;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Measured);
         EXPECT_EQ(o.whiteYxy, (QList<double>{1.0, 0.3457, 0.3585}));
         EXPECT_EQ(o.whiteMeasurementSource, 1);
         EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminanceMeasured);
         EXPECT_EQ(o.luminance, 140.0);
         EXPECT_EQ(o.luminanceMeasurementSource, 2);
         EXPECT_EQ(o.ambientLux, 55.5);
         EXPECT_EQ(o.gammaKind, DisplayProfileOptionsInfo::GammaCustom);
         // These doubles are compared exactly. Values such as 2.4 and 0.21 have no exact binary
         // form, so a detour through single precision on the way would show here.
         EXPECT_EQ(o.gammaValue, 2.4);
         EXPECT_EQ(o.contrastKind, DisplayProfileOptionsInfo::ContrastMeasuredBlackPoint);
         EXPECT_EQ(o.contrastRatio, 900);
         EXPECT_EQ(o.measuredBlackLuminance, 0.21);
         EXPECT_TRUE(o.lumisense);
         EXPECT_TRUE(o.veilguard);
       }},
      {"daylight white, BT.1886, custom black", 3,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
         o.colorTemperature = 5500;
         o.gammaKind = DisplayProfileOptionsInfo::GammaBt1886;
         o.contrastKind = DisplayProfileOptionsInfo::ContrastCustomBlackPoint;
         o.contrastRatio = 500;
         o.customBlackLuminance = 0.4;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::DaylightTemperature);
         EXPECT_EQ(o.colorTemperature, 5500);
         EXPECT_EQ(o.gammaKind, DisplayProfileOptionsInfo::GammaBt1886);
         EXPECT_EQ(o.contrastKind, DisplayProfileOptionsInfo::ContrastCustomBlackPoint);
         EXPECT_EQ(o.customBlackLuminance, 0.4);
         // This case never sets the flag, so it is the counterpart of the first case, where true
         // has to come back.
         EXPECT_FALSE(o.veilguard);
       }},
      {"projector: native white and luminance, sRGB curve", 4,
       [](DisplayProfileOptionsInfo& o) {
         // Only the gamma is assigned by hand. The native white and luminance expected below come
         // from the projector setup, that is, this reset together with workflow type 4.
         o.reset(WorkflowKind::BasicProjectorProfile);
         o.gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Native);
         // A native white has no target coordinates, so the list has to stay empty rather than
         // hold zeros.
         EXPECT_TRUE(o.whiteYxy.isEmpty());
         EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminanceNative);
         EXPECT_EQ(o.gammaKind, DisplayProfileOptionsInfo::GammaSrgb);
       }},
      {"illuminant D50, plain gamma, ISO contrast", 1,
       [](DisplayProfileOptionsInfo& o) {
         // The white point kind is left as new options have it; the check relies on that being
         // Illuminant.
         o.illuminantIndex = 0;
         o.gammaKind = -1;
         o.gammaValue = 1.8;
         o.contrastKind = DisplayProfileOptionsInfo::ContrastIso287;
         o.contrastRatio = 287;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
         EXPECT_EQ(o.illuminantIndex, 0);
         // The kind doesn't come back as it went in: -1 with a value of 1.8 is read as
         // GammaStandard. Code that compares options before and after a round trip must allow for
         // this.
         EXPECT_EQ(o.gammaKind, DisplayProfileOptionsInfo::GammaStandard);
         EXPECT_EQ(o.gammaValue, 1.8);
         EXPECT_EQ(o.contrastKind, DisplayProfileOptionsInfo::ContrastIso287);
         EXPECT_EQ(o.contrastRatio, 287);
       }},
      {"a u'v' white comes back as u'v'", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::CustomUpVp;
         o.whiteUpVp = {0.2, 0.47};
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::CustomUpVp);
         ASSERT_EQ(o.whiteUpVp.size(), 2);
         // The tolerance leaves room for rounding in a conversion between u'v' and xy, where the
         // last digits may change: u' 0.2, v' 0.47 is about x 0.317, y 0.331.
         EXPECT_NEAR(o.whiteUpVp[0], 0.2, 1e-12);
         EXPECT_NEAR(o.whiteUpVp[1], 0.47, 1e-12);
         // value(0) gives 0.0 for an empty list, so a missing Yxy fails the comparison instead of
         // reading past the end.
         EXPECT_EQ(o.whiteYxy.value(0), 1.0);
       }},
      {"white and luminance from files", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
         o.measuredWhiteName = QStringLiteral("white.cxf");
         o.measuredWhiteValues = {90.0, 0.33, 0.34};
         o.luminanceKind = DisplayProfileOptionsInfo::LuminanceFromFile;
         o.measuredLuminanceName = QStringLiteral("lum.cxf");
         o.measuredLuminanceValues = {110.0, 0.31, 0.33};
         // The same number as the first of the file's three values, its Y, so the target luminance
         // and the measurement agree.
         o.luminance = 110.0;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::MeasuredFile);
         EXPECT_EQ(o.measuredWhiteName, QStringLiteral("white.cxf"));
         // Three stored values are taken as Y, x, y unchanged and come back in whiteYxy. The next
         // case stores 36, which have to be reduced to three first.
         EXPECT_EQ(o.whiteYxy, (QList<double>{90.0, 0.33, 0.34}));
         EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminanceFromFile);
         EXPECT_EQ(o.measuredLuminanceName, QStringLiteral("lum.cxf"));
         EXPECT_EQ(o.measuredLuminanceValues, (QList<double>{110.0, 0.31, 0.33}));
       }},
      {"a measured spectral white gives its emissive Y, x, y", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.whitePointKind = DisplayProfileOptionsInfo::MeasuredFile;
         o.measuredWhiteName = QStringLiteral("spectrum.cxf");
         for (int i = 0; i < 36; ++i)
           o.measuredWhiteValues << 1.0;
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.measuredWhiteValues.size(), 36);
         // The size is asserted before indexing: had the 36 values not been converted, there might
         // be no second and third element to read.
         ASSERT_EQ(o.whiteYxy.size(), 3);
         // An equal-energy spectrum: x and y near 1/3.
         EXPECT_NEAR(o.whiteYxy[1], 1.0 / 3, 0.01);
         EXPECT_NEAR(o.whiteYxy[2], 1.0 / 3, 0.01);
       }},
      {"hardware calibration keeps only luminance and primaries", 1,
       [](DisplayProfileOptionsInfo& o) {
         o.hardwareCalibrated = true;
         o.luminance = 160.0;
         // Set on purpose to something that must be lost: under hardware calibration the gamma
         // kind reads back as -1, although sRGB was asked for here.
         o.gammaKind = DisplayProfileOptionsInfo::GammaSrgb;
         o.setColorSpace(3);
       },
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_TRUE(o.hardwareCalibrated);
         EXPECT_EQ(o.luminance, 160.0);
         EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminancePreset);
         EXPECT_EQ(o.gammaKind, -1);
         // The white point isn't carried over either; the kind read is the one that new options
         // hold.
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
         ASSERT_NE(o.colorSpace, nullptr);
         EXPECT_EQ(o.colorSpace->kind, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayProfileOptionsInfo source;
    c.set(source);
    // The parameters live until the end of the loop body, so the handle is still valid while it is
    // read, and it is released before the next case makes its own.
    const Params p(source, c.workflowType);
    ASSERT_NE(p.handle, 0);
    DisplayProfileOptionsInfo read;
    ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileOptions));
    c.check(read);
  }
}

TEST_F(DisplayProfileRead, PrimariesAndContrastKindsFromTheAttributes) {
  QTemporaryDir folder;
  const QString profile = folder.filePath(QStringLiteral("contrast.icc"));
  QFile file(profile);
  // The file only has to exist at this path. Its three letters are no ICC profile, yet the row
  // that names it must still read as contrast kind 3.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("icc");
  file.close();
  struct Case {
    QMap<QString, QString> attributes;
    // The result expected of the read. When it is false, the two numbers below describe the
    // untouched options, not anything taken from the attributes.
    bool read;
    int colorSpace;
    int contrastKind;
  };
  // RGBPrimaries holds the kind, then x and y of red, green and blue, parted by bars. The kind
  // alone is enough ("3"), a missing attribute gives kind 1, and a list cut short ("7|0.68") is
  // refused. ContrastRatioType may be a name or a digit, so "ISO_287" and "2" both give 2, while
  // an unknown name or a missing attribute gives 1. The attribute a row leaves alone keeps what
  // default options wrote, which reads as 0.
  const Case cases[] = {
      {{{"RGBPrimaries", "7|0.68|0.32|0.265|0.69|0.15|0.06"}}, true, 7, 0},
      {{{"RGBPrimaries", "3"}}, true, 3, 0},
      {{{"RGBPrimaries", QString()}}, true, 1, 0},
      {{{"RGBPrimaries", "7|0.68"}}, false, 0, 0},
      {{{"ContrastRatioType", "ISO_287"}}, true, 0, 2},
      {{{"ContrastRatioType", "2"}}, true, 0, 2},
      {{{"ContrastRatioType", "Unknown"}}, true, 0, 1},
      {{{"ContrastRatioType", QString()}}, true, 0, 1},
      {{{"ContrastRatioType", "3"}, {"ProfileForContrastRatio", ""}}, true, 0, 1},
      {{{"ContrastRatioType", "3"}, {"ProfileForContrastRatio", profile}}, true, 0, 3},
  };
  for (const Case& c : cases) {
    // QMap sorts its keys, so a row with two attributes is named after ContrastRatioType. A
    // removed attribute shows as a name with nothing after the equals sign.
    SCOPED_TRACE(c.attributes.firstKey().toStdString() + "=" + c.attributes.first().toStdString());
    // The settings object is shared by all rows. Starting each at -1 shows whether this read
    // stored a primary or an earlier one did.
    WorkflowSettings::instance()->setLastRGBPrimary(-1);
    DisplayProfileOptionsInfo source;
    const Params p(source);
    p.setAttributes(c.attributes);
    DisplayProfileOptionsInfo read;
    // The pointer is kept, not just the kind, so that a refused read can be shown to leave the
    // very same colour space in place.
    const DisplayColorSpace* before = read.colorSpace;
    // Not an ASSERT_, because the checks that follow have to run for refused rows too.
    EXPECT_EQ(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileOptions), c.read);
    ASSERT_NE(read.colorSpace, nullptr);
    EXPECT_EQ(read.colorSpace->kind, c.colorSpace);
    EXPECT_EQ(read.contrastKind, c.contrastKind);
    if (!c.read) {
      EXPECT_EQ(read.colorSpace, before);
      EXPECT_EQ(WorkflowSettings::instance()->lastRGBPrimary(), -1);
      continue;
    }
    // A successful read also remembers the colour space in the workflow settings, even in the
    // contrast rows, where that is kind 0. Reading parameters therefore has an effect outside the
    // options object.
    EXPECT_EQ(WorkflowSettings::instance()->lastRGBPrimary(), c.colorSpace);
    // In "7|0.68|0.32|0.265|0.69|0.15|0.06" the kind and red take the first three fields, so green
    // is the fourth and fifth: 0.265 and 0.69.
    if (c.colorSpace == 7)
      EXPECT_EQ(read.greenPrimary(), qMakePair(0.265, 0.69));
    // The attribute was removed here, so these coordinates can't have come from the parameters;
    // they belong to colour space 1 itself.
    if (c.colorSpace == 1)
      EXPECT_EQ(read.bluePrimary(), qMakePair(0.15, 0.06));
    if (c.contrastKind == 3)
      EXPECT_EQ(read.contrastProfilePath, profile);
  }
}

// A contrast ratio the engine holds but no display has (a settings file's
// 1e300) is refused with a log line, not converted to a whole number.
TEST_F(DisplayProfileRead, AContrastRatioBeyondAnyDisplayIsRefused) {
  // The values are far beyond the limit, one past the largest 32-bit int, and one past the limit
  // itself. In C++ the conversion of a double that doesn't fit an int is undefined, so the range
  // has to be checked before it.
  for (const double ratio : {1e300, 2147483648.0, 1000001.0}) {
    SCOPED_TRACE(ratio);
    DisplayProfileOptionsInfo source;
    source.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
    source.contrastRatio = 300;
    const Params p(source);
    int64_t err = 0;
    // The parameters are made with a valid 300 and then overwritten directly, past the options
    // object. The engine accepts the number (it returns 1), so the refusal has to come from the
    // reading side.
    ASSERT_EQ(readEngine().call(VDT_FN(KvProfileDisplayParamsSetContrastRatio), p.handle,
                                &err, ratio),
              1);
    DisplayProfileOptionsInfo read;
    EXPECT_FALSE(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileOptions));
    // The ratio comes out as -1: neither the 300 from the source nor a clipped or wrapped form of
    // the large number.
    EXPECT_EQ(read.contrastRatio, -1);
    EXPECT_TRUE(displayLogHas(QStringLiteral("of the display settings is out of range (0 to 1000000).")));
  }
  // The largest ratio allowed reads as it is.
  DisplayProfileOptionsInfo source;
  source.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  source.contrastRatio = 1000000;
  const Params p(source);
  DisplayProfileOptionsInfo read;
  ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileOptions));
  EXPECT_EQ(read.contrastRatio, 1000000);
}

TEST_F(DisplayProfileRead, CustomPrimariesRoundTrip) {
  DisplayProfileOptionsInfo source;
  // The colour space is chosen before its primaries are set. Kind 8 is one whose custom flag must
  // be set again after reading.
  source.setColorSpace(8);
  source.setRedPrimary(0.45, 0.52);
  source.setGreenPrimary(0.12, 0.56);
  source.setBluePrimary(0.17, 0.16);
  const Params p(source);
  DisplayProfileOptionsInfo read;
  ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileOptions));
  ASSERT_NE(read.colorSpace, nullptr);
  EXPECT_TRUE(read.colorSpace->custom);
  EXPECT_EQ(read.redPrimary(), qMakePair(0.45, 0.52));
  EXPECT_EQ(read.bluePrimary(), qMakePair(0.17, 0.16));
}

// One handle is read in two steps into the same object, to show that each step fills its own part
// and leaves the rest alone.
TEST_F(DisplayProfileRead, ProfileSettingsAndPatchSetOptions) {
  DisplayProfileOptionsInfo source;
  source.profileVersion = 0;
  source.embeddedProfileVersion = 2;
  source.chromaticAdaptation = 2;
  source.profileType = 0;
  source.standardChartType = 2;
  source.extractedImageFilePath = QStringLiteral("/pictures/beach.tif");
  // Apart from being easy to tell apart, these numbers are exact in binary, so the equality checks
  // below don't depend on rounding.
  source.measuredWhite = KvCT::XYZColorValue(95.5, 100.0, 108.25);
  source.measuredBlack = KvCT::XYZColorValue(0.25, 0.5, 0.125);
  const Params p(source);

  DisplayProfileOptionsInfo read;
  // A marker: the source holds another part's luminance, and reading only the profile settings
  // must not replace this 77.
  read.luminance = 77.0;
  ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::DisplayProfileSettings));
  EXPECT_EQ(read.profileVersion, 0);
  EXPECT_EQ(read.embeddedProfileVersion, 2);
  EXPECT_EQ(read.chromaticAdaptation, 2);
  EXPECT_EQ(read.profileType, 0);
  // The source holds 2, but the chart type belongs to the patch set and is still untouched after
  // this step.
  EXPECT_EQ(read.standardChartType, 0);
  EXPECT_EQ(read.luminance, 77.0);

  ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::MonitorPatchSet));
  EXPECT_EQ(read.standardChartType, 2);
  EXPECT_EQ(read.extractedImageFilePath, QStringLiteral("/pictures/beach.tif"));
  EXPECT_EQ(read.measuredWhite.Z(), 108.25);
  EXPECT_EQ(read.measuredBlack.Y(), 0.5);

  // One malformed result empties both.
  p.setAttributes({{"MeasuredBlackResult", "0.25|0.5"}, {"StandardChartType", QString()}});
  // The read still succeeds, unlike one with malformed primaries: a result with two numbers
  // instead of three is dropped, not refused.
  ASSERT_TRUE(DisplayEngineParams::readFromParams(read, p.handle, Step::MonitorPatchSet));
  // The earlier read left 100.0 here, so zero proves that the white was cleared, although only the
  // black was malformed.
  EXPECT_EQ(read.measuredWhite.Y(), 0.0);
  EXPECT_EQ(read.measuredBlack.Y(), 0.0);
  // With its attribute removed, the chart type falls back from 2 to 0 instead of keeping the value
  // read before.
  EXPECT_EQ(read.standardChartType, 0);
}

TEST_F(DisplayProfileRead, AllPartsAndRefusals) {
  DisplayProfileOptionsInfo source;
  source.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  source.luminance = 135.0;
  source.profileType = 0;
  source.standardChartType = 1;
  const Params p(source);
  DisplayProfileOptionsInfo read;
  // Step::Unknown selects all parts: the luminance comes from the display options, the profile
  // type from the profile settings and the chart type from the patch set.
  ASSERT_TRUE(DisplayEngineParams::applyProfileParams(read, p.handle, Step::Unknown));
  EXPECT_EQ(read.luminanceKind, DisplayProfileOptionsInfo::LuminanceCustom);
  EXPECT_EQ(read.luminance, 135.0);
  EXPECT_EQ(read.profileType, 0);
  EXPECT_EQ(read.standardChartType, 1);

  EXPECT_FALSE(DisplayEngineParams::readFromParams(read, 0, Step::DisplayProfileOptions));
  // The bundled engine refuses a bad handle: the part fails, nothing changes.
  read.luminance = 99.0;
  // No call here returned this number as a handle. Each step is tried by itself, because each
  // reaches the engine through its own reading code and has to report the failure.
  EXPECT_FALSE(DisplayEngineParams::readFromParams(read, 12345, Step::DisplayProfileOptions));
  EXPECT_FALSE(DisplayEngineParams::readFromParams(read, 12345, Step::DisplayProfileSettings));
  EXPECT_FALSE(DisplayEngineParams::readFromParams(read, 12345, Step::MonitorPatchSet));
  // 99 was set after the successful read, so it shows that none of the three failed reads wrote
  // part of its result into the options.
  EXPECT_EQ(read.luminance, 99.0);
  EXPECT_EQ(read.profileType, 0);
  // One line for each failed step, in the order of the calls above.
  EXPECT_TRUE(displayLogHas(QStringLiteral("Error unmarshaling custom attributes in display options from cxf.")));
  EXPECT_TRUE(displayLogHas(QStringLiteral("Error calling KvProfileDisplayParamsGetProfileVersion()")));
  EXPECT_TRUE(displayLogHas(QStringLiteral("Error unmarshaling custom attributes in patch set options from cxf.")));
}

TEST_F(DisplayProfileRead, DisplaySettingsTextKeepsTheTargetsOfEachWorkflowType) {
  // The targets are worked out from the type so that they differ from pass to pass. Type 2 gives
  // luminance 102, gamma 2.2, ratio 600, veilguard on, colour space 3 and chart type 2.
  for (int workflowType = 1; workflowType <= 4; ++workflowType) {
    SCOPED_TRACE(workflowType);
    DisplayProfileOptionsInfo source;
    // The reset comes before the assignments, which then replace the targets they name. The white
    // point is left as the reset made it for this workflow type.
    source.reset(toWorkflowKind(workflowType));
    source.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
    source.luminance = 100.0 + workflowType;
    source.gammaKind = DisplayProfileOptionsInfo::GammaCustom;
    source.gammaValue = 2.0 + 0.1 * workflowType;
    source.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
    source.contrastRatio = 300 * workflowType;
    source.veilguard = workflowType % 2 == 0;
    // This gives kinds 2 to 5, avoiding 0, which new options hold, and 1, which a missing
    // attribute gives, so neither can pass by chance.
    source.setColorSpace(workflowType + 1);
    source.standardChartType = workflowType % 3;
    const QString text = CxfWrapper::instance()->serializeDisplayParamsToCxf(source, toWorkflowKind(workflowType));
    ASSERT_FALSE(text.isEmpty());
    // The text becomes a new set of engine parameters, which this test has to release itself, as
    // no Params object holds it.
    const int64_t params = CxfWrapper::instance()->unmarshalProfileParams(text);
    ASSERT_NE(params, 0);
    DisplayProfileOptionsInfo read;
    // Not an ASSERT_, which would leave the test before the release below.
    EXPECT_TRUE(DisplayEngineParams::readFromParams(read, params, Step::Unknown));
    readEngine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    EXPECT_EQ(read.whitePointKind, source.whitePointKind);
    // Compares the resulting white as well as its kind, since the same kind could still carry a
    // different target.
    EXPECT_EQ(read.targetWhitePoint(), source.targetWhitePoint());
    EXPECT_EQ(read.luminanceKind, source.luminanceKind);
    EXPECT_EQ(read.luminance, source.luminance);
    EXPECT_EQ(read.gammaValue, source.gammaValue);
    EXPECT_EQ(read.contrastRatio, source.contrastRatio);
    EXPECT_EQ(read.veilguard, source.veilguard);
    EXPECT_EQ(read.standardChartType, source.standardChartType);
    ASSERT_NE(read.colorSpace, nullptr);
    EXPECT_EQ(read.colorSpace->kind, workflowType + 1);
  }
}
