/*
 * Registers a factory under WorkflowList::Compare that makes a new CompareWorkflow on each call.
 */
#include "CompareRegistration.h"

#include "CompareWorkflow.h"
#include "WorkflowList.h"

namespace vdt::workflows {

void registerCompare() {
  WorkflowList::registerWorkflow(WorkflowList::Compare, [] { return std::make_shared<CompareWorkflow>(); });
}

}  // namespace vdt::workflows
