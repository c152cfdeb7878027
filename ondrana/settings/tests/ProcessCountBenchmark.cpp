// The cost of counting the running processes of one executable name, as the
// display profile page asks it on the user-interface thread before starting
// the tray program. Must stay well under 20 ms.
#include "settings/Utilities.h"

#include <benchmark/benchmark.h>

static void BM_ProcessCount(benchmark::State& state) {
  const QString name = QStringLiteral("VerdantoTray");
  int found = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(found = Utilities::processCount(name));
  state.counters["processes_found"] = found;
}
BENCHMARK(BM_ProcessCount)->Unit(benchmark::kMillisecond);
