#include "core/RecordHooks.h"

namespace RecordHooks {
std::function<WorkflowSession()> runningSession;
}
