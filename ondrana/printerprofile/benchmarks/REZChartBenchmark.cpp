// The REZ page's grey chart drawn anew, as every resize, letter pick and
// state change of the page asks: 76 coloured cells in a 600 x 820 scene
// with the four markers back on their letters.
#include "EngineBenchEnvironment.h"
#include "core/ColorValue.h"
#include "core/Patch.h"
#include "widgets/PixmapItem.h"
#include "printerprofile/REZTestChartScene.h"

#include "BenchmarkLength.h"

#include <benchmark/benchmark.h>

namespace {

// Four rows of 19 patches. k % 19 raises C, M and Y in steps of 2 along a row, and k / 19 raises K
// by 5 from row to row. Patch 20 has step 2 and row 1, which gives 12, 10, 10, 5.
QList<KvCT::Patch> greyChart() {
  QList<KvCT::Patch> patches;
  for (int k = 0; k < 76; ++k) {
    KvCT::Patch patch;
    KvCT::ColorValue* cmyk = KvCT::ColorValue::colorValueFactory(KvCT::KvCS_CMYK);
    const double step = 2.0 * (k % 19);
    cmyk->setCoordinates({10.0 + step, 8.0 + step, 8.0 + step, 5.0 * (k / 19)});
    patch.addTargetColor(cmyk);
    patches << patch;
  }
  return patches;
}

void drawChartOfType(benchmark::State& state, int type) {
  const QList<KvCT::Patch> patches = greyChart();
  std::unique_ptr<REZTestChartScene> scene(type == 1 ? new REZZaDavGen2TestChartScene(nullptr)
                                                     : new REZTestChartScene(nullptr));
  scene->setSceneRect(0, 0, 600, 820);
  scene->drawChart(patches, 1);
  // Puts the four markers on E, H, K and N, three letters apart. This has to happen before the
  // loop, as the check at the end looks for a marker that survived the redrawing.
  for (int column = 0; column < 4; ++column) scene->selectLetter(QString(QChar('E' + 3 * column)), column);
  for (auto _ : state) {
    // Clearing first makes each pass build the items from an empty scene instead of adding to the
    // previous drawing.
    scene->clear();
    scene->setSceneRect(0, 0, 600, 820);
    scene->drawChart(patches, 1);
    benchmark::DoNotOptimize(scene->items().size());
  }
  // The null test comes first, so a marker that was not made again is reported and not
  // dereferenced. The last column stands for the four.
  if (!scene->marker(3) || !scene->marker(3)->isVisible()) state.SkipWithError("the markers were not restored");
}

void BM_DrawREZChart(benchmark::State& state) { drawChartOfType(state, 0); }
void BM_DrawREZChartSideLetters(benchmark::State& state) { drawChartOfType(state, 1); }
BENCHMARK(BM_DrawREZChart)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(1.0));
BENCHMARK(BM_DrawREZChartSideLetters)->Unit(benchmark::kMillisecond)->MinTime(vdt::bench::minTime(1.0));

}  // namespace

int main(int argc, char** argv) {
  enginebench::EngineApplication engine("ondrana_printerprofile_rez_benchmarks");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
