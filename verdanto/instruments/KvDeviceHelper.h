#pragma once
// Per-instrument logic of the main program: shared state of the instrument
// module.

namespace KvDeviceHelper {

// The CIEDE2000 threshold above which a measured row is taken for the wrong
// row. 20 at start; start-up replaces it with a positive preference value.
extern double WrongRowDeThreshold;

} // namespace KvDeviceHelper
