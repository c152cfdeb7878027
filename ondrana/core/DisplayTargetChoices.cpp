/*
 * Translates luminance presets between list index and value, and builds the list of measurement
 * sources. The two luminance functions hold the same five pairs separately, so a change to one
 * needs the same change in the other.
 */
#include "core/DisplayTargetChoices.h"

#include "core/OptionTable.h"

namespace OptionLists {

int luminanceForIndex(int index) {
  static const int values[] = {80, 100, 120, 160, 250};
  return OptionTable::inRange(index, 0, 4) ? values[index] : -1;
}

int indexForLuminance(int luminance) {
  switch (luminance) {
    case 80: return 0;
    case 100: return 1;
    case 120: return 2;
    case 160: return 3;
    case 250: return 4;
    // A value between presets is not rounded: 130 gives -1, not the index of 120.
    default: return -1;
  }
}

QMap<int, QString> measureSourceChoices(bool ambientOnly) {
  QMap<int, QString> m;
  m.insert(0, OptionTable::tr("...ambient light"));
  if (!ambientOnly) {
    m.insert(1, OptionTable::tr("...second display"));
    m.insert(2, OptionTable::tr("...paper in booth"));
  }
  return m;
}

} // namespace OptionLists
