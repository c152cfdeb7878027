#pragma once
// The test chart page model's length rules: the smallest custom page an
// instrument takes and the rounding of lengths shown to the user.

#include <QMap>

// Device type code -> smallest custom page width and height in millimetres
// (inch figures × 25.4). Codes without an entry take no minimum of their own.
QMap<int, double> createMinimumPageSizeMap();
// The value to that many decimal places, halves up (also when negative).
double roundToDecimals(const double& value, const double& decimals);
