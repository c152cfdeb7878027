#include "measurement/MeasurementModel.h"
#include "core/TestChartInfo.h"
#include "workflow/WorkflowModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(MeasurementModelWorkflow, EnteringAWorkflowIsNoted) {
  TestChartInfo chart;
  MeasurementModel model(nullptr, &chart);
  EXPECT_FALSE(model.workflowEntered());
  model.markWorkflowEntered();
  EXPECT_TRUE(model.workflowEntered());
}

TEST(MeasurementModelWorkflow, ResettingTheCalibrationClearsTheChartsStandard) {
  WorkflowModel::setWorkflowType(WorkflowKind::PrinterProfilePro, 1);
  TestChartInfo chart;
  chart.setCalibrationStandard(2, WorkflowKind::PrinterProfilePro);
  MeasurementModel model(nullptr, &chart);
  QSignalSpy spy(&model, &MeasurementModel::sgSetMeasurementCalibration);

  model.resetMeasurementCalibration(false);
  EXPECT_EQ(chart.getCalibrationStandard(), 2);
  EXPECT_EQ(spy.count(), 0);

  model.resetMeasurementCalibration(true);
  EXPECT_EQ(chart.getCalibrationStandard(), -1);
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
  WorkflowModel::setWorkflowType(WorkflowKind::Unknown, -1);
}
