#pragma once
// The chromaticities of daylight whites, from the colour engine: what a
// display's white-point target of a colour temperature or a standard
// daylight illuminant means in x and y.

#include <QList>

namespace DaylightWhite {

// x and y of the daylight illuminant of that temperature; empty on failure
// (in the display log).
QList<double> convertColorTempTo_xy(int kelvin);
// 0..3: D50, D55, D65, D75 (5003, 5503, 6504, 7504 K); others pass -1 K.
QList<double> standardDaylight_xy(int index);

}  // namespace DaylightWhite
