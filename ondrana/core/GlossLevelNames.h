#pragma once
// The names of the paper gloss levels the brightener correction knows, one
// of the option lists (settings/OptionLists) that the REZ record writes and
// reads itself.

#include <QMap>
#include <QString>

namespace OptionLists {

// Paper gloss levels of the optical-brightener compensation: -1 "Unknown",
// 0 "High Gloss", 1 "Matte". Built at program start.
extern const QMap<int, QString> glossLevelNames;

} // namespace OptionLists
