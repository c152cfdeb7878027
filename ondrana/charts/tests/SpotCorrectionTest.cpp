/*
 * Checks how TestChartInfo turns spot colours into patches: one patch per source without a
 * correction mode, or a cluster around the spot when a mode and a profile are set. The setters
 * regenerate the patches as they run, so the order of profile, mode and colours decides the
 * result. The last test calls the static generator directly to see what a refusal does to its
 * output list.
 */
#include "core/TestChartInfo.h"

#include "charts/tests/ChartTestSupport.h"
#include "core/ColorValue.h"
#include "core/ProfilesDirectory.h"

#include <gtest/gtest.h>

namespace {
// Makes one patch per inner list, in the order given; the four numbers are the CMYK coordinates.
// Coordinates that are refused fail the test but do not stop the loop.
QList<KvCT::Patch> cmykSources(const std::vector<std::vector<double>>& colors) {
  QList<KvCT::Patch> sources;
  for (const auto& cmyk : colors) {
    KvCT::Patch patch;
    KvCT::ColorValue* value = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    EXPECT_TRUE(value->setCoordinates(cmyk));
    patch.addTargetColor(value);
    sources << patch;
  }
  return sources;
}


}  // namespace

TEST(SpotCorrection, WithoutACorrectionModeTheSourcesAreTheSpotPatches) {
  // Both 0 and -1 mean no correction, so the 3 sources are taken over as they are and the total is
  // 2 + 3 = 5.
  for (const int mode : {0, -1}) {
    TestChartInfo chart;
    chart.setColorCorrectionPatchCount(mode);
    chart.setCorePatches(chartPatches(2, 1));
    chart.setSpotColors(cmykSources({{10, 60, 80, 0}, {70, 20, 0, 10}, {0, 0, 0, 50}}));
    EXPECT_EQ(chart.getSpotPatches().size(), 3) << mode;
    EXPECT_EQ(chart.getNumberOfPatches(), 5) << mode;
  }
}

TEST(SpotCorrection, AModeWithoutAProfileKeepsTheSpotPatchesAndLogsWhenNoneAreLeft) {
  TestChartInfo chart;
  chart.setSpotColors(cmykSources({{10, 60, 80, 0}}));
  ASSERT_EQ(chart.getSpotPatches().size(), 1);
  // The mode arrives after the colours. Without a profile no cluster can be made, but the patch
  // from before stays, so nothing is logged.
  chart.setColorCorrectionPatchCount(2);
  EXPECT_EQ(chart.getSpotPatches().size(), 1);
  EXPECT_FALSE(mainLogHas("Spot color correction patch generation failed."));

  // Here the mode is in force before there are colours, so there is no earlier patch to fall back
  // on. The log line appears now, which is why its absence is checked above and not later.
  TestChartInfo fresh;
  fresh.setColorCorrectionPatchCount(2);
  fresh.setSpotColors(cmykSources({{10, 60, 80, 0}}));
  EXPECT_TRUE(fresh.getSpotPatches().isEmpty());
  EXPECT_TRUE(mainLogHas("Spot color correction patch generation failed."));
}

TEST(SpotCorrection, TheEngineClustersFollowTheChartAndImagePatches) {
  TestChartInfo chart;
  chart.setOptimizeProfile(ProfilesDirectory::instance()->cmykProfile());
  chart.setCorePatches(chartPatches(3, 1));
  chart.setImagePatches(chartPatches(2, 10));
  chart.setColorCorrectionPatchCount(0);
  chart.setSpotColors(cmykSources({{10, 60, 80, 0}}));
  // Turning the mode on regenerates the patches from the stored colours; they need not be set
  // again.
  chart.setColorCorrectionPatchCount(1);
  // Mode 1: the spot and eight neighbours.
  ASSERT_EQ(chart.getSpotPatches().size(), 9);
  const QList<KvCT::Patch> all = chart.getAllPatches();
  // The order is chart, image, spot: positions 0 to 2, 3 to 4, and 5 to 13. The image patches were
  // numbered from 10, so index 10 at position 3 marks where they begin.
  ASSERT_EQ(all.size(), 3 + 2 + 9);
  EXPECT_EQ(all.at(0).patchIndex(), 1);
  EXPECT_EQ(all.at(3).patchIndex(), 10);
  KvCT::ColorValue* first = nullptr;
  ASSERT_TRUE(chart.getSpotPatches().first().targetColor(KvCT::KvCS_CMYK, first));
  // The cluster starts with the spot itself; its magenta may differ from 60 by up to 1.5.
  EXPECT_NEAR(first->coordinates().at(1), 60, 1.5);

  chart.clearSpotColors();
  EXPECT_TRUE(chart.getSpotColors().isEmpty());
  EXPECT_TRUE(chart.getSpotPatches().isEmpty());
  EXPECT_EQ(chart.getNumberOfPatches(), 5);
}

TEST(SpotCorrection, EngineRefusalsAndForeignProfilesLeaveTheOutput) {
  const QList<KvCT::Patch> sources = cmykSources({{10, 60, 80, 0}});
  // Numbered from 40, so that patches put there by the generator could be told from these.
  QList<KvCT::Patch> output = chartPatches(2, 40);
  // Mode 7 reaches the engine as -1, which it refuses.
  EXPECT_FALSE(TestChartInfo::generateSpotColorCorrection(ProfilesDirectory::instance()->cmykProfile(), 7, sources,
                                                          output));
  EXPECT_TRUE(mainLogHas("Error generating spot cluster patches. Error: "));
  const QString lab = ProfilesDirectory::instance()->labProfile();
  EXPECT_FALSE(TestChartInfo::generateSpotColorCorrection(lab, 1, sources, output));
  EXPECT_TRUE(mainLogHas(QStringLiteral("unknown profile colorspace. [%1]").arg(lab)));
  EXPECT_FALSE(TestChartInfo::generateSpotColorCorrection(QString(), 1, sources, output));
  // Checked after the three refusals: none of them cleared the list or added to it.
  EXPECT_EQ(output.size(), 2);
  EXPECT_EQ(output.first().patchIndex(), 40);
}
