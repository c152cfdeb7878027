#pragma once
// The recording stand-in engine's record of calls, for the tests that load
// it in place of the engine: one line per call, its name and arguments.

#include "Binder.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace recordingengine {

// The calls since the stand-in's last reset, in order; with a text, only
// those whose line contains it.
inline QStringList calls(const QString& containing = {}) {
  vdt::binder::Library& engine = vdt::binder::vantor();
  QStringList lines;
  const int count = engine.call<int32_t()>("FakeCallCount");
  for (int i = 0; i < count; ++i) {
    const QString line = QString::fromUtf8(engine.call<const char*(int32_t)>("FakeCallAt", i));
    if (containing.isEmpty() || line.contains(containing))
      lines << line;
  }
  return lines;
}

} // namespace recordingengine
