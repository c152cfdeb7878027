#pragma once
// The process-wide state of the current workflow.

class WorkflowModel {
 public:
  // The current workflow kind (eWorkflowType); 0 while none has started.
  static int workflowType();
  // The current test chart's colour space: 0 RGB, 1 CMYK, 2 to 5 CMYK with
  // one to four extra inks; -1 while none is set.
  static int testChartColorSpace();
  // Makes kind and colour space the current ones.
  static void setWorkflowType(int workflowType, int testChartColorSpace);
};
