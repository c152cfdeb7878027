#pragma once
// The scanner-profiling workflow (types 16 and 17): an input profile for a
// scanner or camera from an image of a reference target.

#include "WorkFlow.h"

class ScannerProfileWorkflow : public WorkFlow {
  Q_OBJECT
 public:
  explicit ScannerProfileWorkflow(int workflowType = 17, QObject* parent = nullptr);
  ~ScannerProfileWorkflow() override;

  // The current workflow when it is a scanner workflow, else null; never
  // logs.
  static ScannerProfileWorkflow* getInstance();
};
