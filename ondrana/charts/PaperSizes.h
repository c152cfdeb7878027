#pragma once
// Paper-size names by the program's paper-size identifier (0 custom, 1 to
// 19), in millimetres or inches, and the two paper orientations.

#include <QMap>
#include <QString>

namespace PaperSizes {
// Identifier 0 "Custom Paper Size" and the fifteen named sizes; built anew
// (translated) on every call.
QMap<int, QString> getNames(bool metric);
// Empty when the identifier has no name in that unit.
QString getName(bool metric, int identifier);
} // namespace PaperSizes

namespace PaperOrientation {
// 0 "Portrait", 1 "Landscape"; never translated.
const QMap<int, QString>& names();
} // namespace PaperOrientation
