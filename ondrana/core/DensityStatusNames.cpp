/*
 * Turns a position in the list of density standards into a display name and into an engine
 * colour-space code; the name map is filled on the first call and shared by reference afterwards.
 */
#include "core/DensityStatusNames.h"

#include "core/OptionTable.h"

namespace DensityStatusNames {

const QMap<int, QString>& densityStatusNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, QStringLiteral("Status T"));
    built.insert(1, QStringLiteral("Status E"));
    built.insert(2, QStringLiteral("Status I"));
    built.insert(3, QStringLiteral("Status A"));
    built.insert(4, QStringLiteral("Status M"));
    built.insert(5, OptionTable::tr("Type 1"));
    built.insert(6, OptionTable::tr("Type 2"));
    names = built;
  }
  return names;
}

int densityStatusForIndex(int position) {
  static const int spaces[] = {26, 27, 28, 24, 25, 22, 23, 21};
  // Position 3, Status A, gives 24; position 8 gives 29, which is outside the density codes.
  return OptionTable::inRange(position, 0, 7) ? spaces[position] : 29;
}

} // namespace DensityStatusNames
