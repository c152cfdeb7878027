#pragma once
// Paper-size names by the program's paper-size identifier (0 custom, 1 to
// 19), in millimetres or inches, and the two paper orientations.

#include <QList>
#include <QMap>
#include <QString>

namespace PaperSizes {
// Identifier 0 "Custom Paper Size" and the fifteen named sizes; built anew
// (translated) on every call.
QMap<int, QString> getNames(bool metric);
// The eight sizes of the short list (2 to 7, 15, 16); no custom entry.
QMap<int, QString> getReducedNames(bool metric);
// Empty when the identifier has no name in that unit.
QString getName(bool metric, int identifier);
// The engine's paper-format code of a size and back; -1 when none.
int toEngineFormat(int identifier);
int fromEngineFormat(int engineCode);
// A5, A4, both B5, C5, Executive, Letter and both photo sizes.
bool isCompactSize(int identifier);
// The size's width and height in millimetres, exchanged for landscape;
// false, outputs untouched, for a size without a page format.
bool getDimensions(int identifier, bool landscape, double& width, double& height);
} // namespace PaperSizes

// One page format: the engine's paper format with its size in millimetres
// and the program's paper-size identifier.
struct PageFormat {
  QString name;
  double width = 0;
  double height = 0;
  int engineCode = -1;
  int identifier = 0;
};

namespace PageFormats {
// The nineteen formats, "8x10" first, "Monarch" last.
const QList<PageFormat>& all();
// Null when no format has that key; the first in table order wins.
const PageFormat* byName(const QString& name);
const PageFormat* byEngineCode(int engineCode);
const PageFormat* byIdentifier(int identifier);
} // namespace PageFormats

namespace PaperOrientation {
// 0 "Portrait", 1 "Landscape"; never translated.
const QMap<int, QString>& names();
// 0 and 1 are the engine's codes too; anything else is -1 either way.
int toEngine(int orientation);
int fromEngine(int engineOrientation);
} // namespace PaperOrientation
