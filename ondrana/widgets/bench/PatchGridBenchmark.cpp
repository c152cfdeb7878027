// Laying out the comparison grid of a 1,617-patch chart over its pages, and
// a 2,000-row comparison in columns; layout only, no painting.
#include "widgets/AnnotationData.h"
#include "analysis/MeasurementDetailModel.h"
#include "core/Patch.h"
#include "widgets/PatchGridScene.h"

#include <QApplication>
#include <QStandardItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct PatchGridBenchData {
  std::vector<std::unique_ptr<KvCT::Patch>> patches;
  QList<KvCT::Patch*> list;
  std::vector<std::unique_ptr<AnnotationData>> annotations;
  MeasurementDetailModel model;

  // count patches on pages of rows × columns, every tenth marked.
  PatchGridBenchData(int count, int rows, int columns) {
    model.setColumnCount(2);
    for (int i = 0; i < count; ++i) {
      auto patch = std::make_unique<KvCT::Patch>();
      KvCT::PatchLocation location;
      location.setPage(i / (rows * columns) + 1);
      location.setRow((i / columns) % rows);
      location.setColumn(i % columns);
      patch->setLocation(location);
      QList<QStandardItem*> cells;
      for (int c = 0; c < 2; ++c) {
        annotations.push_back(std::make_unique<AnnotationData>());
        if (i % 10 == 0)
          annotations.back()->setColor(Qt::red);
        auto* cell = new QStandardItem;
        cell->setData(QVariant::fromValue(patch.get()), MeasurementDetailModel::kPatchRole);
        cell->setData(QVariant::fromValue(annotations.back().get()), MeasurementDetailModel::kAnnotationRole);
        cells.append(cell);
      }
      model.appendRow(cells);
      list.append(patch.get());
      patches.push_back(std::move(patch));
    }
  }
};

void BM_DrawPatchesChartPages(benchmark::State& state) {
  PatchGridBenchData data(1617, 33, 25);
  PatchGridScene scene;
  for (auto _ : state) {
    QRectF rect;
    scene.drawPatches(data.list, &data.model, nullptr, 2, 0, 0, rect);
    benchmark::DoNotOptimize(rect);
    // The scene polishes the new items from the event loop, as in the
    // program; without it the pending list grows from run to run.
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_DrawPatchesChartPages)->Unit(benchmark::kMillisecond);

void BM_DrawPatchesColumns2000(benchmark::State& state) {
  PatchGridBenchData data(2000, 40, 50);
  PatchGridScene scene;
  for (auto _ : state) {
    QRectF rect;
    scene.drawPatches(data.list, &data.model, nullptr, 2, 3, 45, rect);
    benchmark::DoNotOptimize(rect);
    // The scene polishes the new items from the event loop, as in the
    // program; without it the pending list grows from run to run.
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_DrawPatchesColumns2000)->Unit(benchmark::kMillisecond);

}  // namespace

// The application lives in main: kept in a function's static it went among
// the exit-time destructors, after Qt's own exit-time state.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "ondrana_widgets_benchmarks";
  char* qtArgv[] = {name, nullptr};
  QApplication application(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
