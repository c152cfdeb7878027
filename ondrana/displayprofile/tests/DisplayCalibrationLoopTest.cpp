// A display calibrated in a closed loop: the options record makes the
// engine's parameters, the engine's profile object proposes both passes, a
// simulated colorimeter reads each target painted full screen on the
// virtual "DDC Panel" (native 7100 K, 180 cd/m2, gammas 2.35 / 2.20 / 2.05),
// the object builds and saves the profile with the run's measurements as
// CxF3 text, and the panel, given the profile's curves, is measured again.

#include "displayprofile/tests/PanelLoopSupport.h"
#include "ExportedFunctions.h"
#include "engine/DisplayEngineParams.h"

#include "core/ProfilesDirectory.h"
#include "formats/cxf3/Cxf3DisplayMeasurementFile.h"
#include "build/DisplayProfileWrapper.h"
#include "engine/VantorSDKWrapper.h"
#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <numeric>

namespace {

using namespace panelloop;

struct Plan {
  int chartType;
  int initial, grid;
  double mean, max;
};

// What a run leaves: the saved profiles (matrix and table) and the readings
// of 200 random colours through the curves.
struct Results {
  QString matrixPath, tablePath;
  std::vector<Vec3> rgb, measured;
  Vec3 white{}, black{};
};

class DisplayCalibrationLoop : public PanelMeasuringTest {
 protected:
  // Both passes, the build and the save of both profile types, the curves
  // applied, and 200 random colours read through them.
  Results run(int chartType, double noise) {
    Results r;
    KvSimulatorSetNoise(noise);
    DisplayProfileOptionsInfo matrixOptions, tableOptions;
    setTargets(matrixOptions, chartType, 1);
    setTargets(tableOptions, chartType, 0);
    const int64_t params = DisplayEngineParams::createProfileParams(matrixOptions, WorkflowKind::DisplayProfile);
    const int64_t tableParams = DisplayEngineParams::createProfileParams(tableOptions, WorkflowKind::DisplayProfile);
    EXPECT_NE(params, 0);
    int64_t err = -1;
    const int64_t object =
        engine().call(VDT_FN(KvDisplayProfileObjectRefCreate), params, &err);
    EXPECT_EQ(err, 0);
    DisplayMeasurementInfo store;
    measurePass(object, 0, store);
    measurePass(object, 1, store);
    EXPECT_TRUE(nextPass(object).empty());
    const QString cxf = Cxf3DisplayMeasurementFile::serializeDisplayMeasurementsToCxf(store, params);
    EXPECT_FALSE(cxf.isEmpty());
    r.matrixPath = dir.filePath(QString("matrix-%1.icc").arg(chartType));
    r.tablePath = dir.filePath(QString("table-%1.icc").arg(chartType));
    EXPECT_TRUE(DisplayProfileWrapper::buildProfile(object));
    EXPECT_TRUE(DisplayProfileWrapper::saveProfile(object, cxf, r.matrixPath));
    EXPECT_EQ((engine().call(VDT_FN(KvDisplayProfileObjectModifyParameters), object,
                             tableParams)),
              0);
    EXPECT_TRUE(DisplayProfileWrapper::buildProfile(object));
    EXPECT_TRUE(DisplayProfileWrapper::saveProfile(object, cxf, r.tablePath));
    engine().call(VDT_FN(KvDisplayProfileObjectRefRelease), object);
    engine().call(VDT_FN(KvProfileDisplayParamsRelease), params);
    engine().call(VDT_FN(KvProfileDisplayParamsRelease), tableParams);
    lastCxf = cxf;

    applyCurves(r.matrixPath);
    r.white = read({255, 255, 255});
    r.black = read({0, 0, 0});
    uint32_t seed = 20261219;
    for (int i = 0; i < 200; ++i) {
      Vec3 rgb{};
      for (double& v : rgb) {
        seed = seed * 1664525u + 1013904223u;
        v = double((seed >> 8) % 256);
      }
      r.rgb.push_back(rgb);
      r.measured.push_back(read(rgb));
    }
    KvSimulatorSetNoise(0);
    return r;
  }

  std::pair<double, double> accuracy(const QString& path, const Results& r) {
    return profileAccuracy(path, r.rgb, r.measured, r.white[1]);
  }

  QString lastCxf;
};

}  // namespace

TEST_F(DisplayCalibrationLoop, TheMediumPlanReachesItsTargetsAndTheProfileCarriesTheRun) {
  const Results r = run(1, 0);
  // White: D65 at 120 cd/m2.
  EXPECT_LE(deltaUv(r.white, 0.3127, 0.3290), 0.002);
  EXPECT_NEAR(r.white[1], 120, 1.2);
  double ratio = 0;
  int64_t err = -1;
  const int64_t path = engine().call(VDT_FN(KvUniStringCreate), r.matrixPath.toUtf8().constData());
  ASSERT_TRUE((engine().call(VDT_FN(KvProfileGetContrastRatio), path, &ratio, &err)));
  EXPECT_NEAR(ratio, 300, 6);
  EXPECT_NEAR(r.white[1] / r.black[1], 300, 9);
  // The grey steps of the verification ramp on the tone target: gamma 2.2
  // from the 300:1 black to the D65 white.
  const Vec3 white = {kD65[0] * 120, 120, kD65[2] * 120};
  for (int level : {0, 17, 34, 47, 67, 87, 107, 128, 146, 166, 186, 206, 221, 238, 247, 255}) {
    const double Y = 0.4 + (120 - 0.4) * std::pow(level / 255.0, 2.2);
    const Vec3 target{kD65[0] * Y, Y, kD65[2] * Y};
    const Vec3 got = read({double(level), double(level), double(level)});
    EXPECT_LE(deltaE2000(labOf(got, white), labOf(target, white)), 1.0) << level;
  }
  // The profile opens in LittleCMS with its tags and the run's text.
  cmsHPROFILE h = cmsOpenProfileFromFile(r.matrixPath.toLocal8Bit().constData(), "r");
  ASSERT_NE(h, nullptr);
  for (cmsTagSignature tag : {cmsSigLuminanceTag, cmsSigChromaticAdaptationTag, cmsSigVcgtTag, cmsSigMetaTag})
    EXPECT_TRUE(cmsIsTag(h, tag)) << std::hex << tag;
  const auto* meta = static_cast<cmsHANDLE>(cmsReadTag(h, cmsSigMetaTag));
  ASSERT_NE(meta, nullptr);
  bool creator = false;
  for (const cmsDICTentry* e = cmsDictGetEntryList(const_cast<cmsHANDLE>(meta)); e; e = cmsDictNextEntry(e))
    creator = creator || std::wstring(e->Name) == L"CreatorApp";
  EXPECT_TRUE(creator);
  const cmsTagSignature cxfTag = static_cast<cmsTagSignature>(0x43784620);
  const cmsUInt32Number n = cmsReadRawTag(h, cxfTag, nullptr, 0);
  ASSERT_GT(n, 12u);
  std::vector<char> raw(n);
  cmsReadRawTag(h, cxfTag, raw.data(), n);
  EXPECT_EQ(QByteArray(raw.data() + 12, int(n - 12)), lastCxf.toUtf8());
  cmsCloseProfile(h);
  engine().call(VDT_FN(KvUniStringRelease), path);

  // Installed, the profile is the display's, and the panel is listed by its
  // maker and serial number.
  const int64_t installPath =
      engine().call(VDT_FN(KvUniStringCreate), r.matrixPath.toUtf8().constData());
  err = -1;
  EXPECT_TRUE((engine().call(VDT_FN(KvInstallActivateDisplayProfile), installPath, 0,
                             &err)));
  EXPECT_EQ(err, 0);
  engine().call(VDT_FN(KvUniStringRelease), installPath);
  QTemporaryDir resources, data;
  const QString installed = ProfilesDirectory(resources.path(), data.path()).defaultDisplayProfile(0);
  ASSERT_FALSE(installed.isEmpty());
  QFile a(installed), b(r.matrixPath);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), b.readAll());
  VmIdentityInfo identity{};
  ASSERT_EQ(VmIdentity(0, &identity), VM_OK);
  const QList<DisplayInfo> displays = VantorSDKWrapper::instance()->displayList();
  ASSERT_FALSE(displays.isEmpty());
  EXPECT_EQ(displays[0].serialNumber, QString::fromUtf8(identity.serial));
  EXPECT_TRUE(displays[0].manufacturerId.contains(QString::fromUtf8(identity.maker)) ||
              displays[0].name.contains(QString::fromUtf8(identity.maker)))
      << displays[0].manufacturerId.toStdString() << " / " << displays[0].name.toStdString();

  const auto [matrixMean, matrixMax] = accuracy(r.matrixPath, r);
  const auto [tableMean, tableMax] = accuracy(r.tablePath, r);
  EXPECT_LE(matrixMean, 0.5);
  EXPECT_LE(matrixMax, 1.5);
  EXPECT_LE(tableMean, 0.5);
  EXPECT_LE(tableMax, 1.5);
  RecordProperty("matrixMean", std::to_string(matrixMean));
  std::printf("medium plan: matrix %.3f / %.3f, table %.3f / %.3f\n", matrixMean, matrixMax, tableMean, tableMax);
}

TEST_F(DisplayCalibrationLoop, TheSmallAndLargePlansPredictTheDisplay) {
  for (const Plan plan : {Plan{0, 11, 4, 0.8, 2.0}, Plan{2, 27, 7, 0.4, 1.2}}) {
    const Results r = run(plan.chartType, 0);
    for (const QString& path : {r.matrixPath, r.tablePath}) {
      const auto [mean, max] = accuracy(path, r);
      EXPECT_LE(mean, plan.mean) << path.toStdString();
      EXPECT_LE(max, plan.max) << path.toStdString();
      std::printf("plan %d+%d: %s %.3f / %.3f\n", plan.initial, plan.grid * plan.grid * plan.grid,
                  qPrintable(QFileInfo(path).baseName()), mean, max);
    }
    ASSERT_EQ(VmReset(), VM_OK);
    ASSERT_EQ(VmAttach(0, "DDC Panel"), VM_OK);
  }
}

TEST_F(DisplayCalibrationLoop, WithInstrumentNoiseTheMediumPlanStaysClose) {
  const Results r = run(1, 1.0);
  const auto [mean, max] = accuracy(r.matrixPath, r);
  EXPECT_LE(mean, 1.0);
  std::printf("medium plan, noise 1: %.3f / %.3f\n", mean, max);
  EXPECT_LE(deltaUv(r.white, 0.3127, 0.3290), 0.004);
  EXPECT_NEAR(r.white[1], 120, 2.4);
}
