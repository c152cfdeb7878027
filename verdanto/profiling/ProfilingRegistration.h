#pragma once
// What the profiling library hands the main window: the printer-profiling
// workflow and the profile optimisation workflow at their places on the
// navigation bar, and the refresh of the optimisation profile lists when a
// new profile is loaded. main calls these once before the start-up runs.

namespace vdt::profiling {

void registerWorkflow();
void registerOptimizeWorkflow();

}  // namespace vdt::profiling
