/*
 * Narrows the toolkit's CPU name to two accepted values, else empty.
 */
#include "MachineArchitecture.h"

#include <QSysInfo>

QString machineArchitecture() {
  const QString cpu = QSysInfo::currentCpuArchitecture();
  if (cpu == QLatin1String("x86_64") || cpu == QLatin1String("arm64"))
    return cpu;
  return QString();
}
