#pragma once
// The history of one display's QA results: "<display key>.xml" in the
// workspace's display-QA trending folder, one "Measurement" element per
// check with its local time and average colour difference. The display key
// is the display's hardware identifier. No state between calls.

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class DisplayQATrendingFile : public QObject {
  Q_OBJECT
 public:
  // The file of the display key. Characters other than A-Z, a-z, 0-9, '.',
  // '_' and '-' are written as "_" and their hex code, so every key names a
  // file inside the trend folder; keys made of those characters only are
  // used as they are.
  static QString trendFilePath(const QString& displayKey);
  // The time text of a check: "2024 03 07 - 09:05:01".
  static QString timeText(const QDateTime& time);
  // Whether text is a time text of that form naming a day and a time of
  // day there are (no month 13, no 25 o'clock).
  static bool isTrendTime(const QString& text);
  // Appends a check at the current local time, creating the file when it
  // does not exist (or is empty). The file is replaced whole and atomically,
  // under a lock file beside it ("<file>.lock") that every change takes, so
  // two copies of the program adding at once keep both checks; false, the
  // file unchanged, when it cannot be read, does not parse as a trend,
  // cannot be written, or another writer keeps the lock for two seconds.
  // `timeWritten`, when given, gets the time text of the check appended.
  static bool appendMeasurement(const QString& displayKey, double averageDeltaE, QString* timeWritten = nullptr);
  // Whether the display's trend, read back, holds a check at that time text
  // with that average colour difference, as the file's two decimals keep it.
  static bool holdsCheck(const QString& displayKey, const QString& time, double averageDeltaE);
  // Time text → average colour difference; a repeated time keeps the later
  // value. Empty when the file is missing, unreadable or damaged. Checks of
  // one second (two copies of the program adding at once, an edited file)
  // stay apart in the file; the trends page draws each day as its latest
  // check, which of such checks is the later one in the file, so the map
  // drops none that the page would draw. A check whose colour difference is
  // no number of zero or more (a comma decimal, "1e", NaN, infinity) is left
  // out of the map and, when `damaged` is given, listed there as its time
  // text with the text the file holds. So is a check whose time is no time
  // text of a day there is, listed as that text in quotes with its value.
  static QMap<QString, double> readTrend(const QString& displayKey, QStringList* damaged = nullptr);
  // Removes every check whose time text begins with date (a day: its first
  // ten characters), under the same lock. True when something was removed
  // and the file written; otherwise the file stays as it was.
  static bool removeDate(const QString& displayKey, const QString& date);
  // Deletes the display's trend; false when there is none or it stays.
  static bool removeTrendFile(const QString& displayKey);

  // Where "now" comes from; an empty function restores the system clock.
  static void setClock(std::function<QDateTime()> now);
};
