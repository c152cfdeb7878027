#include "displayprofile/DisplayOptionNames.h"

#include "Utilities.h"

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
  names.insert(1, QObject::tr("Matrix based (default)"));
  return names;
}

QMap<int, QString> tableProfileTypeNames() {
  static QMap<int, QString> names;
  if (names.isEmpty())
    names.insert(0, QObject::tr("Table based"));
  return names;
}

int toEngineProfileType(int code) { return code >= 0 && code <= 2 ? code : -1; }

int fromEngineProfileType(int engineCode) { return toEngineProfileType(engineCode); }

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

int toEngineGammaType(int kind) {
  switch (kind) {
    case 0:
    case 1:
    case 2: return kind;
    case 3: return 5;
    default: return -1;
  }
}

int fromEngineGammaType(int engineType) {
  switch (engineType) {
    case 0:
    case 1:
    case 2: return engineType;
    case 5: return 3;
    default: return -1;
  }
}

}  // namespace DisplayOptionNames
