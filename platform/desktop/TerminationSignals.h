#pragma once
// SIGTERM and SIGINT (the session's end, a Ctrl+C) turned into an ordinary
// end of the program: the signal handler only writes to a pipe, and the
// event loop, woken by it, runs the program's own reaction on the main
// thread, where the program may do anything it does at a normal end.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace vdt::desktop {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // `onSignal` runs on the main thread, once for each signal received, with
  // the signal's number. One object at a time; the previous handlers come
  // back when it goes.
  explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~TerminationSignals() override;

  // Whether the handlers are in place.
  bool installed() const { return notifier_ != nullptr; }

 private:
  void readSignals();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

} // namespace vdt::desktop
