#pragma once
// The engine's preset black-generation curves, asked of the engine directly:
// the profile settings record fills its curve with one, and the engine
// wrapper hands the same out to the settings pages.

#include "core/BlackCoordinate.h"

#include <QList>

namespace BlackCurves {

// The preset curve of that type (K, L points, in the engine's order) for the
// black start and maximum black; empty on an engine error, which is logged.
QList<BlackCoordinate> preset(int blackStart, int curveType, double maximumBlack);

} // namespace BlackCurves
