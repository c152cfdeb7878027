#pragma once
// The display log of a test process, as the display options write it.

#include <QFile>
#include <QString>
#include <QStringList>

// ending: "DisplayLogger.txt" for the display log, "Logger.txt" for the
// general one.
inline QStringList logLinesOf(const char* ending) {
  QFile f(QString::fromUtf8(qgetenv("XDG_STATE_HOME")) + "/Verdanto Display/Verdanto Display" + ending);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

inline QStringList displayLogLines() { return logLinesOf("DisplayLogger.txt"); }

inline bool logHas(const char* ending, const QString& text) {
  for (const QString& line : logLinesOf(ending))
    if (line.contains(text))
      return true;
  return false;
}

inline bool displayLogHas(const QString& text) { return logHas("DisplayLogger.txt", text); }
inline bool generalLogHas(const QString& text) { return logHas("Logger.txt", text); }
