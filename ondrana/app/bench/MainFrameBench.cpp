// Constructing the main frame with the pages the program's own registration
// makes (a light recording object stands in only for a role nothing
// registers).
#include "app/tests/MainFrameTestPages.h"

#include "charts/PrinterListUtil.h"
#include "workflow/WorkFlow.h"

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
  // The pages and models the frame makes.
  state.counters["pages"] = world.makeFrame()->pageRoles().size();
  for (auto _ : state) {
    auto frame = world.makeFrame();
    benchmark::DoNotOptimize(frame.get());
    state.PauseTiming();
    frame.reset();
    // The program's event loop delivers what the frame's start posts; left
    // in the queue, every later object's end would search it, and each
    // construction would pay for all that came before it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MainFrameConstruction)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
