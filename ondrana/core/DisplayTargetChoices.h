#pragma once
// The display option lists' luminance presets and measurement sources, as
// codes and values. Part of the option lists; here so the display profile
// options and the engine parameters read them without the settings folder.

#include <QMap>
#include <QString>

namespace OptionLists {

// Preset 0 to 4 in cd/m², else -1; and back.
int luminanceForIndex(int index);
int indexForLuminance(int luminance);

// Where a white or luminance target is measured: 0 "...ambient light", and
// unless `ambientOnly` 1 "...second display" and 2 "...paper in booth".
QMap<int, QString> measureSourceChoices(bool ambientOnly);

} // namespace OptionLists
