#pragma once
// The text of one of the program's log files, for tests that check what an
// operation logged.

#include "app/Customization.h"
#include "core/Logger.h"

#include <QFile>
#include <QString>

inline QString logFileText(const char* suffix) {
  const QString path = Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix))->filePath();
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}
