// Constructing the main frame with the pages the program's own registration
// makes, in the program's surroundings: run beside the bundle's Frameworks
// and Resources (the engine and instrument libraries the pages call, as the
// program finds them), under the program's style and style sheet.
#include "app/ProgramStart.h"
#include "app/tests/MainFrameTestPages.h"
#include "widgets/QOcProxyStyle.h"

#include "charts/PrinterListUtil.h"
#include "workflow/WorkFlow.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdlib>

namespace {

void BM_MainFrameConstruction(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_mainframe_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  QApplication::setStyle(new QOcProxyStyle);
  QFile styleSheet(StartOptions().styleSheetPath);
  if (!styleSheet.open(QIODevice::ReadOnly)) {
    state.SkipWithError("no style sheet");
    return;
  }
  app->setStyleSheet(QString::fromLatin1(styleSheet.readAll().constData()));
  PrinterListUtil::setPrinters({});
  mainframetest::MainFrameTestWorld world;
  {
    // The pages and models the frame makes, and the widgets there are then.
    auto frame = world.makeFrame();
    state.counters["pages"] = frame->madePages().size();
    state.counters["widgets"] = QApplication::allWidgets().size();
  }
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
BENCHMARK(BM_MainFrameConstruction)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(2.0));

} // namespace
