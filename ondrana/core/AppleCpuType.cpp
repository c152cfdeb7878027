/*
 * Asks Qt for the running processor's name and passes on just two.
 */
#include "core/AppleCpuType.h"

#include <QSysInfo>

QString AppleCpuType::architecture() {
  const QString cpu = QSysInfo::currentCpuArchitecture();
  if (cpu == QLatin1String("x86_64") || cpu == QLatin1String("arm64"))
    return cpu;
  return QString();
}
