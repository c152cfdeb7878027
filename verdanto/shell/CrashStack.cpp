/*
 * Captures the call stack at the moment of a throw and later turns it into readable lines. The
 * throw wrapper overwrites one record per thread, and lastThrow() reads it back when the exception
 * type agrees. Symbol lookup and demangling wait until the lines are asked for, so a throw costs
 * only the capture.
 */
#include "CrashStack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>

namespace {
// Deeper stacks are cut here, which loses the outermost callers and keeps the frames nearest the
// throw.
constexpr int maxFrames = 48;
struct Record {
  const std::type_info* type = nullptr;
  void* frames[maxFrames];
  int count = 0;
};
// One record per thread, so throws on different threads do not overwrite each other; ask on the
// thread that threw.
thread_local Record last;

// "module(mangled+0x1f) [0x...]" -> "module: Demangled+0x1f"
QString frameText(const char* symbol) {
  QString text = QString::fromLocal8Bit(symbol);
  const int open = text.indexOf(QLatin1Char('('));
  const int plus = text.indexOf(QLatin1Char('+'), open);
  const int close = text.indexOf(QLatin1Char(')'), open);
  QString module = open > 0 ? text.left(open) : text;
  module = module.mid(module.lastIndexOf(QLatin1Char('/')) + 1);
  if (open < 0 || close < 0)
    return module;
  // "/opt/tool(_ZN3foo3barEv+0x1f) [0x40]" becomes "tool: foo::bar()+0x1f"; without a symbol,
  // "/opt/tool(+0x1f) [0x40]" becomes "tool +0x1f".
  const QString mangled = text.mid(open + 1, (plus > open ? plus : close) - open - 1);
  const QString offset = plus > open && plus < close ? text.mid(plus, close - plus) : QString();
  QString name = mangled;
  if (!mangled.isEmpty()) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled.toLatin1().constData(), nullptr, nullptr, &status);
    if (status == 0 && d)
      name = QString::fromLatin1(d);
    // The demangler allocates with malloc, hence free(); a name it cannot demangle stays in its
    // raw form.
    std::free(d);
  }
  return name.isEmpty() ? module + QLatin1Char(' ') + offset : module + QStringLiteral(": ") + name + offset;
}
} // namespace

extern "C" {
[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*));

// Records the stack of the throw, then throws as usual.
[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
  last.type = type;
  // Must come before the real throw, which does not return and starts the unwinding.
  last.count = backtrace(last.frames, maxFrames);
  __real___cxa_throw(object, type, destructor);
}
}

namespace CrashStack {

QStringList lastThrow(const std::type_info* type) {
  QStringList lines;
  if (!type || !last.type || last.count <= 0 || *last.type != *type)
    return lines;
  char** symbols = backtrace_symbols(last.frames, last.count);
  if (!symbols)
    return lines;
  // The first frames are the recording itself.
  for (int i = 0; i < last.count; ++i) {
    const QString frame = frameText(symbols[i]);
    // Skipped only until a first line is kept, so later frames stay whatever they are called.
    if (lines.isEmpty() && frame.contains(QLatin1String("__wrap___cxa_throw")))
      continue;
    lines << frame;
  }
  // backtrace_symbols() returns one block that holds the strings too, so this single free()
  // releases everything.
  std::free(symbols);
  return lines;
}

QStringList current() { return lastThrow(abi::__cxa_current_exception_type()); }

} // namespace CrashStack
