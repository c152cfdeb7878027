#include "ScannerProfileWorkflow.h"

ScannerProfileWorkflow::ScannerProfileWorkflow(int workflowType, QObject* parent) : WorkFlow(workflowType, parent) {}

ScannerProfileWorkflow::~ScannerProfileWorkflow() = default;

ScannerProfileWorkflow* ScannerProfileWorkflow::getInstance() {
  try {
    return qobject_cast<ScannerProfileWorkflow*>(WorkFlow::getInstance());
  } catch (const std::exception&) {
    return nullptr;
  }
}
