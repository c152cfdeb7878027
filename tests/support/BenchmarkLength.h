#pragma once
// How long a benchmark runs. The figures are measured at the lengths the
// benchmarks ask for; the check that every benchmark runs to its end
// (scripts/bench-check.sh, which sets VDT_BENCHMARK_ONCE) takes one iteration
// of each, whatever time or count it asks for, as that is all it looks at.
#include <cstdint>
#include <cstdlib>

namespace vdt::bench {

inline bool once() {
  static const bool set = std::getenv("VDT_BENCHMARK_ONCE") != nullptr;
  return set;
}

// For Benchmark::MinTime, which takes a positive time only: the least time
// is reached after the first iteration.
inline double minTime(double seconds) { return once() ? 1e-9 : seconds; }

inline int64_t iterations(int64_t count) { return once() ? 1 : count; }

}  // namespace vdt::bench
