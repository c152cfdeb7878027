#pragma once
// The history of one display's QA results: "<display key>.xml" in the
// workspace's display-QA trending folder, one "Measurement" element per
// check with its local time and average colour difference. The display key
// is the display's hardware identifier. No state between calls.

#include <QMap>
#include <QObject>
#include <QString>

class DisplayQATrendingFile : public QObject {
  Q_OBJECT
 public:
  // The file of the display key.
  static QString trendFilePath(const QString& displayKey);
  // Appends a check at the current local time, creating the file when it
  // does not exist (or is empty). The file is replaced whole and atomically;
  // false, the file unchanged, when it cannot be read, does not parse as a
  // trend, or cannot be written.
  static bool appendMeasurement(const QString& displayKey, double averageDeltaE);
  // Time text → average colour difference; a repeated time keeps the later
  // value. Empty when the file is missing or unreadable.
  static QMap<QString, double> readTrend(const QString& displayKey);
};
