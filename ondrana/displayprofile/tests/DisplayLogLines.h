#pragma once
// The display log of a test process, as the display options write it.

#include <QFile>
#include <QString>
#include <QStringList>

inline QStringList displayLogLines() {
  QFile f(QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto DisplayDisplayLogger.txt");
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

inline bool displayLogHas(const QString& text) {
  for (const QString& line : displayLogLines())
    if (line.contains(text))
      return true;
  return false;
}
