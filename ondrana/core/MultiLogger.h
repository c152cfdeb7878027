#pragma once
// The in-memory message hub: numbered streams that pass every text they get
// to the observers attached to them. Toolkit code writes to a stream; the
// program attaches the observers that put the texts into its log files.

#include "core/ILogMessageObserver.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <map>
#include <mutex>
#include <vector>

// A thread whose texts a stream hands back, queued, to the stream's own thread.
class ObserverThread : public QThread {
  Q_OBJECT
 public:
  ObserverThread();

 signals:
  void sgMessage(int code);
  void sgMessage(QString msg);
  void sgMessage(int logPhase, QString msg);
  void sgError(QString location, QString msg);
};

class LogStream : public QObject {
  Q_OBJECT
 public:
  explicit LogStream(const QString& name);
  ~LogStream() override;

  QString name() const { return name_; }
  ObserverThread* observerThread() const { return observerThread_; }

  virtual bool attach(ILogMessageObserver* observer);
  virtual bool detach(ILogMessageObserver* observer);
  virtual bool attach(ObserverThread* thread);
  virtual bool detach(ObserverThread* thread);

  void logOutput(const QString& text);
  void debugOutput(const QString& text);
  void displayOutput(int code);

 public slots:
  void error(const QString& location, const QString& msg);
  void debug(const QString& location, const QString& msg);
  void message(const QString& msgStr);
  void displayMessage(int code);

 private:
  bool connectThread(ObserverThread* thread, bool connecting);

  QString name_;
  ObserverThread* observerThread_ = nullptr;
  std::vector<ILogMessageObserver*> observers_;
  std::mutex lock_;
};

class MultiLogger {
 public:
  virtual ~MultiLogger();
  virtual bool addStream(int id, const QString& name);
  virtual bool queryStream(std::vector<LogStream*>& streams);
  virtual bool deleteStream(int id);
  virtual bool deleteAllStreams();

  static MultiLogger* getInstance();
  static LogStream* getStream(int id);

 protected:
  MultiLogger();

  static MultiLogger* _instance;
  // Kept for the whole process, like the streams in it.
  static std::map<int, LogStream*>& _streams;
};

namespace KvCT {

// The toolkit's registry with its six streams 0 to 5, all named "ColorTools".
class ColorToolsLogger : public MultiLogger {
 public:
  static ColorToolsLogger* getInstance();
  // Creates the registry and its streams on first use, so that a text
  // written before start-up finished cannot meet a missing stream.
  static LogStream* getStream(int id);

 private:
  ColorToolsLogger() = default;
};

}  // namespace KvCT
