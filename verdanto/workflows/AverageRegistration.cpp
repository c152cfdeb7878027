/*
 * Hands the workflow list a factory that makes a new AverageWorkflow on each call.
 */
#include "AverageRegistration.h"

#include "AverageWorkflow.h"
#include "WorkflowList.h"

namespace vdt::workflows {

void registerAverage() {
  WorkflowList::registerWorkflow(WorkflowList::Average, [] { return std::make_shared<AverageWorkflow>(); });
}

}  // namespace vdt::workflows
