/*
 * Writes time-stamped lines to text files in the log folder, with one Logger for each file name.
 * The free functions join the application name and a suffix to the file name, fetch the logger
 * from the registry, which creates it on first use, and hand it the line. One lock covers lookup
 * and creation, and each logger has its own for writing.
 */
#include "Logger.h"

#include "Customization.h"
#include "FolderUtils.h"
#include "MessagePresenter.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace {
// The registry has its own lock, never held while a line is written or a
// box is shown.
QMutex registryMutex;
// Neither the map nor the loggers in it are deleted, so pointers handed out stay valid.
QHash<QString, Logger*>& registry() {
  static auto* map = new QHash<QString, Logger*>;
  return *map;
}

QString lastPathComponent(const QString& location) {
  // "src/a/File.cpp:12" becomes "File.cpp:12"; a location without a slash is kept whole.
  const int slash = location.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? location : location.mid(slash + 1);
}

Logger* applicationLogger(const char* suffix) {
  return Logger::instance(Customization::instance()->applicationName() + QLatin1String(suffix));
}
} // namespace

Logger::Logger(const QString& fileName) {
  folder_ = FolderUtils::instance()->logFolder();
  const QString path = folder_ + QDir::separator() + fileName;
  // Without the folder, file_ stays null and the logger drops its lines; instance() reads the flag
  // to warn the user.
  if (!FolderUtils::instance()->ensureFolder(folder_)) {
    folderMissing_ = true;
    return;
  }
  file_ = std::make_unique<QFile>(path);
  // Truncate clears what an earlier run wrote. If opening fails, the stream gets no device and
  // writeLine returns early.
  if (file_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    stream_.setDevice(file_.get());
}

Logger::~Logger() = default;

Logger* Logger::instance(const QString& fileName) {
  Logger* created = nullptr;
  {
    QMutexLocker lock(&registryMutex);
    auto it = registry().constFind(fileName);
    if (it != registry().constEnd())
      return it.value();
    created = new Logger(fileName);
    // Inserted under the same lock as the lookup, so two threads asking for one name get the same
    // logger.
    registry().insert(fileName, created);
  }
  // The lock is released by now: the box may run an event loop in which other code logs, and
  // taking the non-recursive registryMutex again would deadlock. Only the call that created the
  // logger gets here, so the warning comes once per file name.
  if (created->folderMissing_) {
    Customization* c = Customization::instance();
    MessagePresenter::warning(QApplication::activeWindow(), QStringLiteral("%1").arg(c->organizationName()),
                              tr("%1 Failed to create logger at %2").arg(c->applicationName(), created->folder_));
  }
  return created;
}

QString Logger::timeStamp() {
  return QLatin1Char('[') + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz")) +
         QLatin1String("]  ");
}

QString Logger::filePath() const { return file_ ? file_->fileName() : QString(); }

void Logger::writeLine(QLatin1String level, const QString& text) {
  QMutexLocker lock(&mutex_);
  if (!stream_.device())
    return;
  // One write per line: stamp, level, text and line end go out together.
  stream_ << timeStamp() << level << text << '\n';
  // Flushed line by line, so that lines already written survive a crash of the program.
  stream_.flush();
}

void Logger::error(const QString& location, const QString& text) {
  // The two-argument arg fills both places in one pass, so a "%2" inside the location is not
  // replaced.
  writeLine(QLatin1String("ERROR  "), QStringLiteral("%1 : %2").arg(lastPathComponent(location), text));
}

void Logger::info(const QString& text) { writeLine(QLatin1String("INFO  "), text); }

void Logger::debug(const QString&, const QString&) {}

void logError(const QString& location, const QString& text) { applicationLogger("Logger.txt")->error(location, text); }

void logInfo(const QString& text) { applicationLogger("Logger.txt")->info(text); }

void logDisplayInfo(const QString& text) { applicationLogger("DisplayLogger.txt")->info(text); }

void logDisplayInfo(const char* utf8Text) { logDisplayInfo(QString::fromUtf8(utf8Text)); }

void logDisplayError(const QString& location, const QString& text) {
  applicationLogger("DisplayLogger.txt")->error(location, text);
}

void logMeasurementError(const QString& location, const QString& text) {
  applicationLogger("MeasurementLogger.txt")->error(location, text);
}

// Fetching the logger creates its file, so a folder warning appears now and not at the first line.
void initLogging() { applicationLogger("Logger.txt"); }
