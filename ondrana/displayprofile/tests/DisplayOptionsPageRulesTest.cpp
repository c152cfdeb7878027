// The options page's small rules, case by case.

#include "displayprofile/DisplayOptionsPageRules.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace DisplayOptionsPageRules;

TEST(DisplayOptionsPageRules, BlackLuminanceEntriesFrom0Point3To10AreTaken) {
  struct Case {
    double value;
    bool accepted;
  };
  // The upper end has a small tolerance: 10.00001 still passes while 10.0001 does not, so a plain
  // comparison with 10 would fail here. The lower end refuses 0.2999. NaN and infinity are listed
  // because both can be held by a double and must be refused like any number out of range.
  const Case cases[] = {{0.3, true},     {0.2999, false}, {0.30001, true}, {10.0, true},
                        {10.0001, false}, {10.00001, true}, {10.5, false},  {0.0, false},    {-1.0, false},
                        {5.25, true},    {std::numeric_limits<double>::quiet_NaN(), false},
                        {std::numeric_limits<double>::infinity(), false}};
  for (const Case& c : cases)
    EXPECT_EQ(acceptsBlackLuminance(c.value), c.accepted) << c.value;
}

TEST(DisplayOptionsPageRules, TheInstrumentWarningNamesItsLimit) {
  EXPECT_EQ(instrumentLuminanceWarning(1000, 1200.0),
            QStringLiteral("The selected device cannot accurately measure more than 1000 cd/m\u00B2."));
  // The limit itself does not warn: the target has to exceed it, and an empty string means there
  // is no warning to show.
  EXPECT_TRUE(instrumentLuminanceWarning(1000, 1000.0).isEmpty());
  // Whole cd/m2 count: 1000.9 is 1000.
  EXPECT_TRUE(instrumentLuminanceWarning(1000, 1000.9).isEmpty());
  // 1001 is the first whole count above the limit of 1000, so it is the smallest target here that
  // warns.
  EXPECT_FALSE(instrumentLuminanceWarning(1000, 1001.0).isEmpty());
}

TEST(DisplayOptionsPageRules, HeldBackPresetsRefreshTheWarningOnlyBelow121) {
  struct Case {
    int code;
    bool hides;
    double target;
    bool refreshes;
  };
  // With presets held back, code 4 at 250 leaves the warning alone and code 2 refreshes it because
  // 120.9 is below 121; 121 itself no longer counts. Code 5 refreshes at 250 although the hold is
  // set, so it is an exception to the threshold. Without the hold, 250 refreshes as well.
  const Case cases[] = {{5, true, 250, true},   {0, false, 250, true}, {4, true, 250, false},
                        {2, true, 120.9, true}, {6, true, 121, false}};
  for (const Case& c : cases)
    EXPECT_EQ(refreshesLuminanceWarning(c.code, c.hides, c.target), c.refreshes) << c.code << " " << c.target;
}

TEST(DisplayOptionsPageRules, TheGammaSliderSwitchesBetweenStandardAndCustom) {
  struct Case {
    float gamma;
    int kindBefore;
    GammaSliderStep step;
  };
  // Kinds 0 and 1 follow the slider: reaching 2.2 from kind 1 switches to standard, and leaving
  // 2.2 from kind 0 switches to custom, even by the small step to 2.21. Kinds 2 and 3 keep their
  // kind whatever the value. The gammas are floats, so 2.2f has to be recognised in float
  // precision.
  const Case cases[] = {{2.2f, 1, GammaSliderStep::SwitchToStandard}, {2.2f, 0, GammaSliderStep::ValueOnly},
                        {2.4f, 0, GammaSliderStep::SwitchToCustom},   {2.4f, 1, GammaSliderStep::ValueOnly},
                        {2.21f, 0, GammaSliderStep::SwitchToCustom},  {2.2f, 3, GammaSliderStep::ValueOnly},
                        {1.8f, 2, GammaSliderStep::ValueOnly}};
  for (const Case& c : cases)
    EXPECT_EQ(c.step, gammaSliderStep(c.gamma, c.kindBefore)) << c.gamma << " " << c.kindBefore;
}

TEST(DisplayOptionsPageRules, ToneCurvesOfTheColourSpaceLockTheSlider) {
  struct Case {
    const char* name;
    bool fromColorSpace;
    bool editable;
  };
  // The two answers are independent. The standard curve takes its gamma from the colour space and
  // still leaves the slider free, sRGB takes it and locks the slider, and BT1886 locks the slider
  // without taking it. The lower-case spellings must give the same answers.
  const Case cases[] = {{"Standard (default)", true, true},
                        {"Custom", false, true},
                        {"sRGB", true, false},
                        {"srgb", true, false},
                        {"BT1886", false, false},
                        {"bt1886", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(toneCurveTakesColorSpaceGamma(QString::fromLatin1(c.name)), c.fromColorSpace) << c.name;
    EXPECT_EQ(toneCurveGammaEditable(QString::fromLatin1(c.name)), c.editable) << c.name;
  }
}

TEST(DisplayOptionsPageRules, Bt1886IsOfferedOnlyWhenTheInstrumentSupportsIt) {
  // List equality includes the order. BT1886 comes last, so the positions of the other three are
  // the same with and without it.
  EXPECT_EQ(offeredToneCurves(true), QStringList({"Standard (default)", "Custom", "sRGB", "BT1886"}));
  EXPECT_EQ(offeredToneCurves(false), QStringList({"Standard (default)", "Custom", "sRGB"}));
}

TEST(DisplayOptionsPageRules, FilesAreToldApartByTheirExtensionInAnyCase) {
  struct Case {
    const char* path;
    OptionsFileKind kind;
  };
  // The extension needs its dot: "/a/dpxf" ends in the right letters but is a bare file name, so
  // it has no kind.
  const Case cases[] = {{"/a/b.dpxf", OptionsFileKind::DisplaySettings}, {"/a/B.PPXF", OptionsFileKind::DisplaySettings},
                        {"/a/b.icc", OptionsFileKind::IccProfile},       {"/a/b.ICM", OptionsFileKind::IccProfile},
                        {"/a/b.txt", OptionsFileKind::None},             {"/a/dpxf", OptionsFileKind::None},
                        {"", OptionsFileKind::None}};
  for (const Case& c : cases)
    EXPECT_EQ(optionsFileKind(QString::fromLatin1(c.path)), c.kind) << c.path;
}

TEST(DisplayOptionsPageRules, DroppedUrlsGiveTheirLocalPath) {
  struct Case {
    const char* url;
    const char* path;
  };
  // Percent escapes are decoded, so "%20" becomes a blank, and the scheme matches in any case. A
  // URL that is not a local file yields an empty path, just as an empty URL does.
  const Case cases[] = {{"file:///tmp/a.dpxf", "/tmp/a.dpxf"},
                        {"file:///tmp/with%20blank.dpxf", "/tmp/with blank.dpxf"},
                        {"FILE:///tmp/a.icc", "/tmp/a.icc"},
                        {"https://example.org/a.dpxf", ""},
                        {"", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(droppedLocalPath(QUrl(QString::fromLatin1(c.url))), QString::fromLatin1(c.path)) << c.url;
}

TEST(DisplayOptionsPageRules, MeasuringTargetsByLabel) {
  EXPECT_EQ(measureModeForLabel("...ambient light", true), 0);
  EXPECT_EQ(measureModeForLabel("...second display", false), 1);
  EXPECT_EQ(measureModeForLabel("...paper in booth", false), 2);
  // The short list has only the ambient light.
  EXPECT_EQ(measureModeForLabel("...paper in booth", true), 0);
  // An unknown label falls back to 0, which is also the ambient light's number, so the result
  // alone does not tell the two apart.
  EXPECT_EQ(measureModeForLabel("nothing", false), 0);
  EXPECT_EQ(measureModeLabel(2), QStringLiteral("...paper in booth"));
  EXPECT_TRUE(measureModeLabel(3).isEmpty());
}

TEST(DisplayOptionsPageRules, OnlyD55ToD75AreStoredAsWhitePointIndex) {
  // The loop runs past both ends of the stored range, so -1, 0, 4 and 5 must all be refused.
  for (int index = -1; index <= 5; ++index)
    EXPECT_EQ(storesWhitePointIndex(index), index >= 1 && index <= 3) << index;
}

TEST(DisplayOptionsPageRules, PresetNamesDropTheExtension) {
  EXPECT_EQ(presetName("Office.dpxf"), QStringLiteral("Office"));
  // A name that is nothing but the extension leaves an empty preset name, which callers have to
  // expect.
  EXPECT_EQ(presetName(".dpxf"), QString());
}

}  // namespace
