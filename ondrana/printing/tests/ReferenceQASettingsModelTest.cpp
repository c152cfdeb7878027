/*
 * Checks that the settings model keeps charts of its own beside the shared one, reads the wedge
 * type from the QA record, finds patches by target colour and ends its process-wide registration
 * when destroyed. Each test that needs a model builds its own, and only the last one registers it.
 */
#include "DeviceColorValues.h"
#include "PrinterQAInfo.h"
#include "ReferenceQASettingsModel.h"
#include "TestChartInfo.h"

#include <gtest/gtest.h>

namespace {

KvCT::Patch cmykPatch(double c, double m, double y, double k, int sample) {
  KvCT::Patch patch;
  patch.addTargetColor(KvCT::CmykColorValue(std::vector<double>{c, m, y, k}));
  patch.location().setSampleId(sample);
  return patch;
}

} // namespace

TEST(ReferenceQASettingsModel, OwnChartsAndTheRecordsType) {
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  EXPECT_EQ(model.sharedChart(), &shared);
  EXPECT_NE(model.wedgeChart(), nullptr);
  EXPECT_NE(model.referenceChart(), nullptr);
  EXPECT_NE(model.wedgeChart(), model.referenceChart());
  EXPECT_EQ(model.wedgeChart()->colorSpace, 1);
  EXPECT_EQ(model.controlWedgeType(), -1);
  // The record changes after the model was built, so the model must look it up on each call, not
  // keep a copy.
  qa.controlWedgeType = 15;
  EXPECT_EQ(model.controlWedgeType(), 15);
  EXPECT_EQ(model.anchorCalibration(), -1);
  model.setAnchorCalibration(2);
  EXPECT_EQ(model.anchorCalibration(), 2);
  EXPECT_EQ(ReferenceQASettingsModel::paperPatchPositions(), QList<int>({1505, 1540, 1575, 1610, 1645}));
}

TEST(ReferenceQASettingsModel, FindPatchByTargetColourTakesTheFirstWithinTolerance) {
  const QList<KvCT::Patch> list = {cmykPatch(10, 0, 0, 0, 1), cmykPatch(50, 40, 40, 0, 2),
                                   cmykPatch(50.05, 40, 40, 0, 3)};
  KvCT::Patch found;
  // 50.08 is 0.08 from sample 2 and 0.03 from sample 3, yet sample 2 wins: list order decides, not
  // closeness.
  ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(50.08, 40, 40, 0, 9), found));
  EXPECT_EQ(found.location().sampleId(), 2);
  // Now sample 2 is 0.12 away and is passed over, while sample 3 at 0.07 matches.
  ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(50.12, 40, 40, 0, 9), found));
  EXPECT_EQ(found.location().sampleId(), 3);
  EXPECT_FALSE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(60, 40, 40, 0, 9), found));

  KvCT::Patch rgb;
  rgb.addTargetColor(KvCT::RgbColorValue(10, 0, 0));
  // The first value equals sample 1's, but a colour of another space must not match.
  EXPECT_FALSE(ReferenceQASettingsModel::findPatchByTargetColor(list, rgb, found));
  EXPECT_FALSE(ReferenceQASettingsModel::findPatchByTargetColor({}, cmykPatch(10, 0, 0, 0, 1), found));
}

TEST(ReferenceQASettingsModel, ProcessWideInstance) {
  EXPECT_EQ(ReferenceQASettingsModel::instance(), nullptr);
  {
    ReferenceQASettingsModel model(nullptr, nullptr, nullptr);
    ReferenceQASettingsModel::setInstance(&model);
    EXPECT_EQ(ReferenceQASettingsModel::instance(), &model);
  }
  // Leaving the block destroyed the model, which must clear the pointer or later callers would
  // reach a dead object.
  EXPECT_EQ(ReferenceQASettingsModel::instance(), nullptr);
}
