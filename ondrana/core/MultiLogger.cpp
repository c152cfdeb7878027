/*
 * Hands texts and status numbers from any caller to the observers attached to a numbered stream.
 * The slots take the stream's lock and call logOutput() or displayOutput(), which run through the
 * observers. On the attached ObserverThread these emit that thread's signal instead, and the
 * queued connection brings the text back to the same slot in the stream's own thread. The registry
 * classes share one static instance and one static stream map, so ColorToolsLogger has to be the
 * first to create the instance.
 */
#include "core/MultiLogger.h"

#include <algorithm>

ObserverThread::ObserverThread() = default;

LogStream::LogStream(const QString& name) : name_(name) {}

LogStream::~LogStream() = default;

bool LogStream::attach(ILogMessageObserver* observer) {
  if (!observer) {
    // Reported before the lock is taken, because error() locks the same mutex.
    error("../Source/MultiLogger:59", "Tried to attach NULL message observer.");
    return false;
  }
  std::lock_guard<std::mutex> guard(lock_);
  // The pointer is not owned: detach an observer before destroying it. One attached twice gets
  // every text twice.
  observers_.push_back(observer);
  return true;
}

bool LogStream::detach(ILogMessageObserver* observer) {
  std::lock_guard<std::mutex> guard(lock_);
  // Removes every entry of this observer, so one call undoes repeated attaching. An observer that
  // was not attached also gives true.
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
  return true;
}

// The status signal and the phase signal both reach displayMessage: it is the
// stream's only slot that takes a number (the phase text has no slot).
bool LogStream::connectThread(ObserverThread* thread, bool connecting) {
  using Text = void (ObserverThread::*)(QString);
  using Code = void (ObserverThread::*)(int);
  using Phase = void (ObserverThread::*)(int, QString);
  // connect() returns a connection object that converts to true when it was made; disconnect()
  // already returns a bool.
  auto step = [&](auto ok) { return static_cast<bool>(ok); };
  if (connecting) {
    return step(connect(thread, static_cast<Text>(&ObserverThread::sgMessage), this, &LogStream::message)) &&
           step(connect(thread, static_cast<Code>(&ObserverThread::sgMessage), this, &LogStream::displayMessage)) &&
           step(connect(thread, &ObserverThread::sgError, this, &LogStream::error)) &&
           step(connect(thread, static_cast<Phase>(&ObserverThread::sgMessage), this, &LogStream::displayMessage));
  }
  return disconnect(thread, static_cast<Text>(&ObserverThread::sgMessage), this, &LogStream::message) &&
         disconnect(thread, static_cast<Code>(&ObserverThread::sgMessage), this, &LogStream::displayMessage) &&
         disconnect(thread, &ObserverThread::sgError, this, &LogStream::error) &&
         disconnect(thread, static_cast<Phase>(&ObserverThread::sgMessage), this, &LogStream::displayMessage);
}

bool LogStream::attach(ObserverThread* thread) {
  if (!thread || !connectThread(thread, true)) {
    error("../Source/MultiLogger:93", "Failed to attach observer thread.");
    return false;
  }
  // A stream remembers one thread, the one whose calls are sent round through the signals.
  observerThread_ = thread;
  return true;
}

// Disconnecting something that is not connected fails, so a thread that was not attached ends in
// the error branch and observerThread_ stays set.
bool LogStream::detach(ObserverThread* thread) {
  if (!thread || !connectThread(thread, false)) {
    error("../Source/MultiLogger:110", "Failed to detach observer thread.");
    return false;
  }
  observerThread_ = nullptr;
  return true;
}

void LogStream::error(const QString& location, const QString& msg) {
  std::lock_guard<std::mutex> guard(lock_);
  // Keeps what follows the last slash: "../Source/MultiLogger:59" becomes "MultiLogger:59".
  // Without a slash lastIndexOf() gives -1, and mid(0) keeps the whole text.
  const QString place = location.mid(location.lastIndexOf('/') + 1);
  logOutput(QString("ERROR %1").arg(QString("%1 : %2").arg(place, msg)));
}

void LogStream::debug(const QString&, const QString&) {}

void LogStream::message(const QString& msgStr) {
  std::lock_guard<std::mutex> guard(lock_);
  logOutput(msgStr);
}

void LogStream::displayMessage(int code) {
  std::lock_guard<std::mutex> guard(lock_);
  displayOutput(code);
}

// Takes no lock, since the slots calling it already hold lock_ and a std::mutex cannot be locked
// twice by one thread. For the same reason an observer must not write to this stream from inside
// update().
void LogStream::logOutput(const QString& text) {
  if (observerThread_ && QThread::currentThread() == observerThread_) {
    // The stream must live in another thread than this one. Only then is the signal queued; a
    // direct call would enter message() while lock_ is still held.
    emit observerThread_->sgMessage(text);
    return;
  }
  for (ILogMessageObserver* observer : observers_)
    observer->update(text.toUtf8().toStdString());
}

void LogStream::debugOutput(const QString&) {}

void LogStream::displayOutput(int code) {
  if (observerThread_ && QThread::currentThread() == observerThread_) {
    emit observerThread_->sgMessage(code);
    return;
  }
  for (ILogMessageObserver* observer : observers_)
    observer->status(code);
}

MultiLogger* MultiLogger::_instance = nullptr;
// The map sits on the heap and is not freed, so destructors of static objects can still log while
// the process ends.
std::map<int, LogStream*>& MultiLogger::_streams = *new std::map<int, LogStream*>;

MultiLogger::MultiLogger() = default;
MultiLogger::~MultiLogger() = default;

MultiLogger* MultiLogger::getInstance() {
  if (!_instance)
    _instance = new MultiLogger;
  return _instance;
}

bool MultiLogger::addStream(int id, const QString& name) {
  // An id in use keeps its stream, and the new name is ignored.
  if (_streams.count(id))
    return false;
  _streams.emplace(id, new LogStream(name));
  return true;
}

LogStream* MultiLogger::getStream(int id) {
  // find() is used because operator[] would insert a null stream for an unknown id.
  const auto it = _streams.find(id);
  return it == _streams.end() ? nullptr : it->second;
}

// Lists the streams by ascending id, replacing what the vector held; false means there are none.
bool MultiLogger::queryStream(std::vector<LogStream*>& streams) {
  streams.clear();
  for (const auto& [id, stream] : _streams)
    streams.push_back(stream);
  return !streams.empty();
}

bool MultiLogger::deleteStream(int id) {
  return _streams.erase(id) > 0;
}

// Pointers obtained from getStream() are invalid afterwards. The instance remains, so
// ColorToolsLogger::getStream() returns null from then on instead of creating new streams.
bool MultiLogger::deleteAllStreams() {
  for (auto& [id, stream] : _streams)
    delete stream;
  _streams.clear();
  return true;
}

namespace KvCT {

ColorToolsLogger* ColorToolsLogger::getInstance() {
  if (_instance)
    return dynamic_cast<ColorToolsLogger*>(_instance);
  auto* logger = new ColorToolsLogger;
  _instance = logger;
  for (int id = 0; id <= 5; ++id) {
    // Fails when the id is already taken; the new registry is then removed and the caller gets
    // null.
    if (!logger->addStream(id, "ColorTools")) {
      delete logger;
      _instance = nullptr;
      return nullptr;
    }
  }
  return logger;
}

LogStream* ColorToolsLogger::getStream(int id) {
  if (!_instance)
    getInstance();
  // The class name is needed: a plain getStream(id) would call this function again without end.
  return MultiLogger::getStream(id);
}

}  // namespace KvCT
