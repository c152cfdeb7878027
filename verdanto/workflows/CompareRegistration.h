#pragma once
// Puts the colour comparison on the main window's navigation bar.

namespace vdt::workflows {

void registerCompare();

}  // namespace vdt::workflows
