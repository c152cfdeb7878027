// Profile optimisation through the wrapper with the built engine: a printer
// profile made from a chart read on the simulated press, an optimisation
// chart drawn from it and read on the press again, the refined profile, the
// brightener (REZ) road, the progress control and a stop by the user.

#include "build/ProfileOptimization.h"
#include "engine/tests/ChartParamsTestSupport.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/Cxf3MeasurementFile.h"
#include "formats/cxf3/CxfIO.h"
#include "engine/tests/EngineTestSupport.h"
#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/LabColorValue.h"
#include "core/LightingInfo.h"
#include "core/PatchVec.h"
#include "core/UniStringHolder.h"
#include "engine/VantorSDKWrapper.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using KvCT::Patch;
using KvCT::PatchVec;

namespace {

constexpr int kOptimizationWorkflow = 7;
constexpr int kBasicPrinterWorkflow = 5;

template <typename Signature, typename... Args>
auto press(const char* name, Args... args) {
  return vdt::binder::korvelDevice().call<Signature>(name, args...);
}
template <typename Signature, typename... Args>
auto press(vdt::binder::Exported<Signature> fn, Args... args) {
  return vdt::binder::korvelDevice().call(fn, args...);
}

// What the simulated press prints for the coverage (percent) under the
// condition. `drift` below 1 is the same press on a day it printed lighter.
std::vector<double> pressSpectrum(const std::array<double, 4>& cmyk, int condition, double drift = 1.0) {
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  std::vector<double> reflectance(36, 0.0);
  press(VDT_FN(KvSimulatorPrintSpectrum), dots, int64_t(condition),
        reflectance.data());
  for (double& r : reflectance)
    r = std::pow(std::max(r, 0.0), drift);
  return reflectance;
}

cmsCIELab pressLab(const std::array<double, 4>& cmyk) {
  const double dots[4] = {cmyk[0] / 100, cmyk[1] / 100, cmyk[2] / 100, cmyk[3] / 100};
  double lab[3] = {0, 0, 0};
  press(VDT_FN(KvSimulatorPrintLab), dots, int64_t(2), lab);
  return {lab[0], lab[1], lab[2]};
}

std::array<double, 4> cmykOf(const Patch& patch) {
  KvCT::ColorValue* target = nullptr;
  std::array<double, 4> out{};
  if (!patch.targetColor(KvCT::KvCS_CMYK, target))
    return out;
  const std::vector<double> c = target->coordinates();
  for (size_t i = 0; i < 4 && i < c.size(); ++i)
    out[i] = c[i];
  return out;
}

void addPressReading(Patch& patch, int condition, double drift = 1.0) {
  chartparams::addReading(patch, eIlluminationMode(condition),
                          {new KvCT::SpectralColorValue(pressSpectrum(cmykOf(patch), condition, drift),
                                                        eDeviceCalibrationStandard(0))});
}

Patch cmykPatch(const std::array<double, 4>& cmyk) {
  Patch patch;
  patch.addTargetColor(chartparams::makeValue(KvCT::KvCS_CMYK, {cmyk[0], cmyk[1], cmyk[2], cmyk[3]}));
  return patch;
}

// The profiling chart: a grid over C, M, Y at three black levels.
QList<Patch> profilingChart(const std::vector<int>& conditions, double drift) {
  QList<Patch> patches;
  for (double k : {0.0, 50.0, 100.0})
    for (double c : {0.0, 40.0, 70.0, 100.0})
      for (double m : {0.0, 40.0, 70.0, 100.0})
        for (double y : {0.0, 40.0, 70.0, 100.0}) {
          Patch patch = cmykPatch({c, m, y, k});
          for (int condition : conditions)
            addPressReading(patch, condition, drift);
          patches << patch;
        }
  return patches;
}

// Grey references N8, N6.5, N5, N3.5 with flat readings, the M0 one a little
// above the M2 one as an instrument reads it.
QList<Patch> greyReferences() {
  QList<Patch> greys;
  for (double level : {0.6, 0.35, 0.19, 0.09}) {
    Patch patch;
    patch.addTargetColor(new KvCT::LabColorValue(level * 100, 0, 0, 1, 0));
    chartparams::addReading(patch, eIlluminationM0, {chartparams::flatSpectrum(level * 1.02)});
    chartparams::addReading(patch, eIlluminationM2, {chartparams::flatSpectrum(level)});
    greys << patch;
  }
  return greys;
}

void fillREZInfo(REZInfo& rez) {
  rez.setTitle(QStringLiteral("Grey wedge"));
  rez.setPatches(greyReferences());
  rez.setGlossLevel(1);
  rez.setN8Index(0);
  rez.setN65Index(1);
  rez.setN5Index(2);
  rez.setN35Index(3);
}

// The mean CIEDE2000 difference between what the profile predicts for the
// patches' coverage and what the press prints (M2).
double meanDeltaE(const QString& profilePath, const QList<Patch>& patches) {
  cmsHPROFILE profile = cmsOpenProfileFromFile(profilePath.toUtf8().constData(), "r");
  EXPECT_NE(profile, nullptr);
  if (!profile)
    return 1e9;
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM t =
      cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOCACHE);
  EXPECT_NE(t, nullptr);
  double sum = 0;
  for (const Patch& patch : patches) {
    std::array<double, 4> cmyk = cmykOf(patch);
    cmsCIELab predicted{};
    if (t)
      cmsDoTransform(t, cmyk.data(), &predicted, 1);
    const cmsCIELab printed = pressLab(cmyk);
    sum += cmsCIE2000DeltaE(&predicted, &printed, 1, 1, 1);
  }
  if (t)
    cmsDeleteTransform(t);
  cmsCloseProfile(lab);
  cmsCloseProfile(profile);
  return patches.isEmpty() ? 0 : sum / patches.size();
}

class WrapperOptimization : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::useBuiltEngine();
    ASSERT_TRUE(vdt::binder::vantor().available());
    ::setenv("VDT_KORVELDEVICE_LIBRARY", VDT_FRAMEWORKS_DIR "/libKorvelDevice.so", 1);
    vdt::binder::korvelDevice().reset();
    ASSERT_TRUE(vdt::binder::korvelDevice().available());
    enginetest::installTechnologyTable();
    wrapper = VantorSDKWrapper::instance();
    folder = vdt::test::makeTempFolder(QStringLiteral("optimization"));
  }

  QString file(const QString& name) const { return folder + QLatin1Char('/') + name; }

  // A printer profile built by the engine from the chart's M2 readings, with
  // the chart as version-1.1 CxF3 data: an REZ profile (brightener data and
  // the REZ creator type) when `rez` is given.
  QString buildSourceProfile(const QString& name, QList<Patch> patches, REZInfo* rez) {
    TestChartInfo chart;
    chart.colorSpace = 1;
    chart.setPatches(patches, QStringLiteral("Core"));
    std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(QString(), true, 3));
    auto* writer = static_cast<Cxf3MeasurementFile1_1*>(document.get());
    EXPECT_TRUE(writer->saveMeasurements(chart, {}));
    ProfileSettingsInfo settings;
    const LightingInfo lighting(int32_t(1));  // D50, the light the profile is judged in
    const int64_t params = rez ? wrapper->createPrinterProfileParams(settings, lighting, chart, *rez,
                                                                     rez->getAttributes())
                               : wrapper->createPrinterProfileParams(settings);
    EXPECT_NE(params, 0) << enginetest::mainLog().join(QLatin1Char('\n')).toStdString();
    int64_t err = 0;
    chartparams::engine(VDT_FN(KvProfilePrinterParamsSetEnableCxfData), params,
                        uint8_t(1), &err);
    if (rez) {
      EXPECT_TRUE(writer->addProfileParams(params));
    }

    std::vector<_KvColor*> targets, readings;
    PatchVec list(patches);
    EXPECT_TRUE(list.kvTargets(KvCT::KvCS_CMYK, targets));
    EXPECT_TRUE(Cxf3MeasurementFile::collectMeasuredColorRefs(patches, eIlluminationM2, {12, 1}, readings));
    const int64_t map = chartparams::engine(VDT_FN(KvNameValueMapCreate), &err);
    int added = 0;
    if (rez)
      wrapper->addREZCreatorType(map, &added);
    else
      wrapper->addCreatorApp(map, &added);
    EXPECT_EQ(added, 0);
    const QString path = file(name);
    UniStringHolder out(path);
    err = 0;
    const int64_t device =
        chartparams::engine(VDT_FN(KvCxf3CreateProfileAdv), document->stream(),
                            reinterpret_cast<const int64_t*>(targets.data()),
                            reinterpret_cast<const int64_t*>(readings.data()), out.handle(), int32_t(targets.size()), params, map,
                                               int64_t(0), &err);
    EXPECT_EQ(err, 0);
    EXPECT_NE(device, 0);
    chartparams::engine(VDT_FN(KvDeviceProfileRelease), device);
    chartparams::engine(VDT_FN(KvNameValueMapRelease), map);
    chartparams::releaseParams(params);
    return path;
  }

  // An optimisation chart of `count` patches drawn from the profile and read
  // on the press under the conditions.
  QList<Patch> optimizationChart(const QString& profile, int count, const std::vector<int>& conditions) {
    QList<Patch> patches;
    EXPECT_TRUE(ProfileOptimization::generateOptimizationPatchesFromProfile(profile, count, patches));
    for (Patch& patch : patches)
      for (int condition : conditions)
        addPressReading(patch, condition);
    return patches;
  }

  static void cmykChart(TestChartInfo& chart, int condition) {
    chart.colorSpace = 1;
    chart.setSelectedMeasurementCondition(condition);
  }

  VantorSDKWrapper* wrapper = nullptr;
  QString folder;
};

}  // namespace

// The whole road: a profile from a lighter day of the press, a chart drawn
// from it, read on the press as it prints now, and the refined profile,
// which predicts the new readings better than the old one did.
TEST_F(WrapperOptimization, RefinedProfilePredictsTheNewReadingsBetter) {
  const QString source = buildSourceProfile(QStringLiteral("source.icc"), profilingChart({2}, 0.85), nullptr);
  ASSERT_TRUE(QFile::exists(source));

  QList<Patch> patches = optimizationChart(source, 120, {eIlluminationM2});
  ASSERT_EQ(patches.size(), 120);

  ProfileSettingsInfo settings;
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM2);
  QString errorText;
  int err = -1;
  const QString refined = file(QStringLiteral("refined.icc"));
  ASSERT_TRUE(ProfileOptimization::optimizePrinterProfile(refined, source, settings, chart, patches, errorText,
                                                          eIlluminationM2, toWorkflowKind(kOptimizationWorkflow), err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(errorText.isEmpty());
  ASSERT_TRUE(QFile::exists(refined));

  EXPECT_EQ(wrapper->profileDeviceClass(refined), kProfileKindCmykPrinter);
  QMap<QString, QString> metaData;
  wrapper->profileMetaData(refined, metaData);
  EXPECT_EQ(metaData.value(QStringLiteral("CreatorApp")), QStringLiteral("Ondrana"));
  EXPECT_FALSE(wrapper->isREZProfile(refined));
  const QStringList log = enginetest::mainLog();
  EXPECT_EQ(log.filter(source + " Is not an REZ Profile.").size(), 1);
  // Its source carried no brightener data: the read says so and the run
  // went on.
  EXPECT_FALSE(log.filter("Failed to get REZ Params Reference (must not be an REZ profile; Error Code: ").isEmpty());

  const double before = meanDeltaE(source, patches);
  const double after = meanDeltaE(refined, patches);
  RecordProperty("meanDeltaE2000Before", QString::number(before, 'f', 3).toStdString());
  RecordProperty("meanDeltaE2000After", QString::number(after, 'f', 3).toStdString());
  EXPECT_GT(before, 1.0);
  EXPECT_LT(after, 0.7 * before) << "before " << before << " after " << after;
  // The progress control went with the run.
  EXPECT_EQ(wrapper->optimizationProgress(), -1);
}

// The engine's patches are appended after what the list holds, exactly as
// many as asked and in the engine's order.
TEST_F(WrapperOptimization, GeneratedPatchesFollowTheEnginesOrder) {
  const QString source = buildSourceProfile(QStringLiteral("gen.icc"), profilingChart({2}, 1.0), nullptr);
  QList<Patch> patches{cmykPatch({1, 2, 3, 4})};
  ASSERT_TRUE(ProfileOptimization::generateOptimizationPatchesFromProfile(source, 60, patches));
  ASSERT_EQ(patches.size(), 61);
  EXPECT_EQ(cmykOf(patches.first()), (std::array<double, 4>{1, 2, 3, 4}));

  UniStringHolder path(source);
  int64_t err = 0;
  const int64_t* colors = chartparams::engine(VDT_FN(KvOptimizedTargetCreateFromProfile), path.handle(), int32_t(60), &err);
  ASSERT_EQ(err, 0);
  const std::vector<chartparams::EngineColor> expected = chartparams::takeColors(colors, 60);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(expected[size_t(i)].colorSpace, int(KvCT::KvCS_CMYK));
    const std::array<double, 4> cmyk = cmykOf(patches[i + 1]);
    for (size_t c = 0; c < 4; ++c)
      EXPECT_DOUBLE_EQ(cmyk[c], expected[size_t(i)].coordinates[c]);
  }
}

// An REZ profile is read back (its grey patches with both readings and its
// chart attributes) and optimised from M0 and M2 readings; M0 alone is
// refused with the user's text.
TEST_F(WrapperOptimization, REZProfileTakesBothReadingsOfEveryPatch) {
  REZInfo rez;
  fillREZInfo(rez);
  const QString source =
      buildSourceProfile(QStringLiteral("rez.icc"), profilingChart({0, 2}, 0.85), &rez);
  ASSERT_TRUE(wrapper->isREZProfile(source));

  REZInfo read;
  ASSERT_TRUE(ProfileOptimization::readProfileCxfData(source, read));
  ASSERT_EQ(read.getPatches().size(), 4);
  const double kGreyLevels[4] = {0.6, 0.35, 0.19, 0.09};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    KvCT::MeasuredColorValue* m0 = nullptr;
    KvCT::MeasuredColorValue* m2 = nullptr;
    ASSERT_TRUE(read.grayPatches()[i].measuredColor(eIlluminationM0, m0));
    ASSERT_TRUE(read.grayPatches()[i].measuredColor(eIlluminationM2, m2));
    KvCT::ColorValue* value = nullptr;
    ASSERT_TRUE(m0->colorValue(KvCT::KvCS_Spectral, value));
    EXPECT_NEAR(value->coordinates().at(10), kGreyLevels[i] * 1.02, 1e-9);
    ASSERT_TRUE(m2->colorValue(KvCT::KvCS_Spectral, value));
    EXPECT_NEAR(value->coordinates().at(10), kGreyLevels[i], 1e-9);
  }
  // The REZ chart attributes come back whole.
  EXPECT_EQ(read.getAttributes(), rez.getAttributes());
  EXPECT_EQ(read.getTitle(), QStringLiteral("Grey wedge"));
  EXPECT_EQ(read.getGlossLevel(), 1);
  EXPECT_EQ(read.getN35Index(), 3);

  QList<Patch> patches = optimizationChart(source, 80, {eIlluminationM0, eIlluminationM2});
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM2);
  QString errorText;
  int err = -1;
  const QString refined = file(QStringLiteral("rez-refined.icc"));
  // The condition is not used for an REZ profile.
  ASSERT_TRUE(ProfileOptimization::optimizePrinterProfile(refined, source, settings, chart, patches, errorText, -1,
                                                          toWorkflowKind(kOptimizationWorkflow), err));
  EXPECT_EQ(err, 0);
  EXPECT_TRUE(errorText.isEmpty());
  EXPECT_TRUE(wrapper->isREZProfile(refined));
  EXPECT_EQ(enginetest::mainLog().filter(source + " Is an REZ Profile.").size(), 1);

  // M0 readings alone.
  QList<Patch> m0Only = optimizationChart(source, 60, {eIlluminationM0});
  const QString refused = file(QStringLiteral("rez-refused.icc"));
  errorText.clear();
  EXPECT_FALSE(ProfileOptimization::optimizePrinterProfile(refused, source, settings, chart, m0Only, errorText, 0,
                                                           toWorkflowKind(kOptimizationWorkflow), err));
  EXPECT_EQ(errorText, QStringLiteral("The measured data does not contain M0 and M2 measurement. To optimize an "
                                      "REZ profile, you need both."));
  EXPECT_FALSE(enginetest::mainLog()
                   .filter(" -> Failed to read UVIncluded and UVExcluded measurements. To optimize an REZ profile, "
                           "you need both.")
                   .isEmpty());
  EXPECT_FALSE(QFile::exists(refused));
  EXPECT_EQ(wrapper->optimizationProgress(), -1);
}

// Readings of a condition other than the one asked for, or none asked for:
// the user's text, the technical line, false and no file.
TEST_F(WrapperOptimization, MissingConditionIsRefused) {
  const QString source = buildSourceProfile(QStringLiteral("cond.icc"), profilingChart({2}, 1.0), nullptr);
  QList<Patch> patches = optimizationChart(source, 50, {eIlluminationM1});
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM1);
  for (int condition : {int(eIlluminationM2), -1}) {
    SCOPED_TRACE(condition);
    QString errorText;
    int err = -1;
    const QString out = file(QStringLiteral("cond-out.icc"));
    EXPECT_FALSE(ProfileOptimization::optimizePrinterProfile(out, source, settings, chart, patches, errorText,
                                                             condition, toWorkflowKind(kOptimizationWorkflow), err));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(errorText, QStringLiteral("The profile's measurement condition does not match the selected measurement "
                                        "condition. To optimize a profile the same measurement condition is "
                                        "required."));
    EXPECT_EQ(enginetest::mainLog()
                  .filter(QStringLiteral("Measurement data does not contain profile measurement condition to "
                                         "optimized [%1]")
                              .arg(condition))
                  .size(),
              1);
    EXPECT_FALSE(QFile::exists(out));
  }
}

// The chart's condition picks the colour group the engine reads the
// profile's own readings from: the profile holds M2 only, so M3 is not there;
// a condition outside 0..3 reads M2.
TEST_F(WrapperOptimization, ChartConditionSelectsTheProfilesColourGroup) {
  const QString source = buildSourceProfile(QStringLiteral("select.icc"), profilingChart({2}, 1.0), nullptr);
  QList<Patch> patches = optimizationChart(source, 50, {eIlluminationM2});
  ProfileSettingsInfo settings;
  const struct {
    int chartCondition;
    bool done;
    int err;
  } cases[] = {{2, true, 0}, {7, true, 0}, {3, false, 112}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chartCondition);
    TestChartInfo chart;
    cmykChart(chart, c.chartCondition);
    QString errorText;
    int err = -1;
    const QString out = file(QStringLiteral("select-%1.icc").arg(c.chartCondition));
    EXPECT_EQ(ProfileOptimization::optimizePrinterProfile(out, source, settings, chart, patches, errorText,
                                                          eIlluminationM2, toWorkflowKind(kOptimizationWorkflow), err),
              c.done);
    EXPECT_EQ(err, c.err);
    EXPECT_EQ(QFile::exists(out), c.done);
  }
  EXPECT_EQ(enginetest::mainLog().filter(" -> Failed calling KvProfileCreateOptimizedAdv() with Error Code 112").size(),
            1);
}

// The fifteen colour groups of version-1.1 data, in the order handed over.
TEST_F(WrapperOptimization, ColourGroupNamesOfVersionOneOneData) {
  std::unique_ptr<Cxf3MeasurementFile> document(Cxf3MeasurementFile::create(QString(), true, 3));
  const QList<QPair<QString, QString>> expected{
      {"M0MeasurementsObjectType", "M0_Measurement"},
      {"M1MeasurementsObjectType", "M1_Measurement"},
      {"M2MeasurementsObjectType", "M2_Measurement"},
      {"M3MeasurementsObjectType", "M3_Measurement"},
      {"UVMeasurementsObjectType", "M0_Measurement"},
      {"VisMeasurementsObjectType", "M2_Measurement"},
      {"M0MeasurementsSpecObjectType", "M0_Measurement_spec"},
      {"M1MeasurementsSpecObjectType", "M1_Measurement_spec"},
      {"M2MeasurementsSpecObjectType", "M2_Measurement_spec"},
      {"M3MeasurementsSpecObjectType", "M3_Measurement_spec"},
      {"REZGrayValuesObjectType", "GrayTarget"},
      {"GrayUVIncludeObjectType", "M0_Gray"},
      {"REZGrayUVExcludeObjectType", "M2_Gray"},
      {"GrayUVIncludeSpecObjectType", "M0_Gray_spec"},
      {"REZGrayUVExcludeSpecObjectType", "M2_Gray_spec"},
  };
  EXPECT_EQ(ProfileOptimization::processFileColorGroupNames(*document), expected);

  // Only version-1.1 data gets processing parameters.
  const QString source = buildSourceProfile(QStringLiteral("groups.icc"), profilingChart({2}, 1.0), nullptr);
  const int64_t params = ProfileOptimization::createProcessFileParams(source);
  EXPECT_NE(params, 0);
  chartparams::engine(VDT_FN(KvCxf3ProcessFileParamsRelease), params);

  CxfIO plain(nullptr);
  int64_t err = 0;
  const double cmyk[4] = {10, 20, 30, 40};
  const int64_t color = chartparams::engine(VDT_FN(KvColorCreate), cmyk, int32_t(4), int32_t(9), int64_t(0), &err);
  ASSERT_TRUE(plain.addColors(QStringLiteral("Target"), &color, 1, 0));
  chartparams::engine(VDT_FN(KvColorRelease), color);
  const QString older = enginetest::withCxfTag(source, plain.toText().toUtf8());
  EXPECT_EQ(ProfileOptimization::createProcessFileParams(older), 0);
  const QString bare = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  EXPECT_EQ(ProfileOptimization::createProcessFileParams(bare), 0);
}

// While the run goes on the progress reads climb within 0..100; a stop asked
// through the wrapper ends it as the user's stop: true, err 53, no file.
TEST_F(WrapperOptimization, ProgressAndStopByTheUser) {
  const QString source = buildSourceProfile(QStringLiteral("stop.icc"), profilingChart({2}, 0.85), nullptr);
  QList<Patch> patches = optimizationChart(source, 120, {eIlluminationM2});
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM2);
  EXPECT_EQ(wrapper->optimizationProgress(), -1);
  EXPECT_TRUE(wrapper->cancelProfileOptimization());

  // A run watched to its end.
  {
    std::atomic<bool> finished{false};
    bool result = false;
    int err = -1;
    QString errorText;
    const QString out = file(QStringLiteral("watched.icc"));
    std::thread run([&] {
      result = ProfileOptimization::optimizePrinterProfile(out, source, settings, chart, patches, errorText,
                                                           eIlluminationM2, toWorkflowKind(kOptimizationWorkflow), err);
      finished = true;
    });
    std::vector<int> seen;
    while (!finished) {
      const int value = wrapper->optimizationProgress();
      if (value >= 0)
        seen.push_back(value);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(err, 0);
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_GE(seen[i], 0);
      EXPECT_LE(seen[i], 100);
      if (i > 0) {
        EXPECT_GE(seen[i], seen[i - 1]);
      }
    }
    EXPECT_EQ(wrapper->optimizationProgress(), -1);
  }

  // A run stopped as soon as its control exists.
  std::atomic<bool> finished{false};
  bool result = false;
  int err = -1;
  QString errorText;
  const QString out = file(QStringLiteral("stopped.icc"));
  std::thread run([&] {
    result = ProfileOptimization::optimizePrinterProfile(out, source, settings, chart, patches, errorText,
                                                         eIlluminationM2, toWorkflowKind(kOptimizationWorkflow), err);
    finished = true;
  });
  bool stopped = false;
  while (!finished && !stopped) {
    if (wrapper->optimizationProgress() >= 0)
      stopped = wrapper->cancelProfileOptimization();
    else
      std::this_thread::yield();
  }
  run.join();
  ASSERT_TRUE(stopped) << "the run ended before its control could be stopped";
  EXPECT_TRUE(result);
  EXPECT_EQ(err, 53);
  EXPECT_FALSE(QFile::exists(out));
  const QStringList log = enginetest::mainLog();
  EXPECT_EQ(log.filter("Sending <Cancel profile optimization> command successful").size(), 1);
  EXPECT_EQ(log.filter("KvProfileCreateOptimizedAdv() canceled by user. 53").size(), 1);
  EXPECT_EQ(wrapper->optimizationProgress(), -1);
}

// The settings' white point goes into the refined profile, except in the
// basic workflow or when the settings carry none.
TEST_F(WrapperOptimization, WhitePointFollowsWorkflowAndSettings) {
  const QString source = buildSourceProfile(QStringLiteral("white.icc"), profilingChart({2}, 1.0), nullptr);
  QList<Patch> patches = optimizationChart(source, 50, {eIlluminationM2});
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM2);
  const struct {
    int workflow;
    int whitePointType;
    bool written;
  } cases[] = {{kOptimizationWorkflow, 1, true}, {kBasicPrinterWorkflow, 1, false}, {kOptimizationWorkflow, 0, false}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(index);
    ProfileSettingsInfo settings;
    settings.whitePointType = c.whitePointType;
    settings.whitePoint = KvCT::LabColorValue(91.0, 1.5, -4.0, 1, 0);
    const QString out = file(QStringLiteral("white-%1.icc").arg(index++));
    QString errorText;
    int err = -1;
    ASSERT_TRUE(ProfileOptimization::optimizePrinterProfile(out, source, settings, chart, patches, errorText,
                                                            eIlluminationM2, toWorkflowKind(c.workflow), err));
    KvCT::LabColorValue white;
    ASSERT_TRUE(wrapper->getProfileWhitePoint(out, white));
    const std::vector<double> lab = white.coordinates();
    const bool isSettings = std::abs(lab[0] - 91.0) < 0.05 && std::abs(lab[1] - 1.5) < 0.05 &&
                            std::abs(lab[2] + 4.0) < 0.05;
    EXPECT_EQ(isSettings, c.written) << lab[0] << " " << lab[1] << " " << lab[2];
  }
}

// Bad input: an empty list, a missing or foreign profile, and a profile
// without CxF3 data.
TEST_F(WrapperOptimization, BadInputIsAnsweredWithoutAFile) {
  ProfileSettingsInfo settings;
  TestChartInfo chart;
  cmykChart(chart, eIlluminationM2);
  QString errorText;
  int err = -1;
  const int linesBefore = enginetest::mainLog().size();
  EXPECT_FALSE(ProfileOptimization::optimizePrinterProfile(file("empty.icc"), file("none.icc"), settings, chart, {},
                                                           errorText, eIlluminationM2,
                                                           toWorkflowKind(kOptimizationWorkflow), err));
  EXPECT_EQ(err, 27);
  EXPECT_EQ(enginetest::mainLog().size(), linesBefore);

  const QString missing = file(QStringLiteral("missing.icc"));
  QList<Patch> patches;
  EXPECT_FALSE(ProfileOptimization::generateOptimizationPatchesFromProfile(missing, 60, patches));
  EXPECT_TRUE(patches.isEmpty());
  EXPECT_FALSE(enginetest::mainLog()
                   .filter("VantorSDKWrapper::generateOptimizationPatchesFromProfile(): "
                           "KvOptimizedTargetCreateFromProfile() failed. Error=")
                   .isEmpty());

  REZInfo rez;
  EXPECT_FALSE(ProfileOptimization::readProfileCxfData(missing, rez));
  EXPECT_FALSE(rez.hasPatches());
  EXPECT_EQ(enginetest::mainLog().filter("Failed to extract cxf data from the profile - " + missing).size(), 1);
  const QString bare = enginetest::writeProfile(cmsSigOutputClass, cmsSigCmykData);
  EXPECT_FALSE(ProfileOptimization::readProfileCxfData(bare, rez));
  EXPECT_FALSE(rez.hasPatches());

  // Readings of a profile that is not there: the engine's code comes back.
  QList<Patch> measured{cmykPatch({10, 20, 30, 0}), cmykPatch({0, 0, 0, 0})};
  for (Patch& patch : measured)
    addPressReading(patch, eIlluminationM2);
  err = -1;
  const QString out = file(QStringLiteral("from-missing.icc"));
  EXPECT_FALSE(ProfileOptimization::optimizePrinterProfile(
      out, missing, settings, chart, measured, errorText, eIlluminationM2, toWorkflowKind(kOptimizationWorkflow), err));
  EXPECT_NE(err, 0);
  EXPECT_FALSE(enginetest::mainLog()
                   .filter(QStringLiteral(" -> Failed calling KvProfileCreateOptimizedAdv() with Error Code %1").arg(err))
                   .isEmpty());
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(wrapper->optimizationProgress(), -1);
}
