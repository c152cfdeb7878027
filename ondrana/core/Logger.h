#pragma once
// The profiling program's log files. One Logger per file, a file name in the
// log folder of the moment, for the whole process: the first request of a
// run empties the file, every line after that is written and flushed whole
// and unbuffered under the file's recursive mutex.

#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <memory>

class QFile;

// The caller's location as error lines carry it: source path and line.
#define LOG_LOCATION (QString::fromUtf8(__FILE__) + QLatin1Char(':') + QString::number(__LINE__))

class Logger : public QObject {
  Q_OBJECT
 public:
  ~Logger() override;

  // The logger of that file name (compared case-sensitively) in the log
  // folder the home gives now; the first request of a run creates it and
  // starts the file empty, the files of the runs before moved one place on
  // (previousRunFileName), the oldest of kEarlierRunsKept dropped. Never null: a logger whose file could not be made
  // discards its lines.
  static Logger* instance(const QString& fileName);

  void error(const QString& location, const QString& text);
  void info(const QString& text);
  // Debug lines are not written.
  void debug(const QString& location, const QString& text);

  // How many runs before this one keep their files.
  static constexpr int kEarlierRunsKept = 5;
  // The name the file of the run-th run before this one keeps in the same
  // folder: "Logger.txt" gives "Logger.previous.txt" for the last run,
  // "Logger.previous-2.txt" for the one before it, and so on.
  static QString previousRunFileName(const QString& fileName, int run = 1);

  // "[dd.MM.yyyy hh:mm:ss.zzz]" and two blanks, for this moment.
  static QString timeStamp();

  // The file's path, empty when no file could be made.
  QString filePath() const;

 private:
  Logger(const QString& folder, const QString& fileName);
  void writeLine(QLatin1String level, const QString& text);

  QRecursiveMutex mutex_;
  std::unique_ptr<QFile> file_;  // closed when it could not be opened
  bool folderMissing_ = false;
  QString folder_;
};

// Lines of the application's general, display and measurement logs.
void logError(const QString& location, const QString& text);
void logInfo(const QString& text);
// The general log's debug level, which writes nothing.
void logDebug(const QString& location, const QString& text);
void logDisplayInfo(const QString& text);
void logDisplayInfo(const char* utf8Text);
void logDisplayError(const QString& location, const QString& text);
void logMeasurementError(const QString& location, const QString& text);
// The display run's measurement and quality logs beside the display log.
void logMeasurementInfo(const QString& text);
void logQualityInfo(const QString& text);
// Creates the general log (emptying it) and writes nothing.
void initLogging();
