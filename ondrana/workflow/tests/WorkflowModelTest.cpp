#include "WorkflowModel.h"

#include <gtest/gtest.h>

TEST(WorkflowModel, NothingCurrentAtStart) {
  EXPECT_EQ(WorkflowModel::workflowType(), 0);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), -1);
}

TEST(WorkflowModel, SetWorkflowTypeMakesKindAndColourSpaceCurrent) {
  WorkflowModel::setWorkflowType(18, 1);
  EXPECT_EQ(WorkflowModel::workflowType(), 18);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), 1);
}
