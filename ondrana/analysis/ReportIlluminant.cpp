/*
 * Returns one static string by reference, so a later call changes what earlier callers see.
 */
#include "analysis/ReportIlluminant.h"

QString& reportIlluminantName(int illuminant) {
  static QString name;
  if (illuminant == 0)
    name = QStringLiteral("D50");
  else if (illuminant == 2)
    name = QStringLiteral("D65");
  return name;
}
