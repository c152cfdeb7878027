/*
 * Turns a session's time and description into a file name and claims that name on disk. Both time
 * functions treat wall-clock digits as if they were UTC, so they undo each other whatever the
 * zone.
 */
#include "SessionFileName.h"

#include <QDir>
#include <QFile>

namespace SessionFileName {
namespace {
const QDateTime& epoch1904() {
  static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
  return epoch;
}
}

int64_t secondsSince1904(const QDateTime& localTime) {
  const QDateTime local = localTime.toLocalTime();
  // The local digits are relabelled as UTC, not converted: 2 January 1904 00:00 local gives 86400
  // in every zone.
  return epoch1904().secsTo(QDateTime(local.date(), local.time(), Qt::UTC));
}

QDateTime dateFrom1904(double seconds) {
  // The cast drops any fraction of a second.
  const QDateTime wall = epoch1904().addSecs(qint64(seconds));
  return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

QString sanitizeDescription(const QString& description) {
  QString out;
  out.reserve(description.size());
  for (const QChar ch : description) {
    const ushort u = ch.unicode();
    const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0) || ch.category() == QChar::Other_Control;
    out += (control || ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':'))
               ? QLatin1Char('-')
               : ch;
  }
  if (out.size() > kMaxDescriptionLength) {
    int cut = kMaxDescriptionLength;
    // If the 100th unit is the first half of a surrogate pair, the cut moves back to 99 and drops
    // the whole character.
    if (out.at(cut - 1).isHighSurrogate())
      --cut;
    out.truncate(cut);
  }
  return out;
}

QString fileName(int64_t seconds, const QString& description) {
  return QString::number(seconds) + QStringLiteral("__") + description + QStringLiteral("__.xml");
}

QString reserveFile(const QString& folder, int64_t seconds, const QString& description) {
  const QString clean = sanitizeDescription(description);
  const QDir dir(folder);
  for (int n = 1; n < 10000; ++n) {
    const QString name = n == 1 ? fileName(seconds, clean)
                                : QString::number(seconds) + QStringLiteral("__") + clean + QStringLiteral("__") +
                                      QString::number(n) + QStringLiteral("__.xml");
    QFile file(dir.filePath(name));
    // NewOnly creates the name or fails when it exists, in one step.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      return file.fileName();
    // A failed open with the name present means it is taken, so the next counter is tried;
    // otherwise more tries would not help.
    if (!file.exists())
      return QString();  // the folder refuses new files
  }
  return QString();
}

} // namespace SessionFileName
