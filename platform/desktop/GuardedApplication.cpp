/*
 * Catches exceptions at the edge of event dispatch, or around a function given to guarded, and
 * turns them into a CrashReport. Both routes meet in reportException, which passes the report to
 * the one process-wide hook, or to standard error when there is none or it is already running.
 */
#include "GuardedApplication.h"

#include "WindowFrames.h"

#include <QMetaObject>

#include <cstdio>
#include <mutex>
#include <typeinfo>

#include <cxxabi.h>

namespace vdt::desktop {
namespace {
// Function-local statics are built at first use, so a hook can be set before main without
// depending on initialization order across source files.
std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
GuardedApplication::CrashHook& hook() {
  static GuardedApplication::CrashHook h;
  return h;
}
QString demangle(const char* name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free; on failure the raw name is used.
  char* d = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  QString out = QString::fromUtf8(status == 0 && d ? d : name);
  std::free(d);
  return out;
}
bool reporting = false;  // a hook that throws must not recurse
} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // A window manager may frame a window without moving it.
  learnWindowFrames(*this);
}
GuardedApplication::~GuardedApplication() = default;

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    QString context = QStringLiteral("event %1").arg(event ? int(event->type()) : -1);
    if (receiver)
      context += QStringLiteral(" to ") + QString::fromLatin1(receiver->metaObject()->className());
    reportException(std::current_exception(), context);
    // False tells Qt that the receiver did not handle the event.
    return false;
  }
}

void GuardedApplication::setCrashHook(CrashHook h) {
  std::lock_guard lock(hookMutex());
  hook() = std::move(h);
}

// Rethrowing is how the type is recovered, so error must hold an exception; a null pointer is not
// allowed here.
CrashReport GuardedApplication::describe(std::exception_ptr error, const QString& context) {
  CrashReport report;
  report.context = context;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    // std::exception is polymorphic, so typeid gives the thrown type, such as std::out_of_range,
    // not the base class.
    report.type = demangle(typeid(e).name());
    report.message = QString::fromUtf8(e.what());
  } catch (...) {
    // For throw 42 the type reads "int" and the message stays empty.
    const std::type_info* t = abi::__cxa_current_exception_type();
    report.type = t ? demangle(t->name()) : QStringLiteral("unknown exception");
  }
  return report;
}

void GuardedApplication::reportException(std::exception_ptr error, const QString& context) {
  const CrashReport report = describe(error, context);
  CrashHook h;
  {
    // The hook is copied under the lock and called after its release, so a hook may itself call
    // setCrashHook; the mutex is not recursive and would otherwise deadlock.
    std::lock_guard lock(hookMutex());
    h = hook();
  }
  // An exception reported while the hook runs, say from an event loop it opens, is printed instead
  // of entering the hook again.
  if (h && !reporting) {
    reporting = true;
    try {
      h(report);
    } catch (...) {
      std::fprintf(stderr, "crash hook failed while reporting an exception\n");
    }
    // Reached also after the hook has thrown, so later reports go to it again.
    reporting = false;
    return;
  }
  std::fprintf(stderr, "Unhandled exception %s: %s (%s)\n", report.type.toUtf8().constData(),
               report.message.toUtf8().constData(), report.context.toUtf8().constData());
}

bool GuardedApplication::guarded(const std::function<void()>& fn, const QString& context) {
  try {
    fn();
    return true;
  } catch (...) {
    reportException(std::current_exception(), context);
    return false;
  }
}

} // namespace vdt::desktop
