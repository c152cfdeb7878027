#pragma once
// The names of a display profile's choices offered in the pages' lists, and
// their codes in the colour engine (core/DisplayOptionCodes.h): profile
// types and tone-curve kinds.
// Built on first use (translated with the language of that moment) and
// handed out as copies.

#include "core/DisplayOptionCodes.h"

#include <QMap>
#include <QString>

namespace DisplayOptionNames {

// 0 "Table based" (only on an "x86_64" machine), 1 "Matrix based (default)".
QMap<int, QString> profileTypeNames();
// A new table for the architecture given ("x86_64", "arm64").
QMap<int, QString> profileTypeNames(const QString& architecture);
// 0 "Table based" alone.
QMap<int, QString> tableProfileTypeNames();

// 0 "Standard (default)", 1 "Custom", 2 "sRGB", 3 "BT1886".
QMap<int, QString> gammaKindNames();

}  // namespace DisplayOptionNames
