#pragma once
// Zone scaling: from white measured over a grid of the screen, the scale of
// each of the monitor's zones that brings every zone down to the dimmest.

#include <optional>
#include <vector>

#include "Compute.h"

struct _KvColor;

namespace temperon {

// The colour a colour-engine handle holds, read through the engine: RGB
// (the target) or XYZ (the measurement); null when the handle is not of that
// colour space or the engine cannot be reached.
std::optional<Vec3> engineColor(const ::_KvColor* color, int colorSpace);

// The grid of the screen the program measured: rows x columns cells, row by
// row from the top left, each cell's white XYZ (null until measured).
struct Grid {
  int rows = 0, columns = 0;
  std::vector<std::optional<Vec3>> cells;
};

// Per zone (VM_ZONE_ROWS x VM_ZONE_COLUMNS, row by row) red, green, blue
// 13-bit scales: each channel's amount at the zone's centre, interpolated
// over the grid's cell centres, brought down to the least of any zone.
// primaries: columns the XYZ of red, green and blue at full drive. Null for
// a grid with a cell missing or a channel not positive somewhere.
std::optional<std::vector<uint16_t>> zoneScaling(const Grid& grid, const Mat3& primaries);

} // namespace temperon
