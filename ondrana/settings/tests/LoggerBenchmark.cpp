// The cost of one flushed information line of 80 characters.
#include "core/Logger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_LoggerInfo80(benchmark::State& state) {
  // Logs go to a private folder, never the user's.
  static QTemporaryDir home;
  ::setenv("XDG_STATE_HOME", home.path().toUtf8().constData(), 1);
  Logger* log = Logger::instance(QStringLiteral("Benchmark.txt"));
  const QString line(80, QLatin1Char('x'));
  for (auto _ : state)
    log->info(line);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerInfo80);
