// The table's one measurement model: the pages of the collection shown
// last, and a layout that places the patches on only those pages.
#include "transmissive/Tarvo3TransmissiveMeasurementModel.h"

#include "formats/cxf3/tests/FilmChartSupport.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace filmtest;

namespace {

class TableMeasurementModel : public ::testing::Test {
 protected:
  void SetUp() override {
    loadFilmEngines();
    WorkflowModel::setWorkflowType(WorkflowKind::PrinterTarvoTransmissiveProfile, 1);
    steps.setCurrentStep(Step::TarvoTransMeasurement);
  }
  void TearDown() override { WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1); }
  void grid(int rows, int columns) {
    chart.setNumberPatchRows(rows);
    chart.setNumberPatchColumns(columns);
  }
  WorkflowModel steps{nullptr, nullptr, nullptr};
  TestChartInfo chart;
  Tarvo3TransmissiveMeasurementModel model{nullptr, &chart};
};

}  // namespace

TEST_F(TableMeasurementModel, PagesAreThoseTheCollectionFills) {
  const struct {
    const char* collection;
    int step;
    int patches;
    int rows;
    int columns;
    int pages;
  } cases[] = {
      {"Core", 72, 100, 6, 8, 3},
      {"Core", 72, 96, 6, 8, 2},
      {"Core", 72, 0, 6, 8, 0},
      {"Core", 72, 1, 6, 8, 1},
      // No grid yet: one page.
      {"Core", 72, 100, 0, 8, 1},
      {"Core", 72, 100, 6, 0, 1},
      // The light-box step answers with its own list whatever is asked.
      {"LightTable", 71, 140, 10, 14, 1},
      {"LightTable", 71, 141, 10, 14, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.collection << " " << c.patches << " in " << c.rows << " x " << c.columns);
    steps.setCurrentStep(toStep(c.step));
    chart.setPatches(repeated(c.step == 71 ? 0 : c.patches, {}), KvCT::kPatchKindCore);
    chart.setPatches(repeated(c.step == 71 ? c.patches : 0, {}), KvCT::kPatchKindLightTable);
    grid(c.rows, c.columns);
    EXPECT_EQ(model.pageCount(QString::fromLatin1(c.collection)), c.pages);
  }
}

TEST_F(TableMeasurementModel, TheLayoutPlacesThePatchesOnTheCollectionsPagesOnly) {
  EXPECT_TRUE(model.collectionName().isEmpty());
  // On the light-box step of a scanning-table chart the pages are those
  // of its 140 light-box patches, not of the chart's 20.
  steps.setCurrentStep(Step::TarvoTransLightBox);
  chart.setMeasurementDevice(7);
  chart.setPatches(repeated(20, {}), KvCT::kPatchKindCore);
  chart.setPatches(repeated(140, {}), KvCT::kPatchKindLightTable);
  grid(6, 8);
  ASSERT_EQ(chart.getNumberOfPages(), 1);
  model.setCollectionName(KvCT::kPatchKindLightTable);
  model.updatePatchLayout();
  int lastPage = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) {
    const KvCT::PatchLocation& location = patch.location();
    lastPage = std::max(lastPage, location.page());
    EXPECT_LT(location.row(), 6);
    EXPECT_LT(location.column(), 8);
  }
  EXPECT_EQ(lastPage, 3);
  // The base lays out the chart's one page.
  TransmissiveMeasurementModel plain(nullptr, &chart);
  plain.updatePatchLayout();
  lastPage = 0;
  for (const KvCT::Patch& patch : chart.getCorePatches()) lastPage = std::max(lastPage, patch.location().page());
  EXPECT_EQ(lastPage, 1);
}
