#pragma once
// The call stack of the last exception thrown by the program's own code, so
// the crash log can list where an uncaught error came from. Every throw of
// code linked with this library passes through a wrapper of __cxa_throw
// (the link option -Wl,--wrap=__cxa_throw, set on the library's users) that
// records the stack before the exception unwinds it.

#include <QStringList>

#include <typeinfo>

namespace CrashStack {

// The frames recorded at the last throw on this thread, innermost first, when
// that throw was of the given type; empty otherwise (an exception thrown
// inside a library the program does not link statically records nothing).
QStringList lastThrow(const std::type_info* type);

// The frames of the exception being handled now (call only inside a catch).
QStringList current();

} // namespace CrashStack
