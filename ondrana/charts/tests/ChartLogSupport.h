/*
 * Reads the whole log anew on each call and searches it line by line, case-sensitively.
 */
#pragma once
// The lines of the program's main log, without their time stamps.

#include "Customization.h"
#include "Logger.h"

#include <QFile>
#include <QStringList>

inline QStringList mainLogLines() {
  QFile file(Logger::instance(Customization::instance()->applicationName() + QStringLiteral("Logger.txt"))->filePath());
  // A log that cannot be opened gives no lines, so mainLogHas answers false.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // A line of 27 characters or fewer becomes empty but stays listed.
  for (QString& line : lines)
    line = line.mid(27);
  return lines;
}

inline bool mainLogHas(const QString& text) {
  for (const QString& line : mainLogLines())
    if (line.contains(text))
      return true;
  return false;
}
