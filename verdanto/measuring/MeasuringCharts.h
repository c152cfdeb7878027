#pragma once
// The chart side of the measuring library plugs into the shell: the entries
// of the printable-charts menu. main calls this before start-up runs.

namespace vdt::measuring {

void registerCharts();

} // namespace vdt::measuring
