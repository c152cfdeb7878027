#pragma once
// The application object of every program: no exception unwinds through Qt.
// Event dispatch catches whatever a handler throws and hands it to the crash
// hook (the crash-log window in the main program); the program keeps running.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace vdt::desktop {

struct CrashReport {
  QString type;     // the exception's type, as far as it is known
  QString message;  // what() of a std::exception
  QString context;  // where it was caught
};

class GuardedApplication : public QApplication {
  Q_OBJECT
 public:
  using CrashHook = std::function<void(const CrashReport&)>;

  GuardedApplication(int& argc, char** argv);
  ~GuardedApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // Replaces the hook; with none set, reports go to standard error.
  static void setCrashHook(CrashHook hook);
  // Hands a caught exception to the hook. Never throws.
  static void reportException(std::exception_ptr error, const QString& context);
  // Runs fn; anything it throws goes to the hook. For code entered from
  // outside Qt's event dispatch (library callbacks, start-up).
  static bool guarded(const std::function<void()>& fn, const QString& context);

  static CrashReport describe(std::exception_ptr error, const QString& context);
};

} // namespace vdt::desktop
