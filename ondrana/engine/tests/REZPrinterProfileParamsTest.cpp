// Printer-profile parameters with brightener (REZ) data: the REZ record's
// grey patches and attributes and the chart's readings with and without
// ultraviolet, as the engine receives them.

#include "engine/tests/ChartParamsTestSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

#include <functional>

using namespace chartparams;

namespace {

// Target lightness of the grey patches by position; fillREZ hands out its four indexes in this
// same order.
constexpr double kGrayL[] = {90, 65, 50, 35};

// M2 lies 0.02 below M0 for each chart patch, for example 0.35 and 0.33 at index 3, so readings
// that were swapped or moved by one patch fail the comparison.
double chartM0Level(int i) { return 0.05 + 0.1 * i; }
double chartM2Level(int i) { return 0.03 + 0.1 * i; }
// The grey levels fall from 0.8 to 0.2 in M0, with M2 lower by 0.03. None of them equals a chart
// level, so grey and chart data cannot be mistaken for each other.
double grayM0Level(int i) { return 0.8 - 0.2 * i; }
double grayM2Level(int i) { return 0.77 - 0.2 * i; }

// Six CMYK patches read in M0 and M2.
QList<KvCT::Patch> measuredChartPatches() {
  QList<KvCT::Patch> patches;
  for (int i = 0; i < 6; ++i)
    patches << readPatch(makeValue(KvCT::KvCS_CMYK, {10.0 * i, 0, 0, 0}), chartM0Level(i), chartM2Level(i));
  return patches;
}

QList<KvCT::Patch> grayPatches() {
  QList<KvCT::Patch> patches;
  // The targets are neutral, with a and b at 0, so the lightness alone identifies a patch.
  for (int i = 0; i < 4; ++i)
    patches << readPatch(makeValue(KvCT::KvCS_Lab, {kGrayL[i], 0, 0}), grayM0Level(i), grayM2Level(i));
  return patches;
}

void fillChart(TestChartInfo& chart, const QList<KvCT::Patch>& patches) {
  chart.setTitle(QStringLiteral("Brightener chart"));
  // The same value that runREZ gives the settings as device colour space.
  chart.colorSpace = 1;
  chart.setPatches(patches, QStringLiteral("Core"));
}

// The indexes point into the grey list, so they depend on the order in grayPatches. They are set
// even when the list passed in is empty.
void fillREZ(REZInfo& rez, const QList<KvCT::Patch>& grays) {
  rez.setTitle(QStringLiteral("Gray wedge"));
  rez.setGlossLevel(1);
  rez.setN8Index(0);
  rez.setN65Index(1);
  rez.setN5Index(2);
  rez.setN35Index(3);
  rez.setPatches(grays);
}

// The params are a handle in which 0 means failure. A test that gets another value has to release
// it with releaseParams when it is done.
struct REZRun {
  int64_t params = 0;
  QStringList newLogLines;
};

REZRun runREZ(TestChartInfo& chart, const REZInfo& rez) {
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  // Counted right before the call, so that the lines kept in the result are those of this call
  // alone.
  const int before = enginetest::mainLog().size();
  REZRun run;
  // The cast picks the integer form of LightingInfo; the document test passes a double, which is
  // read back as a daylight temperature.
  run.params = VantorSDKWrapper::instance()->createPrinterProfileParams(settings, LightingInfo(int32_t(1)), chart, rez,
                                                                       {{"JobName", "Brightener proof"}});
  run.newLogLines = enginetest::mainLog().mid(before);
  return run;
}

} // namespace

// Grey patches go as target, M2, M0 and come back as target, M0, M2; the
// chart's readings as M0, M2 in chart order; the REZ attributes with them.
TEST(REZPrinterProfileParams, ParamsCarryGreyPatchesChartReadingsAndAttributes) {
  enginetest::useBuiltEngine();
  TestChartInfo chart;
  fillChart(chart, measuredChartPatches());
  REZInfo rez;
  fillREZ(rez, grayPatches());

  const REZRun run = runREZ(chart, rez);
  // The new log lines are shown on failure, as they hold the reason for a 0.
  ASSERT_NE(run.params, 0) << run.newLogLines.join('\n').toStdString();
  const REZData data = rezDataOf(run.params);
  ASSERT_TRUE(data.present);
  // The sizes are asserted first because the loops index these lists directly.
  ASSERT_EQ(data.grayTargets.size(), 4u);
  ASSERT_EQ(data.grayM0.size(), 4u);
  ASSERT_EQ(data.grayM2.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The engine's number for the Lab target is 1, and for the spectral readings below it is 12.
    EXPECT_EQ(data.grayTargets[i].colorSpace, 1);
    EXPECT_DOUBLE_EQ(data.grayTargets[i].coordinates.at(0), kGrayL[i]);
    EXPECT_EQ(data.grayM0[i].colorSpace, 12);
    // The spectra are flat, so one band is enough to recognise a level: band 10 here, band 0 for
    // the chart values.
    EXPECT_DOUBLE_EQ(data.grayM0[i].coordinates.at(10), grayM0Level(int(i)));
    EXPECT_EQ(data.grayM2[i].colorSpace, 12);
    EXPECT_DOUBLE_EQ(data.grayM2[i].coordinates.at(10), grayM2Level(int(i)));
  }
  ASSERT_EQ(data.chartM0.size(), 6u);
  ASSERT_EQ(data.chartM2.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(data.chartM0[i].coordinates.at(0), chartM0Level(int(i)));
    EXPECT_DOUBLE_EQ(data.chartM2[i].coordinates.at(0), chartM2Level(int(i)));
  }

  const QString text = paramsText(run.params);
  const QMap<QString, QString> rezPairs = rez.getAttributes();
  ASSERT_FALSE(rezPairs.isEmpty());
  // The pairs are searched from the REZ part onwards, so an equal pair held among the ordinary
  // attributes before it does not count. A miss gives -1, which fails the comparison with
  // rezStart.
  const int rezStart = text.indexOf("REZ");
  ASSERT_GE(rezStart, 0) << text.toStdString();
  for (auto it = rezPairs.cbegin(); it != rezPairs.cend(); ++it)
    EXPECT_GT(text.indexOf(QStringLiteral("Name=\"%1\" Value=\"%2\"").arg(it.key(), it.value()), rezStart), rezStart)
        << it.key().toStdString();

  // The ordinary parameters stay: they read back, with the chart's and the
  // caller's attributes.
  ProfileSettingsInfo back;
  ASSERT_TRUE(VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(run.params, back, false));
  EXPECT_EQ(back.deviceColorSpace(), 1);
  const QMap<QString, QString> held = attributesOf(run.params);
  EXPECT_EQ(held.value("JobName"), "Brightener proof");
  EXPECT_EQ(held.value("TitleString"), chart.getAttributes().value("TitleString"));
  EXPECT_TRUE(run.newLogLines.isEmpty()) << run.newLogLines.join('\n').toStdString();
  // Comes last, since the text, the settings and the attributes above are all read through the
  // handle.
  releaseParams(run.params);
}

// No grey patches is not an error: the REZ data is still present, with empty targets and all six
// chart readings. An empty chart, by contrast, drops the REZ data altogether.
TEST(REZPrinterProfileParams, EmptyGreyListStillAttachesTheChartReadings) {
  enginetest::useBuiltEngine();
  TestChartInfo chart;
  fillChart(chart, measuredChartPatches());
  REZInfo rez;
  fillREZ(rez, {});

  const REZRun run = runREZ(chart, rez);
  ASSERT_NE(run.params, 0);
  const REZData data = rezDataOf(run.params);
  ASSERT_TRUE(data.present);
  EXPECT_TRUE(data.grayTargets.empty());
  EXPECT_EQ(data.chartM0.size(), 6u);
  EXPECT_EQ(data.chartM2.size(), 6u);
  releaseParams(run.params);
}

// A chart that is not fully read in M0 and M2 gives params without REZ data,
// quietly.
TEST(REZPrinterProfileParams, ChartWithoutBothReadingsGivesParamsWithoutREZ) {
  enginetest::useBuiltEngine();
  struct Case {
    const char* name;
    // Functions rather than lists, so each case builds its patches when its turn comes.
    std::function<QList<KvCT::Patch>()> patches;
  };
  const Case cases[] = {
      {"one patch without M2",
       [] {
         QList<KvCT::Patch> patches = measuredChartPatches();
         // A level of -1 leaves that reading out of the patch. The other five patches stay
         // complete, so one gap is enough to lose the REZ data.
         patches[3] = readPatch(makeValue(KvCT::KvCS_CMYK, {0, 30, 0, 0}), 0.4, -1);
         return patches;
       }},
      {"one patch without M0",
       [] {
         QList<KvCT::Patch> patches = measuredChartPatches();
         patches[0] = readPatch(makeValue(KvCT::KvCS_CMYK, {0, 30, 0, 0}), -1, 0.4);
         return patches;
       }},
      {"empty chart", [] { return QList<KvCT::Patch>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestChartInfo chart;
    fillChart(chart, c.patches());
    REZInfo rez;
    fillREZ(rez, grayPatches());
    const REZRun run = runREZ(chart, rez);
    // The params must still be usable here. A gap in a chart reading only leaves out the REZ data,
    // whereas the same gap in a grey patch makes the whole call fail.
    ASSERT_NE(run.params, 0);
    EXPECT_FALSE(rezDataOf(run.params).present);
    EXPECT_TRUE(run.newLogLines.isEmpty()) << run.newLogLines.join('\n').toStdString();
    ProfileSettingsInfo back;
    EXPECT_TRUE(VantorSDKWrapper::instance()->populatePrinterProfileSettingsWithProfileParams(run.params, back, false));
    releaseParams(run.params);
  }
}

// Of a reading's values, the first in the print-measurement spaces (spectral,
// L*a*b*) in the reading's own order goes to the engine.
TEST(REZPrinterProfileParams, FirstPrintMeasurementValueOfAReadingGoesToTheEngine) {
  enginetest::useBuiltEngine();
  QList<KvCT::Patch> grays;
  KvCT::Patch gray;
  gray.addTargetColor(makeValue(KvCT::KvCS_Lab, {80, 0, 0}));
  // Both values are acceptable, so the order decides: Lab comes first and is sent, and the
  // spectrum of 0.7 is not.
  addReading(gray, eIlluminationM0, {makeValue(KvCT::KvCS_Lab, {81, 1, -4}), flatSpectrum(0.7)});
  // XYZ comes first but is not a print-measurement space, so it is passed over and the spectrum of
  // 0.68 is sent. M0 and M2 of one patch can thus arrive in different spaces.
  addReading(gray, eIlluminationM2, {makeValue(KvCT::KvCS_XYZ, {50, 52, 40}), flatSpectrum(0.68)});
  grays << gray;
  TestChartInfo chart;
  fillChart(chart, measuredChartPatches());
  REZInfo rez;
  fillREZ(rez, grays);

  const REZRun run = runREZ(chart, rez);
  ASSERT_NE(run.params, 0) << run.newLogLines.join('\n').toStdString();
  const REZData data = rezDataOf(run.params);
  ASSERT_EQ(data.grayM0.size(), 1u);
  EXPECT_EQ(data.grayM0[0].colorSpace, 1);
  EXPECT_DOUBLE_EQ(data.grayM0[0].coordinates.at(0), 81);
  EXPECT_EQ(data.grayM2[0].colorSpace, 12);
  EXPECT_DOUBLE_EQ(data.grayM2[0].coordinates.at(0), 0.68);
  releaseParams(run.params);
}

// What the operation cannot use: none comes back and one information line
// tells why.
TEST(REZPrinterProfileParams, UnusableRecordsGiveNoneWithTheReason) {
  enginetest::useBuiltEngine();
  using Patches = QList<KvCT::Patch>;
  struct Case {
    const char* name;
    std::function<Patches()> grays;
    std::function<Patches()> chartPatches;
    bool refusedSettings;
    const char* text;
  };
  // Gives a reading that exists but holds nothing the engine is sent, which separates the
  // "colorValue failed" cases from the "lookup failed" ones.
  const auto xyzOnly = [](double y) { return makeValue(KvCT::KvCS_XYZ, {y, y, y}); };
  const Case cases[] = {
      {"grey patch without target",
       [] { Patches p = grayPatches(); p[1] = readPatch(nullptr, 0.5, 0.48); return p; },
       measuredChartPatches, false, "VantorSDKWrapper::createPrinterProfileParams(): targetColor() failed."},
      {"grey patch without M0",
       [] { Patches p = grayPatches(); p[2] = readPatch(makeValue(KvCT::KvCS_Lab, {50, 0, 0}), -1, 0.3); return p; },
       measuredChartPatches, false, "VantorSDKWrapper::createPrinterProfileParams(): gray M0 lookup failed."},
      {"grey M0 without a print-measurement value",
       [xyzOnly] {
         Patches p = grayPatches();
         // Built without M0 and then given one that holds only XYZ. M2 is valid, so the M0 value
         // is the only thing wrong with the patch.
         KvCT::Patch patch = readPatch(makeValue(KvCT::KvCS_Lab, {50, 0, 0}), -1, 0.3);
         addReading(patch, eIlluminationM0, {xyzOnly(20)});
         p[0] = patch;
         return p;
       },
       measuredChartPatches, false, "VantorSDKWrapper::createPrinterProfileParams(): gray M0 colorValue failed."},
      {"grey patch without M2",
       [] { Patches p = grayPatches(); p[3] = readPatch(makeValue(KvCT::KvCS_Lab, {35, 0, 0}), 0.1, -1); return p; },
       measuredChartPatches, false, "VantorSDKWrapper::createPrinterProfileParams(): gray M2 lookup failed."},
      {"grey M2 without a print-measurement value",
       [xyzOnly] {
         Patches p = grayPatches();
         // M0 has to be valid here, or the reason logged would be about M0 instead of M2.
         KvCT::Patch patch = readPatch(makeValue(KvCT::KvCS_Lab, {50, 0, 0}), 0.3, -1);
         addReading(patch, eIlluminationM2, {xyzOnly(20)});
         p[0] = patch;
         return p;
       },
       measuredChartPatches, false, "VantorSDKWrapper::createPrinterProfileParams(): gray M2 colorValue failed."},
      {"chart M0 without a print-measurement value", grayPatches,
       [xyzOnly] {
         Patches p = measuredChartPatches();
         // The patch does have both readings, so the chart counts as fully read and the call goes
         // on to fail at the value. With no M0 at all, the REZ data would just be left out
         // quietly.
         KvCT::Patch patch = readPatch(makeValue(KvCT::KvCS_CMYK, {0, 0, 50, 0}), -1, 0.2);
         addReading(patch, eIlluminationM0, {xyzOnly(30)});
         p[4] = patch;
         return p;
       },
       false, "VantorSDKWrapper::createPrinterProfileParams(): M0 colorValue failed."},
      {"chart M2 without a print-measurement value", grayPatches,
       [xyzOnly] {
         Patches p = measuredChartPatches();
         // The same with the roles exchanged: M0 is good and M2 holds only XYZ.
         KvCT::Patch patch = readPatch(makeValue(KvCT::KvCS_CMYK, {0, 0, 50, 0}), 0.2, -1);
         addReading(patch, eIlluminationM2, {xyzOnly(30)});
         p[5] = patch;
         return p;
       },
       false, "VantorSDKWrapper::createPrinterProfileParams(): M2 colorValue failed."},
      {"refused settings", grayPatches, measuredChartPatches, true,
       "Failed to create profile params ref from profile setting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestChartInfo chart;
    fillChart(chart, c.chartPatches());
    REZInfo rez;
    fillREZ(rez, c.grays());
    ProfileSettingsInfo settings;
    settings.setDeviceColorSpace(1);
    // The records are good in this case; only the profile version in the settings is refused.
    if (c.refusedSettings)
      settings.setEmbeddedProfileVersion(5);
    const int before = enginetest::mainLog().size();
    // With 0 returned there is no handle to release.
    EXPECT_EQ(VantorSDKWrapper::instance()->createPrinterProfileParams(settings, LightingInfo(int32_t(1)), chart, rez),
              0);
    const QStringList lines = enginetest::mainLog().mid(before);
    // Other lines may come before the reason, so just one line is required and the last one is
    // examined.
    ASSERT_FALSE(lines.isEmpty());
    // The reason comes last, as an information line naming where it arose.
    EXPECT_TRUE(lines.last().startsWith("INFO")) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral(" -> ") + c.text)) << lines.last().toStdString();
  }
}

// The seam of the documents: REZ params written into a CxF3 document and
// read back give the settings, the light and the brightener data sent.
TEST(REZPrinterProfileParams, GreyPatchesAndSettingsSurviveADocument) {
  enginetest::useBuiltEngine();
  VantorSDKWrapper* wrapper = VantorSDKWrapper::instance();
  TestChartInfo chart;
  fillChart(chart, measuredChartPatches());
  REZInfo rez;
  fillREZ(rez, grayPatches());
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setTotalInkLimit(310);
  settings.setSaturation(58);
  settings.setChromaticAdaptation(1);
  // The daylight form of the light, so that a temperature has to survive the document as well.
  const int64_t params = wrapper->createPrinterProfileParams(settings, LightingInfo(6000.0), chart, rez);
  ASSERT_NE(params, 0);

  // The document gives back a handle of its own. The first one is released at once, so what
  // follows can only come from the data read back, and each handle is released once.
  const int64_t read = paramsThroughDocument(params);
  releaseParams(params);
  ASSERT_NE(read, 0);
  ProfileSettingsInfo back;
  ASSERT_TRUE(wrapper->populatePrinterProfileSettingsWithProfileParams(read, back, false));
  EXPECT_EQ(back.deviceColorSpace(), 1);
  EXPECT_DOUBLE_EQ(back.totalInkLimit(), 310);
  EXPECT_DOUBLE_EQ(back.saturation(), 58);
  EXPECT_EQ(back.chromaticAdaptation(), 1);
  LightingInfo light;
  ASSERT_TRUE(wrapper->viewingIlluminantFromParams(read, light));
  EXPECT_EQ(light.kind(), LightingInfo::kDaylight);
  // Numbers that went through the document are compared with a small tolerance instead of exactly.
  EXPECT_NEAR(light.colorTemperature(), 6000, 1e-6);
  EXPECT_EQ(attributesOf(read).value("TitleString"), chart.getAttributes().value("TitleString"));

  const REZData data = rezDataOf(read);
  ASSERT_TRUE(data.present);
  ASSERT_EQ(data.grayTargets.size(), 4u);
  ASSERT_EQ(data.grayM0.size(), 4u);
  ASSERT_EQ(data.grayM2.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(data.grayTargets[i].coordinates.at(0), kGrayL[i], 1e-9);
    // Band 20 this time, further along the same flat spectrum.
    EXPECT_NEAR(data.grayM0[i].coordinates.at(20), grayM0Level(int(i)), 1e-9);
    EXPECT_NEAR(data.grayM2[i].coordinates.at(20), grayM2Level(int(i)), 1e-9);
  }
  // For the chart readings only the number is checked after the round trip; their levels are
  // compared in the first test.
  EXPECT_EQ(data.chartM0.size(), 6u);
  EXPECT_EQ(data.chartM2.size(), 6u);
  releaseParams(read);
}
