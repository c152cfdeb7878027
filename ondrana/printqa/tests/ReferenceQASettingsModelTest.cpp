/*
 * Tests the reference settings model through its accessors and static helpers: its charts, the
 * search for a patch by target colour, the patch index tables and the rule for special wedges. The
 * tests change the wedge record directly and expect the model to see it at once. The instance
 * pointer and the workflow type are process-wide, so the tests that set them must leave them
 * reset.
 */
#include "core/DeviceColorValues.h"
#include "core/PrinterQAInfo.h"
#include "printqa/ReferenceQASettingsModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The sample id plays no part in the target colour. It only lets a test tell which of several
// near-equal patches was returned.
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
  // 50.08 is 0.08 from patch 2 and 0.03 from patch 3, yet patch 2 wins because list order decides,
  // not closeness. For 50.12, patch 2 is 0.12 away and out of reach, so patch 3 at 0.07 is taken.
  ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(50.08, 40, 40, 0, 9), found));
  EXPECT_EQ(found.location().sampleId(), 2);
  ASSERT_TRUE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(50.12, 40, 40, 0, 9), found));
  EXPECT_EQ(found.location().sampleId(), 3);
  EXPECT_FALSE(ReferenceQASettingsModel::findPatchByTargetColor(list, cmykPatch(60, 40, 40, 0, 9), found));

  KvCT::Patch rgb;
  rgb.addTargetColor(KvCT::RgbColorValue(10, 0, 0));
  // A patch without a CMYK target matches nothing, even though its first value equals that of
  // patch 1.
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
  // Nothing here resets the pointer explicitly: the model's destructor has to clear it, or
  // instance() would dangle after the scope ends.
  EXPECT_EQ(ReferenceQASettingsModel::instance(), nullptr);
}

TEST(ReferenceQASettingsModel, PatchIndexTables) {
  // Arguments count from 0 and results from 1, with -1 outside the table. Index 30 here is chart
  // index 31 of tarvoPositionOfIndex, and both give 1.
  const QList<QPair<int, int>> chartCases = {{0, 1621}, {30, 1}, {31, 1622}, {1673, 54}, {1674, -1}, {-1, -1}};
  for (const auto& c : chartCases) EXPECT_EQ(ReferenceQASettingsModel::getChartPatchIndex(c.first), c.second) << c.first;
  // These cases fit odd positions first and then even ones: 26 gives 2 * 26 + 1 = 53, and 27
  // starts again at 2.
  const QList<QPair<int, int>> wedgeCases = {{0, 1}, {26, 53}, {27, 2}, {53, 54}, {54, -1}, {-1, -1}};
  for (const auto& c : wedgeCases) EXPECT_EQ(ReferenceQASettingsModel::getWedgePatchIndex(c.first), c.second) << c.first;
  // Both tables name every patch once.
  QSet<int> chart, wedge;
  for (int i = 0; i < 1674; ++i) chart.insert(ReferenceQASettingsModel::getChartPatchIndex(i));
  for (int i = 0; i < 54; ++i) wedge.insert(ReferenceQASettingsModel::getWedgePatchIndex(i));
  // 1674 distinct results between 1 and 1674 mean that the table is a permutation, with no
  // position missing or doubled.
  EXPECT_EQ(chart.size(), 1674);
  EXPECT_EQ(*std::min_element(chart.begin(), chart.end()), 1);
  EXPECT_EQ(*std::max_element(chart.begin(), chart.end()), 1674);
  EXPECT_EQ(wedge.size(), 54);
  EXPECT_EQ(*std::max_element(wedge.begin(), wedge.end()), 54);
}

TEST(ReferenceQASettingsModel, SpecialWedgesOnlyInPrintQA) {
  TestChartInfo shared;
  PrinterQAInfo qa;
  ReferenceQASettingsModel model(nullptr, &shared, &qa);
  // With false only types 14 and 15 count as special; with true types 11 and 13 do as well. Under
  // workflow 0 neither 15 nor 11 counts.
  const struct {
    int workflow, type;
    bool proofOnly, anyStrip;
  } cases[] = {{13, 13, false, true}, {13, 14, true, true}, {13, 15, true, true}, {13, 11, false, true},
               {13, 10, false, false}, {13, 16, false, false}, {0, 15, false, false}, {0, 11, false, false}};
  for (const auto& c : cases) {
    WorkflowModel::setWorkflowType(toWorkflowKind(c.workflow), 1);
    qa.controlWedgeType = c.type;
    EXPECT_EQ(model.usesSpecialWedge(false), c.proofOnly) << c.workflow << " " << c.type;
    EXPECT_EQ(model.usesSpecialWedge(true), c.anyStrip) << c.workflow << " " << c.type;
  }
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
