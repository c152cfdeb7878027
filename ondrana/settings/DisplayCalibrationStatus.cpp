/*
 * Builds the patch size names on the first call and returns copies, so they keep the translation
 * they got then.
 */
#include "settings/DisplayCalibrationStatus.h"

#include "core/OptionTable.h"

QMap<int, QString> DisplayCalibrationStatus::patchSizeNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    QMap<int, QString> built;
    built.insert(0, OptionTable::tr("Small"));
    built.insert(1, OptionTable::tr("Medium"));
    built.insert(2, OptionTable::tr("Large"));
    names = built;
  }
  return names;
}
