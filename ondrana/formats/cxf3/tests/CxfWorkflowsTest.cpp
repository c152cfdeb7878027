#include "formats/cxf3/CxfWrapper.h"
#include "ExportedFunctions.h"
#include "formats/cxf3/tests/CxfSerialTestSupport.h"

#include "core/ProfileSettingsInfo.h"
#include "core/REZInfo.h"
#include "core/TestChartInfo.h"
#include "core/LightingInfo.h"
#include "engine/VantorSDKWrapper.h"

#include <gtest/gtest.h>

using namespace cxftest;
using namespace cxfserialtest;

namespace {

QMap<QString, QString> workflowAttributes() {
  REZInfo rez;
  rez.setGlossLevel(1);
  QMap<QString, QString> attributes = rez.getAttributes();
  attributes.insert(QStringLiteral("TitleString"), QStringLiteral("Workflow chart"));
  return attributes;
}

struct WorkflowText {
  bool measured = true;
  bool withREZ = false;
  int grayCount = 0;
  eDeviceCalibrationStandard standard = kCalibrationStandardFmDI;
};

std::vector<int64_t> engineColors(QList<KvCT::Patch>& patches, eIlluminationMode condition, bool targets) {
  std::vector<int64_t> colors;
  for (KvCT::Patch& patch : patches) {
    const std::vector<double> values = targets ? targetOf(patch) : measuredOf(patch, condition);
    colors.push_back(makeColor(values, targets ? 9 : 12));
  }
  return colors;
}

// A saved printer workflow as the engine writes it: targets, M2 readings,
// the settings and lighting in printer parameters with custom attributes
// and, when asked, brightener data.
QString workflowText(const WorkflowText& w, QList<KvCT::Patch>& patches, QList<KvCT::Patch>& gray,
                     const ProfileSettingsInfo& settings, const LightingInfo& lighting) {
  int64_t err = 0;
  const int64_t params = VantorSDKWrapper::instance()->createPrinterProfileParams(settings, lighting);
  const int64_t map = makeMap(workflowAttributes());
  engine().call(VDT_FN(KvProfilePrinterParamsSetCustomAttributes), params, map, &err);
  std::vector<int64_t> targets = engineColors(patches, eIlluminationNone, true);
  std::vector<int64_t> m0 = engineColors(patches, eIlluminationM0, false);
  std::vector<int64_t> m2 = engineColors(patches, eIlluminationM2, false);
  std::vector<int64_t> gt = engineColors(gray, eIlluminationNone, true);
  std::vector<int64_t> g0 = engineColors(gray, eIlluminationM0, false);
  std::vector<int64_t> g2 = engineColors(gray, eIlluminationM2, false);
  if (w.withREZ) {
    const int64_t rez = engine().call(VDT_FN(KvProfileREZParamsCreate), &err);
    engine().call(VDT_FN(KvProfileREZParamsSetMeasuredUVSpectrals), rez, m0.data(), m2.data(), int32_t(m0.size()), &err);
    if (w.grayCount > 0)
      engine().call(VDT_FN(KvProfileREZParamsSetGrayPatches), rez, gt.data(), g2.data(), g0.data(), int32_t(w.grayCount), &err);
    engine().call(VDT_FN(KvProfilePrinterParamsSetREZParams), params, rez, &err);
    engine().call(VDT_FN(KvProfileREZParamsRelease), rez);
  }
  const int64_t stream = engine().call(VDT_FN(KvCxf3OpenStream), &err);
  int64_t message = 0;
  engine().call(VDT_FN(KvCxf3AddData), stream, int32_t(targets.size()), w.measured ? m2.data() : nullptr, targets.data(), params,
      &message, nullptr, &err);
  if (w.measured)
    CxfWrapper::instance()->setCalibrationStandard(stream, "Measurement", w.standard);
  const char* text = nullptr;
  engine().call(VDT_FN(KvCxf3WriteStream), stream, &text, nullptr, &err);
  const QString result = QString::fromUtf8(text ? text : "");
  engine().call(VDT_FN(KvCxf3CloseStream), stream, &err);
  for (auto* colors : {&targets, &m0, &m2, &gt, &g0, &g2})
    releaseColors(colors->data(), int32_t(colors->size()));
  releaseString(message);
  releaseMap(map);
  engine().call(VDT_FN(KvProfilePrinterParamsRelease), params);
  return result;
}

struct Records {
  TestChartInfo chart;
  REZInfo rez;
  ProfileSettingsInfo settings;
  LightingInfo lighting;
  QMap<QString, QString> attributes{{"Stale", "yes"}};
};

}  // namespace

TEST(CxfWorkflows, PrinterWorkflowWithoutBrightenerData) {
  useBundledEngine();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  settings.setSaturation(61);
  LightingInfo lighting(5000.0);
  QList<KvCT::Patch> patches = cmykPatches(5, true, true);
  QList<KvCT::Patch> gray;
  const QString cxf = workflowText({}, patches, gray, settings, lighting);
  ASSERT_FALSE(cxf.isEmpty());
  EXPECT_EQ(validate(cxf, "workflow.cxf"), "");

  Records r;
  ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
      cxf, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
  EXPECT_EQ(r.attributes, workflowAttributes());
  EXPECT_EQ(r.chart.getTitle(), "Workflow chart");
  EXPECT_EQ(r.chart.getCalibrationStandard(), kCalibrationStandardFmDI);
  QList<KvCT::Patch>& core = r.chart.getCorePatches();
  ASSERT_EQ(core.size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(near(targetOf(core[i]), targetOf(patches[i]))) << i;
    EXPECT_TRUE(near(measuredOf(core[i], eIlluminationM2), measuredOf(patches[i], eIlluminationM2))) << i;
  }
  EXPECT_DOUBLE_EQ(r.settings.saturation(), 61);
  EXPECT_DOUBLE_EQ(r.lighting.colorTemperature(), 5000.0);
  EXPECT_EQ(r.rez.getGlossLevel(), 1);
}

TEST(CxfWorkflows, TargetsOnlyWorkflowStoresNoStandard) {
  useBundledEngine();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(3);
  QList<KvCT::Patch> patches = cmykPatches(3, false, false);
  QList<KvCT::Patch> gray;
  WorkflowText w;
  w.measured = false;
  const QString cxf = workflowText(w, patches, gray, settings, lighting);
  Records r;
  r.chart.setCalibrationStandard(kCalibrationStandardNIST, WorkflowKind::BasicDisplayProfile);
  ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
      cxf, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
  EXPECT_EQ(r.chart.getCalibrationStandard(), kCalibrationStandardUnknown);
  ASSERT_EQ(r.chart.getCorePatches().size(), 3);
  EXPECT_TRUE(measuredOf(r.chart.getCorePatches()[0], eIlluminationM2).empty());
}

TEST(CxfWorkflows, BrightenerDataGivesBothReadingsAndTheGreyPatches) {
  useBundledEngine();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(5000.0);
  for (int grayCount : {2, 0}) {
    SCOPED_TRACE(grayCount);
    QList<KvCT::Patch> patches = cmykPatches(4, true, true);
    QList<KvCT::Patch> gray = cmykPatches(2, true, true, 6);
    WorkflowText w;
    w.withREZ = true;
    w.grayCount = grayCount;
    const QString cxf = workflowText(w, patches, gray, settings, lighting);
    Records r;
    r.rez.setPatches(cmykPatches(7, false, false));
    ASSERT_TRUE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
        cxf, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
    QList<KvCT::Patch>& core = r.chart.getCorePatches();
    ASSERT_EQ(core.size(), 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(near(measuredOf(core[i], eIlluminationM0), measuredOf(patches[i], eIlluminationM0))) << i;
      EXPECT_TRUE(near(measuredOf(core[i], eIlluminationM2), measuredOf(patches[i], eIlluminationM2))) << i;
    }
    QList<KvCT::Patch> readGray = r.rez.getPatches();
    if (grayCount == 0) {
      EXPECT_EQ(readGray.size(), 7);
    } else {
      ASSERT_EQ(readGray.size(), 2);
      for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(near(measuredOf(readGray[i], eIlluminationM0), measuredOf(gray[i], eIlluminationM0))) << i;
        EXPECT_TRUE(near(measuredOf(readGray[i], eIlluminationM2), measuredOf(gray[i], eIlluminationM2))) << i;
      }
    }
  }
}

TEST(CxfWorkflows, DamagedWorkflowLeavesEveryRecordAsItWas) {
  useBundledEngine();
  ProfileSettingsInfo settings;
  settings.setDeviceColorSpace(1);
  LightingInfo lighting(5000.0);
  QList<KvCT::Patch> patches = cmykPatches(3, true, true);
  QList<KvCT::Patch> gray;
  const QString cxf = workflowText({}, patches, gray, settings, lighting);
  for (const QString& damaged : {QString(), QStringLiteral("<cc:CxF/>"), cxf.left(cxf.size() / 2),
                                 QString(cxf).replace("Target", "Tarjet")}) {
    Records r;
    r.chart.setCorePatches(cmykPatches(2, false, false));
    r.settings.setSaturation(44);
    EXPECT_FALSE(CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(
        damaged, r.chart, r.rez, r.settings, r.lighting, WorkflowKind::BasicDisplayProfile, r.attributes));
    EXPECT_EQ(r.chart.getCorePatches().size(), 2);
    EXPECT_DOUBLE_EQ(r.settings.saturation(), 44);
    EXPECT_EQ(r.attributes, (QMap<QString, QString>{{"Stale", "yes"}}));
  }
  EXPECT_TRUE(logHas("-> Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: "));
}
