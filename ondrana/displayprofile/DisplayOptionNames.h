#pragma once
// The names of a display profile's choices offered in the pages' lists, and
// their codes in the colour engine: profile types and tone-curve kinds.
// Built on first use (translated with the language of that moment) and
// handed out as copies.

#include <QMap>
#include <QString>

namespace DisplayOptionNames {

// 0 "Table based" (only on an "x86_64" machine), 1 "Matrix based (default)".
QMap<int, QString> profileTypeNames();
// A new table for the architecture given ("x86_64", "arm64").
QMap<int, QString> profileTypeNames(const QString& architecture);
// 0 "Table based" alone.
QMap<int, QString> tableProfileTypeNames();
// The engine's profile-type codes are the program's: 0, 1, 2 pass, else -1.
int toEngineProfileType(int code);
int fromEngineProfileType(int engineCode);

// 0 "Standard (default)", 1 "Custom", 2 "sRGB", 3 "BT1886".
QMap<int, QString> gammaKindNames();
// Tone-curve kinds 0, 1, 2, 3 <-> engine gamma types 0, 1, 2, 5; -1 outside.
int toEngineGammaType(int kind);
int fromEngineGammaType(int engineType);

}  // namespace DisplayOptionNames
