#pragma once
// What the profiling library hands the engine bindings below it: the refresh
// of the optimisation profile lists when a new profile is loaded. The
// program's start-up registration calls it once.

namespace vdt::profiling {

void registerServices();

}  // namespace vdt::profiling
