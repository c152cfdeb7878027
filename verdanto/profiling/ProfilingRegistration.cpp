#include "ProfilingRegistration.h"

#include "ProfileWorkflow.h"
#include "WorkflowList.h"

namespace vdt::profiling {

void registerWorkflow() {
  WorkflowList::registerWorkflow(WorkflowList::Profile, [] { return std::make_shared<ProfileWorkflow>(); });
}

}  // namespace vdt::profiling
