// A 5 x 5 uniformity result grid built as the results page builds it.
#include "display/GridWidget.h"

#include "core/tests/PatchMakers.h"
#include "core/XYZColorValue.h"

#include <QApplication>
#include <QGridLayout>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {

QList<GridWidget::Area> areas() {
  QList<GridWidget::Area> list;
  for (int i = 0; i < 25; ++i) {
    KvCT::Patch patch;
    patch.location().setRow(i / 5);
    patch.location().setColumn(i % 5);
    const double y = 90.0 + i;
    const double x = 0.3127 + 0.001 * i;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(x / 0.329 * y, y, (1 - x - 0.329) / 0.329 * y));
    GridWidget::Area area;
    area.insert(255, patch);
    list.append(area);
  }
  return list;
}

void BM_GridWidgetBuild5x5(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "ondrana_display_grid_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  patchtest::loadEngine();
  const auto list = areas();
  const QList<QList<int>> kinds = {{0, 2}, {6, 7}, {8, 9}};
  for (auto _ : state) {
    GridWidget widget(nullptr, &list);
    widget.setValueKinds(kinds[static_cast<int>(state.range(0))]);
    widget.greyLevel = 255;
    widget.luminanceThreshold = 5;
    widget.deltaEThreshold = 2;
    widget.deltaEabThreshold = 2;
    widget.setBasePatch();
    benchmark::DoNotOptimize(widget.gridLayout()->count());
  }
}
BENCHMARK(BM_GridWidgetBuild5x5)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
