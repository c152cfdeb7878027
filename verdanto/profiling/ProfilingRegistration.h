#pragma once
// What the profiling library hands the main window: the printer-profiling
// workflow at its place on the navigation bar. main calls it once before the
// start-up runs.

namespace vdt::profiling {

void registerWorkflow();

}  // namespace vdt::profiling
