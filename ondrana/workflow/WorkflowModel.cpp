#include "WorkflowModel.h"

namespace {
int currentWorkflowType = 0;
int currentTestChartColorSpace = -1;
} // namespace

int WorkflowModel::workflowType() { return currentWorkflowType; }

int WorkflowModel::testChartColorSpace() { return currentTestChartColorSpace; }

void WorkflowModel::setWorkflowType(int workflowType, int testChartColorSpace) {
  currentWorkflowType = workflowType;
  currentTestChartColorSpace = testChartColorSpace;
}
