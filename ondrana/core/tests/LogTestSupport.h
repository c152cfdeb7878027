#pragma once
// The program's log files as the tests read them back.

#include "Folders.h"
#include "TestSupport.h"

#include <QString>
#include <QStringList>

namespace coretest {

inline QString logFolder() { return vdt::desktop::logsFolder() + QStringLiteral("/Verdanto Display/"); }

inline QStringList logLines(const QString& fileName) {
  const QString text = QString::fromUtf8(vdt::test::readFile(logFolder() + fileName));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

} // namespace coretest
