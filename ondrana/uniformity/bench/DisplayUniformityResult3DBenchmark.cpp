// The 3-D result's refresh of a 5 x 5 grid: three sets read from the model
// and refined to 165 x 165 surfaces.
#include "uniformity/DisplayUniformityResult3DView.h"
#include "uniformity/DisplayUniformityResultsModel.h"
#include "core/MeasuredColorValue.h"
#include "core/XYZColorValue.h"

#include <QApplication>

#include <cstdlib>

#include <benchmark/benchmark.h>

namespace {
void BM_Uniformity3DRefresh5x5(benchmark::State& state) {
  // QApplication keeps references to argc and argv for as long as it lives, so they are static
  // like the application itself.
  static int argc = 1;
  static char name[] = "ondrana_uniformity_3d_benchmarks";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The library may call this function several times while it settles the number of iterations,
  // but a process can have only one QApplication.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  DisplayUniformityInfo info;
  info.measurements.clear();
  for (int i = 0; i < 25; ++i) {
    // Y runs from 90 to 114 and the factor for Z from 1.08 to 1.128, so the cells differ in both
    // luminance and colour.
    const double Y = 90.0 + i;
    KvCT::Patch patch;
    patch.addMeasuredColor(eIlluminationEmissive, new KvCT::XYZColorValue(0.95 * Y, Y, (1.08 + 0.002 * i) * Y));
    KvCT::MeasuredColorValue* measured = nullptr;
    if (patch.measuredColor(eIlluminationEmissive, measured))
      measured->setColorTemperature(6500 + i);
    QMap<int, KvCT::Patch> cell;
    cell.insert(0, patch);
    info.measurements << cell;
  }
  DisplayUniformityResultsModel model(&info);
  DisplayUniformityResult3DView view;
  view.setModel(&model);
  view.setGridSize(5);
  // Only the loop is timed; the grid, model and view above are made outside it.
  for (auto _ : state) {
    view.refreshData();
    benchmark::DoNotOptimize(view.deltaUVSurface.data());
  }
}
BENCHMARK(BM_Uniformity3DRefresh5x5)->Unit(benchmark::kMillisecond);
}  // namespace
