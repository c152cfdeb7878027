#include "WorkflowModel.h"

#include <gtest/gtest.h>

TEST(WorkflowModel, NothingCurrentAtStart) {
  EXPECT_EQ(WorkflowModel::workflowType(), 0);
  EXPECT_EQ(WorkflowModel::testChartColorSpace(), -1);
}
