// Constructing and destroying the main frame with every page registered as
// a light recording object.
#include "../tests/MainFrameTestPages.h"

#include "PrinterListUtil.h"
#include "WorkFlow.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace {

void BM_MainFrameConstruction(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_mainframe_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  PrinterListUtil::setPrinters({});
  mainframetest::MainFrameTestWorld world;
  // The registered pages: 70 registry roles and the display models.
  state.counters["pages"] = mainframetest::registryRoles().size() + mainframetest::displayModelRoles().size();
  for (auto _ : state) {
    auto frame = world.makeFrame();
    benchmark::DoNotOptimize(frame.get());
    state.PauseTiming();
    frame.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainFrameConstruction)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
