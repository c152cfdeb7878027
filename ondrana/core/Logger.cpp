#include "core/Logger.h"

#include "core/CoreHooks.h"
#include "core/FolderUtils.h"
#include "core/Product.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// The registry has its own lock, never held while a line is written or a
// box is shown.
QMutex registryMutex;
QHash<QString, Logger*>& registry() {
  static auto* map = new QHash<QString, Logger*>;
  return *map;
}

QString lastPathComponent(const QString& location) {
  const int slash = location.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? location : location.mid(slash + 1);
}

// "[dd.MM.yyyy hh:mm:ss.zzz]  " into out (28 bytes with the terminator).
// The date and time part is formatted again only when the second changes:
// the stamp is most of a line's cost.
void formatStamp(char* out) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  thread_local time_t cachedSecond = -1;
  thread_local char cachedPrefix[24];
  if (now.tv_sec != cachedSecond) {
    struct tm local;
    localtime_r(&now.tv_sec, &local);
    std::snprintf(cachedPrefix, sizeof cachedPrefix, "[%02d.%02d.%04d %02d:%02d:%02d.", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    cachedSecond = now.tv_sec;
  }
  std::memcpy(out, cachedPrefix, 21);
  const int ms = int(now.tv_nsec / 1000000);
  out[21] = char('0' + ms / 100);
  out[22] = char('0' + ms / 10 % 10);
  out[23] = char('0' + ms % 10);
  std::memcpy(out + 24, "]  ", 4);
}

Logger* applicationLogger(const char* suffix) {
  return Logger::instance(Product::applicationName() + QLatin1String(suffix));
}
} // namespace

Logger::Logger(const QString& folder, const QString& fileName) : folder_(folder) {
  qDebug().noquote() << "Log folder:" << folder_;
  const QString path = folder_ + QDir::separator() + fileName;
  if (!FolderUtils::instance()->ensureFolder(folder_)) {
    folderMissing_ = true;
    return;
  }
  // The last runs' lines stay beside the new file, the newest first: a run
  // that ended badly is still to be read after the next starts.
  if (QFileInfo::exists(path)) {
    const auto earlier = [&](int run) { return folder_ + QDir::separator() + previousRunFileName(fileName, run); };
    QFile::remove(earlier(kEarlierRunsKept));
    for (int run = kEarlierRunsKept - 1; run >= 1; --run)
      if (QFileInfo::exists(earlier(run)))
        QFile::rename(earlier(run), earlier(run + 1));
    QFile::rename(path, earlier(1));
  }
  file_ = std::make_unique<QFile>(path);
  // Unbuffered: each line goes to the file in one write, nothing is held back.
  if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text | QIODevice::Unbuffered))
    file_->close();
}

Logger::~Logger() = default;

Logger* Logger::instance(const QString& fileName) {
  // Keyed by the file's path, not its name alone: the log folder is read from
  // the home at each request, as every other folder of the program is, and a
  // logger made for another home's folder must not take this one's lines.
  // (The folder is named in the debug output once per logger, not per line.)
  const QString folder = FolderUtils::instance()->logFolder();
  const QString path = folder + QDir::separator() + fileName;
  Logger* created = nullptr;
  {
    QMutexLocker lock(&registryMutex);
    auto it = registry().constFind(path);
    if (it != registry().constEnd())
      return it.value();
    created = new Logger(folder, fileName);
    registry().insert(path, created);
  }
  if (created->folderMissing_) {
    const QString title = QStringLiteral("%1").arg(Product::organizationName());
    const QString text = tr("%1 Failed to create logger at %2").arg(Product::applicationName(), created->folder_);
    CoreHooks::warn(title, text);
  }
  return created;
}

QString Logger::timeStamp() {
  char stamp[28];
  formatStamp(stamp);
  return QString::fromLatin1(stamp, 27);
}

QString Logger::previousRunFileName(const QString& fileName, int run) {
  const QString mark = run <= 1 ? QStringLiteral(".previous") : QStringLiteral(".previous-%1").arg(run);
  const int dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0)
    return fileName + mark;
  return fileName.left(dot) + mark + fileName.mid(dot);
}

QString Logger::filePath() const { return file_ ? file_->fileName() : QString(); }

void Logger::writeLine(QLatin1String level, const QString& text) {
  QMutexLocker lock(&mutex_);
  if (!file_ || !file_->isOpen())
    return;
  // One write per line: stamp, level, text and line end go out together.
  const QByteArray utf8 = text.toUtf8();
  QByteArray line;
  line.reserve(27 + level.size() + utf8.size() + 1);
  char stamp[28];
  formatStamp(stamp);
  line.append(stamp, 27).append(level.data(), level.size()).append(utf8).append('\n');
  file_->write(line);
}

void Logger::error(const QString& location, const QString& text) {
  writeLine(QLatin1String("ERROR  "), QStringLiteral("%1 : %2").arg(lastPathComponent(location), text));
}

void Logger::info(const QString& text) { writeLine(QLatin1String("INFO  "), text); }

void Logger::debug(const QString&, const QString&) {}

void logError(const QString& location, const QString& text) { applicationLogger("Logger.txt")->error(location, text); }

void logInfo(const QString& text) { applicationLogger("Logger.txt")->info(text); }

void logDebug(const QString& location, const QString& text) { applicationLogger("Logger.txt")->debug(location, text); }

void logDisplayInfo(const QString& text) { applicationLogger("DisplayLogger.txt")->info(text); }

void logDisplayInfo(const char* utf8Text) { logDisplayInfo(QString::fromUtf8(utf8Text)); }

void logDisplayError(const QString& location, const QString& text) {
  applicationLogger("DisplayLogger.txt")->error(location, text);
}

void logMeasurementError(const QString& location, const QString& text) {
  applicationLogger("MeasurementLogger.txt")->error(location, text);
}

void logMeasurementInfo(const QString& text) { applicationLogger("MeasurementLogger.txt")->info(text); }

void logQualityInfo(const QString& text) { applicationLogger("QualityLogger.txt")->info(text); }

void initLogging() { applicationLogger("Logger.txt"); }
