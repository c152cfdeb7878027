/*
 * Checks the display options record: its defaults, what a reset reads from the stored settings,
 * what a copy takes over, and the values it derives from its fields. Two stores feed a reset, the
 * program's settings and the workflow settings, and both outlive a single test. The reset tests
 * therefore run in a fixture that clears them, and the table-driven one clears them again before
 * each case. In each case the settings are written first, then a record is reset for a workflow
 * type and examined.
 */
#include "core/DisplayProfileOptionsInfo.h"

#include "app/Customization.h"
#include "core/DisplayColorSpace.h"
#include "engine/VantorUtilities.h"
#include "core/WorkflowSettings.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <functional>

namespace {

// Opens the program's settings under the customisation's names, so that values written here are
// the ones a reset finds. QSettings can be neither copied nor moved; returning the freshly built
// temporary works because it is constructed directly in the caller, whereas returning a named
// local would not compile.
QSettings programStore() {
  const Customization* c = Customization::instance();
  return QSettings(c->organizationName(), c->applicationName());
}

// Settings the record reads at reset, cleared around each case.
class DisplayOptionsReset : public ::testing::Test {
 protected:
  // Clearing on both sides keeps earlier leftovers out of a case and leaves nothing behind for the
  // tests that follow.
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    programStore().clear();
    // The program's store is emptied completely, but from the workflow store only the three
    // luminance keys are removed, so its other settings survive. A test that writes a further
    // workflow key has to remove it itself or add it to this list.
    QSettings* workflow = WorkflowSettings::instance()->store();
    for (const char* key : {"LastLuminanceTypeSelected", "LastLuminanceValue", "LastLuminanceSourceSelected"})
      workflow->remove(QLatin1String(key));
  }
};

// The expected white as luminance 1.0 followed by the chromaticity x and y for the temperature;
// the plus joins the two lists, giving three entries.
QList<double> daylightWhite(int kelvin) { return QList<double>{1.0} + VantorUtilities::convertColorTempTo_xy(kelvin); }

}  // namespace

TEST(DisplayProfileOptionsInfo, FreshOptions) {
  const DisplayProfileOptionsInfo options;
  EXPECT_TRUE(options.displayId.isEmpty());
  EXPECT_TRUE(options.calibrationMatrix.isEmpty());
  EXPECT_TRUE(options.adjustBrightness);
  EXPECT_TRUE(options.adjustContrast);
  EXPECT_FALSE(options.adjustRGBGains);
  EXPECT_FALSE(options.hardwareCalibrated);
}

TEST_F(DisplayOptionsReset, AFreshRecordHasTheDisplayDefaults) {
  const DisplayProfileOptionsInfo o;
  EXPECT_STREQ(o.metaObject()->className(), "DisplayProfileOptionsInfo");
  EXPECT_EQ(o.name, QStringLiteral("Default Settings"));
  EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Illuminant);
  EXPECT_EQ(o.illuminantIndex, 2);
  EXPECT_EQ(o.luminance, 120.0);
  EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminancePreset);
  EXPECT_TRUE(o.hitTargetLuminance);
  EXPECT_EQ(o.gammaKind, -1);
  EXPECT_EQ(o.gammaValue, 2.2);
  EXPECT_EQ(o.profileVersion, 1);
  EXPECT_EQ(o.profileType, 1);
  // This is 0.3 in float precision widened to double. Comparing with the double 0.3 would fail.
  EXPECT_EQ(o.customBlackLuminance, 0.30000001192092896);
  EXPECT_TRUE(o.useDefaults);
  EXPECT_TRUE(o.profilePageFlag);
  EXPECT_FALSE(o.pageFlagA);
  EXPECT_TRUE(o.pageFlagB);
  EXPECT_FALSE(o.contrastClipResult);
  EXPECT_EQ(o.nativeLuminance, -1);
  ASSERT_NE(o.colorSpace, nullptr);
  EXPECT_EQ(o.colorSpace->kind, 0);
  // Illuminant index 2 stands for daylight at 6504 K, so the default white follows from the index
  // and kind checked above.
  EXPECT_EQ(o.targetWhitePoint(), daylightWhite(6504));
}

TEST_F(DisplayOptionsReset, ResetReadsTheStoredChoices) {
  struct Case {
    const char* what;
    std::function<void()> store;
    int workflowType;
    std::function<void(const DisplayProfileOptionsInfo&)> check;
  };
  WorkflowSettings* workflow = WorkflowSettings::instance();
  // White point indices outside the known range, here 7 and -1, fall back to 2, while 0 is valid
  // and gives 5003 K. For the luminance, type 3 yields 160 without any stored value, and the
  // unknown type 9 ends at the default of 120.
  const Case cases[] = {
      {"white point index 7", [] { programStore().setValue("White Point Index", 7); }, 1,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.illuminantIndex, 2); }},
      {"white point index -1", [] { programStore().setValue("White Point Index", -1); }, 1,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.illuminantIndex, 2); }},
      {"white point index 0", [] { programStore().setValue("White Point Index", 0); }, 1,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.targetWhitePoint(), daylightWhite(5003)); }},
      {"preset 3 without a value", [=] { workflow->setLastLuminanceTypeSelected(3); }, 1,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.luminance, 160.0); }},
      {"type 6 with value 95",
       [=] {
         // Type 6 takes its luminance from the stored value, so both settings are needed for the
         // 95.
         workflow->setLastLuminanceTypeSelected(6);
         workflow->setLastLuminanceValue(95);
       },
       1, [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.luminance, 95.0); }},
      {"type 9", [=] { workflow->setLastLuminanceTypeSelected(9); }, 1,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.luminance, 120.0); }},
      {"luminance source", [=] { workflow->setLastLuminanceSourceSelected(4); }, 3,
       [](const DisplayProfileOptionsInfo& o) { EXPECT_EQ(o.luminanceKind, 4); }},
      {"display profile settings",
       [] {
         // The projector gamma of 2.6 is planted beside the display's 2.4. Since the case runs
         // with workflow type 1, a reset that read the wrong key would show up as 2.6.
         QSettings s = programStore();
         s.setValue("DisplayUseDefaults", false);
         s.setValue("DisplayChromaticAdaptation", 3);
         s.setValue("DisplayGammaType", 1);
         s.setValue("DisplayGammaValue", 2.4);
         s.setValue("DisplayProfileVersion", 2);
         s.setValue("DisplayEmbeddedProfileVersion", 2);
         s.setValue("DisplayProfileType", 0);
         s.setValue("ProjectorGammaValue", 2.6);
       },
       1,
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_FALSE(o.useDefaults);
         EXPECT_EQ(o.chromaticAdaptation, 3);
         EXPECT_EQ(o.gammaKind, 1);
         EXPECT_EQ(o.gammaValue, 2.4);
         EXPECT_EQ(o.profileVersion, 2);
         EXPECT_EQ(o.embeddedProfileVersion, 2);
         EXPECT_EQ(o.profileType, 0);
       }},
      {"projector", [] { programStore().setValue("ProjectorGammaValue", 2.6); }, 2,
       [](const DisplayProfileOptionsInfo& o) {
         EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::Native);
         // A native white has no target, which the record expresses as an empty list; code that
         // indexes the white point must check for that first.
         EXPECT_TRUE(o.targetWhitePoint().isEmpty());
         EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminanceNative);
         EXPECT_FALSE(o.hitTargetLuminance);
         EXPECT_EQ(o.illuminantIndex, -1);
         EXPECT_EQ(o.gammaValue, 2.6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share the stores, so without this the gamma settings of one case would leak into the
    // next.
    clear();
    c.store();
    DisplayProfileOptionsInfo o;
    // The type is converted from its number here, and it decides which keys and kinds the reset
    // applies.
    o.reset(toWorkflowKind(c.workflowType));
    c.check(o);
  }
}

TEST_F(DisplayOptionsReset, OtherWorkflowTypesKeepTheKindsAndSwitches) {
  DisplayProfileOptionsInfo o;
  o.whitePointKind = DisplayProfileOptionsInfo::CustomXy;
  o.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  o.hitTargetLuminance = false;
  o.pageFlagA = true;
  o.contrastKind = DisplayProfileOptionsInfo::ContrastCustom;
  o.veilguard = true;
  // For this workflow the white point kind, luminance kind, luminance switch and page flag must
  // survive, while the contrast kind and veilguard go back to their defaults. The fields were all
  // set away from the defaults beforehand so that either outcome is visible.
  o.reset(WorkflowKind::DisplayQA);
  EXPECT_EQ(o.whitePointKind, DisplayProfileOptionsInfo::CustomXy);
  EXPECT_EQ(o.luminanceKind, DisplayProfileOptionsInfo::LuminanceCustom);
  EXPECT_FALSE(o.hitTargetLuminance);
  EXPECT_TRUE(o.pageFlagA);
  EXPECT_EQ(o.contrastKind, DisplayProfileOptionsInfo::ContrastNative);
  EXPECT_FALSE(o.veilguard);
}

TEST(DisplayProfileOptionsInfo, CopiesTakeTheTargetsWithTheDerivedWhite) {
  DisplayProfileOptionsInfo source;
  source.whitePointKind = DisplayProfileOptionsInfo::DaylightTemperature;
  source.colorTemperature = 6500;
  // Deliberately not the white of 6500 K: the copy must work out its white from the kind and
  // temperature instead of taking this list over.
  source.whiteYxy = {1.0, 0.2, 0.2};
  source.whiteUpVp = {0.21, 0.47, 0.9};
  source.hitTargetLuminance = false;
  source.luminance = 95.0;
  source.displayText1 = QStringLiteral("SN-1");
  source.profileInstalled = true;
  source.profileName = QStringLiteral("a|b");
  source.setRedPrimary(0.7, 0.3);

  DisplayProfileOptionsInfo target;
  target = source;
  EXPECT_EQ(target.whiteYxy, daylightWhite(6500));
  // Only the first two of the three source entries arrive.
  EXPECT_EQ(target.whiteUpVp, (QList<double>{0.21, 0.47}));
  EXPECT_EQ(target.luminance, 95.0);
  // The name passes through the same filter as a name that is set, so the bar is dropped on the
  // way.
  EXPECT_EQ(target.profileName, QStringLiteral("ab"));
  // Not taken over.
  EXPECT_TRUE(target.hitTargetLuminance);
  EXPECT_TRUE(target.displayText1.isEmpty());
  EXPECT_FALSE(target.profileInstalled);
  EXPECT_EQ(target.redPrimary().first, 0.0);
  ASSERT_NE(target.colorSpace, nullptr);
  // Each record has a colour space object of its own, so the red primary set in the source does
  // not show in the target.
  EXPECT_NE(target.colorSpace, source.colorSpace);

  source.whitePointKind = DisplayProfileOptionsInfo::Native;
  // Copy construction differs from assignment: the new record has no colour space object at all,
  // where the assigned one kept a non-null one. Code that receives a copy must check the pointer
  // before using it. A native white also leaves the derived white empty.
  const DisplayProfileOptionsInfo copy(source);
  EXPECT_TRUE(copy.whiteYxy.isEmpty());
  EXPECT_EQ(copy.colorSpace, nullptr);
  EXPECT_FALSE(copy.useDefaults);
}

TEST(DisplayProfileOptionsInfo, ProfileNamesLoseTheNineCharacters) {
  DisplayProfileOptionsInfo o;
  // The input puts one dropped character between each pair of letters, so every one of the nine is
  // tried once. Accents, blanks, brackets and dots are kept, as the second name shows.
  o.setProfileName(QStringLiteral("a<b>c:d\"e/f|g?h*i\\j"));
  EXPECT_EQ(o.profileName, QStringLiteral("abcdefghij"));
  o.setProfileName(QStringLiteral("Ré glage (2).icc"));
  EXPECT_EQ(o.profileName, QStringLiteral("Ré glage (2).icc"));
}

TEST(DisplayProfileOptionsInfo, DerivedValues) {
  DisplayProfileOptionsInfo o;
  o.luminanceKind = DisplayProfileOptionsInfo::LuminanceNative;
  EXPECT_EQ(o.targetLuminance(), -1.0);
  EXPECT_TRUE(o.isNativeLuminance());
  EXPECT_FALSE(o.isNativeGamut());
  o.setColorSpace(6);
  // Colour space 6 makes the gamut native here while the luminance is native too. Switching the
  // luminance to custom below turns the answer to false with the colour space untouched, so both
  // have a say.
  EXPECT_TRUE(o.isNativeGamut());
  o.luminanceKind = DisplayProfileOptionsInfo::LuminanceCustom;
  o.luminance = 140.0;
  EXPECT_EQ(o.targetLuminance(), 140.0);
  EXPECT_FALSE(o.isNativeGamut());
  o.setWhiteUpVp(0.2, 0.47);
  EXPECT_EQ(o.whitePointUpVp(), (QList<double>{0.2, 0.47}));
  o.whitePointKind = DisplayProfileOptionsInfo::Illuminant;
  o.illuminantIndex = 5;
  // Index 5 still has to produce a white. Reading with value(0) gives 0.0 on an empty list, so a
  // missing white fails the comparison instead of reading out of bounds.
  EXPECT_EQ(o.targetWhitePoint().value(0), 1.0);
  EXPECT_FALSE(DisplayProfileOptionsInfo::isIccV2Default());
  o.setCalibrationPreset(DisplayProfileOptionsInfo::PresetCalibration3);
  EXPECT_EQ(o.calibrationPreset(), DisplayProfileOptionsInfo::PresetCalibration3);
  o.setFastMode(true);
  EXPECT_TRUE(o.fastMode());
  o.setFastMode(false);
  EXPECT_FALSE(o.fastMode());
  EXPECT_EQ(DisplayProfileOptionsInfo::instance(), DisplayProfileOptionsInfo::instance());
}
