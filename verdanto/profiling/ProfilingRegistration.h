#pragma once
// What the profiling library hands the libraries below it: the
// printer-profiling workflow and the profile optimisation workflow at their
// places on the navigation bar, and the refresh of the optimisation profile
// lists when a new profile is loaded. The program's start-up registration
// calls it once.

namespace vdt::profiling {

void registerServices();

}  // namespace vdt::profiling
