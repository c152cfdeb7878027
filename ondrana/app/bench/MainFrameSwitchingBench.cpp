// One step change of the main frame: the page left hears of it, is taken
// out, and the next page with its title, buttons and help topic comes in.
#include "../tests/MainFrameTestPages.h"

#include "PrinterListUtil.h"
#include "WorkflowModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>

namespace {

void switchBenchQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_MainFrameStepChange(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_mainframe_switching_bench";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // The help panel finds no pages here and says so at every step.
  qInstallMessageHandler(switchBenchQuiet);
  PrinterListUtil::setPrinters({});
  mainframetest::MainFrameTestWorld world;
  auto frame = world.makeFrame();
  frame->show();
  WorkflowModel::setWorkflowType(1, -1);
  int step = 16;
  for (auto _ : state) {
    step = step == 16 ? 17 : 16;
    QMetaObject::invokeMethod(frame.get(), "onWorkflowButtonPressed", Qt::DirectConnection, Q_ARG(int, step));
  }
  frame.reset();
  WorkflowModel::setWorkflowType(0, -1);
  qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_MainFrameStepChange)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
