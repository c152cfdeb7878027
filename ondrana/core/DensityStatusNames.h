#pragma once
// The density standards a user chooses from, by list position, and the
// engine's density colour space of each.

#include <QMap>
#include <QString>

namespace DensityStatusNames {

// List position 0 to 6 -> density status name.
const QMap<int, QString>& densityStatusNames();
// List position -> density colour space (21 to 28); 29 outside 0 to 7.
int densityStatusForIndex(int position);

} // namespace DensityStatusNames
