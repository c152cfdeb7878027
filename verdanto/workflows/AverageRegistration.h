#pragma once
// What the averaging workflow hands the main window: itself at its place on
// the navigation bar. main calls it once before the start-up runs.

namespace vdt::workflows {

void registerAverage();

}  // namespace vdt::workflows
