#include "ProfilingRegistration.h"

#include "OptimizationProfileList.h"
#include "OptimizeWorkflow.h"
#include "ProfileWorkflow.h"
#include "Vantor.h"
#include "WorkflowList.h"

namespace vdt::profiling {

void registerServices() {
  WorkflowList::registerWorkflow(WorkflowList::Profile, [] { return std::make_shared<ProfileWorkflow>(); });
  WorkflowList::registerWorkflow(WorkflowList::Optimize, [] { return std::make_shared<OptimizeWorkflow>(); });
  Vantor::refreshRegisteredOptimizationLists = [] { OptimizationProfileList::RefreshRegisteredLists(); };
}

}  // namespace vdt::profiling
