#pragma once
// What the instrument panel's library hands the rest of the program: the CxF3
// reader's switch of the measurement condition. main calls it once before the
// start-up runs.

namespace vdt::measuring {

void registerPanel();

}  // namespace vdt::measuring
