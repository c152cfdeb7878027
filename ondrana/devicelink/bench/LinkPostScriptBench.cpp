// The PostScript calibration file of CMYK device links of 17 and 33 grid
// points (83,521 and 1,185,921 grid points), read through the engine and
// written whole (budgets: 150 ms and 2 s).
#include "devicelink/LinkProfileReader.h"
#include "devicelink/VCDUtil.h"
#include "links/LittleCmsLinks.h"

#include "Binder.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <unistd.h>

namespace linkpostscriptbench {

void run(benchmark::State& state, int grid) {
  ::setenv("VDT_VANTOR_LIBRARY", VDT_FRAMEWORKS_DIR "/libVantor.so", 1);
  vdt::binder::vantor().reset();
  const QString base = QDir::tempPath() + QStringLiteral("/vdt-link-bench-%1-%2").arg(::getpid()).arg(grid);
  const QString link = base + QStringLiteral(".icc"), out = base + QStringLiteral(".ps");
  lcmslinks::makeLink(link.toStdString(), cmsSigCmykData, cmsSigCmykData, grid, 1.0);
  for (auto _ : state) {
    if (!VCDUtil::instance()->createPSFile(link, out)) {
      state.SkipWithError("no PostScript file");
      break;
    }
  }
  QFile::remove(link);
  QFile::remove(out);
}

void BM_SeventeenPointLinkToPostScript(benchmark::State& state) { run(state, 17); }
void BM_ThirtyThreePointLinkToPostScript(benchmark::State& state) { run(state, 33); }

} // namespace linkpostscriptbench

BENCHMARK(linkpostscriptbench::BM_SeventeenPointLinkToPostScript)->Unit(benchmark::kMillisecond);
BENCHMARK(linkpostscriptbench::BM_ThirtyThreePointLinkToPostScript)->Unit(benchmark::kMillisecond)->Iterations(vdt::bench::iterations(3));

// The application lives in main: kept in a function's static it went among
// the exit-time destructors, after Qt's own exit-time state.
int main(int argc, char** argv) {
  // The logs of the run go to a folder of its own, not the user's.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  int qtArgc = 1;
  char name[] = "ondrana_devicelink_benchmarks";
  char* qtArgv[] = {name, nullptr};
  QCoreApplication application(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
