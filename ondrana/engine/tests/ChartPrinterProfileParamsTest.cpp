// Printer-profile parameters made from settings, a viewing light and a test
// chart, and read back into settings and lighting.

#include "engine/tests/ChartParamsTestSupport.h"
#include "core/LightingInfo.h"
#include "core/PlusNColorInfo.h"
#include "core/ProfileSettingsInfo.h"
#include "core/TestChartInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

#include <functional>

using namespace chartparams;

namespace {

// Checks the round trip of printer-profile parameters through the real engine: settings, a light
// and a chart go into createPrinterProfileParams, and the result is read back through the wrapper,
// as an attribute map or as CxF3 text. The tests fix which source wins where two supply the same
// thing: chart ink names over those of the settings, and caller pairs over chart pairs. Each test
// selects the built engine before it fetches the wrapper, and releases the handles it gets.
// Failures are judged by a zero handle and by the lines added to the main log.
QString chartParamsLog() { return enginetest::mainLog().join('\n'); }

// Two extra inks, numbered from 1, that differ in each field. A value read back from the wrong ink
// or the wrong field therefore shows up. The amounts, ranges and flags set here return through the
// record's plusInkValue1, plusInkValue2, plusInkMode and plusInkEnabled.
PlusNColorInfo settingsInks() {
  PlusNColorInfo inks(-1);
  PlusNColor orange(1, QStringLiteral("Orange"), 65, 45, 70);
  orange.neutralAmount = 35;
  orange.hueLikeness = 60;
  orange.separationsRange = 0;
  orange.preserveGamut = true;
  PlusNColor green(2, QStringLiteral("Green"), 55, -60, 20);
  green.neutralAmount = 15;
  green.hueLikeness = 80;
  green.separationsRange = 3;
  green.preserveGamut = false;
  inks.setColor(1, orange);
  inks.setColor(2, green);
  return inks;
}

// A CMYK+2 record with values the reset never gives.
void fillCmykPlusTwo(ProfileSettingsInfo& s, VantorSDKWrapper* wrapper) {
  const PlusNColorInfo inks = settingsInks();
  s.copyPlusNColorInfo(&inks);
  s.setDeviceColorSpace(3);
  // The fraction is deliberate: the round trip gives back 350, which shows that the limit is cut
  // to a whole number and not rounded to 351.
  s.setTotalInkLimit(350.7);
  s.setSaturation(62);
  s.setContrast(41);
  s.useMedianSmoothing = true;
  s.setSmoothness(33);
  s.setNeutralizeGray(12);
  s.setTableBitDepth(8);
  s.setAToBTableSize(2);
  s.setBToATableSize(0);
  s.setChromaticAdaptation(3);
  s.setIccVersion(2);
  s.setBlackCurveType(2);
  s.setBlackStart(25);
  s.setMaxBlack(95);
  // The curve is built from the same start, type and maximum as set above (25, 2, 95), so the
  // record agrees with itself.
  s.setBlackCurvePoints(wrapper->presetBlackCurve(25, 2, 95));
  s.setBlackWidth(70);
  s.useMaximumBlack = true;
  s.setIntelligentBlack(false);
  s.setTableType(2);
  s.setPerceptualType(1);
  s.whitePointType = 1;
  s.whitePoint.setL(94.5);
  s.whitePoint.setA(0.25);
  s.whitePoint.setB(-2.5);
}

// Uses the same colour space and ink numbers as the settings record, but other names, slightly
// other colours and a limit of 340. Whatever comes back thus tells which of the two sources it was
// taken from.
void chartWithExtraInks(TestChartInfo& chart) {
  chart.setTitle(QStringLiteral("Press A 2 inks"));
  chart.colorSpace = 3;
  chart.setInkLimit(340);
  chart.setPlusNColor(1, PlusNColor(1, QStringLiteral("Chart Orange"), 66, 44, 71));
  chart.setPlusNColor(2, PlusNColor(2, QStringLiteral("Chart Green"), 54, -61, 21));
}

} // namespace

// The seam: settings, light and chart go into params; the params come back
// into a fresh settings record and lighting as they were sent.
TEST(ChartPrinterProfileParams, SettingsAndLightComeBackFromChartParams) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo sent;
  fillCmykPlusTwo(sent, wrapper);
  // The floating-point argument is a colour temperature in kelvin; the integer forms used
  // elsewhere here choose a light by number.
  const LightingInfo light(5500.0);
  TestChartInfo chart;
  chartWithExtraInks(chart);

  const int64_t params = wrapper->createPrinterProfileParams(sent, light, chart);
  ASSERT_NE(params, 0) << chartParamsLog().toStdString();

  ProfileSettingsInfo back;
  // These three start at values other than those sent, so the checks below pass only if the call
  // really overwrites them.
  back.setDeviceColorSpace(5);
  back.setSaturation(1);
  back.setIccVersion(9);
  ASSERT_TRUE(wrapper->populatePrinterProfileSettingsWithProfileParams(params, back, true));
  EXPECT_EQ(back.deviceColorSpace(), 3);
  // The settings' 350.7 arrives without its fraction. The chart's own limit of 340 does not
  // replace it.
  EXPECT_DOUBLE_EQ(back.totalInkLimit(), 350);
  EXPECT_DOUBLE_EQ(back.saturation(), 62);
  EXPECT_DOUBLE_EQ(back.contrast(), 41);
  EXPECT_TRUE(back.useMedianSmoothing);
  EXPECT_DOUBLE_EQ(back.smoothness(), 33);
  EXPECT_DOUBLE_EQ(back.neutralizeGray(), 12);
  EXPECT_EQ(back.tableBitDepth(), 8);
  EXPECT_EQ(back.aToBTableSize(), 2);
  EXPECT_EQ(back.bToATableSize(), 0);
  EXPECT_EQ(back.chromaticAdaptation(), 3);
  EXPECT_EQ(back.iccVersion(), 2);
  // The sent record never sets an embedded version, and -1 is what comes back for that.
  EXPECT_EQ(back.embeddedProfileVersion(), -1);
  EXPECT_EQ(back.blackCurveType(), 2);
  EXPECT_EQ(back.blackStart(), 25);
  EXPECT_DOUBLE_EQ(back.maxBlack(), 95);
  EXPECT_EQ(back.blackWidth(), 70);
  EXPECT_TRUE(back.useMaximumBlack);
  EXPECT_FALSE(back.intelligentBlack());
  // Compared with the sent record because the points come from the wrapper's preset, not from
  // numbers written in this test.
  EXPECT_EQ(back.blackCurvePoints(), sent.blackCurvePoints());
  // For each ink, value 1 is the neutral amount, value 2 the hue likeness, enabled the gamut flag
  // and mode the separations range.
  EXPECT_DOUBLE_EQ(back.plusInkValue1(1), 35);
  EXPECT_DOUBLE_EQ(back.plusInkValue2(1), 60);
  EXPECT_TRUE(back.plusInkEnabled(1));
  EXPECT_EQ(back.plusInkMode(1), 0);
  EXPECT_DOUBLE_EQ(back.plusInkValue1(2), 15);
  EXPECT_DOUBLE_EQ(back.plusInkValue2(2), 80);
  EXPECT_FALSE(back.plusInkEnabled(2));
  EXPECT_EQ(back.plusInkMode(2), 3);
  EXPECT_EQ(back.tableType(), 2);
  EXPECT_EQ(back.perceptualType(), 1);
  EXPECT_EQ(back.whitePointType, 1);
  EXPECT_DOUBLE_EQ(back.whitePoint.L(), 94.5);
  EXPECT_DOUBLE_EQ(back.whitePoint.a(), 0.25);
  EXPECT_DOUBLE_EQ(back.whitePoint.b(), -2.5);

  // Starts as another light, so the daylight kind and the 5500 K must come from the params.
  LightingInfo lightBack(3);
  ASSERT_TRUE(wrapper->viewingIlluminantFromParams(params, lightBack));
  EXPECT_EQ(lightBack.kind(), LightingInfo::kDaylight);
  EXPECT_NEAR(lightBack.colorTemperature(), 5500, 1e-9);

  // The chart names its extra inks: its names replace the settings' ones.
  const QString text = paramsText(params);
  // The angle brackets make the match cover a whole element text. Without them, the search for
  // Orange further down would also find Chart Orange.
  EXPECT_TRUE(text.contains(">Chart Orange<")) << text.toStdString();
  EXPECT_TRUE(text.contains(">Chart Green<"));
  EXPECT_FALSE(text.contains(">Orange<"));
  releaseParams(params);
}

// The params carry the settings' pairs, the chart's pairs and the caller's
// pairs; the caller's value wins a key the chart also has.
TEST(ChartPrinterProfileParams, AttributesOfSettingsChartAndCaller) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.whitePointType = 2;
  settings.whitePoint.setL(93);
  TestChartInfo chart;
  chart.setTitle(QStringLiteral("Chart title"));
  chart.colorSpace = 1;
  chart.setInkLimit(280);
  const QMap<QString, QString> chartPairs = chart.getAttributes();
  // The chart must really hold TitleString, or the caller's title would have nothing to win
  // against and the test would prove nothing.
  ASSERT_TRUE(chartPairs.contains("TitleString"));
  ASSERT_TRUE(chartPairs.contains("InkLimit"));

  // One key collides with the chart's and one is new, so both replacing and adding are covered.
  const QMap<QString, QString> caller = {{"TitleString", "Caller title"}, {"JobName", "Proof 7"}};
  const int64_t params = wrapper->createPrinterProfileParams(settings, LightingInfo(int32_t(1)), chart, caller);
  ASSERT_NE(params, 0) << chartParamsLog().toStdString();
  const QMap<QString, QString> held = attributesOf(params);
  // TitleString is left out here because the caller's value replaces the chart's; it is checked by
  // itself below.
  for (auto it = chartPairs.cbegin(); it != chartPairs.cend(); ++it)
    if (it.key() != "TitleString")
      EXPECT_EQ(held.value(it.key()), it.value()) << it.key().toStdString();
  EXPECT_EQ(held.value("TitleString"), "Caller title");
  EXPECT_EQ(held.value("JobName"), "Proof 7");
  const QMap<QString, QString> settingsPairs = settings.toMap();
  for (auto it = settingsPairs.cbegin(); it != settingsPairs.cend(); ++it)
    EXPECT_EQ(held.value(it.key()), it.value()) << it.key().toStdString();
  // The white point is stored as text with four decimals, so an L of 93 reads 93.0000.
  EXPECT_EQ(held.value("ProfileWhitePoint_L"), "93.0000");
  releaseParams(params);

  // Without a caller's map: exactly the settings' and the chart's pairs.
  const int64_t plain = wrapper->createPrinterProfileParams(settings, LightingInfo(int32_t(1)), chart);
  ASSERT_NE(plain, 0);
  // The settings' pairs go in first and the chart's are inserted over them, so the chart wins a
  // shared key. Comparing whole maps also catches a pair that neither source supplied, which the
  // lookups above would miss.
  QMap<QString, QString> expected = settingsPairs;
  for (auto it = chartPairs.cbegin(); it != chartPairs.cend(); ++it)
    expected.insert(it.key(), it.value());
  EXPECT_EQ(attributesOf(plain), expected);
  releaseParams(plain);
}

// A chart without extra inks leaves the names the settings gave.
TEST(ChartPrinterProfileParams, ChartWithoutExtraInksKeepsTheSettingsNames) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  ProfileSettingsInfo settings;
  fillCmykPlusTwo(settings, wrapper);
  TestChartInfo chart;
  // A plain colour space with no extra inks, while the settings still describe two.
  chart.colorSpace = 1;
  const int64_t params = wrapper->createPrinterProfileParams(settings, LightingInfo(int32_t(1)), chart);
  ASSERT_NE(params, 0);
  const QString text = paramsText(params);
  EXPECT_TRUE(text.contains(">Orange<")) << text.toStdString();
  EXPECT_TRUE(text.contains(">Green<"));
  releaseParams(params);
}

// A refused setting or an unusable light: no params, the failure logged
// with the step that refused and the operation's own line.
TEST(ChartPrinterProfileParams, RefusedSettingsOrLightGiveNone) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  // One way to make the creation fail: a change to otherwise usable settings, the light to pass,
  // and the log text naming the step that refuses.
  struct Case {
    const char* name;
    std::function<void(ProfileSettingsInfo&)> prepare;
    LightingInfo light;
    const char* stepLine;
  };
  // Each case spoils a single input. The first has a usable light but an embedded version of 5;
  // the second keeps the settings as they are and passes a light built without arguments.
  const Case cases[] = {
      {"refused embedded version", [](ProfileSettingsInfo& s) { s.setEmbeddedProfileVersion(5); },
       LightingInfo(int32_t(1)), "Error calling KvProfilePrinterParamsSetEmbeddedProfileVersion()"},
      {"no viewing light", [](ProfileSettingsInfo&) {}, LightingInfo(), "Error calling createViewingEnvRef()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileSettingsInfo settings;
    settings.setDeviceColorSpace(1);
    c.prepare(settings);
    TestChartInfo chart;
    chart.colorSpace = 1;
    // The log keeps growing across cases and tests, so only the lines added after this point are
    // examined.
    const int before = enginetest::mainLog().size();
    EXPECT_EQ(wrapper->createPrinterProfileParams(settings, c.light, chart, {{"JobName", "x"}}), 0);
    const QStringList lines = enginetest::mainLog().mid(before);
    EXPECT_TRUE(lines.join('\n').contains(c.stepLine)) << lines.join('\n').toStdString();
    // Has to stop the test here, since last() must not be called on an empty list.
    ASSERT_FALSE(lines.isEmpty());
    // The step's line may stand anywhere among the new ones, but the operation's own line must
    // close them.
    EXPECT_TRUE(lines.last().contains("Failed to create profile params ref from profile setting."))
        << lines.last().toStdString();
  }
}
