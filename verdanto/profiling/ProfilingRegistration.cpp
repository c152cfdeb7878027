/*
 * Forwards Vantor's refresh hook to OptimizationProfileList; calling it again merely reassigns the
 * same function.
 */
#include "ProfilingRegistration.h"

#include "OptimizationProfileList.h"
#include "Vantor.h"

namespace vdt::profiling {

void registerServices() {
  Vantor::refreshRegisteredOptimizationLists = [] { OptimizationProfileList::RefreshRegisteredLists(); };
}

}  // namespace vdt::profiling
