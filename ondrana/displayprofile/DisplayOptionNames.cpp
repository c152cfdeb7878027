/*
 * Fills three function-static tables on their first request and returns them from then on; the
 * overload that takes an architecture builds its table anew. The first request has to come after
 * the translator is installed, or the source texts stay for the rest of the run.
 */
#include "displayprofile/DisplayOptionNames.h"

#include "settings/Utilities.h"

#include <QObject>

namespace DisplayOptionNames {

QMap<int, QString> profileTypeNames() {
  static QMap<int, QString> names;
  if (names.isEmpty())
    names = profileTypeNames(Utilities::processorArchitecture());
  return names;
}

QMap<int, QString> profileTypeNames(const QString& architecture) {
  QMap<int, QString> names;
  if (architecture == QLatin1String("x86_64"))
    names.insert(0, QObject::tr("Table based"));
  // On other architectures the map starts at key 1, so a list position is not a code.
  names.insert(1, QObject::tr("Matrix based (default)"));
  return names;
}

QMap<int, QString> tableProfileTypeNames() {
  static QMap<int, QString> names;
  if (names.isEmpty())
    names.insert(0, QObject::tr("Table based"));
  return names;
}

QMap<int, QString> gammaKindNames() {
  static QMap<int, QString> names;
  if (names.isEmpty()) {
    names.insert(0, QObject::tr("Standard (default)"));
    names.insert(1, QObject::tr("Custom"));
    names.insert(2, QObject::tr("sRGB"));
    names.insert(3, QObject::tr("BT1886"));
  }
  return names;
}

}  // namespace DisplayOptionNames
