#pragma once
// What the measuring library hands the libraries below it: the entries of the
// printable-charts menu and the wrong-row threshold window to the shell, the
// CxF3 reader's switch of the measurement condition, and the refresh of the
// calibration pictures to the instrument bindings. The program's start-up
// registration calls it once.

namespace vdt::measuring {

void registerServices();

}  // namespace vdt::measuring
