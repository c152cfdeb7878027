#include "VirtualPress.h"

#include "Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace pressel {

namespace {

// Names that sort by time, and stay apart within one millisecond and
// between processes.
QString printName(int attempt) {
  static std::atomic<unsigned> counter{0};
  return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
         QStringLiteral("-%1-%2")
             .arg(static_cast<qint64>(::getpid()), 7, 10, QLatin1Char('0'))
             .arg(counter++ + static_cast<unsigned>(attempt), 4, 10, QLatin1Char('0'));
}

// Prints beyond the newest `keep` go; only plain folders of the press are
// touched, never a link out of it.
void keepNewest(const QString& folder, int keep) {
  QDir dir(folder);
  const QFileInfoList prints =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::Reversed);
  for (int i = keep; i < prints.size(); ++i)
    QDir(prints.at(i).absoluteFilePath()).removeRecursively();
}

} // namespace

QString pressFolder() {
  return vdt::desktop::applicationSupportFolder() + QStringLiteral("/KorvelDevice/Virtual Press");
}

bool layOnPress(const QStringList& files, int keep, const Head& head, QString* laid) {
  const QString folder = pressFolder();
  if (!vdt::desktop::ensureFolder(folder)) return false;
  // Hidden while it is written: the simulator passes over names with a dot.
  QTemporaryDir work(folder + QStringLiteral("/.print-XXXXXX"));
  if (!work.isValid()) return false;
  for (int i = 0; i < files.size(); ++i) {
    const QString page = work.filePath(QStringLiteral("page-%1.tif").arg(i + 1, 3, 10, QLatin1Char('0')));
    if (!QFile::copy(files.at(i), page)) return false;
  }
  if (head.page > 0) {
    QFile file(work.filePath(QStringLiteral("head")));
    const QByteArray line = QByteArray::number(head.page) + ' ' + QByteArray::number(head.row) + ' ' +
                            QByteArray::number(head.column) + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size()) return false;
  }
  for (int attempt = 0; attempt < 10; ++attempt) {
    const QString target = folder + QLatin1Char('/') + printName(attempt);
    if (QFileInfo::exists(target)) continue;
    if (QDir().rename(work.path(), target)) {
      work.setAutoRemove(false);
      keepNewest(folder, keep);
      if (laid)
        *laid = target;
      return true;
    }
  }
  return false;
}

} // namespace pressel
